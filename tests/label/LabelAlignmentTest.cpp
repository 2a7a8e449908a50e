/*
 * Checks how the canvas controller aligns, distributes and nudges nodes, by placing them at known
 * boxes and reading their offsets after each command. Commands within a test build on each other,
 * so an expected position often depends on the command before it. Edge alignment goes by the
 * bounds of the turned node, while centring and distributing go by the unrotated boxes. Tests that
 * ask about undo set up the node stack before they move anything.
 */
#include "LabelTestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

struct AlignmentFixture : testing::Test
{
    std::unique_ptr<LabelCanvasController> controller = makeController(nullptr, nullptr, QSizeF(100, 50)); // 300 x 150

    // The test keeps the same node that the controller moves, so its offset can be read directly
    // after a command.
    std::shared_ptr<CopyableNode> add(const QString &key, QRectF box, double angle = 0)
    {
        auto node = CopyableNode::at(key, box, angle);
        controller->addAll({node}, false);
        return node;
    }

    void selectAll() { controller->selectAll(); }
};

} // namespace

// The centre is (50, 120). A quarter turn swaps the sides to 40 x 100 around it, so the left edge
// is 50 - 20 = 30 and the top 120 - 50 = 70.
TEST_F(AlignmentFixture, VisualBoundsOfATurnedNode)
{
    const auto turned = add(QStringLiteral("t"), QRectF(0, 100, 100, 40), 90);
    const QRectF bounds = LabelCanvasController::visualBounds(*turned);
    EXPECT_NEAR(bounds.left(), 30, 1e-9);
    EXPECT_NEAR(bounds.top(), 70, 1e-9);
    EXPECT_NEAR(bounds.width(), 40, 1e-9);
    EXPECT_NEAR(bounds.height(), 100, 1e-9);
}

// The turned node looks 40 wide and 100 high, so its visible left edge lies 30 to the right of its
// offset and its visible top 30 above it. Aligning left therefore needs x = -30, and aligning top
// y = 30.
TEST_F(AlignmentFixture, OneNodeAlignsToTheLabelEdges)
{
    const auto turned = add(QStringLiteral("t"), QRectF(70, 40, 100, 40), 90);
    controller->select(QStringLiteral("t"));
    controller->alignLeft();
    EXPECT_NEAR(turned->offset().x(), -30, 1e-9);
    EXPECT_EQ(turned->offset().y(), 40);
    controller->alignRight();
    EXPECT_NEAR(turned->offset().x(), 300 - 70, 1e-9);
    controller->alignTop();
    EXPECT_NEAR(turned->offset().y(), 30, 1e-9);
    controller->alignBottom();
    EXPECT_NEAR(turned->offset().y(), 150 - 20 - 50, 1e-9);
}

// The common left edge is 5, set by the first node. The locked node is part of the call to select
// all but must not move.
TEST_F(AlignmentFixture, SeveralNodesAlignToTheirCommonBoundsAndLockedNodesStay)
{
    const auto first = add(QStringLiteral("a"), QRectF(5, 0, 10, 10));
    const auto second = add(QStringLiteral("b"), QRectF(20, 20, 10, 10));
    const auto locked = add(QStringLiteral("c"), QRectF(40, 40, 10, 10));
    locked->update([] {
        InfiniteCanvasNode::Update lock;
        lock.lock = true;
        return lock;
    }());
    selectAll();
    controller->alignLeft();
    EXPECT_EQ(first->offset().x(), 5);
    EXPECT_EQ(second->offset().x(), 5);
    EXPECT_EQ(locked->offset().x(), 40);
}

// The turned node is seen from y = 70, which is 30 above its offset of 100. Bringing that edge to
// the common top of 10 gives an offset of 40.
TEST_F(AlignmentFixture, AlignTopUsesTheRotatedBounds)
{
    const auto upright = add(QStringLiteral("a"), QRectF(0, 10, 20, 20));
    const auto turned = add(QStringLiteral("t"), QRectF(50, 100, 100, 40), 90);
    selectAll();
    controller->alignTop();
    EXPECT_EQ(upright->offset().y(), 10);
    EXPECT_NEAR(turned->offset().y(), 40, 1e-9);
}

