#pragma once
// What the canvas draws on a node, at a constant screen size whatever the zoom: the border of a
// selected or hovered node, and on a selected resizable node its resize handles, or the lock badge
// when the node is locked. Painted in the node's box frame, after the node's content.

#include "NodeDecoration.h"

class InfiniteCanvasController;
class InfiniteCanvasNode;
class QPainter;

namespace NodeFramePainter {

inline const QColor primaryColor = QColor::fromRgba(0xFF3370FF);

void paint(QPainter &painter, const InfiniteCanvasNode &node, const InfiniteCanvasController &controller,
           const NodeDesktopDragDecoration &canvasDecoration);

// The fallback badge: an open padlock drawn in black into `rect`.
void paintPadlock(QPainter &painter, const QRectF &rect);

} // namespace NodeFramePainter
