/*
 * Checks the rotated resize cursors: which one suits a handle on a rotated node, when the table of
 * them is ready, and how one is drawn. A handle's base angle and the node's angle give an index
 * from 0 to 179, one per degree, since a double arrow looks the same after half a turn. Starting a
 * controller sets off the filling of the table, so the test waits for it before it reads cursors.
 */
#include "InfiniteCanvasController.h"
#include "NodeDecoration.h"
#include "ResizeMouseCursor.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QTest>

TEST(ResizeCursor, IndexFollowsTheNodesAngle)
{
    using P = NodeDecorationPosition;
    struct Case
    {
        P handle;
        double angle;
        int index;
    };
    // The index is the handle's base (0, 45, 90 or 135) plus the node's angle, with the fraction
    // dropped, brought into 0 to 179. So bottomRight at 30 gives 45 + 30 = 75, -30 gives 150, 200
    // gives 20 and 44.9 gives 44.
    const Case cases[] = {
        {P::leftCenter, 0, 0},     {P::rightCenter, 0, 0},    {P::topCenter, 0, 90},   {P::bottomCenter, 0, 90},
        {P::topLeft, 0, 45},       {P::bottomRight, 0, 45},   {P::topRight, 0, 135},   {P::bottomLeft, 0, 135},
        {P::rightCenter, 30, 30},  {P::bottomCenter, 30, 120}, {P::bottomRight, 30, 75}, {P::bottomLeft, 30, 165},
        {P::rightCenter, -30, 150}, {P::rightCenter, 200, 20}, {P::leftCenter, 44.9, 44},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ResizeMouseCursor::indexFor(NodeHandles::cursorBase(c.handle), c.angle), c.index)
            << nodeDecorationPositionName(c.handle).toStdString() << " at " << c.angle;
    }
}

TEST(ResizeCursor, TableIsFilledOneByOneAfterAControllerStarts)
{
    InfiniteCanvasController controller(false, QSizeF(10, 10));
    EXPECT_TRUE(waitFor([] { return ResizeMouseCursor::isLoaded(); }));
    for (int i : {0, 45, 179}) {
        const std::optional<QCursor> cursor = ResizeMouseCursor::cursorAt(i);
        ASSERT_TRUE(cursor);
        EXPECT_EQ(cursor->pixmap().size(), QSize(28, 28));
        EXPECT_EQ(cursor->hotSpot(), QPoint(14, 16));
    }
    // One past the last index gives no cursor instead of wrapping round to 0.
    EXPECT_FALSE(ResizeMouseCursor::cursorAt(180));
}

TEST(ResizeCursor, ArrowScalesWithTheDevicePixelRatioAndTurns)
{
    const QCursor cursor = ResizeMouseCursor::makeCursor(90, 1.5);
    // Pixmap and hot spot scale together: 28 x 1.5 = 42, 14 x 1.5 = 21 and 16 x 1.5 = 24.
    EXPECT_EQ(cursor.pixmap().size(), QSize(42, 42));
    EXPECT_EQ(cursor.hotSpot(), QPoint(21, 24));
    // Horizontal: ink at the far left middle; vertical: ink at the top middle instead.
    const QImage horizontal = ResizeMouseCursor::arrowPixmap(0, 1).toImage();
    const QImage vertical = ResizeMouseCursor::arrowPixmap(90, 1).toImage();
    // Both pixels are tested in both pictures, so an arrow that was not turned, or one drawn in
    // both directions, fails.
    EXPECT_GT(qAlpha(horizontal.pixel(4, 14)), 0);
    EXPECT_EQ(qAlpha(horizontal.pixel(14, 4)), 0);
    EXPECT_GT(qAlpha(vertical.pixel(14, 4)), 0);
    EXPECT_EQ(qAlpha(vertical.pixel(4, 14)), 0);
}
