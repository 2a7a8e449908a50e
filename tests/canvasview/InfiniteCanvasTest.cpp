// The canvas widget offscreen: what it paints at different zooms, the key and focus events it
// hands to the listener, and the widget it hosts over a node edited in place.
#include "InfiniteCanvas.h"
#include "BoxNode.h"
#include "CanvasOverlays.h"
#include "InfiniteCanvasController.h"
#include "ResizeMouseCursor.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QTest>

namespace {

// Counts how often each added binding runs, so a test can tell which one a key event reached. The
// 50 by 30 label takes 3 pixels per unit at zoom 1, hence the 150 by 90 in the fitting test.
class NudgeController : public InfiniteCanvasController
{
public:
    NudgeController() : InfiniteCanvasController(false, QSizeF(50, 30)) {}

    CanvasKeyBindings keyboardShortcuts() override
    {
        CanvasKeyBindings bindings = InfiniteCanvasController::keyboardShortcuts();
        bindings.emplace_back(CanvasKeyActivator{.trigger = Qt::Key_Right, .includeRepeats = true, .singleActivator = true},
                              [this](const CanvasKeyEvent &) { ++nudges; });
        // Control+Minus is bound twice, and only the keypad flag differs. Separate counters show
        // whether a key press runs the wrong binding or both.
        bindings.emplace_back(CanvasKeyActivator{.trigger = Qt::Key_Minus, .control = true, .includeRepeats = true},
                              [this](const CanvasKeyEvent &) { ++mainMinuses; });
        bindings.emplace_back(CanvasKeyActivator{.trigger = Qt::Key_Minus, .control = true, .keypad = true, .includeRepeats = true},
                              [this](const CanvasKeyEvent &) { ++keypadMinuses; });
        bindings.emplace_back(CanvasKeyActivator{.trigger = Qt::Key_0, .keypad = true},
                              [this](const CanvasKeyEvent &) { ++keypadZeros; });
        return bindings;
    }

    int nudges = 0;
    int mainMinuses = 0;
    int keypadMinuses = 0;
    int keypadZeros = 0;
};

struct InfiniteCanvasTest : ::testing::Test
{
    // Declared before the canvas, which is given a pointer to it: members are destroyed in reverse
    // order, so the canvas goes first.
    NudgeController controller;
    std::unique_ptr<InfiniteCanvas> canvas;
    // Covers x 20 to 60 and y 20 to 40. With the origin at (100, 100) and zoom 1, its centre is at
    // screen (140, 130) and its bottom-right corner at (160, 140).
    std::shared_ptr<BoxNode> node = BoxNode::make(QStringLiteral("N"), QRectF(20, 20, 40, 20));

    void SetUp() override
    {
        controller.setBackgroundPainter([](QPainter &painter, const QRectF &rect) { painter.fillRect(rect, Qt::yellow); });
        controller.addAll({node}, false);
        canvas = std::make_unique<InfiniteCanvas>(&controller);
        canvas->resize(400, 300);
        canvas->show(); // lays the view out: it fits the label once, before each test sets its zoom
        EXPECT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
    }

    // The view at zoom s with the label's origin at (100, 100) on the screen.
    QImage grabAt(double s)
    {
        controller.setTransform(QTransform(s, 0, 0, s, 100, 100));
        return canvas->grab().toImage();
    }

    static bool isWhite(QRgb pixel) { return pixel == qRgb(255, 255, 255); }

    // The extent of the white handle around a screen point, along one axis, border included.
    static int handleExtent(const QImage &image, QPoint centre, bool horizontal)
    {
        // Walks outwards from the centre until the next pixel is not pure white, so it needs a
        // non-white border to stop. With 8 white pixels, high minus low is 7; adding 1 counts both
        // ends and adding 2 the border, which gives 10.
        const QPoint step = horizontal ? QPoint(1, 0) : QPoint(0, 1);
        QPoint low = centre;
        while (isWhite(image.pixel(low - step)))
            low -= step;
        QPoint high = centre;
        while (isWhite(image.pixel(high + step)))
            high += step;
        // One border pixel on each side of the white fill.
        return (horizontal ? high.x() - low.x() : high.y() - low.y()) + 1 + 2;
    }

