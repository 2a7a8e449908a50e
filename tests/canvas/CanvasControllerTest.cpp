/*
 * Checks InfiniteCanvasController directly, without pointer or key events: stacking order, zoom,
 * fit and pan, notifications, and the lifetime of nodes. The fixture gives each test a fresh
 * controller with an empty label, and a test fills it through addBoxes or addAll before it acts.
 * Two signals are kept apart throughout: changed speaks of the label and its state,
 * transformChanged of the view. The spies are created after the setup whose signals should not
 * count.
 */
#include "BoxNode.h"
#include "InfiniteCanvasController.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <iterator>

namespace {

// Lists the keys in the controller's own node order, which is the stacking order: the first key is
// at the back, the last at the front.
QStringList keysOf(const InfiniteCanvasController &controller)
{
    QStringList keys;
    for (const CanvasNodePtr &node : controller.nodes())
        keys << node->key();
    return keys;
}

struct CanvasControllerTest : ::testing::Test
{
    InfiniteCanvasController controller{false, QSizeF(100, 50)};

    // Lays the boxes out in a row, 20 wide and 30 apart from left edge to left edge, so A covers x
    // 0 to 20, B 30 to 50 and C 60 to 80, and none overlap.
    void addBoxes(const QStringList &keys)
    {
        QList<CanvasNodePtr> nodes;
        double x = 0;
        for (const QString &key : keys) {
            nodes << BoxNode::make(key, QRectF(x, 0, 20, 20));
            x += 30;
        }
        controller.addAll(nodes, false);
    }
};

} // namespace

TEST_F(CanvasControllerTest, StartsWithTheLabelInCanvasUnits)
{
    // The label was given as 100 by 50 and a unit scale of 3 applies: 100 * 3 = 300 and 50 * 3 =
    // 150.
    EXPECT_EQ(controller.labelSize(), QSizeF(300, 150));
    EXPECT_EQ(controller.unitScale(), 3);
    EXPECT_EQ(controller.snapshotState(), QStringLiteral("[]"));
    EXPECT_FALSE(controller.canUndo());
}

