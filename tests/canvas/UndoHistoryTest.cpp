/*
 * Checks the undo history of the canvas, from the bare stack of states up to the controller that
 * records its nodes as JSON text and rebuilds them from it. A forced request records a step at
 * once; an unforced one waits for the current event to end and records when something really
 * changed. Undo and redo put new node objects in place of the old ones through the node factory,
 * so the factory must be set and the history started before the first edit, and nodes are looked
 * up by key afterwards. Further tests cover content that arrives after a node was added, and how
 * few records a step has to write.
 */
#include "BoxNode.h"
#include "DebugCapture.h"
#include "InfiniteCanvasController.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPromise>
#include <QSignalSpy>

#include <stdexcept>

namespace {

// Undoes every step the history holds, and answers how many there were.
int undoAllStepsOf(InfiniteCanvasController &history)
{
    // Relies on undo() giving false once nothing is left. The history stands at its oldest state
    // afterwards, so a test that goes on has to redo.
    int steps = 0;
    while (history.undo())
        ++steps;
    return steps;
}

} // namespace

TEST(ChangeStack, KeepsFiveStepsAndDropsRedoOnANewStep)
{
    QStringList restored;
    // Serves undo and redo alike. Returning true tells the stack that the state was taken over.
    const auto restore = [&](const QString &s) {
        restored << s;
        return true;
    };
    NodesStack<QString> stack(QStringLiteral("s0"), restore, restore);
    // Six steps on top of s0 make seven states. The stack keeps the current one and five before
    // it, so s0 falls out and s1 is the oldest that can be reached.
    for (int i = 1; i <= 6; ++i)
        stack.modify(QStringLiteral("s%1").arg(i));
    EXPECT_TRUE(restored.isEmpty()) << "recording never calls back";

    // The sixth undo finds nothing and must not call back, so restored holds five entries.
    for (int i = 0; i < 6; ++i)
        stack.undo();
    EXPECT_EQ(restored, QStringList({QStringLiteral("s5"), QStringLiteral("s4"), QStringLiteral("s3"),
                                     QStringLiteral("s2"), QStringLiteral("s1")}));
    EXPECT_EQ(stack.state(), QStringLiteral("s1"));
    EXPECT_FALSE(stack.canUndo());

    stack.redo();
    EXPECT_EQ(stack.state(), QStringLiteral("s2"));
    EXPECT_TRUE(stack.canRedo());
    // Recorded while s2 is current and s3 to s6 wait on the redo side; the new step takes their
    // place.
    stack.modify(QStringLiteral("x"));
    EXPECT_FALSE(stack.canRedo());
    // Goes back to s2, the state x was recorded on, and not to one of the dropped states.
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
        // Undo and redo rebuild the nodes from text through this factory, so it has to be there
        // before the first of them.
        controller.setNodeFactory(&BoxNode::fromJson);
        controller.addAll({a, b}, false);
        controller.initNodesStack(); // as after loading a document
    }

    // The request is handled after the current event, so the event loop has to run once before its
    // outcome can be seen.
    void requestUnforced()
    {
        controller.addChangeStack();
        QCoreApplication::processEvents();
    }

    // Looks the node up at each call: after an undo or redo the canvas holds rebuilt nodes, and
    // the fixture's own pointers may refer to ones it has let go.
    double xOf(const QString &key) const { return controller.getNode(key)->offset().x(); }
    QStringList keys() const
    {
        QStringList list;
        for (const CanvasNodePtr &node : controller.nodes())
            list << node->key();
        return list;
    }
};

} // namespace

