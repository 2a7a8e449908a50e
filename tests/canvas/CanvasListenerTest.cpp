// The pointer and key rules of the canvas, driven by plain event records through the router.
#include "BoxNode.h"
#include "CanvasPointerRouter.h"
#include "DebugCapture.h"
#include "InfiniteCanvasController.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

using Kind = CanvasKeyEvent::Kind;

// The editor's arrow nudge: a single activator with repeats, one forced snapshot per nudge.
class NudgeController : public InfiniteCanvasController
{
public:
    NudgeController() : InfiniteCanvasController(false, QSizeF(100, 100)) {}

    // Adds to the base bindings instead of replacing them, so the built-in Delete still works
    // beside the echo counter below.
    CanvasKeyBindings keyboardShortcuts() override
    {
        CanvasKeyBindings bindings = InfiniteCanvasController::keyboardShortcuts();
        // Builds one handler per distance. The distance is copied into the returned handler, which
        // outlives this call.
        const auto nudge = [this](double dx) {
            return [this, dx](const CanvasKeyEvent &) {
                for (const CanvasNodePtr &node : selection())
                    node->setOffset(node->offset() + QPointF(dx, 0));
                // Stands after the loop, so a nudge of several nodes is still one undo step.
                addChangeStack(true);
            };
        };
        // As a single activator the arrow claims its press without acting on it; the repeats and
        // the release do the nudging.
        CanvasKeyActivator right{.trigger = Qt::Key_Right, .includeRepeats = true, .singleActivator = true};
        // Copied before Control is set, so the two activators differ in that modifier alone.
        CanvasKeyActivator controlRight = right;
        controlRight.control = true;
        bindings.emplace_back(right, nudge(1));
        bindings.emplace_back(controlRight, nudge(10));
        // A second binding on the same key: both run.
        bindings.emplace_back(CanvasKeyActivator{.trigger = Qt::Key_Delete}, [this](const CanvasKeyEvent &) { ++deleteEchoes; });
        bindings.emplace_back(CanvasKeyActivator{.trigger = Qt::Key_Z, .control = true}, [this](const CanvasKeyEvent &) { ++undos; });
        return bindings;
    }

    // Keeps the positions so that tests can tell that the hook ran, and where.
    void onCanvasPointerUp(const CanvasPointerEvent &event) override { ups.append(event.position); }
    void onDoubleTapDownNode(const CanvasNodePtr &node) override { doubleTapped.append(node->key()); }

    int deleteEchoes = 0;
    int undos = 0;
    QList<QPointF> ups;
    QStringList doubleTapped;
};

struct CanvasListenerTest : ::testing::Test
{
    NudgeController controller;
    // Built from the controller, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    CanvasPointerRouter router{controller};
    // The boxes leave gaps of 50 between them. The tests rely on this: (20, 20) is on A, (120, 20)
    // on B, (220, 20) on C, and (80, 80) is an empty place.
    std::shared_ptr<BoxNode> a = BoxNode::make(QStringLiteral("A"), QRectF(0, 0, 50, 50));
    std::shared_ptr<BoxNode> b = BoxNode::make(QStringLiteral("B"), QRectF(100, 0, 50, 50));
    std::shared_ptr<BoxNode> c = BoxNode::make(QStringLiteral("C"), QRectF(200, 0, 50, 50));

    void SetUp() override
    {
        controller.addAll({a, b, c}, false);
        controller.updateHandleMetrics();
    }

    // Returns what the listener answers, that is, whether it claimed the key.
    bool key(Kind kind, int keyCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return router.listener().onKey({kind, keyCode, modifiers});
    }

    // Names the same button as the one concerned and as the one held, which fits a press or a move
    // with a single button down.
    static CanvasPointerEvent at(QPointF p, Qt::MouseButton button = Qt::LeftButton)
    {
        return {p, button, button, Qt::NoModifier};
    }

    // Reports no button as held any more, so this ends the whole press. A release that leaves
    // another button down has to be written out, as the second-button test does.
    void release(QPointF p, Qt::MouseButton button = Qt::LeftButton)
    {
        router.pointerUp({p, button, Qt::NoButton, Qt::NoModifier});
    }

