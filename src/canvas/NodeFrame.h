#pragma once
// Where a node's frame lies: the transform from the node's box frame (origin at the top-left of
// its unrotated box) to canvas coordinates, the frame of its turned content, and the boxes of its
// resize handles and lock badge. The painter draws them and the pointer router hit-tests them, so
// both read the same geometry.

#include "InfiniteCanvasNode.h"
#include "NodeDecoration.h"

#include <QTransform>

class InfiniteCanvasController;

namespace NodeFrame {

// Box frame to canvas: rotation by the node's angle about the centre of its box.
QTransform boxToCanvas(const InfiniteCanvasNode &node);

// Content frame to box frame: the node's quarter turns, the content laid out with width and
// height exchanged for odd turns.
QTransform contentToBox(const InfiniteCanvasNode &node);
QSizeF contentSize(const InfiniteCanvasNode &node);
// Content frame to canvas: both of the above, as the node is painted.
QTransform contentToCanvas(const InfiniteCanvasNode &node);

NodeDesktopDragDecoration decorationFor(const InfiniteCanvasNode &node, const NodeDesktopDragDecoration &canvas);

// Handles (or the badge of a locked node) show on a selected node that may be resized.
bool showsDecoration(const InfiniteCanvasNode &node, const InfiniteCanvasController &controller);

// In the box frame, from the controller's handle size and hit tolerance.
QRectF handleRect(NodeDecorationPosition position, const InfiniteCanvasNode &node,
                  const InfiniteCanvasController &controller);
QRectF badgeRect(const InfiniteCanvasNode &node, const NodeDesktopDragDecoration &decoration,
                 const InfiniteCanvasController &controller);

// The border runs this many screen pixels outside the box.
constexpr double borderMargin = 2;

} // namespace NodeFrame