    void sendKey(QEvent::Type type, int key, bool autoRepeat)
    {
        // Built by hand because the auto-repeat flag must be set, and sent straight to the canvas,
        // so it arrives synchronously and needs no keyboard focus.
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(canvas.get(), &event);
    }
};

} // namespace

TEST_F(InfiniteCanvasTest, HandlesAreTenDevicePixelsAtAnyZoom)
{
    controller.select(QStringLiteral("N"));
    for (double s : {1.0, 2.0}) {
        const QImage image = grabAt(s);
        // The bottom-right handle's centre lies 2 screen pixels outside the box's corner.
        const QPoint centre(static_cast<int>(100 + 60 * s + 2), static_cast<int>(100 + 40 * s + 2));
        EXPECT_EQ(handleExtent(image, centre, true), 10) << "zoom " << s;
        EXPECT_EQ(handleExtent(image, centre, false), 10) << "zoom " << s;
    }
}

TEST_F(InfiniteCanvasTest, LockedNodeShowsOnlyItsBadge)
{
    controller.select(QStringLiteral("N"));
    // Point (115, 115) is inside the handle but outside the box, which starts at (120, 120). Once
    // the handle is gone, the label's yellow must therefore show here.
    const QPoint topLeftHandle(100 + 20 - 5, 100 + 20 - 5);
    EXPECT_TRUE(isWhite(grabAt(1).pixel(topLeftHandle)));

    InfiniteCanvasNode::Update lock;
    lock.lock = true;
    node->update(lock);
    const QImage image = grabAt(1);
    EXPECT_EQ(image.pixel(topLeftHandle), QColor(Qt::yellow).rgb()) << "no handle";
    bool black = false;
    // Searches 10 by 10 pixels around the box's corner at (160, 140). One dark pixel is enough,
    // because yellow has a grey value far above 40.
    for (int y = 100 + 40 - 3; y < 100 + 40 + 7; ++y) {
        for (int x = 100 + 60 - 3; x < 100 + 60 + 7; ++x)
            black = black || qGray(image.pixel(x, y)) < 40;
    }
    EXPECT_TRUE(black) << "the padlock badge at the bottom-right corner";
}

TEST_F(InfiniteCanvasTest, MinorRulerTicksOnlyAboveTheZoomThreshold)
{
    EXPECT_FALSE(CanvasOverlays::showsMinorTicks(1, 3));
    EXPECT_TRUE(CanvasOverlays::showsMinorTicks(2, 3));
    EXPECT_FALSE(CanvasOverlays::showsNumbers(0.8, 3));
    // The tick of millimetre 5 near the ruler's inner edge (the horizontal ruler along the top).
    const auto inked = [](const QImage &image, double x) {
        const int column = static_cast<int>(x);
        return qRed(image.pixel(column - 1, 26)) < 190 || qRed(image.pixel(column, 26)) < 190;
    };
    // Millimetre 5 is at 5 * 3 = 15 pixels for zoom 1 and at 30 for zoom 2. The last check thus
    // reads the column of the 10 mm tick, but finds a minor tick there.
    EXPECT_FALSE(inked(grabAt(1), 100 + 15));
    EXPECT_TRUE(inked(grabAt(1), 100 + 30)) << "a major tick at 10 mm";
    EXPECT_TRUE(inked(grabAt(2), 100 + 30));
}

