#pragma once
// The painter through which the node kinds draw: a paint, an anti-alias flag and a callback that
// draws into the node's box. Each paint of a node makes a new one, so a change of the node shows at
// the next frame.

#include "NodePaint.h"

#include <QRectF>
#include <QSizeF>

#include <functional>

class QPainter;

class InlineCustomPainter
{
public:
    using Callback = std::function<void(const NodePaint &brush, QPainter &canvas, const QRectF &rect)>;

    InlineCustomPainter(NodePaint brush, bool antiAlias, Callback callback);

    // Runs the callback over the rectangle from (0, 0) to `size`, the painter's state saved around it.
    void paint(QPainter &canvas, QSizeF size) const;

private:
    NodePaint _brush;
    bool _antiAlias;
    Callback _callback;
};
