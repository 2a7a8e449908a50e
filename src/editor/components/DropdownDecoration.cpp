/*
 * Supplies the look as functions of the button's state, each free of captures, so that a returned
 * one can be kept and called at any later time.
 */
#include "DropdownDecoration.h"

std::function<QColor(FluentButtonState)> dropdownButtonBackgroundColor()
{
    return [](FluentButtonState state) {
        return QColor::fromRgba(state == FluentButtonState::disabled ? 0xFFEEEEEE : 0xFFF7F7F9);
    };
}

std::function<FluentButtonShape(FluentButtonState)> dropdownButtonPressingShape()
{
    return [](FluentButtonState state) {
        FluentButtonShape shape;
        shape.radius = 4;
        shape.borderWidth = 1;
        shape.border = QColor::fromRgba(state == FluentButtonState::pressed ? 0xFF3370FF : 0xFFEEEEEE);
        return shape;
    };
}
