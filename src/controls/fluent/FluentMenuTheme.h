#pragma once
// The part of the kit's palette a menu row reads: its fills and its two text colours. Openers put
// their own fills in; a sub-menu keeps the theme of the menu it came from.

#include <QColor>

struct FluentMenuTheme
{
    // The kit's light palette.
    QColor hover = QColor::fromRgba(0x09000000);
    QColor pressed = QColor::fromRgba(0x06000000);
    QColor selected = QColor::fromRgba(0x09000000);
    QColor foreground = QColor::fromRgba(0xFF000000);
    QColor faintStroke = QColor::fromRgba(0x0F000000);
};
