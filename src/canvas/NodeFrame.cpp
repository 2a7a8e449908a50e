/*
 * Maps a node's content into its box and the box onto the canvas, and places the handles and the
 * badge in the box's frame. Quarter turns act on the content inside the box, while the angle turns
 * the box itself about its centre.
 */
#include "NodeFrame.h"

#include "InfiniteCanvasController.h"

namespace NodeFrame {

// Qt applies the operation added last to a point first, so this reads from the bottom up. For a
// 100 by 20 node at (10, 10) turned by 90 degrees, the box corner (0, 0) lands at (70, -30).
QTransform boxToCanvas(const InfiniteCanvasNode &node)
{
    const QSizeF size = node.realSize();
    QTransform transform;
    transform.translate(node.offset().x(), node.offset().y());
    if (node.angle() != 0) {
        transform.translate(size.width() / 2, size.height() / 2);
        transform.rotate(node.angle());
        transform.translate(-size.width() / 2, -size.height() / 2);
    }
    return transform;
}

// An odd number of turns, negative ones included, swaps the sides, so that the turned content
// fills the box exactly.
QSizeF contentSize(const InfiniteCanvasNode &node)
{
    const QSizeF size = node.realSize();
    return node.quarterTurns().value_or(0) % 2 != 0 ? size.transposed() : size;
}

// For a 100 by 40 box and one turn, the content is 40 by 100 and its corner (0, 0) lands on the
// box's top right corner, (100, 0).
QTransform contentToBox(const InfiniteCanvasNode &node)
{
    const int turns = node.quarterTurns().value_or(0);
    if (turns % 4 == 0)
        return {};
    const QSizeF size = node.realSize();
    const QSizeF content = contentSize(node);
    QTransform transform;
    transform.translate(size.width() / 2, size.height() / 2);
    transform.rotate(90.0 * turns);
    transform.translate(-content.width() / 2, -content.height() / 2);
    return transform;
}

QTransform contentToCanvas(const InfiniteCanvasNode &node)
{
    // In Qt's product the left transform is applied first; swapping the two would turn the content
    // about the wrong point.
    return contentToBox(node) * boxToCanvas(node);
}

NodeDesktopDragDecoration decorationFor(const InfiniteCanvasNode &node, const NodeDesktopDragDecoration &canvas)
{
    const std::optional<NodeDesktopDragDecoration> own = node.buttonDecoration();
    return own ? own->merge(canvas) : canvas;
}

// The lock plays no part here: a selected, resizable node qualifies even when locked.
bool showsDecoration(const InfiniteCanvasNode &node, const InfiniteCanvasController &controller)
{
    return node.allowResize() && controller.isSelected(node.key());
}

QRectF handleRect(NodeDecorationPosition position, const InfiniteCanvasNode &node,
                  const InfiniteCanvasController &controller)
{
    return NodeHandles::placement(position, node.realSize(), -controller.hitTolerance(), controller.handleSize());
}

QRectF badgeRect(const InfiniteCanvasNode &node, const NodeDesktopDragDecoration &decoration,
                 const InfiniteCanvasController &controller)
{
    const double zoom = controller.getScale();
    double size = controller.handleSize();
    double offset = -controller.hitTolerance();
    if (decoration.badgeSize) {
        // The badge's centre lies on the border's corner.
        size = *decoration.badgeSize / zoom;
        // Half the size cancels out, leaving the centre borderMargin / zoom outside the box corner
        // on both axes. A badge of 24 pixels at zoom 2 is 12 canvas units wide.
        offset = -(size / 2 + borderMargin / zoom);
    }
    return NodeHandles::placement(NodeDecorationPosition::bottomRight, node.realSize(), offset, size);
}

} // namespace NodeFrame
