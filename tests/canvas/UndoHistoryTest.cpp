#include "BoxNode.h"
#include "DebugCapture.h"
#include "InfiniteCanvasController.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <stdexcept>

TEST(ChangeStack, KeepsFiveStepsAndDropsRedoOnANewStep)
{
    QStringList restored;
    const auto restore = [&](const QString &s) {
        restored << s;
        return true;
    };
    NodesStack<QString> stack(QStringLiteral("s0"), restore, restore);
    for (int i = 1; i <= 6; ++i)
        stack.modify(QStringLiteral("s%1").arg(i));
    EXPECT_TRUE(restored.isEmpty()) << "recording never calls back";

    for (int i = 0; i < 6; ++i)
        stack.undo();
    EXPECT_EQ(restored, QStringList({QStringLiteral("s5"), QStringLiteral("s4"), QStringLiteral("s3"),
                                     QStringLiteral("s2"), QStringLiteral("s1")}));
    EXPECT_EQ(stack.state(), QStringLiteral("s1"));
    EXPECT_FALSE(stack.canUndo());

    stack.redo();
    EXPECT_EQ(stack.state(), QStringLiteral("s2"));
    EXPECT_TRUE(stack.canRedo());
    stack.modify(QStringLiteral("x"));
    EXPECT_FALSE(stack.canRedo());
    stack.undo();
    EXPECT_EQ(stack.state(), QStringLiteral("s2"));
}

namespace {

struct UndoHistoryTest : ::testing::Test
{
    InfiniteCanvasController controller{false, QSizeF(100, 100)};
    std::shared_ptr<BoxNode> a = BoxNode::make(QStringLiteral("A"), QRectF(10, 0, 20, 20));
    std::shared_ptr<BoxNode> b = BoxNode::make(QStringLiteral("B"), QRectF(50, 0, 20, 20));

    void SetUp() override
    {
        controller.setNodeFactory(&BoxNode::fromJson);
        controller.addAll({a, b}, false);
        controller.initNodesStack(); // as after loading a document
    }

    void requestUnforced()
    {
        controller.addChangeStack();
        QCoreApplication::processEvents();
    }

    double xOf(const QString &key) const { return controller.getNode(key)->offset().x(); }
};

} // namespace

TEST_F(UndoHistoryTest, UnforcedRequestsRecordOnlyRealChanges)
{
    requestUnforced();
    EXPECT_FALSE(controller.canUndo()) << "nothing changed since the last snapshot";

    a->update({.offset = QPointF(10.004, 0)});
    requestUnforced();
    EXPECT_FALSE(controller.canUndo()) << "doubles count to two decimals";

    controller.setSelection(KeySet{QStringLiteral("B")});
    controller.sendToBack();
    requestUnforced();
    EXPECT_FALSE(controller.canUndo()) << "a depth move is no change";

    DebugCapture capture;
    a->update({.offset = QPointF(10.5, 0)});
    controller.addChangeStack();
    EXPECT_FALSE(controller.canUndo()) << "recorded only once the current event is handled";
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller.canUndo());
    EXPECT_TRUE(capture.lines().contains(QStringLiteral("addChangeStack -- isForce = false")));

    controller.addChangeStack(true);
    EXPECT_TRUE(capture.lines().contains(QStringLiteral("addChangeStack -- isForce = true")));
    controller.undo();
    EXPECT_DOUBLE_EQ(xOf(QStringLiteral("A")), 10.5) << "a forced step records an identical text too";
    controller.undo();
    EXPECT_DOUBLE_EQ(xOf(QStringLiteral("A")), 10);
}

// The notes above fire on every committed drag: without DebugCapture asking for them, a recorded
// move prints nothing.
TEST_F(UndoHistoryTest, RecordingAMoveIsQuietByDefault)
{
    static QStringList heard;
    heard.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { heard.append(message); });
    a->update({.offset = QPointF(30, 0)});
    requestUnforced();
    controller.addChangeStack(true);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(controller.canUndo());
    EXPECT_TRUE(heard.isEmpty()) << heard.join(QLatin1Char('\n')).toStdString();
}

TEST_F(UndoHistoryTest, SixStepsSixUndosAndTheLimitHolds)
{
    for (int step = 1; step <= 6; ++step) {
        controller.getNode(QStringLiteral("A"))->update({.offset = QPointF(10 + step, 0)});
        controller.addChangeStack(true);
    }
    for (int undo = 1; undo <= 6; ++undo) {
        controller.undo();
        const double expected = undo <= 5 ? 16 - undo : 11;
        EXPECT_DOUBLE_EQ(xOf(QStringLiteral("A")), expected) << "after undo " << undo;
    }
    EXPECT_FALSE(controller.canUndo());
    controller.redo();
    EXPECT_DOUBLE_EQ(xOf(QStringLiteral("A")), 12);
}

