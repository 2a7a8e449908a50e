// The scrolling tool strip: its arrows appear while more than 20 pixels lie beyond their edge, a
// press scrolls 10 pixels without passing the end, and the mouse drags the strip except while a
// field inside it has the keyboard focus.
#include "components/ScrollTabBar.h"
#include "WaitFor.h"
#include "components/ScrollArrowButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

struct ScrollTabBarTest : ::testing::Test
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // Holds the keyboard focus outside the strip, as the canvas does in the editor.
    QWidget *outside = new QWidget(window.get());
    ScrollTabBar *bar = nullptr;
    QList<QPushButton *> buttons;

    // Four controls of 100 by 30 along `axis`, in a strip `length` long.
    void build(Qt::Orientation axis, int length, QWidget *leading = nullptr)
    {
        bar = new ScrollTabBar(axis, leading, window.get());
        for (int i = 0; i < 4; ++i) {
            auto *button = new QPushButton(QString::number(i));
            // As the editor's buttons: reached by Tab, never focused by a click.
            button->setFocusPolicy(Qt::TabFocus);
            button->setFixedSize(axis == Qt::Horizontal ? QSize(100, 30) : QSize(30, 100));
            bar->addControl(button);
            buttons.append(button);
        }
        const QSize size = axis == Qt::Horizontal ? QSize(length, 35) : QSize(76, length);
        bar->resize(size);
        window->resize(size);
        show();
    }
    void show()
    {
        outside->setFocusPolicy(Qt::StrongFocus);
        outside->setGeometry(0, 0, 1, 1);
        outside->lower();
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        outside->setFocus();
        ASSERT_TRUE(outside->hasFocus());
    }

    QScrollBar *scrollBar() const
    {
        auto *area = bar->findChild<QScrollArea *>();
        return bar->axis() == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
    }
    ScrollArrowButton *startArrow() const
    {
        return bar->findChild<ScrollArrowButton *>(QStringLiteral("ScrollTabBarStartArrow"));
    }
    ScrollArrowButton *endArrow() const
    {
        return bar->findChild<ScrollArrowButton *>(QStringLiteral("ScrollTabBarEndArrow"));
    }
    // Lets the arrow checks run that showing or scrolling the strip scheduled: each check is posted
    // and may post the next, so a fixed number of turns of the loop, whatever the machine's speed.
    void settle()
    {
        for (int turn = 0; turn < 8; ++turn)
            QCoreApplication::processEvents();
    }
    void press(ScrollArrowButton *arrow) { QTest::mouseClick(arrow, Qt::LeftButton, {}, arrow->rect().center()); }
    // Presses `target` at `from` and drags the pointer `dx` pixels along in 5-pixel moves. The
    // pointer's screen position is fixed at the press; the target moves under it as the strip
    // scrolls.
    static void drag(QWidget *target, QPoint from, int dx)
    {
        const QPoint pressed = target->mapToGlobal(from);
        QTest::mousePress(target, Qt::LeftButton, {}, from);
        const int steps = std::abs(dx) / 5;
        for (int step = 1; step <= steps; ++step)
            QTest::mouseMove(target, target->mapFromGlobal(pressed + QPoint(dx * step / steps, 0)));
        QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFromGlobal(pressed + QPoint(dx, 0)));
    }
};

} // namespace

