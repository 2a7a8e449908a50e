/*
 * Checks how the canvas controller turns pointer positions into selected and hovered keys, and how
 * the selection is then moved and tidied. Selection and hover are sets of node keys that affect
 * each other: a selected node carries no hover mark, and setting the selection works the hover out
 * again from the last pointer position. The changed signal is counted to see which calls count as
 * a change. A move needs a drag start set first, from which the new offsets are measured.
 */
#include "BoxNode.h"
#include "InfiniteCanvasController.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// A and B are 50 x 50 with a gap of 50 between them, so a point such as (25, 25) or (125, 25) hits
// just one node. The locked node stands apart at x 200.
struct SelectionTest : ::testing::Test
{
    InfiniteCanvasController controller{false, QSizeF(100, 100)};
    std::shared_ptr<BoxNode> a = BoxNode::make(QStringLiteral("A"), QRectF(0, 0, 50, 50));
    std::shared_ptr<BoxNode> b = BoxNode::make(QStringLiteral("B"), QRectF(100, 0, 50, 50));
    std::shared_ptr<BoxNode> locked = std::make_shared<BoxNode>(
        InfiniteCanvasNode::Options{.key = QStringLiteral("L"), .size = QSizeF(20, 20), .lock = true, .offset = QPointF(200, 0)});

    void SetUp() override
    {
        controller.updateHandleMetrics();
        controller.addAll({a, b, locked}, false);
    }
};

} // namespace

TEST_F(SelectionTest, ClickShiftClickAndCornerZones)
{
    controller.checkSelection(QPointF(25, 25));
    EXPECT_EQ(controller.selected().keys(), QStringList{QStringLiteral("A")});

    controller.setShiftPressed(true);
    controller.checkSelection(QPointF(125, 25));
    // The lists are compared in order: B, picked second, comes first.
    EXPECT_EQ(controller.selected().keys(), QStringList({QStringLiteral("B"), QStringLiteral("A")}));

    // The point is 1 away from B's corner at (150, 0). With shift held a click on a selected
    // node's body would drop it, so the corner zone has to be checked before that.
    controller.checkSelection(QPointF(149, 1)); // B's top-right corner zone keeps it selected
    EXPECT_TRUE(controller.isSelected(QStringLiteral("B")));
    controller.checkSelection(QPointF(125, 25)); // B's body drops it
    EXPECT_EQ(controller.selected().keys(), QStringList{QStringLiteral("A")});

    controller.setShiftPressed(false);
    // No node lies here, and without shift a click on nothing empties the selection.
    controller.checkSelection(QPointF(500, 500));
    EXPECT_FALSE(controller.hasSelection());
}

TEST_F(SelectionTest, HoverMarksFollowThePointerButNeverASelectedNode)
{
    // With true as second argument the node under the pointer is marked as hovered and the
    // selection stays as it is.
    controller.checkSelection(QPointF(125, 25), true);
    EXPECT_EQ(controller.hovered().keys(), QStringList{QStringLiteral("B")});
    EXPECT_FALSE(controller.hasSelection());

    controller.setLastPointerPosition(QPointF(125, 25));
    controller.setSelection(KeySet{QStringLiteral("B")});
    EXPECT_TRUE(controller.hovered().isEmpty()) << "B is selected, so it loses the hover mark";

    controller.setLastPointerPosition(QPointF(25, 25));
    // The same set as before, yet the hover mark moves to A: the hover is worked out even when the
    // selection does not change.
    controller.setSelection(KeySet{QStringLiteral("B")});
    EXPECT_EQ(controller.hovered().keys(), QStringList{QStringLiteral("A")});

    controller.deselectAll();
    EXPECT_TRUE(controller.isHovered(QStringLiteral("A")));
}

TEST_F(SelectionTest, NotifiesOnlyWhenTheSetReallyChanges)
{
    QSignalSpy changed(&controller, &InfiniteCanvasController::changed);
    controller.setSelection(KeySet{QStringLiteral("A")});
    controller.setSelection(KeySet{QStringLiteral("A")});
    EXPECT_EQ(changed.count(), 1);
    // With true this drops hover marks alone. A stays selected, which is why the plain deselectAll
    // below still counts as a change.
    controller.deselectAll(true);
    // B is not selected, so there is nothing to take out and nothing to announce.
    controller.deselect(QStringLiteral("B"));
    EXPECT_EQ(changed.count(), 1) << "no hover marks to drop";
    controller.deselectAll();
    controller.deselectAll();
    EXPECT_EQ(changed.count(), 2);

    InfiniteCanvasController empty(false, QSizeF(10, 10));
    QSignalSpy emptyChanged(&empty, &InfiniteCanvasController::changed);
    empty.selectAll();
    EXPECT_FALSE(empty.hasSelection());
    EXPECT_EQ(emptyChanged.count(), 1) << "selectAll notifies even on an empty canvas";
}

TEST_F(SelectionTest, MoveSelectionStartsFromTheOriginsAndLeavesLockedNodes)
{
    controller.selectAll();
    controller.setDragStart(QPointF(10, 10));
    // Each call gets the pointer's position and not a step, so the distance from the drag start
    // must not be added again at each move. Adding 0.1 repeatedly need not land on 15 exactly,
    // hence the last call below.
    for (double x = 10; x <= 15.0; x += 0.1)
        controller.moveSelection(QPointF(x, 10));
    controller.moveSelection(QPointF(15, 10));
    // The pointer went from 10 to 15, so the nodes end 5 to the right of where they began, however
    // many moves lay between.
    EXPECT_EQ(a->offset(), QPointF(5, 0));
    EXPECT_EQ(b->offset(), QPointF(105, 0));
    EXPECT_EQ(locked->offset(), QPointF(200, 0));
}

TEST_F(SelectionTest, CheckSelectedDropsKeysWithoutANode)
{
    // setSelection takes a key no node has; it stays in the set until checkSelected removes it.
    controller.setSelection(KeySet{QStringLiteral("A"), QStringLiteral("gone")});
    controller.checkSelected();
    EXPECT_EQ(controller.selected().keys(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(controller.selection(), QList<CanvasNodePtr>{a});
}