TEST_F(UndoHistoryTest, DeleteThenUndoRestoresTheSameKeysAndReleasesTheRebuiltNodes)
{
    std::weak_ptr<BoxNode> original = a;
    a.reset();
    b.reset();
    controller.setSelection(KeySet{QStringLiteral("A")});
    controller.deleteSelection();
    EXPECT_EQ(controller.nodes().size(), 1);
    EXPECT_TRUE(original.expired());

    controller.setSelection(KeySet{QStringLiteral("B")});
    controller.setLastPointerPosition(QPointF(55, 5));
    controller.checkSelection(QPointF(55, 5), true);
    controller.undo();
    ASSERT_EQ(controller.nodes().size(), 2);
    EXPECT_EQ(controller.nodes()[0]->key(), QStringLiteral("A"));
    EXPECT_EQ(controller.nodes()[1]->key(), QStringLiteral("B"));
    EXPECT_EQ(controller.selected().keys(), QStringList{QStringLiteral("B")}) << "a selection made before the undo survives";
    EXPECT_TRUE(controller.hovered().isEmpty());

    std::weak_ptr<InfiniteCanvasNode> rebuilt = controller.getNode(QStringLiteral("A"));
    controller.redo();
    EXPECT_TRUE(rebuilt.expired()) << "nodes replaced by a snapshot are released";
    EXPECT_EQ(controller.nodes().size(), 1);
}

TEST_F(UndoHistoryTest, DeletingNothingRecordsNothing)
{
    controller.deleteSelection();
    EXPECT_FALSE(controller.canUndo());
}

TEST_F(UndoHistoryTest, AddingRecordsAForcedSnapshotHalfASecondLater)
{
    controller.add(BoxNode::make(QStringLiteral("C"), QRectF(90, 0, 10, 10)));
    EXPECT_FALSE(controller.canUndo());
    EXPECT_TRUE(QTest::qWaitFor([this] { return controller.canUndo(); }, 2000));
    controller.undo();
    EXPECT_EQ(controller.nodes().size(), 2);
}

TEST_F(UndoHistoryTest, TheDelayedSnapshotRecordsTheStateOfItsMoment)
{
    controller.add(BoxNode::make(QStringLiteral("C"), QRectF(90, 0, 10, 10)));
    controller.setSelection(KeySet{QStringLiteral("A")});
    controller.deleteSelection(); // recorded at once
    QTest::qWait(700);            // then the delayed snapshot records the same state again

    const auto keys = [this] {
        QStringList list;
        for (const CanvasNodePtr &node : controller.nodes())
            list << node->key();
        return list;
    };
    controller.undo();
    EXPECT_EQ(keys(), QStringList({QStringLiteral("B"), QStringLiteral("C")}));
    controller.undo();
    EXPECT_EQ(keys(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_FALSE(controller.canUndo());
}

TEST_F(UndoHistoryTest, ABrokenSnapshotLeavesTheNodesAlone)
{
    controller.applyChangesStack(QString());
    controller.applyChangesStack(QStringLiteral("{not json"));
    EXPECT_EQ(controller.nodes().size(), 2);
}

TEST_F(UndoHistoryTest, AStepWhoseSnapshotCannotBeReadBackStaysInTheHistoryWithTheNodes)
{
    // A factory that throws on a record, and one that makes no node of it.
    const QList<std::function<CanvasNodePtr(const Json &)>> failures = {
        [](const Json &) -> CanvasNodePtr { throw std::runtime_error("unreadable record"); },
        [](const Json &) -> CanvasNodePtr { return nullptr; },
    };
    for (const auto &fail : failures) {
        bool readable = false;
        controller.setNodeFactory([&](const Json &record) { return readable ? BoxNode::fromJson(record) : fail(record); });
        controller.getNode(QStringLiteral("A"))->update({.offset = QPointF(30, 0)});
        controller.addChangeStack(true);
        const QString recorded = controller.snapshotState();
        const CanvasNodePtr shown = controller.getNode(QStringLiteral("A"));

        EXPECT_FALSE(controller.undo());
        EXPECT_TRUE(controller.canUndo());
        EXPECT_FALSE(controller.canRedo());
        EXPECT_EQ(controller.snapshotState(), recorded);
        EXPECT_EQ(controller.getNode(QStringLiteral("A")), shown) << "the nodes are left as they are";

        readable = true;
        EXPECT_TRUE(controller.undo());
        EXPECT_DOUBLE_EQ(xOf(QStringLiteral("A")), 10) << "the kept step undoes once it can be read";
        readable = false;
        EXPECT_FALSE(controller.redo());
        EXPECT_TRUE(controller.canRedo());
        EXPECT_DOUBLE_EQ(xOf(QStringLiteral("A")), 10);
        readable = true;
        EXPECT_TRUE(controller.redo());
        EXPECT_DOUBLE_EQ(xOf(QStringLiteral("A")), 30);
        EXPECT_EQ(controller.snapshotState(), recorded);

        controller.getNode(QStringLiteral("A"))->update({.offset = QPointF(10, 0)});
        controller.initNodesStack();
    }
}

// A view that shows whether undo and redo are possible hears of each change of the history, after
// the history changed: an unforced step is recorded after the event, and an undo rebuilds the
// nodes (and notifies) before its step moves to the redo side.
TEST_F(UndoHistoryTest, EveryChangeOfTheHistoryIsAnnouncedOnceItIsDone)
{
    QList<std::pair<bool, bool>> heard; // canUndo, canRedo when told
    QObject::connect(&controller, &InfiniteCanvasController::historyChanged,
                     [&] { heard.append({controller.canUndo(), controller.canRedo()}); });
    a->update({.offset = QPointF(30, 0)});
    requestUnforced();
    controller.undo();
    controller.redo();
    controller.undo();
    EXPECT_FALSE(controller.undo()) << "nothing left: no announcement";
    controller.initNodesStack();
    const QList<std::pair<bool, bool>> expected = {{true, false}, {false, true}, {true, false}, {false, true},
                                                   {false, false}};
    EXPECT_EQ(heard, expected);
}
