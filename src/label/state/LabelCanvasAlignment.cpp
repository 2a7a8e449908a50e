// Alignment, distribution and nudging of the selected nodes of LabelCanvasController. Every move
// goes through the node's update, so locked and immovable nodes stay where they are while still
// counting in the bounds, centres and spacing the others are moved by.

#include "LabelCanvasController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

// Turns the size about its centre and takes the half extents of the result. The absolute cosine
// and sine keep them positive in every quadrant. A 100 x 50 node at offset (0, 0) turned by 90
// degrees keeps its centre (50, 25), gets ex = 25 and ey = 50, and so covers x 25 to 75 and y -25
// to 75.
QRectF LabelCanvasController::visualBounds(const InfiniteCanvasNode &node)
{
    const QSizeF size = node.realSize();
    const double radians = node.angle() * std::numbers::pi / 180;
    const double c = std::abs(std::cos(radians));
    const double s = std::abs(std::sin(radians));
    const double ex = (size.width() * c + size.height() * s) / 2;
    const double ey = (size.width() * s + size.height() * c) / 2;
    const QPointF centre = node.offset() + QPointF(size.width() / 2, size.height() / 2);
    return QRectF(centre.x() - ex, centre.y() - ey, 2 * ex, 2 * ey);
}

// Takes a position, not a distance: callers work out the new offset from the current one
// themselves.
void LabelCanvasController::moveTo(InfiniteCanvasNode &node, QPointF offset)
{
    InfiniteCanvasNode::Update move;
    move.offset = offset;
    node.update(move);
}

// The offset is the top left corner of the unrotated box, so half the size is taken off: centre x
// 100 with width 40 gives offset x 80.
void LabelCanvasController::setNodeCenter(InfiniteCanvasNode &node, std::optional<double> dx, std::optional<double> dy)
{
    const QSizeF size = node.realSize();
    const QPointF current = node.offset();
    moveTo(node, QPointF(dx ? *dx - size.width() / 2 : current.x(), dy ? *dy - size.height() / 2 : current.y()));
}

void LabelCanvasController::alignEdge(Edge edge)
{
    const QList<CanvasNodePtr> nodes = selection();
    // With nothing selected there is no edge to align to, and neither a notification nor an undo
    // step is made.
    if (nodes.isEmpty())
        return;
    // One node goes to the label's edge, several to the edge of their common rotated bounds.
    const QRectF target = nodes.size() == 1 ? QRectF(QPointF(0, 0), labelSize()) : getMaxSelectionSize().value();
    // The target was fixed before the first move, so nodes already moved do not shift the edge for
    // the rest.
    for (const CanvasNodePtr &node : nodes) {
        const QRectF visual = visualBounds(*node);
        // The offset moves by the gap between the two edges rather than onto the target, since a
        // turned node's visible edge is not at its offset. A node with offset x 0 and visible left
        // edge 25 goes to offset x -25 to touch a target at 0.
        QPointF offset = node->offset();
        switch (edge) {
        case Edge::Left:
            offset.rx() += target.left() - visual.left();
            break;
        case Edge::Right:
            offset.rx() += target.right() - visual.right();
            break;
        case Edge::Top:
            offset.ry() += target.top() - visual.top();
            break;
        case Edge::Bottom:
            offset.ry() += target.bottom() - visual.bottom();
            break;
        }
        moveTo(*node, offset);
    }
    // Told and recorded once after the loop, so a single undo step covers the whole selection.
    notifyListeners();
    addChangeStack();
}

void LabelCanvasController::alignLeft() { alignEdge(Edge::Left); }
void LabelCanvasController::alignRight() { alignEdge(Edge::Right); }
void LabelCanvasController::alignTop() { alignEdge(Edge::Top); }
void LabelCanvasController::alignBottom() { alignEdge(Edge::Bottom); }

// The sum is twice the middle of the selection, not its width: boxes from 10 to 30 and from 50 to
// 90 give 10 + 90 = 100, and callers halve that to 50. The infinite start values let the first box
// set both ends.
double LabelCanvasController::selectionSpan(Axis axis) const
{
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (const CanvasNodePtr &node : selection()) {
        const QRectF box = node->box();
        low = std::min(low, axis == Axis::Horizontal ? box.left() : box.top());
        high = std::max(high, axis == Axis::Horizontal ? box.right() : box.bottom());
    }
    return low + high;
}