TEST_F(InfiniteCanvasTest, InInchesTheRulerTicksEveryTenthOfAnInchAndNumbersWholeInches)
{
    EXPECT_DOUBLE_EQ(CanvasOverlays::rulerTick(3, LengthUnit::mm), 3);
    // One tick is a tenth of an inch, 2.54 mm, so 3 pixels per millimetre become 3 * 2.54 = 7.62.
    EXPECT_DOUBLE_EQ(CanvasOverlays::rulerTick(3, LengthUnit::inch), 7.62);
    EXPECT_EQ(CanvasOverlays::rulerNumber(20, LengthUnit::mm), QStringLiteral("20"));
    // The first argument counts ticks, not units: 20 ticks are 20 mm, but 20 tenths make 2 inches.
    EXPECT_EQ(CanvasOverlays::rulerNumber(20, LengthUnit::inch), QStringLiteral("2"));
    EXPECT_EQ(CanvasOverlays::rulerNumber(-10, LengthUnit::inch), QStringLiteral("-1"));
    EXPECT_TRUE(CanvasOverlays::showsMinorTicks(1, 7.62)) << "tenths of an inch are 7.62 pixels apart at zoom 1";

    // Only major ticks reach the ruler's outer edge (the horizontal ruler along the top).
    const auto major = [](const QImage &image, double x) {
        const int column = static_cast<int>(x);
        for (int c = column - 1; c <= column + 1; ++c) {
            if (qRed(image.pixel(c, 2)) < 190)
                return true;
        }
        return false;
    };
    const QImage millimetres = grabAt(1);
    EXPECT_TRUE(major(millimetres, 100 + 30)) << "a centimetre";
    // An inch is 25.4 mm, or 76.2 pixels, which falls between the centimetre ticks at 60 and 90.
    // After the switch to inches the reverse holds: 30 falls between the major ticks at 0 and
    // 76.2.
    EXPECT_FALSE(major(millimetres, 100 + 76.2));
    controller.setLengthUnit(LengthUnit::inch);
    const QImage inches = grabAt(1);
    EXPECT_FALSE(major(inches, 100 + 30));
    EXPECT_TRUE(major(inches, 100 + 76.2)) << "an inch";
    EXPECT_TRUE(major(inches, 100 + 2 * 76.2));
}

TEST_F(InfiniteCanvasTest, NoDotsAtHalfZoom)
{
    const auto dots = [](const QImage &image) {
        int count = 0;
        // This square lies above and to the left of the label's origin at (100, 100), so a pixel
        // that differs from the ground colour is counted as part of a dot.
        for (int y = 40; y < 95; ++y) {
            for (int x = 40; x < 95; ++x)
                count += image.pixel(x, y) != CanvasOverlays::groundColor.rgb();
        }
        return count;
    };
    EXPECT_EQ(dots(grabAt(0.5)), 0);
    EXPECT_GT(dots(grabAt(0.6)), 0);
}

TEST_F(InfiniteCanvasTest, X11AutoRepeatPairsDoNotDoubleANudge)
{
    // X11 reports a held key as release and press pairs, both flagged as auto-repeat. Three pairs
    // must give three nudges, not six.
    sendKey(QEvent::KeyPress, Qt::Key_Right, false);
    for (int i = 0; i < 3; ++i) {
        sendKey(QEvent::KeyRelease, Qt::Key_Right, true);
        sendKey(QEvent::KeyPress, Qt::Key_Right, true);
    }
    EXPECT_EQ(controller.nudges, 3);
    // The release that ends the hold carries no auto-repeat flag and adds the fourth nudge, so
    // this binding also acts on a key release.
    sendKey(QEvent::KeyRelease, Qt::Key_Right, false);
    EXPECT_EQ(controller.nudges, 4);
}

TEST_F(InfiniteCanvasTest, MouseClickSelectsAndDragMovesThroughTheWidget)
{
    controller.setTransform(QTransform(1, 0, 0, 1, 100, 100));
    QTest::mouseClick(canvas.get(), Qt::LeftButton, {}, QPoint(140, 130));
    EXPECT_EQ(controller.selected().keys(), QStringList{QStringLiteral("N")});
    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, QPoint(140, 130));
    // From (140, 130) to (160, 140) is 20 by 10 pixels. At zoom 1 that moves the offset from (20,
    // 20) to (40, 30).
    QTest::mouseMove(canvas.get(), QPoint(150, 135));
    QTest::mouseMove(canvas.get(), QPoint(160, 140));
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, QPoint(160, 140));
    EXPECT_EQ(node->offset(), QPointF(40, 30));
    EXPECT_FALSE(controller.mouseDown());
}

