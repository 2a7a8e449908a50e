#pragma once
// A box border that is one line along one side of the box: what separates the bars and the
// property panel from the canvas, and the sections of a panel from each other.

#include <QColor>
#include <QMarginsF>
#include <QRectF>

class QPainter;

enum class DividerBorderPosition { top, bottom, left, right };

struct DividerBorder
{
    // The bars' light grey.
    static constexpr QRgb barColor = 0xFFEEEEEE;

    double width = 1;
    QColor color = QColor::fromRgba(barColor);
    DividerBorderPosition side = DividerBorderPosition::bottom;

    // The line's width on its side, nothing elsewhere: the room a box keeps inside for its line.
    QMarginsF insets() const;
    // Draws the line the full length of its side inside `box`, its centre half its width in from
    // the edge (a hairline lies on the edge); corners are square.
    void paint(QPainter &painter, const QRectF &box) const;
};
