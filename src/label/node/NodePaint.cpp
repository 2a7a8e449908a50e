/*
 * Sets up a painter to either fill or stroke: each mode switches the other's tool off, overriding
 * earlier settings.
 */
#include "NodePaint.h"

#include <QPainter>

void NodePaint::applyTo(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, antiAlias);
    if (style == Style::Fill) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        return;
    }
    painter.setPen(QPen(color, strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
}