TEST_F(InfiniteCanvasTest, HandleUnderThePointerShowsItsTurnedResizeCursor)
{
    // The cursor images may not be loaded yet, and cursorAt(0) is dereferenced below, so the test
    // waits first.
    ASSERT_TRUE(waitFor([] { return ResizeMouseCursor::isLoaded(); }));
    controller.setTransform(QTransform(1, 0, 0, 1, 100, 100));
    controller.select(QStringLiteral("N"));
    QTest::mouseMove(canvas.get(), QPoint(100 + 62, 100 + 30)); // the right handle
    EXPECT_EQ(canvas->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(canvas->cursor().pixmap().toImage(), ResizeMouseCursor::cursorAt(0)->pixmap().toImage());
    QTest::mouseMove(canvas.get(), QPoint(100 + 40, 100 + 30)); // the node's body
    EXPECT_EQ(canvas->cursor().shape(), Qt::ArrowCursor) << "the stand-alone canvas asks for no cursor";
}

TEST_F(InfiniteCanvasTest, CanvasKeysComeBeforeTheWindowsShortcuts)
{
    const auto claimed = [this](int key) {
        QKeyEvent event(QEvent::ShortcutOverride, key, Qt::NoModifier);
        // A new event counts as accepted. Ignoring it first means that the result is true only if
        // the canvas claims the key.
        event.ignore();
        QApplication::sendEvent(canvas.get(), &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(claimed(Qt::Key_Delete));
    EXPECT_TRUE(claimed(Qt::Key_Right));
    EXPECT_FALSE(claimed(Qt::Key_A));
    EXPECT_EQ(controller.nodes().size(), 1) << "claiming runs nothing";
}

TEST_F(InfiniteCanvasTest, KeypadKeysAndMainKeysReachTheirOwnBindings)
{
    canvas->setFocus();
    QTest::keyClick(canvas.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(controller.mainMinuses, 1);
    EXPECT_EQ(controller.keypadMinuses, 0);
    QTest::keyClick(canvas.get(), Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(controller.mainMinuses, 1);
    EXPECT_EQ(controller.keypadMinuses, 1);
    // A repeat of the keypad key stays on the keypad binding.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, QString(), true);
    // QTest::keyClick cannot mark a press as auto-repeat, so this one is sent by hand.
    QApplication::sendEvent(canvas.get(), &repeat);
    EXPECT_EQ(controller.mainMinuses, 1);
    EXPECT_EQ(controller.keypadMinuses, 2);

    // The main 0 finds no binding, the keypad's 0 finds its own.
    QTest::keyClick(canvas.get(), Qt::Key_0);
    EXPECT_EQ(controller.keypadZeros, 0);
    QTest::keyClick(canvas.get(), Qt::Key_0, Qt::KeypadModifier);
    EXPECT_EQ(controller.keypadZeros, 1);

    const auto claimed = [this](Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::ShortcutOverride, Qt::Key_0, modifiers);
        event.ignore();
        QApplication::sendEvent(canvas.get(), &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(claimed(Qt::KeypadModifier));
    EXPECT_FALSE(claimed(Qt::NoModifier));
}

TEST_F(InfiniteCanvasTest, FocusLossAndDeactivationReleaseTheModifierFlags)
{
    sendKey(QEvent::KeyPress, Qt::Key_Space, false);
    sendKey(QEvent::KeyPress, Qt::Key_Control, false);
    EXPECT_TRUE(controller.spacePressed() && controller.controlPressed());
    // Once focus is gone, the key releases go elsewhere, so the flags of held keys would stay set
    // if the canvas did not clear them. Window deactivation is checked below as a separate route.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(canvas.get(), &focusOut);
    EXPECT_FALSE(controller.spacePressed() || controller.controlPressed());

    sendKey(QEvent::KeyPress, Qt::Key_Shift, false);
    QEvent deactivated(QEvent::WindowDeactivate);
    QApplication::sendEvent(canvas.get(), &deactivated);
    EXPECT_FALSE(controller.shiftPressed());
}

TEST_F(InfiniteCanvasTest, FitsOnceTheViewHasASize)
{
    InfiniteCanvas fresh(&controller);
    // Undoes the fit made by the fixture's canvas, so that a scale of 1 shows that no new fit has
    // happened.
    controller.setTransform(QTransform());
    const auto layOut = [&fresh](QSize size) {
        fresh.resize(size);
        // Qt holds back the resize event of a widget that is not shown, so it is sent by hand.
        QResizeEvent event(size, QSize());
        QApplication::sendEvent(&fresh, &event);
    };
    layOut(QSize(0, 0));
    EXPECT_EQ(controller.getScale(), 1.0) << "never fitted against an empty viewport";
    layOut(QSize(1120, 620));
    // The expected values leave 120 pixels free in each direction: 1120 - 120 = 1000 and 620 - 120
    // = 500. The ratios are about 6.67 and 5.56, and the smaller one, from the height, decides.
    EXPECT_NEAR(controller.getScale(), std::min(1000.0 / 150, 500.0 / 90), 1e-9);
    layOut(QSize(600, 400));
    EXPECT_NEAR(controller.getScale(), std::min(1000.0 / 150, 500.0 / 90), 1e-9) << "later resizes keep the zoom";
}

TEST_F(InfiniteCanvasTest, HiddenCanvasStillRendersAndTheViewDisposesNothing)
{
    canvas->hide();
    canvas->resize(0, 0);
    const QHash<QString, QByteArray> images = controller.screenshotToImage();
    QImage cover;
    cover.loadFromData(images.value(QStringLiteral("bg_image")));
    // The cover has 12 pixels per label unit, 50 * 12 by 30 * 12, although the view is hidden and
    // 0 by 0.
    EXPECT_EQ(cover.size(), QSize(600, 360));
    canvas.reset();
    EXPECT_EQ(controller.nodes().size(), 1);
    EXPECT_FALSE(controller.isDisposed());
    controller.select(QStringLiteral("N")); // still notifies safely with no view
}

namespace {

// A box that says when it is edited in place.
class EditedBox : public BoxNode
{
public:
    EditedBox() : BoxNode(Options{.key = QStringLiteral("E"), .size = QSizeF(40, 20), .offset = QPointF(30, 50)}) {}

    bool isEditingInPlace() const override { return editing; }
    // A plain flag: changing it tells nobody, so the test calls notifyListeners after each change
    // to make the canvas look again.
    bool editing = false;
};

} // namespace

TEST_F(InfiniteCanvasTest, AnEditorWidgetLiesOverTheEditedNodeAtEveryZoomAndEndsWithTheEditing)
{
    const auto box = std::make_shared<EditedBox>();
    controller.add(box);
    int made = 0;
    canvas->setInPlaceEditorFactory([&made](const CanvasNodePtr &, QWidget *parent) {
        ++made;
        return new QWidget(parent);
    });
    controller.setTransform(QTransform(2, 0, 0, 2, 100, 100));
    EXPECT_EQ(canvas->inPlaceEditor(), nullptr);

    box->editing = true;
    box->notifyListeners();
    QPointer<QWidget> editor = canvas->inPlaceEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parent(), canvas.get());
    // Offset (30, 50) at zoom 2 with origin 100 gives (160, 200), and the size of 40 by 20
    // doubles.
    EXPECT_EQ(editor->geometry(), QRect(160, 200, 80, 40));
    EXPECT_TRUE(editor->isVisible());

    controller.setTransform(QTransform(3, 0, 0, 3, 0, 0));
    EXPECT_EQ(editor->geometry(), QRect(90, 150, 120, 60)) << "the widget follows the zoom";
    EXPECT_EQ(made, 1) << "one widget for the whole editing";

    box->editing = false;
    box->notifyListeners();
    EXPECT_EQ(canvas->inPlaceEditor(), nullptr);
    // The widget is hidden at once but deleted later, so the pointer must still be valid here.
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(waitFor([&] { return editor.isNull(); })) << "the widget is deleted";
}
