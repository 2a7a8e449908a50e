/*
 * Turns one pointer movement on a resize handle into a new offset and size for the node. The
 * movement first becomes a delta, with the ratio applied where the node keeps one, and is then cut
 * back to the size limits. Only the corrected delta feeds both the offset and the size, so the two
 * agree when a limit is reached. Nothing is stored between updates: each one starts from the
 * node's current size, offset and angle.
 */
#include "NodeResize.h"

#include <QTransform>

#include <cmath>

namespace NodeResize {

namespace {

// Size growth per delta component for each handle: +1 grows with a positive delta, -1 shrinks.
QPointF sizeSigns(NodeDecorationPosition position)
{
    // Side handles carry a sign on both axes because a ratio box also changes its other dimension,
    // whose delta component takes the sign of the dragged one: leftCenter with (-10, -5) grows by
    // 10 and 5.
    switch (position) {
    case NodeDecorationPosition::bottomRight: return {1, 1};
    case NodeDecorationPosition::topLeft: return {-1, -1};
    case NodeDecorationPosition::topRight: return {1, -1};
    case NodeDecorationPosition::bottomLeft: return {-1, 1};
    case NodeDecorationPosition::rightCenter: return {1, 1};
    case NodeDecorationPosition::leftCenter: return {-1, -1};
    case NodeDecorationPosition::bottomCenter: return {1, 1};
    case NodeDecorationPosition::topCenter: return {-1, -1};
    }
    return {1, 1};
}

double withSignOf(double magnitude, double sign)
{
    return sign < 0 ? -std::abs(magnitude) : std::abs(magnitude);
}

// Shrinks |component| by `excess`, keeping its sign (zero counts as positive) and stopping at zero.
double reduceMagnitude(double component, double excess)
{
    const double magnitude = std::max(0.0, std::abs(component) - excess);
    return component < 0 ? -magnitude : magnitude;
}

// A corner drag counts only along the diagonal on which both dimensions grow or both shrink:
// bottomRight accepts (5, 3) but neither (5, -3) nor (5, 0), and topRight accepts (5, -3).
bool keepsCornerDiagonal(NodeDecorationPosition position, QPointF movement)
{
    if (movement.x() == 0 || movement.y() == 0)
        return false;
    const bool sameSign = (movement.x() > 0) == (movement.y() > 0);
    if (position == NodeDecorationPosition::topLeft || position == NodeDecorationPosition::bottomRight)
        return sameSign;
    return !sameSign;
}

} // namespace

QPointF dragDeltaOffset(const InfiniteCanvasNode &node, bool mouseDown, QPointF pointerDelta,
                        NodeDecorationPosition position)
{
    if (!mouseDown)
        return {};
    if (pointerDelta.isNull() || !node.ratioBox())
        return pointerDelta;

    const QSizeF size = node.realSize();
    const double w = size.width();
    const double h = size.height();
    // The leading axis keeps the pointer's exact movement and the other is derived from it. At a
    // corner the longer side leads, and a square is led by its height.
    const bool horizontal = NodeHandles::isHorizontalSide(position)
                            || (NodeHandles::isCorner(position) && w > h);
    const double dx = pointerDelta.x();
    const double dy = pointerDelta.y();
    // Each component follows the pointer's movement on its own axis; a movement along one axis only
    // lends its sign to the other component.
    const double signX = dx != 0 ? dx : dy;
    const double signY = dy != 0 ? dy : dx;
    // For a 200 x 100 box dragged by (10, 0) on its right side this gives (10, 5); the zero y
    // movement takes its sign from x.
    const QPointF delta = horizontal ? QPointF(dx, withSignOf(dx * h / w, signY))
                                     : QPointF(withSignOf(dy * w / h, signX), dy);
    // Tested on the pointer's own movement, because `delta` has already borrowed a sign and would
    // hide a movement along one axis only.
    if (NodeHandles::isCorner(position) && !keepsCornerDiagonal(position, pointerDelta))
        return {};
    return delta;
}

QPointF deltaOffsetCheck(QPointF delta, const InfiniteCanvasNode &node, QSizeF requested)
{
    if (delta.isNull())
        return delta;
    const QSizeF min = node.minBundleSize();
    const QSizeF max = node.maxBundleSize();
    double width = requested.width();
    double height = requested.height();
    if (!node.ratioBox()) {
        width = width < min.width() ? min.width() : width;
        width = width > max.width() ? max.width() : width;
        height = height < min.height() ? min.height() : height;
        height = height > max.height() ? max.height() : height;
    } else {
        // The ratio is that of the node's present size, so neither side may be zero. For a 200 x
        // 100 node asked to become 240 x 120 with a maximum width of 220, the size becomes 220 x
        // 110.
        const QSizeF current = node.realSize();
        const double ratio = current.width() / current.height();
        if (width < min.width()) {
            width = min.width();
            height = min.width() / ratio;
        } else if (width > max.width()) {
            width = max.width();
            height = max.width() / ratio;
        }
        // This looks at the height left by the width step, so the height limits have the last word
        // on both dimensions.
        if (height < min.height()) {
            width = min.height() * ratio;
            height = min.height();
        } else if (height > max.height()) {
            width = max.height() * ratio;
            height = max.height();
        }
    }
    QPointF corrected = delta;
    // Only the excess is taken off: in the example above the delta (40, 20) loses 20 and 10 and
    // becomes (20, 10).
    if (width != requested.width())
        corrected.setX(reduceMagnitude(delta.x(), std::abs(width - requested.width())));
    if (height != requested.height())
        corrected.setY(reduceMagnitude(delta.y(), std::abs(height - requested.height())));
    return corrected;
}

QPointF deltaNodeOffset(QPointF v, double degrees)
{
    QTransform turn;
    // Rotating about v / 2 carries the origin to (v - R v) / 2, which is the translation read back
    // below. For v = (10, 0) at 90 degrees that is (5, -5); at 0 degrees it is zero.
    turn.translate(v.x() / 2, v.y() / 2);
    turn.rotate(degrees);
    turn.translate(-v.x() / 2, -v.y() / 2);
    return {turn.dx(), turn.dy()};
}

// With no button down the delta is zero, so the node is given its own offset and size again, and
// its listeners are still notified.
void applyHandleDrag(InfiniteCanvasNode &node, NodeDecorationPosition position, QPointF pointerDelta, bool mouseDown)
{
    const QPointF d = dragDeltaOffset(node, mouseDown, pointerDelta, position);
    const QPointF signs = sizeSigns(position);
    const QSizeF size = node.realSize();
    const QSizeF requested(size.width() + signs.x() * d.x(), size.height() + signs.y() * d.y());
    const QPointF c = deltaOffsetCheck(d, node, requested);
    const double angle = node.angle();
    const QPointF o = node.offset();
    const auto n = [angle](QPointF v) { return deltaNodeOffset(v, angle); };

    QPointF offset;
    const bool ratioSide = node.ratioBox() && !NodeHandles::isCorner(position);
    if (ratioSide && NodeHandles::isHorizontalSide(position)) {
        // The node grows evenly above and below: the middle of the opposite edge stays put.
        const QPointF lead = position == NodeDecorationPosition::leftCenter ? QPointF(c.x(), c.y() / 2)
                                                                           : QPointF(0, -c.y() / 2);
        // The correction is linear in its argument, so the last two terms leave only the part for
        // the width change. The height change is centred, moves no midpoint and needs no
        // correction.
        offset = o + lead - n(c) + n(QPointF(0, c.y()));
    } else if (ratioSide) {
        const QPointF lead = position == NodeDecorationPosition::topCenter ? QPointF(c.x() / 2, c.y())
                                                                          : QPointF(-c.x() / 2, 0);
        offset = o + lead - n(c) + n(QPointF(c.x(), 0));
    } else {
        // The edges that move are those whose size shrinks with a positive delta.
        const QPointF lead(signs.x() < 0 ? c.x() : 0, signs.y() < 0 ? c.y() : 0);
        // A node turns about its box centre, and resizing moves that centre; without n(c) the
        // fixed corner of a turned node would drift. For bottomRight the lead is zero and the
        // top-left corner stays put.
        offset = o + lead - n(c);
    }
    const QSizeF newSize(size.width() + signs.x() * c.x(), size.height() + signs.y() * c.y());
    InfiniteCanvasNode::Update update;
    update.offset = offset;
    update.size = newSize;
    node.update(update);
    node.notifyListeners();
}

} // namespace NodeResize