TEST_F(ScrollTabBarTest, ControlsThatFitShowNoArrow)
{
    build(Qt::Horizontal, 500);
    settle();
    EXPECT_EQ(bar->maxExtent(), 0);
    EXPECT_FALSE(bar->startArrowShown());
    EXPECT_FALSE(bar->endArrowShown());
    EXPECT_TRUE(startArrow()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(endArrow()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(ScrollTabBarTest, ContentHundredTooWideShowsOnlyTheEndArrowThenOnlyTheStartArrowAtTheEnd)
{
    build(Qt::Horizontal, 300);
    settle();
    ASSERT_EQ(bar->maxExtent(), 100);
    EXPECT_EQ(bar->offset(), 0);
    EXPECT_FALSE(bar->startArrowShown());
    EXPECT_TRUE(bar->endArrowShown());
    // The shown arrow fades in and takes the pointer; the hidden one lets it through.
    ASSERT_TRUE(waitFor([this] { return qFuzzyCompare(endArrow()->opacity(), 1.0); }))
        << "the end arrow fades in, opacity " << endArrow()->opacity();
    EXPECT_FALSE(endArrow()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(startArrow()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(startArrow()->opacity(), 0.0);

    for (int presses = 0; presses < 10; ++presses) {
        press(endArrow());
        ASSERT_TRUE(waitFor([&] { return bar->offset() == (presses + 1) * ScrollTabBar::scrollStep; }))
            << "press " << presses + 1 << " scrolls a step, offset " << bar->offset();
    }
    EXPECT_EQ(bar->offset(), 100);
    EXPECT_TRUE(bar->startArrowShown());
    EXPECT_FALSE(bar->endArrowShown());
    ASSERT_TRUE(waitFor([this] { return qFuzzyIsNull(endArrow()->opacity()); }))
        << "the end arrow fades out, opacity " << endArrow()->opacity();
    EXPECT_TRUE(endArrow()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(ScrollTabBarTest, AnArrowPressScrollsTenAndStopsAtEitherEnd)
{
    build(Qt::Horizontal, 300);
    settle();
    struct Case
    {
        int from;
        bool towardsEnd;
        int expected;
    };
    const Case cases[] = {
        {97, true, 100}, // 3 px before the end lands exactly on it
        {50, true, 60},
        {50, false, 40},
        {95, false, 85},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << (c.towardsEnd ? " to the end" : " to the start"));
        scrollBar()->setValue(c.from);
        settle();
        ScrollArrowButton *arrow = c.towardsEnd ? endArrow() : startArrow();
        ASSERT_FALSE(arrow->testAttribute(Qt::WA_TransparentForMouseEvents));
        press(arrow);
        ASSERT_TRUE(waitFor([&] { return bar->offset() == c.expected; }))
            << "scrolls to " << c.expected << ", offset " << bar->offset();
        QTest::qWait(2 * ScrollTabBar::scrollMs);
        EXPECT_EQ(bar->offset(), c.expected);
    }
    // Near the start the start arrow has hidden itself; scrolling by hand past the start clamps.
    scrollBar()->setValue(3);
    bar->scrollBy(-ScrollTabBar::scrollStep);
    EXPECT_TRUE(waitFor([this] { return bar->offset() == 0; })) << "clamps at the start, offset " << bar->offset();
}

TEST_F(ScrollTabBarTest, TheStartArrowKeepsItsStateAtExactlyTheThreshold)
{
    build(Qt::Horizontal, 200); // 200 px beyond the end
    settle();
    struct Step
    {
        int offset;
        bool startShown;
    };
    const Step steps[] = {{20, false}, {21, true}, {20, true}, {19, false}, {20, false}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.offset);
        scrollBar()->setValue(step.offset);
        EXPECT_EQ(bar->startArrowShown(), step.startShown);
    }
}

TEST_F(ScrollTabBarTest, AVerticalStripPutsItsArrowsAtTopAndBottom)
{
    build(Qt::Vertical, 300);
    settle();
    EXPECT_EQ(bar->maxExtent(), 100);
    EXPECT_TRUE(bar->endArrowShown());
    EXPECT_EQ(startArrow()->geometry(), QRect(0, 0, 76, ScrollTabBar::arrowExtent));
    EXPECT_EQ(endArrow()->geometry(), QRect(0, 300 - ScrollTabBar::arrowExtent, 76, ScrollTabBar::arrowExtent));
    press(endArrow());
    EXPECT_TRUE(waitFor([this] { return bar->offset() == ScrollTabBar::scrollStep; }))
        << "scrolls a step, offset " << bar->offset();
}

TEST_F(ScrollTabBarTest, ALeadingControlStaysWhileTheStripScrolls)
{
    auto *leading = new QPushButton(QStringLiteral("File"));
    leading->setFixedSize(60, 35);
    build(Qt::Horizontal, 360, leading);
    settle();
    EXPECT_EQ(leading->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(bar->maxExtent(), 100);
    scrollBar()->setValue(100);
    EXPECT_EQ(leading->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(buttons.last()->mapTo(bar, QPoint(0, 0)).x(), 360 - 100);
}

TEST_F(ScrollTabBarTest, WideningUntilEverythingFitsHidesBothArrows)
{
    build(Qt::Horizontal, 300);
    settle();
    scrollBar()->setValue(50);
    ASSERT_TRUE(bar->startArrowShown());
    ASSERT_TRUE(bar->endArrowShown());
    window->resize(500, 35);
    bar->resize(500, 35);
    ASSERT_TRUE(waitFor([this] { return !bar->startArrowShown() && !bar->endArrowShown(); })) << "both arrows hide";
    EXPECT_EQ(bar->offset(), 0);
}

TEST_F(ScrollTabBarTest, DraggingAButtonScrollsTheStripWithoutClickingIt)
{
    build(Qt::Horizontal, 300);
    settle();
    QPushButton *button = buttons[1];
    QSignalSpy clicks(button, &QPushButton::clicked);
    drag(button, QPoint(50, 15), -60);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(bar->offset(), 60);
    EXPECT_FALSE(button->isDown());
    // Back past the start: the strip stops at 0.
    drag(buttons[2], QPoint(50, 15), 100);
    EXPECT_EQ(bar->offset(), 0);

    // A press without a drag still clicks.
    QSignalSpy later(buttons[0], &QPushButton::clicked);
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    EXPECT_EQ(later.count(), 1);
    EXPECT_EQ(bar->offset(), 0);
}

TEST_F(ScrollTabBarTest, WhileAFieldInsideHasTheFocusADragSelectsTextAndTheStripStays)
{
    bar = new ScrollTabBar(Qt::Horizontal, nullptr, window.get());
    auto *field = new QLineEdit(QStringLiteral("123456789012345678901234567890"));
    field->setFixedSize(250, 30);
    bar->addControl(field);
    auto *button = new QPushButton(QStringLiteral("B"));
    button->setFixedSize(150, 30);
    bar->addControl(button);
    bar->resize(300, 35);
    window->resize(300, 35);
    show();
    settle();
    ASSERT_EQ(bar->maxExtent(), 100);
    scrollBar()->setValue(0);

    field->setFocus();
    field->deselect();
    drag(field, QPoint(200, 15), -150);
    EXPECT_EQ(bar->offset(), 0);
    EXPECT_TRUE(field->hasSelectedText());

    // Once the focus has left, the same drag moves the strip again.
    button->setFocusPolicy(Qt::TabFocus);
    outside->setFocus();
    ASSERT_FALSE(field->hasFocus());
    drag(button, QPoint(100, 15), -50);
    EXPECT_EQ(bar->offset(), 50);
}