// Two nodes span 0 to 100, so both centres go to x = 50. A single node is centred on the 300 x 150
// label instead, at (150, 75).
TEST_F(AlignmentFixture, CentringUsesTheLabelForOneNodeAndTheUnrotatedBoxesForSeveral)
{
    const auto left = add(QStringLiteral("a"), QRectF(0, 0, 10, 10));
    const auto right = add(QStringLiteral("b"), QRectF(90, 30, 10, 10));
    selectAll();
    EXPECT_EQ(controller->getSelectionMaxWidth(), 100);
    EXPECT_EQ(controller->getSelectionMaxHeight(), 40);
    controller->alignCenterHorizontal();
    EXPECT_EQ(left->box().center().x(), 50);
    EXPECT_EQ(right->box().center().x(), 50);
    EXPECT_EQ(right->offset().y(), 30);

    controller->setSelection(KeySet{QStringLiteral("a")});
    controller->alignCenterVertical();
    EXPECT_EQ(left->box().center(), QPointF(50, 75));
    controller->alignCenterHorizontal();
    EXPECT_EQ(left->box().center(), QPointF(150, 75));
}

// The outer centres, 0 and 100, stay and the inner one moves to 50. The nodes are added out of
// order, so the spacing must follow position and not the order of adding.
TEST_F(AlignmentFixture, DistributionSpacesCentresEvenlyAndNeedsThreeNodes)
{
    const auto first = add(QStringLiteral("a"), QRectF(-5, 0, 10, 10));
    const auto last = add(QStringLiteral("c"), QRectF(95, 0, 10, 10));
    const auto middle = add(QStringLiteral("b"), QRectF(5, 0, 10, 10));

    controller->setSelection(KeySet{QStringLiteral("a"), QStringLiteral("b")});
    controller->alignSpaceBetweenHorizontal();
    EXPECT_EQ(middle->box().center().x(), 10);

    selectAll();
    controller->alignSpaceBetweenHorizontal();
    EXPECT_EQ(first->box().center().x(), 0);
    EXPECT_EQ(middle->box().center().x(), 50);
    EXPECT_EQ(last->box().center().x(), 100);
}

TEST_F(AlignmentFixture, VerticalDistribution)
{
    const auto top = add(QStringLiteral("a"), QRectF(0, 0, 10, 10));
    const auto middle = add(QStringLiteral("b"), QRectF(0, 90, 10, 10));
    const auto bottom = add(QStringLiteral("c"), QRectF(0, 40, 10, 30));
    selectAll();
    controller->alignSpaceBetweenVertical();
    EXPECT_EQ(top->box().center().y(), 5);
    EXPECT_EQ(bottom->box().center().y(), 50); // sorted by centre: a (5), c (55), b (95)
    EXPECT_EQ(middle->box().center().y(), 95);
}

// The default step is 3, as the move down from 10 to 13 shows. The first argument decides whether
// the nudge records an undo step.
TEST_F(AlignmentFixture, NudgeMovesByTheStepOrTheGivenRange)
{
    const auto node = add(QStringLiteral("a"), QRectF(10, 10, 10, 10));
    controller->select(QStringLiteral("a"));
    controller->initNodesStack();
    controller->panSelectionRight(false, 0.15);
    EXPECT_DOUBLE_EQ(node->offset().x(), 10.15);
    EXPECT_FALSE(controller->canUndo());
    controller->panSelectionDown(true);
    EXPECT_EQ(node->offset().y(), 13);
    EXPECT_TRUE(controller->canUndo());
    controller->panSelectionLeft(false);
    controller->panSelectionUp(false);
    EXPECT_DOUBLE_EQ(node->offset().x(), 7.15);
    EXPECT_EQ(node->offset().y(), 10);
}

// Centring emits one change signal even with an empty selection, unlike the other commands tried
// here.
TEST_F(AlignmentFixture, WithNothingSelectedEdgesAndNudgesDoNothingCentringStillNotifies)
{
    add(QStringLiteral("a"), QRectF(10, 10, 10, 10));
    QSignalSpy changes(controller.get(), &InfiniteCanvasController::changed);
    controller->alignLeft();
    controller->panSelectionLeft(true);
    controller->alignSpaceBetweenHorizontal();
    EXPECT_EQ(changes.count(), 0);
    controller->alignCenterHorizontal();
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(AlignmentFixture, AlignmentRecordsAnUndoStepOnlyWhenSomethingMoved)
{
    add(QStringLiteral("a"), QRectF(0, 0, 10, 10));
    add(QStringLiteral("b"), QRectF(0, 20, 30, 10));
    controller->initNodesStack();
    selectAll();
    controller->alignLeft(); // both already at 0
    // An undo step may be recorded only once events run, so they are processed before checking
    // that none appeared.
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller->canUndo());
    controller->alignRight();
    EXPECT_TRUE(QTest::qWaitFor([this] { return controller->canUndo(); }, 1000));
}
