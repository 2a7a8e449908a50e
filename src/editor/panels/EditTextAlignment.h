#pragma once
// The alignment bar of the text settings: four equal buttons (left, centre, right, justified) on
// one grey bar, the current alignment's button showing its blue picture on a white face. Pressing
// another button hands its alignment to the callback; pressing the current one does nothing. Its
// parent panel gives it the shown element's alignment and builds it.

#include "EditButtonRow.h"
#include "LabelEnums.h"

#include <functional>

class EditTextAlignment : public EditButtonRow
{
    Q_OBJECT

public:
    static constexpr int barHeight = 32;
    static constexpr int inset = 2;
    // The buttons' order.
    static constexpr TextAlignment alignments[] = {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right,
                                                   TextAlignment::Justify};

    EditTextAlignment(std::function<void(TextAlignment)> onChanged, QWidget *parent = nullptr);

    // Start and End select no button.
    void setTextAlign(TextAlignment align) { _textAlign = align; }

protected:
    LabelButtonOptions optionsAt(int index) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    LabelButtonOptions _bulderButton(const QString &icon, const QString &selectedIcon, std::function<void()> onPressed,
                                     bool selected) const;

    std::function<void(TextAlignment)> _onChanged;
    TextAlignment _textAlign = TextAlignment::Left;
};