TEST_F(UndoHistoryTest, UnforcedRequestsRecordOnlyRealChanges)
{
    requestUnforced();
    EXPECT_FALSE(controller.canUndo()) << "nothing changed since the last snapshot";

    // 10 and 10.004 are the same once cut to two decimals, so the comparison finds no change.
    a->update({.offset = QPointF(10.004, 0)});
    requestUnforced();
    EXPECT_FALSE(controller.canUndo()) << "doubles count to two decimals";

    controller.setSelection(KeySet{QStringLiteral("B")});
    controller.sendToBack();
    requestUnforced();
    EXPECT_FALSE(controller.canUndo()) << "a depth move is no change";

    // Has to exist before the requests, since it collects the lines printed during its lifetime.
    DebugCapture capture;
    a->update({.offset = QPointF(10.5, 0)});
    controller.addChangeStack();
    EXPECT_FALSE(controller.canUndo()) << "recorded only once the current event is handled";
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller.canUndo());
    EXPECT_TRUE(capture.lines().contains(QStringLiteral("addChangeStack -- isForce = false")));

    // Nothing changed since the last step, so the history is now 10, 10.5, 10.5 and two undos are
    // needed to get back to 10.
    controller.addChangeStack(true);
    EXPECT_TRUE(capture.lines().contains(QStringLiteral("addChangeStack -- isForce = true")));
    controller.undo();
    EXPECT_DOUBLE_EQ(xOf(QStringLiteral("A")), 10.5) << "a forced step records an identical text too";
    controller.undo();
    EXPECT_DOUBLE_EQ(xOf(QStringLiteral("A")), 10);
}

// An unforced request waits for the current event to end; a step that records its change first
// (a forced one, the edit an undo records before it acts) leaves it nothing to record.
TEST_F(UndoHistoryTest, AnUnforcedRequestWhoseChangeAStepRecordedFirstAddsNoStep)
{
    a->update({.offset = QPointF(30, 0)});
    controller.addChangeStack();
    controller.addChangeStack(true);
    ASSERT_TRUE(controller.undo());
    // The request made before the forced step is handled here, after the undo. It has to compare
    // with the state the undo went back to, or it would record a step and clear the redo side.
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(xOf(QStringLiteral("A")), 10);
    EXPECT_TRUE(controller.canRedo()) << "no late step clears the redo side";
    ASSERT_TRUE(controller.redo());
    EXPECT_DOUBLE_EQ(xOf(QStringLiteral("A")), 30);
    ASSERT_TRUE(controller.undo());
    EXPECT_FALSE(controller.canUndo()) << "the move is one step";
}

// The notes above fire on every committed drag: without DebugCapture asking for them, a recorded
// move prints nothing.
TEST_F(UndoHistoryTest, RecordingAMoveIsQuietByDefault)
{
    // Static because the message handler is a plain function pointer, so its lambda can't capture.
    // It outlives the test, hence the clear() for repeated runs.
    static QStringList heard;
    heard.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { heard.append(message); });
    a->update({.offset = QPointF(30, 0)});
    requestUnforced();
    controller.addChangeStack(true);
    // Put back before the checks, so that messages from here on go to the handler that was there
    // before.
    qInstallMessageHandler(previous);
    // Shows that a step was recorded, without which an empty list of messages would prove nothing.
    EXPECT_TRUE(controller.canUndo());
    EXPECT_TRUE(heard.isEmpty()) << heard.join(QLatin1Char('\n')).toStdString();
}

