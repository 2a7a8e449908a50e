#pragma once
// The style toggles of the text settings: bold, italic, underline, strike-through and reverse, five
// equal bordered buttons 8 pixels apart, each showing its blue picture on a light blue face while
// its style is on.
// A press hands the toggle's code to the callback. Its parent panel gives it the shown element's
// styles and builds it.

#include "EditButtonRow.h"

#include <array>
#include <functional>

class EditTextDecoration : public EditButtonRow
{
    Q_OBJECT

public:
    enum Toggle { bold = 0, italic = 1, underline = 2, strikeThrough = 3, reverse = 4 };

    static constexpr int barHeight = 32;
    static constexpr int gap = 8;

    EditTextDecoration(std::function<void(int code)> onToggled, QWidget *parent = nullptr);

    // Which toggles are on, by code.
    void setStates(const std::array<bool, 5> &states) { _states = states; }

protected:
    LabelButtonOptions optionsAt(int code) const override;

private:
    LabelButtonOptions _bulderButton(const QString &icon, const QString &selectedIcon, std::function<void()> onPressed,
                                     bool selected) const;

    std::function<void(int code)> _onToggled;
    std::array<bool, 5> _states = {};
};
