#pragma once
// How a node's outline or area is drawn: a colour, filled or stroked, a stroke width. Strokes end
// flat and join mitred, so a dash of length 9 covers exactly 9 units.

#include <QColor>

class QPainter;

struct NodePaint
{
    enum class Style { Fill, Stroke };

    QColor color = QColor::fromRgba(0xFF000000);
    Style style = Style::Fill;
    // Zero strokes one device pixel wide.
    double strokeWidth = 0;
    bool antiAlias = true;

    static NodePaint stroked(QColor color, double width) { return {color, Style::Stroke, width, true}; }

    // Sets the painter's pen, brush and anti-aliasing.
    void applyTo(QPainter &painter) const;
};
