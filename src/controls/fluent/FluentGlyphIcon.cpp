/*
 * Paints a glyph turned about the centre of a fixed square, and repaints only when the colour
 * really changes.
 */
#include "FluentGlyphIcon.h"

#include <QPainter>

FluentGlyphIcon::FluentGlyphIcon(BWGlyph glyph, int quarterTurns, const QColor &color, int size, QWidget *parent)
    : QWidget(parent)
    , _glyph(glyph)
    , _quarterTurns(quarterTurns)
    , _color(color)
    , _size(size)
{
    setFixedSize(size, size);
}

void FluentGlyphIcon::setColor(const QColor &color)
{
    if (_color == color)
        return;
    _color = color;
    update();
}

void FluentGlyphIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPointF centre = QRectF(rect()).center();
    // Moving the centre to the origin and back makes the glyph turn in place instead of around the
    // top left corner.
    painter.translate(centre);
    painter.rotate(90.0 * _quarterTurns);
    painter.translate(-centre);
    paintGlyph(painter, _glyph, rect(), _color);
}

FluentGlyphIcon *chevronDownIcon(const QColor &color, int size)
{
    // Positive angles turn clockwise on screen, so one quarter turn points the right chevron down.
    return new FluentGlyphIcon(BWGlyph::chevronRight, 1, color, size);
}
