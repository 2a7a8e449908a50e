/*
 * Gives a one-sided border as two matching parts: insets reserves the room in a layout, and paint
 * draws the line into it.
 */
#include "DividerBorder.h"

#include <QPainter>
#include <QPen>

QMarginsF DividerBorder::insets() const
{
    switch (side) {
    case DividerBorderPosition::top:
        return {0, width, 0, 0};
    case DividerBorderPosition::bottom:
        return {0, 0, 0, width};
    case DividerBorderPosition::left:
        return {width, 0, 0, 0};
    case DividerBorderPosition::right:
        return {0, 0, width, 0};
    }
    return {};
}

void DividerBorder::paint(QPainter &painter, const QRectF &box) const
{
    // The pen straddles its line, so moving in by half the width keeps the whole stroke inside:
    // width 1 on a box ending at 75 puts the bottom line at 74.5, covering 74 to 75.
    const double d = width >= 1 ? width / 2 : width;
    QLineF line;
    switch (side) {
    case DividerBorderPosition::top:
        line = QLineF(box.left(), box.top() + d, box.right(), box.top() + d);
        break;
    case DividerBorderPosition::bottom:
        line = QLineF(box.left(), box.bottom() - d, box.right(), box.bottom() - d);
        break;
    case DividerBorderPosition::left:
        line = QLineF(box.left() + d, box.top(), box.left() + d, box.bottom());
        break;
    case DividerBorderPosition::right:
        line = QLineF(box.right() - d, box.top(), box.right() - d, box.bottom());
        break;
    }
    painter.save();
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line);
    painter.restore();
}
