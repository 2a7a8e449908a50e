/*
 * Runs a node's drawing callback between save and restore, so render hints it sets do not leak
 * into later drawing.
 */
#include "InlineCustomPainter.h"

#include <QPainter>

InlineCustomPainter::InlineCustomPainter(NodePaint brush, bool antiAlias, Callback callback)
    : _brush(std::move(brush)), _antiAlias(antiAlias), _callback(std::move(callback))
{
}

void InlineCustomPainter::paint(QPainter &canvas, QSizeF size) const
{
    // paint() is const, so the flag goes onto a copy.
    NodePaint brush = _brush;
    brush.antiAlias = _antiAlias;
    canvas.save();
    _callback(brush, canvas, QRectF(QPointF(0, 0), size));
    canvas.restore();
}
