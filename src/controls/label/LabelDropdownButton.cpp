/*
 * Translates the label panels' options into those of the general drop-down; construction and later
 * updates both go through customOptions(), so the button gets the same spacing and behaviour
 * either way.
 */
#include "LabelDropdownButton.h"

LabelDropdownButton::LabelDropdownButton(const LabelDropdownButtonOptions &options, QWidget *parent)
    : CustomDropdownButton(customOptions(options), parent)
{
}

void LabelDropdownButton::setOptions(const LabelDropdownButtonOptions &options)
{
    CustomDropdownButton::setOptions(customOptions(options));
}

// Copied field by field: a field added to LabelDropdownButtonOptions has no effect until it is
// copied here as well.
CustomDropdownButtonOptions LabelDropdownButton::customOptions(const LabelDropdownButtonOptions &o)
{
    CustomDropdownButtonOptions custom;
    custom.height = o.height;
    custom.width = o.width;
    custom.text = o.text;
    custom.textStyle = o.textStyle;
    custom.icon = o.icon;
    custom.outerPadding = o.outerPadding;
    custom.shape = o.shape;
    custom.backgroundColor = o.backgroundColor;
    custom.texts = o.texts;
    custom.placement = o.placement;
    custom.menuConstraints = o.menuConstraints;
    custom.selectedIndex = o.selectedIndex;
    custom.onSelected = o.onSelected;
    custom.contentPadding = contentPadding;
    custom.menuPadding = menuPadding;
    custom.hoverSelect = true;
    custom.disabled = false;
    return custom;
}