TEST_F(CanvasControllerTest, DepthOperationsFollowTheSelectionOrder)
{
    const QStringList abc{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    addBoxes(abc);

    controller.setSelection(KeySet{QStringLiteral("A"), QStringLiteral("B")});
    controller.sendBackward();
    EXPECT_EQ(keysOf(controller), abc) << "two selected: nothing moves";
    // A goes to the front, then B on top of it: A B C becomes C A B.
    controller.bringToFront();
    EXPECT_EQ(keysOf(controller), QStringList({QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));

    controller.setSelection(KeySet{QStringLiteral("C")});
    controller.sendBackward();
    EXPECT_EQ(keysOf(controller).first(), QStringLiteral("C")) << "already at the back";
    controller.sendForward();
    EXPECT_EQ(keysOf(controller), QStringList({QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B")}));

    // The stack is A C B here and the selection names B first. B goes to the back, giving B A C,
    // then C goes behind it, giving C B A.
    controller.setSelection(KeySet{QStringLiteral("B"), QStringLiteral("C")});
    controller.sendToBack();
    EXPECT_EQ(keysOf(controller), QStringList({QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
}

TEST_F(CanvasControllerTest, ZoomClampsAndKeepsThePointUnderThePointer)
{
    // One step in multiplies by 1.1, so 7.5 would become 8.25 and is held at the upper limit of 8.
    controller.setTransform(QTransform::fromScale(7.5, 7.5));
    controller.setLastPointerPosition(QPointF(120, 80));
    // The canvas point must be taken before the zoom; mapping it through the new transform then
    // shows whether it stayed under the pointer.
    const QPointF under = controller.toLocal(QPointF(120, 80));
    controller.zoomIn();
    EXPECT_DOUBLE_EQ(controller.getScale(), 8);
    const QPointF after = controller.transform().map(under);
    EXPECT_NEAR(after.x(), 120, 1e-9);
    EXPECT_NEAR(after.y(), 80, 1e-9);
    controller.zoomIn();
    EXPECT_DOUBLE_EQ(controller.getScale(), 8);

    // A step out from 0.105 would pass below the lower limit, so the scale stops at 0.1.
    controller.setTransform(QTransform::fromScale(0.105, 0.105));
    controller.zoomOut();
    EXPECT_DOUBLE_EQ(controller.getScale(), 0.1);

    controller.setTransform(QTransform::fromScale(2, 2));
    controller.zoomIn();
    EXPECT_DOUBLE_EQ(controller.getScale(), 2.2);
}

TEST_F(CanvasControllerTest, FitCentresTheLabelWithinTheMargins)
{
    QSignalSpy changed(&controller, &InfiniteCanvasController::changed);
    controller.zoomReset();
    EXPECT_EQ(changed.count(), 0) << "no viewport yet: nothing happens";
    EXPECT_EQ(controller.getZoomViewportScale(), std::nullopt);
    // A viewport that is set but empty must leave the transform alone too, just like one that was
    // never set.
    controller.setViewportSize(QSizeF(0, 0));
    controller.zoomReset();
    EXPECT_TRUE(controller.transform().isIdentity());

    controller.setLabelSize(QSizeF(300, 100));
    // Margins of 60 on each side leave 1000 by 500. The width allows 1000 / 300 = 3.33 and the
    // height 500 / 100 = 5, so the smaller one wins. The label is then 333.3 high, and half of the
    // remaining 166.7 is added to the top margin: y is about 143.3.
    controller.setViewportSize(QSizeF(1120, 620));
    controller.zoomReset();
    EXPECT_DOUBLE_EQ(controller.getScale(), 10.0 / 3);
    EXPECT_DOUBLE_EQ(controller.getOffset().x(), 60);
    EXPECT_NEAR(controller.getOffset().y(), 60 + (500 - 1000.0 / 3) / 2, 1e-9);

    // Both sides give the same ratio here, 1000 / 3000 and 500 / 1500, so a fit may also shrink
    // the label.
    controller.setLabelSize(QSizeF(3000, 1500));
    controller.zoomReset();
    EXPECT_DOUBLE_EQ(controller.getScale(), 1000.0 / 3000);

    // The fit would be 1000 / 300000, about 0.003, and is raised to the lower zoom limit.
    controller.setLabelSize(QSizeF(300000, 100));
    controller.zoomReset();
    EXPECT_DOUBLE_EQ(controller.getScale(), 0.1);

    // A label without area keeps the scale it has: no fit of it is a number.
    for (const QSizeF size : {QSizeF(0, 0), QSizeF(0, 100), QSizeF(300, -1)}) {
        controller.setLabelSize(size);
        EXPECT_EQ(controller.getZoomViewportScale(), std::nullopt);
        controller.zoomReset();
        EXPECT_DOUBLE_EQ(controller.getScale(), 0.1);
    }
}

TEST_F(CanvasControllerTest, ZoomPanAndFitTellTheTransformsListenersAlone)
{
    // The fit step below needs a viewport; without one zoomReset does nothing and its check would
    // fail.
    controller.setViewportSize(QSizeF(600, 400));
    QSignalSpy changed(&controller, &InfiniteCanvasController::changed);
    QSignalSpy transformed(&controller, &InfiniteCanvasController::transformChanged);
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"zoom in", [this] { controller.zoomIn(); }},
        {"zoom out", [this] { controller.zoomOut(); }},
        {"zoom about a point", [this] { controller.zoomAbout(1.5, QPointF(40, 30)); }},
        {"pan", [this] { controller.pan(QPointF(5, -5)); }},
        {"fit", [this] { controller.zoomReset(); }},
        {"a transform set", [this] { controller.setTransform(QTransform(2, 0, 0, 2, 10, 20)); }},
    };
    // The steps build on each other's transform. Each one has to change it and announce that
    // exactly once, so a zoom about a point may not report its scaling and its shift separately.
    for (const auto &[name, step] : steps) {
        SCOPED_TRACE(name);
        const QTransform before = controller.transform();
        const qsizetype told = transformed.count();
        step();
        EXPECT_NE(controller.transform(), before);
        EXPECT_EQ(transformed.count(), told + 1);
    }
    // This equals the last step's transform and is silent. The next call changes it and counts
    // one, and zoomIn at the limit of 8 changes nothing, hence six steps plus one.
    controller.setTransform(QTransform(2, 0, 0, 2, 10, 20));
    controller.setTransform(QTransform::fromScale(8, 8));
    controller.zoomIn();
    EXPECT_EQ(transformed.count(), qsizetype(std::size(steps)) + 1) << "the same transform again tells nobody";
    EXPECT_EQ(changed.count(), 0) << "the label did not change: its listeners are not told";
}

TEST_F(CanvasControllerTest, PanMovesByCanvasUnits)
{
    controller.setTransform(QTransform(2, 0, 0, 2, 10, 20));
    // The movement is scaled before it is added to the offset: 10 + 5 * 2 = 20 and 20 - 5 * 2 =
    // 10.
    controller.pan(QPointF(5, -5));
    EXPECT_EQ(controller.getOffset(), QPointF(20, 10));
    EXPECT_DOUBLE_EQ(controller.getScale(), 2);
}

TEST_F(CanvasControllerTest, FlagSettersNotifyOnlyOnAChange)
{
    QSignalSpy changed(&controller, &InfiniteCanvasController::changed);
    // Of these three calls the first alone changes a value: the second repeats it, and the mouse
    // is already up.
    controller.setShiftPressed(true);
    controller.setShiftPressed(true);
    controller.setMouseDown(false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(controller.singleSelection());
    EXPECT_TRUE(controller.canvasMoveEnabled());
}

TEST_F(CanvasControllerTest, EditChildrenSubscribesOnce)
{
    const auto node = BoxNode::make(QStringLiteral("n"), QRectF(0, 0, 10, 10));
    controller.addAll({node}, false);
    // Were the controller to subscribe again on each edit, the single notification below would be
    // counted several times.
    for (int i = 0; i < 3; ++i)
        controller.editChildren({node}, false, false);
    QSignalSpy changed(&controller, &InfiniteCanvasController::changed);
    node->notifyListeners();
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(CanvasControllerTest, RemovedNodesAreReleasedUnlessSomeoneElseHoldsThem)
{
    std::weak_ptr<BoxNode> dropped;
    auto kept = BoxNode::make(QStringLiteral("kept"), QRectF(40, 0, 10, 10)); // as the clipboard would hold it
    {
        // The inner scope drops the test's own reference, so afterwards the controller is what
        // keeps this node alive and the weak pointer can tell when it lets go.
        auto node = BoxNode::make(QStringLiteral("gone"), QRectF(0, 0, 10, 10));
        dropped = node;
        controller.addAll({node, kept}, false);
    }
    controller.selectAll();
    controller.deleteSelection();
    EXPECT_TRUE(dropped.expired());
    EXPECT_TRUE(controller.nodes().isEmpty());
    EXPECT_EQ(kept->key(), QStringLiteral("kept"));
    // Created after the deletion, so the spy sees nothing but what the removed node might still
    // cause.
    QSignalSpy changed(&controller, &InfiniteCanvasController::changed);
    kept->notifyListeners();
    EXPECT_EQ(changed.count(), 0) << "a removed node no longer reaches the controller";
}

TEST_F(CanvasControllerTest, ClearRemovesEveryNodeAndRecordsASnapshot)
{
    addBoxes({QStringLiteral("A"), QStringLiteral("B")});
    controller.selectAll();
    // The selection has to go along with the nodes, or it would name keys that no longer exist.
    controller.clear();
    EXPECT_TRUE(controller.nodes().isEmpty());
    EXPECT_FALSE(controller.hasSelection());
    EXPECT_TRUE(controller.canUndo());
}
