/*
 * Works out which handles a node shows and where each one lies. A node kind's decoration is first
 * merged over the canvas's, shownHandles then lists the positions to create, and placement turns a
 * position into a square in the box's own frame. The remaining helpers sort positions by the
 * direction in which they resize.
 */
#include "NodeDecoration.h"

// The table is indexed by the enum's value, so its order must match the enum's declaration, which
// differs from creationOrder.
QString nodeDecorationPositionName(NodeDecorationPosition position)
{
    static const std::array<QString, 8> names = {
        QStringLiteral("topLeft"),    QStringLiteral("topCenter"),   QStringLiteral("topRight"),
        QStringLiteral("bottomLeft"), QStringLiteral("bottomCenter"), QStringLiteral("bottomRight"),
        QStringLiteral("leftCenter"), QStringLiteral("rightCenter"),
    };
    return QStringLiteral("NodeDecorationPosition.") + names[static_cast<std::size_t>(position)];
}

// Presence decides, not content: an empty set of handle positions counts as given and hides every
// handle instead of falling back to the canvas's set.
NodeDesktopDragDecoration NodeDesktopDragDecoration::merge(const NodeDesktopDragDecoration &canvas) const
{
    NodeDesktopDragDecoration merged;
    merged.badgeView = badgeView ? badgeView : canvas.badgeView;
    merged.badgeSize = badgeSize ? badgeSize : canvas.badgeSize;
    merged.handleColor = handleColor ? handleColor : canvas.handleColor;
    merged.handlePositions = handlePositions ? handlePositions : canvas.handlePositions;
    merged.badgePosition = NodeDecorationPosition::bottomRight;
    return merged;
}

// Walks creationOrder rather than the set, whose own order is that of the enum: a set of topCenter
// and bottomRight gives bottomRight first. Without a set all eight are shown.
std::vector<NodeDecorationPosition> NodeDesktopDragDecoration::shownHandles() const
{
    std::vector<NodeDecorationPosition> shown;
    for (NodeDecorationPosition position : NodeHandles::creationOrder) {
        if (!handlePositions || handlePositions->contains(position))
            shown.push_back(position);
    }
    return shown;
}

namespace NodeHandles {

// For a 100 by 50 box, offset -4 and size 8, the right column starts at 100 + 4 - 8 = 96 and ends
// at 104, centred on the edge. An offset of minus half the size does this on each side; the
// centred coordinate of a side handle ignores the offset.
QRectF placement(NodeDecorationPosition position, QSizeF boxSize, double offset, double size)
{
    const double left = offset;
    const double top = offset;
    const double right = boxSize.width() - offset - size;
    const double bottom = boxSize.height() - offset - size;
    const double centreX = (boxSize.width() - size) / 2;
    const double centreY = (boxSize.height() - size) / 2;
    switch (position) {
    case NodeDecorationPosition::topLeft: return {left, top, size, size};
    case NodeDecorationPosition::topCenter: return {centreX, top, size, size};
    case NodeDecorationPosition::topRight: return {right, top, size, size};
    case NodeDecorationPosition::bottomLeft: return {left, bottom, size, size};
    case NodeDecorationPosition::bottomCenter: return {centreX, bottom, size, size};
    case NodeDecorationPosition::bottomRight: return {right, bottom, size, size};
    case NodeDecorationPosition::leftCenter: return {left, centreY, size, size};
    case NodeDecorationPosition::rightCenter: return {right, centreY, size, size};
    }
    return {};
}

// Opposite handles share an angle, as they resize along the same line. With y growing downwards,
// the diagonal from top left to bottom right is at 45 degrees; on a node turned by 30 it becomes
// 75.
int cursorBase(NodeDecorationPosition position)
{
    switch (position) {
    case NodeDecorationPosition::leftCenter:
    case NodeDecorationPosition::rightCenter: return 0;
    case NodeDecorationPosition::topCenter:
    case NodeDecorationPosition::bottomCenter: return 90;
    case NodeDecorationPosition::topLeft:
    case NodeDecorationPosition::bottomRight: return 45;
    case NodeDecorationPosition::topRight:
    case NodeDecorationPosition::bottomLeft: return 135;
    }
    return 0;
}

bool isCorner(NodeDecorationPosition position)
{
    return position == NodeDecorationPosition::topLeft || position == NodeDecorationPosition::topRight
           || position == NodeDecorationPosition::bottomLeft || position == NodeDecorationPosition::bottomRight;
}

// Named after the axis of the resize, not the run of the edge: the left and right handles change
// the width.
bool isHorizontalSide(NodeDecorationPosition position)
{
    return position == NodeDecorationPosition::leftCenter || position == NodeDecorationPosition::rightCenter;
}

bool isVerticalSide(NodeDecorationPosition position)
{
    return position == NodeDecorationPosition::topCenter || position == NodeDecorationPosition::bottomCenter;
}

} // namespace NodeHandles
