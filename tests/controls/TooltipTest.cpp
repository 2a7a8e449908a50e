/*
 * Shows tooltips over real widgets in an exposed window and follows their bubbles from opening to
 * removal. A bubble opens on hover, on a long press when no mouse is connected, or by a direct
 * call; it goes when the pointer leaves, on a press, or when its control or window is hidden or
 * destroyed. The list of opened tooltips and the mouse connection are shared by all tooltips and
 * outlive a single test, so tests check that the list ends empty and the fixture sets the
 * connection anew.
 */
#include "WaitFor.h"
#include "fluent/FluentTooltip.h"
#include "fluent/MouseConnection.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

namespace {

// The least time a timer of `ms` takes: a busy machine only delays it, but Qt's coarse timers may
// end up to 5 % early.
qint64 atLeast(int ms)
{
    // Multiplies before dividing, so whole-number division loses less than a millisecond: 1000
    // gives 950.
    return ms * 95 / 100;
}

// Owns the window that is the parent of the tooltips, so destroying the window destroys those
// still in it.
struct TooltipTest : ::testing::Test
{
    // Held by pointer so that a test can destroy the window midway and put up another.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();

    TooltipTest()
    {
        setMouseConnected(true);
        window->resize(800, 600);
        window->show();
        // A constructor cannot use the ASSERT macros, which return from the function, so a window
        // that never appears is only reported here.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // One test turns the mouse off; turning it on again keeps that from reaching tests outside
    // this fixture.
    ~TooltipTest() override { setMouseConnected(true); }

    FluentTooltip *tooltip(const QString &message, QPoint at, FluentTooltipSettings style = {})
    {
        auto *tip = new FluentTooltip(message, new QLabel(QStringLiteral("Tab")), style, window.get());
        tip->setGeometry(QRect(at, QSize(80, 30)));
        // A child added to a window that is already visible stays hidden until it is shown itself.
        tip->show();
        return tip;
    }

    // The far corner lies clear of every place where these tests put a tooltip.
    void moveAway() { QTest::mouseMove(window.get(), QPoint(790, 590)); }
};

} // namespace

TEST_F(TooltipTest, ShowsAfterOneSecondOfHoverAtThePointer)
{
    FluentTooltip *tip = tooltip(QStringLiteral("Close tab"), QPoint(300, 300));
    QElapsedTimer hover;
    hover.start();
    // The tooltip sits at (300, 300), so this point of its child is (320, 310) in the window, the
    // numbers the bubble's place is checked against.
    QTest::mouseMove(tip->child(), QPoint(20, 10));
    ASSERT_TRUE(waitFor([&] { return tip->bubbleVisible(); }));
    EXPECT_GE(hover.elapsed(), atLeast(1000)) << "not before a second of hover";
    const QRect bubble = tip->bubble()->geometry();
    EXPECT_TRUE(bubble.contains(QPoint(320, bubble.center().y()))) << "centred on the pointer";
    EXPECT_LT(bubble.center().y(), 310) << "above the pointer when it fits";

    moveAway();
    EXPECT_TRUE(waitFor([&] { return tip->bubble() == nullptr; })) << "leaving fades it out";
    EXPECT_TRUE(FluentTooltip::openedTooltips().empty());
}

TEST_F(TooltipTest, ShowingAnotherHidesThisOneAndClosingItBringsThisBack)
{
    FluentTooltip *a = tooltip(QStringLiteral("A"), QPoint(100, 100));
    FluentTooltip *b = tooltip(QStringLiteral("B"), QPoint(400, 300));
    // Opens the bubble without hover or delay and returns whether this call did it: true at first,
    // false while it is already showing.
    EXPECT_TRUE(a->ensureTooltipVisible());
    EXPECT_FALSE(a->ensureTooltipVisible()) << "already showing";
    ASSERT_TRUE(a->bubbleVisible());

    QTest::mouseMove(b->child(), QPoint(10, 10));
    ASSERT_TRUE(waitFor([&] { return b->bubbleVisible(); }));
    EXPECT_TRUE(a->isConcealed());
    EXPECT_FALSE(a->bubbleVisible());
    // A concealed tooltip stays in the list, in the order of opening; that is how A can come back
    // once B closes.
    EXPECT_EQ(FluentTooltip::openedTooltips(), (std::vector<FluentTooltip *>{a, b}));

    moveAway();
    EXPECT_TRUE(waitFor([&] { return b->bubble() == nullptr; }));
    EXPECT_TRUE(a->bubbleVisible()) << "closing B brings A back";
    EXPECT_FALSE(a->isConcealed());
}

TEST_F(TooltipTest, APressAnywhereRemovesTheBubbleAtOnce)
{
    FluentTooltip *tip = tooltip(QStringLiteral("Save"), QPoint(100, 100));
    tip->ensureTooltipVisible();
    ASSERT_NE(tip->bubble(), nullptr);
    // The press lands on the bare window, away from the tooltip. The next line does not wait, so
    // the bubble has to be gone before the press returns, without fading.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(600, 500));
    EXPECT_EQ(tip->bubble(), nullptr);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(600, 500));
    EXPECT_TRUE(FluentTooltip::openedTooltips().empty());
}

