// Resizing a node by its handles: the opposite side stays put on the screen also when the node is
// rotated, the size limits stop the drag without turning it around, ratio boxes keep their shape.
#include "BoxNode.h"
#include "CanvasGeometry.h"
#include "CanvasPointerRouter.h"
#include "InfiniteCanvasController.h"
#include "NodeFrame.h"
#include "NodeResize.h"

#include <gtest/gtest.h>

namespace {

// Differs from a plain box in the one answer that makes resizing hold the proportion of width to
// height.
class RatioBoxNode : public BoxNode
{
public:
    using BoxNode::BoxNode;
    bool ratioBox() const override { return true; }
};

// Builds through Options because the node has to be a RatioBoxNode; the box's top-left corner
// becomes the offset and its size the node's size.
std::shared_ptr<RatioBoxNode> ratioBox(QRectF box)
{
    InfiniteCanvasNode::Options options;
    options.key = QStringLiteral("R");
    options.size = box.size();
    options.offset = box.topLeft();
    return std::make_shared<RatioBoxNode>(options);
}

// Takes a point in the node's unrotated box, with (0, 0) as its top-left corner, to where the
// rotation puts it on the canvas. It reads the node's present size and offset, so a call before
// and a call after a drag can be compared.
QPointF screenPoint(const InfiniteCanvasNode &node, QPointF boxPoint)
{
    return NodeFrame::boxToCanvas(node).map(boxPoint);
}

// Compares with a tolerance because rotation goes through sines and cosines, which leave tiny
// rounding errors.
void expectNear(QPointF actual, QPointF expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

} // namespace

TEST(NodeResize, RotatedBottomRightDragKeepsTheTopLeftCornerOnScreen)
{
    InfiniteCanvasController controller(false, QSizeF(200, 200));
    auto node = BoxNode::make(QStringLiteral("N"), QRectF(100, 100, 80, 40), 30);
    controller.add(node);
    controller.updateHandleMetrics();
    controller.select(QStringLiteral("N"));
    CanvasPointerRouter router(controller);

    // Taken before the drag: resizing changes the offset of a rotated node, so this corner can't
    // be worked out afterwards.
    const QPointF fixedBefore = screenPoint(*node, QPointF(0, 0));
    const QPointF handle = screenPoint(*node, QPointF(80, 40)); // zoom 1: canvas = viewport
    router.pointerDown({handle, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier});
    // The press alone does not count as dragging; the first move turns the flag on.
    ASSERT_TRUE(controller.handleDragging() == false);
    router.pointerMove({handle + QPointF(3, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier});
    EXPECT_TRUE(controller.handleDragging());
    // Pointer positions are absolute, so the whole drag is (20, 15), with the first move's (3, 2)
    // as a part of it and not an addition.
    router.pointerMove({handle + QPointF(20, 15), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier});
    router.pointerUp({handle + QPointF(20, 15), Qt::LeftButton, Qt::NoButton, Qt::NoModifier});

    expectNear(screenPoint(*node, QPointF(0, 0)), fixedBefore);
    // The growth is the pointer's movement in the node's own axes.
    const QPointF along = CanvasGeometry::rotate(QPointF(20, 15), QPointF(), -30);
    // At 30 degrees the movement (20, 15) is about (24.82, 2.99) in the node's axes, so 80 x 40
    // becomes about 104.82 x 42.99.
    EXPECT_NEAR(node->realSize().width(), 80 + along.x(), 1e-9);
    EXPECT_NEAR(node->realSize().height(), 40 + along.y(), 1e-9);
    EXPECT_FALSE(controller.handleDragging());
    EXPECT_TRUE(controller.isSelected(QStringLiteral("N")));
}

TEST(NodeResize, EveryHandleKeepsItsOppositeSideOnARotatedNode)
{
    struct Case
    {
        NodeDecorationPosition handle;
        QPointF delta;
        QPointF fixed; // in the box frame, as a fraction of the size
    };
    // The deltas are in the node's own axes and point outwards, so the size grows by their
    // absolute values. The fixed point is a fraction because the box changes size: for leftCenter
    // {1, 0.5} is (60, 15) in the 60 x 30 box and (66, 15) once it is 66 wide.
    const Case cases[] = {
        {NodeDecorationPosition::topLeft, {-6, -4}, {1, 1}},
        {NodeDecorationPosition::topRight, {6, -4}, {0, 1}},
        {NodeDecorationPosition::bottomLeft, {-6, 4}, {1, 0}},
        {NodeDecorationPosition::bottomRight, {6, 4}, {0, 0}},
        {NodeDecorationPosition::leftCenter, {-6, 0}, {1, 0.5}},
        {NodeDecorationPosition::rightCenter, {6, 0}, {0, 0.5}},
        {NodeDecorationPosition::topCenter, {0, -4}, {0.5, 1}},
        {NodeDecorationPosition::bottomCenter, {0, 4}, {0.5, 0}},
    };
    for (const Case &c : cases) {
        auto node = BoxNode::make(QStringLiteral("N"), QRectF(10, 20, 60, 30), 47);
        // Reads the size at each call, so the same lambda gives the fixed point both before and
        // after the drag.
        const auto fixedPoint = [&] {
            const QSizeF s = node->realSize();
            return screenPoint(*node, QPointF(c.fixed.x() * s.width(), c.fixed.y() * s.height()));
        };
        const QPointF before = fixedPoint();
        NodeResize::applyHandleDrag(*node, c.handle, c.delta, true);
        // With the node turned by 47 degrees, a new size alone would shift this point; the offset
        // has to be corrected along with it.
        expectNear(fixedPoint(), before);
        EXPECT_NEAR(node->realSize().width(), 60 + std::abs(c.delta.x()), 1e-9) << nodeDecorationPositionName(c.handle).toStdString();
        EXPECT_NEAR(node->realSize().height(), 30 + std::abs(c.delta.y()), 1e-9);
    }
}

TEST(NodeResize, SizeLimitStopsTheDragWithoutTurningItAround)
{
    auto node = BoxNode::make(QStringLiteral("N"), QRectF(0, 0, 30, 20));
    // The left handle dragged right past the minimum width: 10 wide, the right edge unmoved.
    NodeResize::applyHandleDrag(*node, NodeDecorationPosition::leftCenter, QPointF(25, 0), true);
    // A drag of 25 would leave 30 - 25 = 5, under the minimum of 10, so 20 of it is applied: the
    // width is 30 - 20 and the offset 0 + 20.
    EXPECT_EQ(node->realSize(), QSizeF(10, 20));
    EXPECT_EQ(node->offset(), QPointF(20, 0));
    NodeResize::applyHandleDrag(*node, NodeDecorationPosition::leftCenter, QPointF(5, 0), true);
    EXPECT_EQ(node->offset(), QPointF(20, 0)) << "further dragging changes nothing";

    // A node already below its minimum: the correction exceeds the drag, which stops at zero
    // instead of moving the node the other way.
    EXPECT_EQ(NodeResize::deltaOffsetCheck(QPointF(2, 0), *node, QSizeF(5, 20)), QPointF(0, 0));
    EXPECT_EQ(NodeResize::deltaOffsetCheck(QPointF(-2, 0), *node, QSizeF(5, 20)), QPointF(0, 0));
    // The last argument is the size the drag would give. Width 4 is 6 short of the minimum 10, so
    // 6 is taken off the drag of -8 and -2 is left.
    EXPECT_EQ(NodeResize::deltaOffsetCheck(QPointF(-8, 0), *node, QSizeF(4, 20)), QPointF(-2, 0));
}

TEST(NodeResize, NothingMovesWithoutAButtonDown)
{
    auto node = BoxNode::make(QStringLiteral("N"), QRectF(0, 0, 30, 20));
    // The last argument tells whether a button is down; with false neither the size nor the offset
    // may change.
    NodeResize::applyHandleDrag(*node, NodeDecorationPosition::bottomRight, QPointF(5, 5), false);
    EXPECT_EQ(node->box(), QRectF(0, 0, 30, 20));
}

TEST(NodeResize, RatioBoxCases)
{
    auto node = ratioBox(QRectF(0, 0, 100, 50));
    // Right handle by 10: 110 x 55, growing 2.5 up and 2.5 down, the left edge in place.
    NodeResize::applyHandleDrag(*node, NodeDecorationPosition::rightCenter, QPointF(10, 0), true);
    EXPECT_EQ(node->realSize(), QSizeF(110, 55));
    EXPECT_EQ(node->offset(), QPointF(0, -2.5));

    // Bottom-right straight right: off the diagonal, nothing changes.
    NodeResize::applyHandleDrag(*node, NodeDecorationPosition::bottomRight, QPointF(10, 0), true);
    // The drag (10, 0) has no vertical part, so it gives a corner handle no diagonal to follow.
    EXPECT_EQ(node->realSize(), QSizeF(110, 55));

    // Bottom-right along the diagonal: the wider axis leads, the other follows the ratio.
    NodeResize::applyHandleDrag(*node, NodeDecorationPosition::bottomRight, QPointF(22, 3), true);
    // The x movement of 22 is the larger, so the width is 110 + 22 = 132 and the height 132 / 2 =
    // 66; the pointer's own 3 in y is not used.
    EXPECT_EQ(node->realSize(), QSizeF(132, 66));
    EXPECT_EQ(node->offset(), QPointF(0, -2.5));

    // Clamped at the minimum width, the aspect ratio is kept: height = 10 / 2.
    auto small = ratioBox(QRectF(0, 0, 40, 20));
    // The drag is cut to (-20, -10), which leaves 20 x 10. The height stops the shrinking here,
    // and the 2:1 ratio keeps the width at 20, above its own minimum.
    EXPECT_EQ(NodeResize::deltaOffsetCheck(QPointF(-35, -17.5), *small, QSizeF(5, 2.5)), QPointF(-20, -10));
    // The larger movement of -35 leads again and takes the height along by the ratio, so the same
    // limit is reached although the pointer moved just 1 up.
    NodeResize::applyHandleDrag(*small, NodeDecorationPosition::bottomRight, QPointF(-35, -1), true);
    EXPECT_EQ(small->realSize(), QSizeF(20, 10));
}

TEST(NodeResize, DeltaNodeOffsetIsZeroUnrotated)
{
    EXPECT_EQ(NodeResize::deltaNodeOffset(QPointF(10, 4), 0), QPointF(0, 0));
    // Compared with a tolerance, since the sine of 180 degrees does not come out as exactly zero
    // in floating point.
    const QPointF n = NodeResize::deltaNodeOffset(QPointF(10, 0), 180);
    EXPECT_NEAR(n.x(), 10, 1e-9);
    EXPECT_NEAR(n.y(), 0, 1e-9);
}

namespace {

// Like the editor's text element: only the two side handles.
class SideHandlesNode : public BoxNode
{
public:
    using BoxNode::BoxNode;
    // Sets the handle positions and nothing else. What stays unset is taken from the canvas's
    // decoration in the merge, so a value added here would override the canvas for this kind of
    // node.
    std::optional<NodeDesktopDragDecoration> buttonDecoration() const override
    {
        NodeDesktopDragDecoration own;
        own.handlePositions = std::set{NodeDecorationPosition::leftCenter, NodeDecorationPosition::rightCenter};
        return own;
    }
};

} // namespace

TEST(NodeDecoration, NodesOwnDecorationMergesOverTheCanvasOne)
{
    NodeDesktopDragDecoration canvas;
    canvas.handleColor = QColor(Qt::red);
    canvas.badgeSize = 20;
    InfiniteCanvasNode::Options options;
    options.key = QStringLiteral("T");
    options.size = QSizeF(60, 20);
    options.offset = QPointF(20, 20);
    const SideHandlesNode node(options);
    const NodeDesktopDragDecoration merged = NodeFrame::decorationFor(node, canvas);
    EXPECT_EQ(merged.handleColor, QColor(Qt::red));
    EXPECT_EQ(merged.badgeSize, 20);
    // Compared as vectors, so the order counts as well: left before right.
    EXPECT_EQ(merged.shownHandles(),
              (std::vector{NodeDecorationPosition::leftCenter, NodeDecorationPosition::rightCenter}));
    // A decoration that names no positions shows all eight handles, and the merge must not write
    // the node's two back into the canvas's decoration.
    EXPECT_EQ(canvas.shownHandles().size(), 8u);
    EXPECT_EQ(nodeDecorationPositionName(NodeDecorationPosition::topCenter), QStringLiteral("NodeDecorationPosition.topCenter"));
}

TEST(NodeDecoration, OnlyShownHandlesAreHitAndABodyInFrontHidesThem)
{
    InfiniteCanvasController controller(false, QSizeF(100, 100));
    InfiniteCanvasNode::Options options;
    options.key = QStringLiteral("T");
    options.size = QSizeF(60, 20);
    options.offset = QPointF(20, 20);
    controller.add(std::make_shared<SideHandlesNode>(options));
    controller.updateHandleMetrics();
    controller.select(QStringLiteral("T"));
    const CanvasPointerRouter router(controller);
    // Reduces the router's hit, which can be of several kinds, to a handle position; a hit of
    // another kind and a miss both give nullopt.
    const auto handleAt = [&router](QPointF p) -> std::optional<NodeDecorationPosition> {
        const CanvasPointerRouter::FrameHit hit = router.frameHitAt(p);
        if (const auto *handle = std::get_if<CanvasPointerRouter::HandleHit>(&hit))
            return handle->position;
        return std::nullopt;
    };
    // The box spans x 20 to 80 and y 20 to 40, so (82, 30) lies 2 outside its right edge and can
    // hit the handle but not the body.
    EXPECT_EQ(handleAt(QPointF(82, 30)), NodeDecorationPosition::rightCenter);
    EXPECT_EQ(handleAt(QPointF(82, 42)), std::nullopt) << "no corner handle";
    // Added later, so it lies in front. It spans x 75 to 95 and y 25 to 35 and therefore covers
    // (82, 30).
    controller.add(BoxNode::make(QStringLiteral("F"), QRectF(75, 25, 20, 10)));
    EXPECT_EQ(handleAt(QPointF(82, 30)), std::nullopt) << "the node in front covers it";
}
