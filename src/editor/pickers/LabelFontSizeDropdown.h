#pragma once
// The font size box of the edit tool bar and the text-like panels: a number box for sizes from 3
// to 300 with at most one decimal, and a list of the whole sizes 3 to 72 beside it.

#include "label/LabelDropdownNumberBox.h"

#include <functional>
#include <optional>

struct LabelFontSizeDropdownOptions
{
    std::optional<double> width = {};
    double height = 32;
    double value = 0;
    // Every value the box applies: typed (Enter, focus loss), stepped or picked; none when emptied.
    std::function<void(NumberValue)> onChanged = {};
    // The text on every keystroke and step, and the text of a size picked from the list.
    std::function<void(const QString &)> onTextChanged = {};
    // After the box applied its text on losing the focus, with its last valid value; an answer
    // replaces the value and is applied in turn. A size picked from the list does not call it.
    std::function<NumberValue(NumberValue)> onFocusLost = {};
    // None: exactly 100 wide and at most 350 high.
    std::optional<BoxConstraints> menuConstraints = {};
    bool enabled = true;
};

class LabelFontSizeDropdown : public LabelDropdownNumberBox
{
    Q_OBJECT

public:
    static constexpr int minSize = 3;
    static constexpr int maxSize = 300;
    static constexpr int listStart = 3;
    static constexpr int listEnd = 72;

    explicit LabelFontSizeDropdown(const LabelFontSizeDropdownOptions &options, QWidget *parent = nullptr);

    // The owner's rebuild: its value replaces the shown one.
    void setOptions(const LabelFontSizeDropdownOptions &options);

    static LabelDropdownNumberBoxOptions boxOptions(const LabelFontSizeDropdownOptions &options);
};