    void click(QPointF p, Qt::MouseButton button = Qt::LeftButton)
    {
        router.pointerDown(at(p, button));
        release(p, button);
    }

    // The path must have at least one point. Its last point is sent as a move and again as the
    // release, so the drag has arrived before it ends.
    void drag(QList<QPointF> path)
    {
        router.pointerDown(at(path.first()));
        for (qsizetype i = 1; i < path.size(); ++i)
            router.pointerMove(at(path[i]));
        release(path.last());
    }

    // Counts forced snapshots by their debug line, which has to match word for word; a change of
    // that message makes these counts zero. The capture must be created before the gesture it is
    // to observe.
    static int snapshots(const DebugCapture &capture)
    {
        return static_cast<int>(capture.lines().count(QStringLiteral("addChangeStack -- isForce = true")));
    }
};

} // namespace

TEST_F(CanvasListenerTest, ShortRightPressNudgesOnceAtTheRelease)
{
    controller.select(QStringLiteral("A"));
    DebugCapture capture;
    EXPECT_TRUE(key(Kind::Press, Qt::Key_Right)) << "the press is claimed";
    EXPECT_EQ(a->offset().x(), 0) << "nothing moves until the release";
    EXPECT_TRUE(key(Kind::Release, Qt::Key_Right));
    EXPECT_EQ(a->offset().x(), 1);
    EXPECT_EQ(snapshots(capture), 1);
}

// The press moves nothing, each of the three repeats moves A by 1, and the release adds the last
// one: 3 + 1 = 4, each with a snapshot of its own.
TEST_F(CanvasListenerTest, ThreeRepeatsAndAReleaseGiveFourNudges)
{
    controller.select(QStringLiteral("A"));
    DebugCapture capture;
    key(Kind::Press, Qt::Key_Right);
    for (int i = 0; i < 3; ++i)
        key(Kind::Repeat, Qt::Key_Right);
    key(Kind::Release, Qt::Key_Right);
    EXPECT_EQ(a->offset().x(), 4);
    EXPECT_EQ(snapshots(capture), 4);
}