double LabelCanvasController::getSelectionMaxWidth() const { return selectionSpan(Axis::Horizontal); }
double LabelCanvasController::getSelectionMaxHeight() const { return selectionSpan(Axis::Vertical); }

// A single node goes to the middle of the label, several to their common middle. The coordinate
// across the axis is passed as absent, so it is kept.
void LabelCanvasController::alignCenter(Axis axis)
{
    const QList<CanvasNodePtr> nodes = selection();
    const bool horizontal = axis == Axis::Horizontal;
    if (nodes.size() == 1) {
        const QSizeF label = labelSize();
        setNodeCenter(*nodes.first(), horizontal ? std::optional(label.width() / 2) : std::nullopt,
                      horizontal ? std::nullopt : std::optional(label.height() / 2));
    } else if (nodes.size() > 1) {
        // The middle of the unrotated boxes; rotation does not enter here.
        const double centre = (horizontal ? getSelectionMaxWidth() : getSelectionMaxHeight()) / 2;
        // Every node gets the same centre, computed before any has moved: for centre 50, widths 20
        // and 40 end at offsets 40 and 30.
        for (const CanvasNodePtr &node : nodes) {
            setNodeCenter(*node, horizontal ? std::optional(centre) : std::nullopt,
                          horizontal ? std::nullopt : std::optional(centre));
        }
    }
    notifyListeners();
    addChangeStack();
}

void LabelCanvasController::alignCenterHorizontal() { alignCenter(Axis::Horizontal); }
void LabelCanvasController::alignCenterVertical() { alignCenter(Axis::Vertical); }

// Spaces the centres evenly, not the gaps between the boxes, so nodes of different sizes can end
// with unequal gaps. Centres 10, 20 and 70 give a step of 30 and become 10, 40 and 70.
void LabelCanvasController::distribute(Axis axis)
{
    QList<CanvasNodePtr> nodes = selection();
    // The outermost two nodes define the range, so a third is needed for anything to move; this
    // also keeps the divisor below at 2 or more.
    if (nodes.size() < 3)
        return;
    const bool horizontal = axis == Axis::Horizontal;
    const auto centreOf = [horizontal](const CanvasNodePtr &node) {
        const QPointF centre = node->box().center();
        return horizontal ? centre.x() : centre.y();
    };
    // Works on the local list, leaving the selection's own order alone. Being stable, it keeps
    // nodes with equal centres in selection order.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [&centreOf](const CanvasNodePtr &a, const CanvasNodePtr &b) { return centreOf(a) < centreOf(b); });
    // Both ends are read before the loop, as moving nodes would change what centreOf returns.
    const double first = centreOf(nodes.first());
    const double last = centreOf(nodes.last());
    const double step = (last - first) / static_cast<double>(nodes.size() - 1);
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const double centre = first + step * static_cast<double>(i);
        setNodeCenter(*nodes[i], horizontal ? std::optional(centre) : std::nullopt,
                      horizontal ? std::nullopt : std::optional(centre));
    }
    notifyListeners();
    addChangeStack();
}

void LabelCanvasController::alignSpaceBetweenHorizontal() { distribute(Axis::Horizontal); }
void LabelCanvasController::alignSpaceBetweenVertical() { distribute(Axis::Vertical); }

// The direction is a unit vector scaled by the step: (-1, 0) with a step of 3 takes 3 off x.
// Without record the nodes move but no undo step is made, so a caller can move repeatedly and
// record once.
void LabelCanvasController::nudge(QPointF direction, bool record, std::optional<double> panRange)
{
    const QList<CanvasNodePtr> nodes = selection();
    if (nodes.isEmpty())
        return;
    const double step = panRange.value_or(_nudgeStep);
    for (const CanvasNodePtr &node : nodes)
        moveTo(*node, node->offset() + direction * step);
    notifyListeners();
    if (record)
        addChangeStack(true);
}

void LabelCanvasController::panSelectionLeft(bool record, std::optional<double> panRange)
{
    nudge(QPointF(-1, 0), record, panRange);
}

void LabelCanvasController::panSelectionRight(bool record, std::optional<double> panRange)
{
    nudge(QPointF(1, 0), record, panRange);
}

// Up is negative y, as the canvas's y grows downwards.
void LabelCanvasController::panSelectionUp(bool record, std::optional<double> panRange)
{
    nudge(QPointF(0, -1), record, panRange);
}

void LabelCanvasController::panSelectionDown(bool record, std::optional<double> panRange)
{
    nudge(QPointF(0, 1), record, panRange);
}
