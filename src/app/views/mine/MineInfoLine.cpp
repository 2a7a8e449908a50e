/*
 * Fixes one dimension to a single pixel and leaves the other to the layout.
 */
#include "MineInfoLine.h"

#include "design/BWTextStyle.h"

MineInfoLine::MineInfoLine(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent)
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(1);
    else
        setFixedWidth(1);
    fillBackground(this, QColor::fromRgba(0xFFEEEEEE));
}
