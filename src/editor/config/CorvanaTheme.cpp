/*
 * Hands out one shared constant theme and derives text styles from its weights.
 */
#include "CorvanaTheme.h"

const CorvanaTheme &CorvanaTheme::constant()
{
    // Built on the first call, so static initialisation order does not matter.
    static const CorvanaTheme theme;
    return theme;
}

BWTextStyle CorvanaTheme::textStyle(const QColor &color, double size) const
{
    return BWTextStyle{.size = size, .weight = normalWeight, .color = color};
}

BWTextStyle CorvanaTheme::textStyleBold() const
{
    return BWTextStyle{.size = 15, .weight = boldWeight, .color = QColor::fromRgba(0xFF242424)};
}
