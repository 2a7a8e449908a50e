#pragma once
// A node's handle decoration: which of the eight resize handles it shows, their colour, and the
// badge a locked node shows instead. The canvas has one; a node kind may supply its own, merged
// over it. Sizes here are screen pixels; the renderer divides them by the zoom.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <optional>
#include <set>
#include <vector>

enum class NodeDecorationPosition {
    topLeft,
    topCenter,
    topRight,
    bottomLeft,
    bottomCenter,
    bottomRight,
    leftCenter,
    rightCenter,
};

// "NodeDecorationPosition." followed by the value's name.
QString nodeDecorationPositionName(NodeDecorationPosition position);

struct NodeDesktopDragDecoration
{
    std::optional<QImage> badgeView;
    std::optional<double> badgeSize;
    NodeDecorationPosition badgePosition = NodeDecorationPosition::bottomRight;
    std::optional<QColor> handleColor;
    std::optional<std::set<NodeDecorationPosition>> handlePositions;

    // Each field of `this` when present, else the canvas decoration's; the badge stays bottom right.
    NodeDesktopDragDecoration merge(const NodeDesktopDragDecoration &canvas) const;

    // The handles shown, in the order they are created (later ones lie above earlier ones).
    std::vector<NodeDecorationPosition> shownHandles() const;
};

namespace NodeHandles {

// Every position in creation order: the corners first, then the sides.
constexpr std::array<NodeDecorationPosition, 8> creationOrder = {
    NodeDecorationPosition::topLeft,     NodeDecorationPosition::topRight,
    NodeDecorationPosition::bottomLeft,  NodeDecorationPosition::bottomRight,
    NodeDecorationPosition::topCenter,   NodeDecorationPosition::bottomCenter,
    NodeDecorationPosition::leftCenter,  NodeDecorationPosition::rightCenter,
};

// Where a child of edge `size` sits on a box of `boxSize` (the box's own frame), `offset` outside
// the box's edges: a negative offset pushes it out.
QRectF placement(NodeDecorationPosition position, QSizeF boxSize, double offset, double size);

// The angle added to the node's angle to pick the handle's resize cursor.
int cursorBase(NodeDecorationPosition position);

bool isCorner(NodeDecorationPosition position);
// Side handles listen only along one axis of the node.
bool isHorizontalSide(NodeDecorationPosition position);
bool isVerticalSide(NodeDecorationPosition position);

} // namespace NodeHandles