TEST_F(CanvasListenerTest, ModifiersMustMatchExactly)
{
    controller.select(QStringLiteral("A"));
    // Control held at the release: only the Control binding matches.
    key(Kind::Press, Qt::Key_Right, Qt::ControlModifier);
    // The Control binding moves by 10; had the plain arrow matched as well, the offset would be 11
    // here.
    key(Kind::Release, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(a->offset().x(), 10);
    // Control let go before the arrow: the Control binding no longer matches; only the plain
    // arrow binding, whose modifiers now match exactly, nudges.
    EXPECT_TRUE(key(Kind::Press, Qt::Key_Right, Qt::ControlModifier));
    // The match is made with the modifiers of the release, not those of the press: the plain
    // binding adds 1 to the 10.
    key(Kind::Release, Qt::Key_Right);
    EXPECT_EQ(a->offset().x(), 11);
    // Control and Shift: no binding has exactly these modifiers.
    EXPECT_FALSE(key(Kind::Press, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(key(Kind::Release, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_EQ(a->offset().x(), 11);
    // Control+Z is a plain activator: it acts at the press, whatever comes after.
    key(Kind::Press, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(controller.undos, 1);
    // Without the single-activator flag a release has no effect, so the count stays at 1.
    key(Kind::Release, Qt::Key_Z);
    EXPECT_EQ(controller.undos, 1);
    EXPECT_FALSE(key(Kind::Press, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier));
    EXPECT_EQ(controller.undos, 1);
}

// One press has to reach both Delete bindings: the base one removes B, the added one counts. The
// first match must not stop the search.
TEST_F(CanvasListenerTest, EveryBindingThatAcceptsRuns)
{
    controller.select(QStringLiteral("B"));
    EXPECT_TRUE(key(Kind::Press, Qt::Key_Delete));
    EXPECT_EQ(controller.deleteEchoes, 1);
    EXPECT_EQ(controller.getNode(QStringLiteral("B")), nullptr);
    EXPECT_FALSE(key(Kind::Press, Qt::Key_Delete, Qt::ShiftModifier));
}

TEST_F(CanvasListenerTest, ModifierFlagsFollowTheirKeysAndAreReleasedOnFocusLoss)
{
    key(Kind::Press, Qt::Key_Shift, Qt::ShiftModifier);
    key(Kind::Press, Qt::Key_Space);
    key(Kind::Press, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(controller.shiftPressed() && controller.spacePressed() && controller.controlPressed());
    // Space goes by its own release; Shift and Control are still held and are left to
    // releaseModifiers, which stands in for the key releases that never arrive once focus is lost.
    key(Kind::Release, Qt::Key_Space);
    EXPECT_FALSE(controller.spacePressed());
    router.listener().releaseModifiers();
    EXPECT_FALSE(controller.shiftPressed() || controller.controlPressed() || controller.metaPressed());
}

TEST_F(CanvasListenerTest, ClickOnEmptyCanvasEmptiesTheSelectionAndStartsAMarquee)
{
    controller.select(QStringLiteral("A"));
    // An empty place does two things at the press: it clears the selection and remembers the point
    // as the marquee's first corner.
    router.pointerDown(at(QPointF(80, 80)));
    EXPECT_FALSE(controller.hasSelection());
    EXPECT_EQ(controller.marqueeStart(), QPointF(80, 80));
    EXPECT_TRUE(controller.mouseDown());
    release(QPointF(80, 80), Qt::LeftButton);
    EXPECT_FALSE(controller.marqueeStart());
    EXPECT_FALSE(controller.mouseDown());
    EXPECT_EQ(controller.ups.size(), 1) << "the owner's pointer-up hook runs last";

    // Space turns a drag into a pan, so the press may not begin a marquee as well.
    key(Kind::Press, Qt::Key_Space);
    router.pointerDown(at(QPointF(80, 80)));
    EXPECT_FALSE(controller.marqueeStart()) << "no marquee while Space is held";
    release(QPointF(80, 80));
    key(Kind::Release, Qt::Key_Space);

    controller.select(QStringLiteral("A"));
    key(Kind::Press, Qt::Key_Shift, Qt::ShiftModifier);
    router.pointerDown(at(QPointF(80, 80)));
    EXPECT_TRUE(controller.isSelected(QStringLiteral("A"))) << "Shift keeps the selection";
    EXPECT_FALSE(controller.marqueeStart());
}

// At the press it is still open whether a click or a drag follows. The selection is therefore kept
// whole, and reduced to B at a release without movement.
TEST_F(CanvasListenerTest, PressOnOneOfSeveralSelectedKeepsThemAllUntilARelease)
{
    controller.setSelection(KeySet{QStringLiteral("A"), QStringLiteral("B")});
    router.pointerDown(at(QPointF(120, 20)));
    EXPECT_EQ(controller.selectionLength(), 2) << "the whole selection can be dragged";
    release(QPointF(120, 20));
    EXPECT_EQ(controller.selected().keys(), QStringList{QStringLiteral("B")});
}

TEST_F(CanvasListenerTest, DraggingOneOfSeveralSelectedMovesThemAllAndRecordsOneStep)
{
    controller.setSelection(KeySet{QStringLiteral("A"), QStringLiteral("B")});
    DebugCapture capture;
    // The pointer travels from (120, 20) to (140, 30), a shift of (20, 10) in all. A goes from 0
    // to 20 and B from 100 to 120, both 10 down, and the three moves still give one snapshot.
    drag({QPointF(120, 20), QPointF(125, 20), QPointF(130, 25), QPointF(140, 30)});
    EXPECT_EQ(a->offset(), QPointF(20, 10));
    EXPECT_EQ(b->offset(), QPointF(120, 10));
    EXPECT_EQ(controller.selectionLength(), 2) << "a drag keeps the selection";
    EXPECT_EQ(snapshots(capture), 1);
    EXPECT_FALSE(controller.dragStart()) << "the drag's end clears its start after the release rules";
}

// What counts is the distance between start and end, not the way travelled: the pointer goes 10
// away and comes back to half a unit from its start. The node keeps that half unit, but no undo
// step is made.
TEST_F(CanvasListenerTest, ADragThatEndsWithinOneUnitRecordsNothing)
{
    controller.select(QStringLiteral("A"));
    DebugCapture capture;
    drag({QPointF(20, 20), QPointF(30, 30), QPointF(20.5, 20.5)});
    EXPECT_EQ(snapshots(capture), 0);
    EXPECT_NEAR(a->offset().x(), 0.5, 1e-9);
}

// A right click must leave a selection that suits the context menu: the node alone if it was not
// selected, the whole selection if it was, and nothing on an empty place. Unlike with the left
// button, the release never reduces the selection.
TEST_F(CanvasListenerTest, RightClickRules)
{
    click(QPointF(120, 20), Qt::RightButton);
    EXPECT_EQ(controller.selected().keys(), QStringList{QStringLiteral("B")}) << "unselected: selected alone";

    const KeySet all{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    controller.setSelection(all);
    router.pointerDown(at(QPointF(20, 20), Qt::RightButton));
    EXPECT_EQ(controller.selectionLength(), 3) << "selected: the selection stays for the menu";
    release(QPointF(20, 20), Qt::RightButton);
    EXPECT_EQ(controller.selected().keys(), all.keys()) << "and the release keeps it: the menu acts on every node";
    ASSERT_FALSE(controller.ups.isEmpty());
    EXPECT_EQ(controller.ups.last(), QPointF(20, 20)) << "the owner hears of the release";

    controller.setSelection(KeySet{QStringLiteral("A")});
    // Set directly, since the router's events here carry no modifiers; it must be reset below, or
    // the left click would toggle A instead of reducing to it.
    controller.setShiftPressed(true);
    click(QPointF(120, 20), Qt::RightButton);
    EXPECT_EQ(controller.selected().keys(), QStringList({QStringLiteral("A"), QStringLiteral("B")}))
        << "Shift adds the node at the press, and the release does not take it away again";
    click(QPointF(20, 20), Qt::RightButton);
    EXPECT_EQ(controller.selectionLength(), 2) << "a Shift right click on a selected node keeps it";
    controller.setShiftPressed(false);

    controller.setSelection(all);
    click(QPointF(20, 20));
    EXPECT_EQ(controller.selected().keys(), QStringList{QStringLiteral("A")}) << "the left button still reduces to the node";

    click(QPointF(80, 80), Qt::RightButton);
    EXPECT_FALSE(controller.hasSelection()) << "empty place: nothing selected";
    EXPECT_FALSE(controller.marqueeStart());
}

TEST_F(CanvasListenerTest, MarqueeShowsHoverMarksAndSelectsAtTheRelease)
{
    // Spans x from -10 to 120 and y from -10 to 20. It covers A in part from above and B from 100
    // to 120, so touching a box is enough to mark it; C begins at 200 and stays out.
    router.pointerDown(at(QPointF(-10, -10)));
    router.pointerMove(at(QPointF(120, 20)));
    EXPECT_EQ(controller.hovered().keys(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_FALSE(controller.hasSelection());
    // The hover marks become the selection here and not earlier, so a marquee can still shrink or
    // grow until the button goes up.
    release(QPointF(120, 20), Qt::LeftButton);
    EXPECT_EQ(controller.selected().keys(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(a->offset(), QPointF(0, 0)) << "a marquee moves nothing";
}

TEST_F(CanvasListenerTest, ShiftClickTogglesAndDoubleTapReportsTheNode)
{
    controller.select(QStringLiteral("A"));
    key(Kind::Press, Qt::Key_Shift, Qt::ShiftModifier);
    click(QPointF(120, 20));
    EXPECT_EQ(controller.selectionLength(), 2);
    // The second Shift click on B takes it out again and leaves A, so the toggle works in both
    // directions.
    click(QPointF(120, 20));
    EXPECT_EQ(controller.selected().keys(), QStringList{QStringLiteral("A")});
    router.pointerDoubleDown(at(QPointF(220, 20)));
    EXPECT_TRUE(controller.doubleTapped.isEmpty()) << "nothing with Shift held";
    release(QPointF(220, 20));
    key(Kind::Release, Qt::Key_Shift);

    // A double press without a preceding pointerDown counts as a press as well: it selects C and
    // needs its own release.
    router.pointerDoubleDown(at(QPointF(220, 20)));
    EXPECT_EQ(controller.doubleTapped, QStringList{QStringLiteral("C")});
    EXPECT_TRUE(controller.isSelected(QStringLiteral("C")));
    release(QPointF(220, 20));

    // The toolkit's own order: the second press first, then its double click at the same point.
    router.pointerDown(at(QPointF(20, 20)));
    router.pointerDoubleDown(at(QPointF(20, 20)));
    EXPECT_EQ(controller.doubleTapped, QStringList({QStringLiteral("C"), QStringLiteral("A")}));
    // The press still open began on A, at (20, 20), so a double click at another point can't
    // belong to it and C is not reported again.
    router.pointerDoubleDown(at(QPointF(220, 20)));
    EXPECT_EQ(controller.doubleTapped.size(), 2) << "a double click elsewhere during a press is no double tap";
    release(QPointF(20, 20));
}

TEST_F(CanvasListenerTest, HoverFeedsTheStreamAndTheHoverMark)
{
    QSignalSpy stream(&controller, &InfiniteCanvasController::hoverStream);
    router.pointerHover(at(QPointF(20, 20)));
    EXPECT_EQ(stream.count(), 1);
    EXPECT_EQ(controller.hovered().keys(), QStringList{QStringLiteral("A")});
    EXPECT_EQ(controller.lastPointerPosition(), QPointF(20, 20));
    // Leaving the node for an empty place has to clear the mark, or A would stay highlighted with
    // no pointer over it.
    router.pointerHover(at(QPointF(80, 80)));
    EXPECT_TRUE(controller.hovered().isEmpty());
}

TEST_F(CanvasListenerTest, SpaceDragPansByThePointersMovementAtAnyZoom)
{
    controller.setTransform(QTransform::fromScale(2, 2));
    key(Kind::Press, Qt::Key_Space);
    // The pointer moves by (40, 20) on screen and the origin has to follow by the same amount,
    // even at scale 2. The controller's pan takes canvas units instead, where this would be (20,
    // 10).
    drag({QPointF(300, 300), QPointF(310, 300), QPointF(340, 320)});
    EXPECT_EQ(controller.transform().map(QPointF(0, 0)), QPointF(40, 20));
    key(Kind::Release, Qt::Key_Space);

    controller.select(QStringLiteral("A"));
    key(Kind::Press, Qt::Key_Control, Qt::ControlModifier);
    drag({QPointF(20, 20), QPointF(60, 60)});
    EXPECT_EQ(a->offset(), QPointF(0, 0)) << "with Control nothing moves";
}

TEST_F(CanvasListenerTest, WheelPansAndControlWheelZoomsAboutThePointer)
{
    router.wheel({QPointF(50, 50), QPointF(0, 30), Qt::NoModifier});
    // The offset moves against the wheel: a delta of 30 shifts the content by -30.
    EXPECT_EQ(controller.getOffset(), QPointF(0, -30));
    // Shift turns the vertical wheel into a horizontal pan: x takes the -30, y keeps what it had.
    router.wheel({QPointF(50, 50), QPointF(0, 30), Qt::ShiftModifier});
    EXPECT_EQ(controller.getOffset(), QPointF(-30, -30));

    const QPointF under = controller.toLocal(QPointF(50, 50));
    // A delta of -400 multiplies the scale by e, about 2.718, which stays below the limit of 8, so
    // clamping plays no part.
    router.wheel({QPointF(50, 50), QPointF(0, -400), Qt::ControlModifier});
    EXPECT_NEAR(controller.getScale(), std::exp(1.0), 1e-9);
    const auto expectStays = [](QPointF actual, QPointF expected) {
        EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
        EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    };
    expectStays(controller.transform().map(under), QPointF(50, 50));

    // The pinch factor multiplies the current scale: 2.718 * 1.5 is about 4.077. The same canvas
    // point must stay in place through both zooms.
    router.pinch(QPointF(50, 50), 1.5);
    EXPECT_NEAR(controller.getScale(), std::exp(1.0) * 1.5, 1e-9);
    expectStays(controller.transform().map(under), QPointF(50, 50));

    const QTransform before = controller.transform();
    router.wheel({QPointF(50, 50), QPointF(0, 0), Qt::ControlModifier});
    EXPECT_EQ(controller.transform(), before) << "a zero delta does nothing";
    // Stands for a drag in progress: a view that shifted under it would carry the dragged node
    // away from the pointer.
    controller.setMouseDown(true);
    router.wheel({QPointF(50, 50), QPointF(0, 30), Qt::NoModifier});
    router.wheel({QPointF(50, 50), QPointF(0, 30), Qt::ControlModifier});
    router.pinch(QPointF(50, 50), 2);
    EXPECT_EQ(controller.transform(), before) << "no pan or zoom while a button is held";
}

TEST_F(CanvasListenerTest, LockBadgeTogglesTheLockAtTheReleaseWithoutAnUndoStep)
{
    // The update sets the lock alone and goes straight to the node, before the capture begins.
    InfiniteCanvasNode::Update lock;
    lock.lock = true;
    a->update(lock);
    controller.select(QStringLiteral("A"));
    DebugCapture capture;
    // The badge sits on the bottom-right corner (handle size 10, hit tolerance 7 at zoom 1).
    click(QPointF(52, 52));
    EXPECT_FALSE(a->lock());
    EXPECT_EQ(snapshots(capture), 0);
    // Unlocked, the same spot is the bottom-right handle: a drag resizes.
    drag({QPointF(52, 52), QPointF(62, 57)});
    EXPECT_EQ(a->realSize(), QSizeF(60, 55));
    EXPECT_EQ(snapshots(capture), 1) << "the resize is one undo step";
}

TEST_F(CanvasListenerTest, ASecondButtonDuringAPressIsPartOfThatPress)
{
    controller.select(QStringLiteral("A"));
    DebugCapture capture;
    router.pointerDown(at(QPointF(20, 20)));
    router.pointerMove(at(QPointF(30, 20)));
    // Names the right button as the one pressed and both as held. This must neither start a new
    // press nor end the drag that is under way.
    router.pointerDown({QPointF(30, 20), Qt::RightButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier});
    router.pointerUp({QPointF(30, 20), Qt::RightButton, Qt::LeftButton, Qt::NoModifier});
    EXPECT_TRUE(controller.mouseDown()) << "the left button is still down";
    router.pointerMove(at(QPointF(40, 20)));
    // The whole way from 20 to 40 counts as one drag: A moves by 20 and a single snapshot is made,
    // though a button came and went in between.
    release(QPointF(40, 20));
    EXPECT_EQ(a->offset(), QPointF(20, 0));
    EXPECT_EQ(snapshots(capture), 1);
    EXPECT_FALSE(controller.mouseDown());
}

TEST_F(CanvasListenerTest, OnlyThePrimaryButtonDragsAHandle)
{
    controller.select(QStringLiteral("A"));
    // The same spot with the left button would resize A, as the lock badge test shows.
    router.pointerDown({QPointF(52, 52), Qt::RightButton, Qt::RightButton, Qt::NoModifier});
    router.pointerMove({QPointF(70, 70), Qt::RightButton, Qt::RightButton, Qt::NoModifier});
    release(QPointF(70, 70), Qt::RightButton);
    EXPECT_EQ(a->realSize(), QSizeF(50, 50));
}

// While the cursor region defers, hovering has to notify even inside the same node, so that the
// cursor is asked for again. The second hover adds one notification; once the region no longer
// defers, the third adds none.
TEST_F(CanvasListenerTest, EnteringANodeAsksForTheCursorAgainWhileTheRegionDefers)
{
    int asked = 0;
    QObject::connect(&controller, &InfiniteCanvasController::changed, [&asked] { ++asked; });
    router.listener().setCursorIsDeferring([] { return true; });
    router.pointerHover(at(QPointF(20, 20)));
    const int afterEntering = asked;
    router.pointerHover(at(QPointF(21, 21)));
    EXPECT_EQ(asked, afterEntering + 1) << "updateTemplate notifies on every hover over a node";
    router.listener().setCursorIsDeferring([] { return false; });
    router.pointerHover(at(QPointF(22, 22)));
    EXPECT_EQ(asked, afterEntering + 1);
}