TEST_F(TooltipTest, RemovingTheControlRemovesTheBubble)
{
    FluentTooltip *tip = tooltip(QStringLiteral("Print"), QPoint(100, 100));
    tip->ensureTooltipVisible();
    // Turns null when the bubble is destroyed, which lets the test tell a hidden bubble from a
    // deleted one.
    QPointer<QWidget> bubble = tip->bubble();
    ASSERT_TRUE(bubble);
    delete tip;
    // Off the screen at once; deleted once the event loop runs (the removal may come while its
    // window hides its children).
    ASSERT_TRUE(bubble);
    EXPECT_FALSE(bubble->isVisible());
    // Carries out the pending deleteLater calls here, without running the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(bubble);
    EXPECT_TRUE(FluentTooltip::openedTooltips().empty());

    FluentTooltip *other = tooltip(QStringLiteral("Export"), QPoint(100, 100));
    other->ensureTooltipVisible();
    ASSERT_NE(other->bubble(), nullptr);
    delete other->child();
    EXPECT_EQ(other->bubble(), nullptr) << "deleting the target control removes it too";

    FluentTooltip *hidden = tooltip(QStringLiteral("Undo"), QPoint(100, 100));
    hidden->ensureTooltipVisible();
    hidden->hide();
    EXPECT_EQ(hidden->bubble(), nullptr);
}

TEST_F(TooltipTest, LongPressWithoutMouseShowsAtTheCentreAndStaysAfterRelease)
{
    setMouseConnected(false);
    FluentTooltipSettings below;
    below.preferBelow = true;
    FluentTooltip *tip = tooltip(QStringLiteral("New tab"), QPoint(300, 200), below);
    QTest::mousePress(tip->child(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(waitFor([&] { return tip->bubbleVisible(); }));
    const QRect bubble = tip->bubble()->geometry();
    // The control spans x from 300 to 380 and y from 200 to 230, so its centre is (340, 215),
    // although the press was near its corner. Two pixels are left for rounding.
    EXPECT_NEAR(bubble.center().x(), 340, 2) << "centred on the control";
    EXPECT_GT(bubble.top(), 215) << "below the control's centre";
    QElapsedTimer released;
    // Started before the release, so the measured time cannot come out shorter than the bubble's
    // real stay.
    released.start();
    QTest::mouseRelease(tip->child(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(tip->bubbleVisible());
    EXPECT_TRUE(waitFor([&] { return tip->bubble() == nullptr; }));
    EXPECT_GE(released.elapsed(), atLeast(FluentTooltip::showAfterLongPressMs)) << "stays 1500 ms after the press ends";
}

TEST_F(TooltipTest, EmptyMessageAddsNothing)
{
    FluentTooltip *tip = tooltip(QString(), QPoint(100, 100));
    QTest::mouseMove(tip->child(), QPoint(10, 10));
    // Longer than the one second of hover after which a tooltip with a message opens.
    QTest::qWait(1200);
    EXPECT_EQ(tip->bubble(), nullptr);
    EXPECT_TRUE(tip->child()->accessibleDescription().isEmpty());
}

TEST_F(TooltipTest, DestroyingTheWindowWhileBubblesShowLeavesNothingBehind)
{
    // One bubble concealed by another, one showing alone: the window closes while it is destroyed,
    // and each tooltip loses its bubble while the window hides its children.
    for (const bool concealed : {true, false}) {
        FluentTooltip *a = tooltip(QStringLiteral("A"), QPoint(100, 100));
        FluentTooltip *b = tooltip(QStringLiteral("B"), QPoint(400, 300));
        a->ensureTooltipVisible();
        if (concealed) {
            b->ensureTooltipVisible();
            ASSERT_TRUE(a->isConcealed());
        }
        QPointer<QWidget> bubble = a->bubble();
        // Takes both tooltips with it: a and b dangle from here on, and only the guarded pointer
        // to the bubble may still be looked at.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(bubble) << concealed;
        EXPECT_TRUE(FluentTooltip::openedTooltips().empty()) << concealed;
        // The next round places its tooltips in this window, so it needs one that is shown again.
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
}