TEST_F(UndoHistoryTest, SixStepsSixUndosAndTheLimitHolds)
{
    for (int step = 1; step <= 6; ++step) {
        // The recorded x values are 11 to 16 on top of the first state's 10.
        controller.getNode(QStringLiteral("A"))->update({.offset = QPointF(10 + step, 0)});
        controller.addChangeStack(true);
    }
    for (int undo = 1; undo <= 6; ++undo) {
        controller.undo();
        // Undo number n shows 16 - n, down to 11 at the fifth. The first state, 10, was pushed out
        // by the sixth step, so the sixth undo changes nothing.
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
    // The test gives up its own pointers, so that the node lives just as long as something else
    // holds it.
    a.reset();
    b.reset();
    controller.setSelection(KeySet{QStringLiteral("A")});
    controller.deleteSelection();
    EXPECT_EQ(controller.nodes().size(), 1);
    // The history keeps text and not nodes: a deleted node is freed although its deletion can be
    // undone.
    EXPECT_TRUE(original.expired());

    controller.setSelection(KeySet{QStringLiteral("B")});
    // The pointer rests on B, which is selected. The undo rebuilds B under the same key, and the
    // new node must not gain a hover mark.
    controller.setLastPointerPosition(QPointF(55, 5));
    controller.checkSelection(QPointF(55, 5), true);
    controller.undo();
    ASSERT_EQ(controller.nodes().size(), 2);
    EXPECT_EQ(controller.nodes()[0]->key(), QStringLiteral("A"));
    EXPECT_EQ(controller.nodes()[1]->key(), QStringLiteral("B"));
    EXPECT_EQ(controller.selected().keys(), QStringList{QStringLiteral("B")}) << "a selection made before the undo survives";
    EXPECT_TRUE(controller.hovered().isEmpty());

    // A weak pointer, so the test itself does not keep the rebuilt node alive through the redo.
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

TEST_F(UndoHistoryTest, AddingRecordsItsStepAtOnceSoAnUndoRightAfterTakesBackOnlyTheAdd)
{
    a->update({.angle = 90});
    controller.addChangeStack(true);
    controller.add(BoxNode::make(QStringLiteral("C"), QRectF(90, 0, 10, 10)));
    // Undoing all of it shows that the add is in the history before the event loop has run. The
    // loop below redoes both steps to return to the state after the add.
    EXPECT_EQ(undoAllStepsOf(controller), 2) << "the edit and the add, nothing waiting to be recorded";
    for (int step = 0; step < 2; ++step)
        controller.redo();

    controller.undo();
    EXPECT_EQ(keys(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(controller.getNode(QStringLiteral("A"))->angle(), 90) << "the edit before the add stays";
    // Gives a request left over from the add the chance to run; one that recorded now would clear
    // the redo side.
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller.canRedo()) << "no late step clears the redo side";
    controller.redo();
    EXPECT_EQ(keys(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

TEST_F(UndoHistoryTest, AnEditRightAfterAnAddIsAStepOfItsOwnAndNoStepIsEmpty)
{
    // Without false as second argument addAll records a step of its own, so the history holds the
    // add and then the deletion.
    controller.addAll({BoxNode::make(QStringLiteral("C"), QRectF(90, 0, 10, 10))});
    controller.setSelection(KeySet{QStringLiteral("A")});
    controller.deleteSelection();
    QCoreApplication::processEvents();

    controller.undo();
    EXPECT_EQ(keys(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    controller.undo();
    EXPECT_EQ(keys(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_FALSE(controller.canUndo());
    EXPECT_FALSE(controller.undo());
}

TEST_F(UndoHistoryTest, ABrokenSnapshotLeavesTheNodesAlone)
{
    // Neither text can be read as a list of nodes. The present nodes may be given up only once the
    // new ones exist, or a bad text would empty the canvas.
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
        // The factory below holds this flag by reference, so the test can make the same history
        // readable or unreadable between two calls. Flag and factory last for one round; the next
        // round sets its own factory before it uses the history.
        bool readable = false;
        controller.setNodeFactory([&](const Json &record) { return readable ? BoxNode::fromJson(record) : fail(record); });
        controller.getNode(QStringLiteral("A"))->update({.offset = QPointF(30, 0)});
        controller.addChangeStack(true);
        const QString recorded = controller.snapshotState();
        // Kept to compare the node itself: a rebuilt node with the same content would be a
        // different object.
        const CanvasNodePtr shown = controller.getNode(QStringLiteral("A"));

        // The step back leads to the snapshot with x = 10, whose records the factory can't turn
        // into nodes. The failed undo must move no step to the redo side.
        EXPECT_FALSE(controller.undo());
        EXPECT_TRUE(controller.canUndo());
        EXPECT_FALSE(controller.canRedo());
        EXPECT_EQ(controller.snapshotState(), recorded);
        EXPECT_EQ(controller.getNode(QStringLiteral("A")), shown) << "the nodes are left as they are";

        readable = true;
        EXPECT_TRUE(controller.undo());
        EXPECT_DOUBLE_EQ(xOf(QStringLiteral("A")), 10) << "the kept step undoes once it can be read";
        readable = false;
        // Redo keeps the same rule: a state that can't be rebuilt leaves its step on the redo side
        // and the nodes at x = 10.
        EXPECT_FALSE(controller.redo());
        EXPECT_TRUE(controller.canRedo());
        EXPECT_DOUBLE_EQ(xOf(QStringLiteral("A")), 10);
        readable = true;
        EXPECT_TRUE(controller.redo());
        EXPECT_DOUBLE_EQ(xOf(QStringLiteral("A")), 30);
        EXPECT_EQ(controller.snapshotState(), recorded);

        // Brings the canvas back to x = 10 with an empty history, so the next way of failing
        // starts from the same state. The node is looked up because the redo rebuilt it.
        controller.getNode(QStringLiteral("A"))->update({.offset = QPointF(10, 0)});
        controller.initNodesStack();
    }
}

// A view that shows whether undo and redo are possible hears of each change of the history, after
// the history changed: an unforced step is recorded after the event, and an undo rebuilds the
// nodes (and notifies) before its step moves to the redo side.
TEST_F(UndoHistoryTest, EveryChangeOfTheHistoryIsAnnouncedOnceItIsDone)
{
    // Filled inside the signal handler, so each pair is what a listener sees at that moment and
    // not the state at the end of the test.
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
    // In order: the recorded move, undo, redo, undo and the restart of the history. The undo that
    // found nothing adds no pair, and the restart gives {false, false} because it drops the redo
    // side too.
    const QList<std::pair<bool, bool>> expected = {{true, false}, {false, true}, {true, false}, {false, true},
                                                   {false, false}};
    EXPECT_EQ(heard, expected);
}

namespace {

// A box whose build fills in its "value" later, as a picture from the web does its content.
class LateBox : public BoxNode
{
public:
    using BoxNode::BoxNode;
    // Names the record fields that a late build may fill in; the other fields of the node remain
    // ordinary edits.
    QStringList lateBuildKeys() const override { return {QStringLiteral("value")}; }
};

// A canvas whose builds of late boxes go on until the test ends them.
class LateBuildCanvas : public InfiniteCanvasController
{
public:
    using InfiniteCanvasController::InfiniteCanvasController;

    // One promise stands for the builds of all late boxes on this canvas, so finishing it ends
    // them together.
    QPromise<void> arrival;

protected:
    // Hands back each late box with the future that ends its build. Plain boxes are left out, and
    // so are late ones once the promise is finished, since there is nothing more to wait for.
    QList<LateBuild> buildEachNode(const QList<CanvasNodePtr> &built) override
    {
        QList<LateBuild> late;
        for (const CanvasNodePtr &node : built) {
            if (dynamic_cast<LateBox *>(node.get()) && !arrival.future().isFinished())
                late.append({node, arrival.future()});
        }
        return late;
    }
};

} // namespace

TEST(LateBuild, WhatALateBuildFillsInSettlesTheHistoryWithoutAStepAndKeepsTheEditsMeanwhile)
{
    LateBuildCanvas canvas(false, QSizeF(100, 100));
    auto late = std::make_shared<LateBox>(InfiniteCanvasNode::Options{.key = QStringLiteral("L"), .size = QSizeF(20, 20)});
    auto box = BoxNode::make(QStringLiteral("B"), QRectF(50, 0, 20, 20));
    // Makes plain boxes, so nodes rebuilt by an undo are no longer late boxes and start no new
    // wait.
    canvas.setNodeFactory(&BoxNode::fromJson);
    canvas.arrival.start();
    canvas.addAll({late, box}, false);
    canvas.initNodesStack();
    QSignalSpy settled(&canvas, &InfiniteCanvasController::nodesSettled);
    // Taken before the value arrives and before the edits, to stand for an older set of records
    // that has to be brought up to date.
    const Json opened = *jsontext::decode(canvas.snapshotState());

    // Two forced steps while the build is running, one on the other node and one on the late box
    // itself. The arrival has to leave both in the history.
    box->update({.offset = QPointF(60, 0)});
    canvas.addChangeStack(true);
    late->update({.offset = QPointF(5, 5)});
    canvas.addChangeStack(true);
    late->setValue(Json("arrived"));
    canvas.arrival.finish();
    // finish() is noticed through the event loop, which wait() runs; the 30 seconds are just an
    // upper limit.
    ASSERT_TRUE(settled.wait(30000));
    EXPECT_EQ(settled.first().first().toStringList(), QStringList{QStringLiteral("L")});

    // The late box has moved to (5, 5) by now, yet its record here keeps the opened offset and
    // takes over the value alone. Records are in the order the nodes were added, so index 0 is L
    // and 1 is B.
    const Json brought = canvas.settledRecords(opened, {QStringLiteral("L")});
    EXPECT_EQ(brought[0]["value"], "arrived");
    EXPECT_EQ(brought[0]["offset"], opened[0]["offset"]) << "only what the late build fills in";
    EXPECT_EQ(brought[1], opened[1]) << "records of other nodes stay";

    // An unforced request compares the nodes with the current state. It finds no difference only
    // if the arrived value was written into that state as well.
    canvas.addChangeStack();
    QCoreApplication::processEvents();
    int steps = 0;
    while (canvas.undo())
        ++steps;
    EXPECT_EQ(steps, 2) << "the arrival is no step of its own";
    EXPECT_EQ(canvas.getNode(QStringLiteral("B"))->offset(), QPointF(50, 0)) << "the edits before it stay steps";
}

TEST(LateBuild, ANodeThatLeftBeforeItsBuildEndedSettlesNothing)
{
    LateBuildCanvas canvas(false, QSizeF(100, 100));
    const auto lateBox = [](const char *key) {
        return std::make_shared<LateBox>(InfiniteCanvasNode::Options{.key = QString::fromLatin1(key), .size = QSizeF(20, 20)});
    };
    // The test holds both boxes itself, so the deleted one stays alive and its value can still be
    // set below.
    auto gone = lateBox("gone");
    auto kept = lateBox("kept");
    canvas.setNodeFactory(&BoxNode::fromJson);
    canvas.arrival.start();
    // Records a step, as the deletion does after it; these are the two steps undone at the end.
    canvas.addAll({gone, kept});
    canvas.setSelection(KeySet{QStringLiteral("gone")});
    canvas.deleteSelection();
    QSignalSpy settled(&canvas, &InfiniteCanvasController::nodesSettled);
    gone->setValue(Json("arrived"));
    kept->setValue(Json("arrived"));
    canvas.arrival.finish();
    ASSERT_TRUE(settled.wait(30000));
    // Lets a second announcement come through if there were one, before the signals are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(settled.size(), 1);
    EXPECT_EQ(settled.first().first().toStringList(), QStringList{QStringLiteral("kept")});
    EXPECT_TRUE(canvas.undo());
    EXPECT_EQ(canvas.nodes().size(), 2) << "the deletion is undone";
    EXPECT_TRUE(canvas.undo());
    // Just the deletion and the add could be undone, so neither arrival left a step.
    EXPECT_FALSE(canvas.undo());
}

TEST(LateBuild, AWaitThatOutlivesItsControllerEndsWithIt)
{
    const auto lateBox = [] {
        return std::make_shared<LateBox>(InfiniteCanvasNode::Options{.key = QStringLiteral("L"), .size = QSizeF(20, 20)});
    };
    // Disposed before the build ends: nothing is announced.
    LateBuildCanvas disposed(false, QSizeF(50, 30));
    disposed.arrival.start();
    disposed.add(lateBox());
    QSignalSpy settled(&disposed, &InfiniteCanvasController::nodesSettled);
    disposed.dispose();
    // A watcher set after the canvas's own hears the end after it.
    QFutureWatcher<void> after;
    // Connected before the future is set, so the end can't be missed.
    QSignalSpy ended(&after, &QFutureWatcher<void>::finished);
    after.setFuture(disposed.arrival.future());
    disposed.arrival.finish();
    // Once this watcher has heard the end, the canvas's own would have heard it too, so the empty
    // list below is not just a matter of being too early.
    ASSERT_TRUE(ended.wait(30000));
    EXPECT_TRUE(settled.isEmpty());
    // Adding the box records a step, but after dispose() there is none to go back to.
    EXPECT_FALSE(disposed.canUndo());

    // Destroyed outright while its build goes on: the sanitizer build checks nothing touches it.
    auto destroyed = std::make_unique<LateBuildCanvas>(false, QSizeF(50, 30));
    destroyed->arrival.start();
    destroyed->add(lateBox());
    // The promise is a member of the derived class, so it is destroyed before the controller part.
    // QPromise cancels and finishes a future left unfinished, which means the wait can end in the
    // middle of the destruction.
    destroyed.reset();
    // Delivers whatever the destruction left in the event queue, which must not reach the
    // destroyed canvas.
    QCoreApplication::processEvents();
}

namespace {

// A box with a field of its own kind that a write changes without a word (as a panel writes into
// the selected nodes), and a count of the records written of it.
class TaggedBox : public BoxNode
{
public:
    using BoxNode::BoxNode;

    static std::shared_ptr<TaggedBox> make(const QString &key, double x)
    {
        return std::make_shared<TaggedBox>(Options{.key = key, .size = QSizeF(20, 20), .offset = QPointF(x, 0)});
    }
    // Lets BoxNode read the common fields, then carries key, size and offset over into a TaggedBox
    // and adds the tag. Other fields, such as the angle, are not carried over. at() throws when
    // the record has no tag.
    static CanvasNodePtr fromJson(const Json &record)
    {
        const CanvasNodePtr box = BoxNode::fromJson(record);
        auto node = std::make_shared<TaggedBox>(Options{.key = box->key(), .size = box->size(), .offset = box->offset()});
        node->tag = jsontext::toQString(record.at("tag"));
        return node;
    }

    Json toJson() const override
    {
        // Counts each writing of the record, whether for a comparison or for a step; that is why
        // the counter is mutable in a const method.
        ++written;
        Json json = BoxNode::toJson();
        json["tag"] = jsontext::fromQString(tag);
        return json;
    }

    QString tag = QStringLiteral("old");
    mutable int written = 0;
};

// A canvas of identical boxes named n0, n1 and so on, 30 apart, with its history already started.
// The tests edit single boxes and read from the counters which records were written.
struct TaggedCanvas
{
    InfiniteCanvasController controller{false, QSizeF(200, 100)};
    // The boxes as first made. After an undo or redo the canvas holds others, so the tests go
    // through box().
    QList<std::shared_ptr<TaggedBox>> boxes;

    explicit TaggedCanvas(int count)
    {
        controller.setNodeFactory(&TaggedBox::fromJson);
        QList<CanvasNodePtr> nodes;
        for (int i = 0; i < count; ++i) {
            boxes << TaggedBox::make(QStringLiteral("n%1").arg(i), 30.0 * i);
            nodes << boxes.last();
        }
        controller.addAll(nodes, false);
        controller.initNodesStack();
    }
    // The cast needs no check because the nodes put in and the ones the factory rebuilds are both
    // TaggedBox.
    std::shared_ptr<TaggedBox> box(int i) const
    {
        return std::static_pointer_cast<TaggedBox>(controller.getNode(QStringLiteral("n%1").arg(i)));
    }
    // Sums over the nodes now on the canvas. Nodes rebuilt by an undo begin at zero, and the
    // counts of those they replaced are gone.
    int written() const
    {
        int sum = 0;
        for (const CanvasNodePtr &node : controller.nodes())
            sum += std::static_pointer_cast<TaggedBox>(node)->written;
        return sum;
    }
    void forgetWrites() const
    {
        for (const CanvasNodePtr &node : controller.nodes())
            std::static_pointer_cast<TaggedBox>(node)->written = 0;
    }
};

} // namespace

TEST(StepRecords, AStepWritesTheRecordsOfTheNodesThatMayHaveChangedAlone)
{
    TaggedCanvas canvas(50);
    // Drops the writes made while the canvas was set up, so the counts below belong to the step
    // alone.
    canvas.forgetWrites();
    canvas.box(7)->update({.offset = QPointF(5, 5)});
    canvas.controller.addChangeStack(true);
    EXPECT_EQ(canvas.box(7)->written, 1);
    EXPECT_EQ(canvas.written(), 1) << "the other 49 records are the last state's";

    canvas.forgetWrites();
    canvas.box(8)->update({.size = QSizeF(30, 30)});
    canvas.controller.addChangeStack();
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas.written(), 2) << "one comparison and one record, of the node that changed";

    canvas.forgetWrites();
    canvas.controller.addChangeStack();
    QCoreApplication::processEvents();
    EXPECT_EQ(canvas.written(), 0) << "nothing changed: nothing is compared";

    // The selection is written again: the bars and panels write into it.
    canvas.controller.setSelection(KeySet{QStringLiteral("n1"), QStringLiteral("n2")});
    // Called after the selection is set, so the 2 below are the records written by the step and
    // not by selecting.
    canvas.forgetWrites();
    canvas.controller.addChangeStack(true);
    EXPECT_EQ(canvas.written(), 2);

    // After an undo the nodes are those of the state it went back to.
    canvas.controller.deselectAll();
    // Takes back the step recorded for the selection, which changed nothing, so the moves of n7
    // and n8's resize are still in place.
    ASSERT_TRUE(canvas.controller.undo());
    canvas.forgetWrites();
    canvas.box(20)->update({.offset = QPointF(0, 40)});
    canvas.controller.addChangeStack(true);
    EXPECT_EQ(canvas.written(), 1);
    // The move of n7, the resize of n8 and the move of n20; the step undone above was replaced by
    // the last of them.
    EXPECT_EQ(undoAllStepsOf(canvas.controller), 3);
    // Back at the places given at the start: 7 x 30 = 210, and 20 x 30 = 600 for n20.
    EXPECT_EQ(canvas.box(7)->offset(), QPointF(210, 0));
    EXPECT_EQ(canvas.box(8)->realSize(), QSizeF(20, 20));
    EXPECT_EQ(canvas.box(20)->offset(), QPointF(600, 0));
}

TEST(StepRecords, AnEditReachesItsStepWhicheverWayItCame)
{
    struct Case
    {
        const char *way;
        std::function<void(InfiniteCanvasController &, TaggedBox &)> edit;
    };
    // Writing the tag tells no one, so a step that reuses old records would miss it. The
    // controller has to take a node as possibly changed when it is selected, when it was selected
    // at some time since the last step, when it notifies, or when it is handed over as edited.
    const Case cases[] = {
        {"selected when the step is recorded",
         [](InfiniteCanvasController &c, TaggedBox &n) {
             c.select(n.key());
             n.tag = QStringLiteral("new");
         }},
        {"selected while edited, nothing selected at the step",
         [](InfiniteCanvasController &c, TaggedBox &n) {
             c.select(n.key());
             n.tag = QStringLiteral("new");
             c.deselectAll();
         }},
        {"selected while edited, another selected at the step",
         [](InfiniteCanvasController &c, TaggedBox &n) {
             c.setSelection(KeySet{n.key()});
             n.tag = QStringLiteral("new");
             // n3 leaves the selection because another takes its place, without a call to
             // deselect; it still has to be remembered for the next step.
             c.setSelection(KeySet{QStringLiteral("n0")});
         }},
        {"selected with all, then all deselected",
         [](InfiniteCanvasController &c, TaggedBox &n) {
             c.selectAll();
             n.tag = QStringLiteral("new");
             c.deselectAll();
         }},
        {"not selected, telling of its change",
         [](InfiniteCanvasController &, TaggedBox &n) {
             n.tag = QStringLiteral("new");
             n.notifyListeners();
         }},
        {"not selected, handed to the controller as edited",
         [](InfiniteCanvasController &c, TaggedBox &n) {
             n.tag = QStringLiteral("new");
             c.editChildren({c.getNode(n.key())}, false, false);
         }},
    };
    // A forced step records without comparing, an unforced one compares first. Both have to know
    // that n3 may have changed, or the one keeps its old record and the other sees no change.
    for (const bool forced : {true, false}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.way << (forced ? ", forced" : ", compared first"));
            TaggedCanvas canvas(5);
            c.edit(canvas.controller, *canvas.box(3));
            canvas.controller.addChangeStack(forced);
            // Needed for the unforced round, whose step is recorded after the current event.
            QCoreApplication::processEvents();
            ASSERT_TRUE(canvas.controller.canUndo());
            // Records are in the order the boxes were added, so index 3 is n3, the box that was
            // edited.
            EXPECT_EQ(Json::parse(canvas.controller.snapshotState().toStdString())[3]["tag"], "new");
            ASSERT_TRUE(canvas.controller.undo());
            // Undo rebuilds the nodes, so the box is fetched again; the one edited above keeps its
            // new tag.
            EXPECT_EQ(canvas.box(3)->tag, QStringLiteral("old"));
            ASSERT_TRUE(canvas.controller.redo());
            EXPECT_EQ(canvas.box(3)->tag, QStringLiteral("new"));
        }
    }
}
