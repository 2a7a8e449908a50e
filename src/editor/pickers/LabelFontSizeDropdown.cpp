/*
 * Sets up a general number box with a list as a font size box: boxOptions translates the font size
 * options, and both the constructor and setOptions pass its result to the base class.
 */
#include "LabelFontSizeDropdown.h"

LabelFontSizeDropdown::LabelFontSizeDropdown(const LabelFontSizeDropdownOptions &options, QWidget *parent)
    : LabelDropdownNumberBox(boxOptions(options), parent)
{}

void LabelFontSizeDropdown::setOptions(const LabelFontSizeDropdownOptions &options)
{
    LabelDropdownNumberBox::setOptions(boxOptions(options));
}

// Static because the constructor needs it before the base class exists.
LabelDropdownNumberBoxOptions LabelFontSizeDropdown::boxOptions(const LabelFontSizeDropdownOptions &options)
{
    LabelDropdownNumberBoxOptions box;
    box.kind = NumberKind::real;
    box.value = options.value;
    box.onChanged = options.onChanged;
    box.onTextChanged = options.onTextChanged;
    box.onFocusLost = options.onFocusLost;
    box.width = options.width;
    box.height = options.height;
    box.min = minSize;
    box.max = maxSize;
    box.precision = 1;
    box.listStart = listStart;
    box.listEnd = listEnd;
    box.enabled = options.enabled;
    // Assigned only when given, so that otherwise the base options keep their own default.
    if (options.menuConstraints)
        box.menu.constraints = *options.menuConstraints;
    return box;
}
