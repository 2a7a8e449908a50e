/*
 * Exercises the tap, button, hover and circular-border widgets by sending them events and then
 * reading their state or the pixels they paint. Time for the debounce comes from a function the
 * test passes in, so a test moves its variable now forward instead of sleeping. The delegate
 * compares that time with the last accepted tap. The turning animation does not follow this clock,
 * so its test has to wait for it.
 */
#include "design/BWButton.h"
#include "design/BWCircleBorder.h"
#include "design/BWClick.h"
#include "design/BWMouseStateBuilder.h"
#include "design/RotationAnimationTap.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QLabel>
#include <QTest>

namespace {

QPixmap square(int side, QColor color)
{
    QPixmap pixmap(side, side);
    pixmap.fill(color);
    return pixmap;
}

// Sends the enter or leave event straight to the widget, so the outcome does not depend on where
// the real pointer is.
void hover(QWidget *widget, bool inside)
{
    if (inside) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &leave);
    }
}

} // namespace

TEST(DebounceTest, AcceptsATapOnlyASecondAfterTheLastAcceptedOne)
{
    const struct
    {
        qint64 at;
        // The window is measured from the last accepted tap, and a refused tap does not restart
        // it: 999 - 0 is too early, 1000 - 0 is accepted, 1500 - 1000 is refused and 2000 - 1000
        // runs again.
        bool runs;
    } taps[] = {{0, true}, {400, false}, {999, false}, {1000, true}, {1500, false}, {2000, true}};

    qint64 now = 0;
    QList<qint64> ran;
    BWDebounceClickDelegate delegate([&] { ran << now; }, [&] { return now; });
    QList<qint64> expected;
    for (const auto &tap : taps) {
        now = tap.at;
        delegate.tap();
        if (tap.runs)
            expected << tap.at;
    }
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(delegate.lastTime(), 2000);
}

TEST(DebounceTest, TapsOnTheClickableAreaGoThroughTheDebounce)
{
    qint64 now = 5000;
    int runs = 0;
    BWClick click(new QLabel(QStringLiteral("tap")), [&] { ++runs; }, {}, nullptr, [&] { return now; });
    click.resize(80, 30);
    click.show();
    QTest::mouseClick(&click, Qt::LeftButton);
    // 5999 is 999 ms after the first tap at 5000 and is refused; one more millisecond reaches 1000
    // and is accepted.
    now += 999;
    QTest::mouseClick(&click, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    now += 1;
    QTest::mouseClick(&click, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    QTest::mouseClick(&click, Qt::RightButton);
    EXPECT_EQ(runs, 2) << "only the primary button taps";
}

TEST(DebounceTest, AnAcceptedTapWithoutCallbackStillMovesTheWindow)
{
    qint64 now = 300;
    BWDebounceClickDelegate delegate({}, [&] { return now; });
    // Empty until a tap is accepted, which tells a first tap from one that follows a tap at time
    // 0.
    EXPECT_FALSE(delegate.lastTime().has_value());
    delegate.tap();
    EXPECT_EQ(delegate.lastTime(), 300);
}

TEST(RotationAnimationTapTest, TurnsOnceAndIgnoresTapsWhileTurning)
{
    qint64 now = 0;
    int runs = 0;
    RotationAnimationTap tap(square(24, Qt::gray), [&] { ++runs; }, nullptr, [&] { return now; });
    tap.show();
    QTest::mouseClick(&tap, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(tap.turning());

    now += 1000; // past the debounce, but still turning
    QTest::mouseClick(&tap, Qt::LeftButton);
    EXPECT_EQ(runs, 1);

    // The animation runs on the event loop while now stands still. The clock then moves another
    // second, so that the debounce cannot be what refuses the next tap.
    ASSERT_TRUE(waitFor([&] { return !tap.turning(); }));
    EXPECT_EQ(tap.turnValue(), 0.0);
    now += 1000;
    QTest::mouseClick(&tap, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(tap.turning());
}

TEST(ButtonTest, DisabledButtonIsGreyAndInert)
{
    int presses = 0;
    BWButtonOptions options;
    options.onPressed = [&] { ++presses; };
    options.color = QColor(Qt::blue);
    options.disabled = true;
    options.text = QStringLiteral("OK");
    options.width = 80;
    options.height = 32;
    BWButton button(options);
    button.show();
    // The blue from the options gives way to the default grey, because no disabledColor is set.
    // Enabling the same button brings the blue back.
    EXPECT_EQ(button.fill().rgba(), BWButton::defaultDisabledColor);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(presses, 0);

    button.setDisabled(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(button.fill(), QColor(Qt::blue));
    EXPECT_EQ(button.size(), QSize(80, 32));
}

TEST(ButtonTest, ADisabledTextStyleShowsOnlyWhileDisabled)
{
    BWButtonOptions options;
    options.text = QStringLiteral("Set");
    options.textStyle = BWTextStyle{14, QFont::Normal, QColor(Qt::blue)};
    options.disabledTextStyle = BWTextStyle{14, QFont::Normal, QColor(Qt::gray)};
    // An explicit disabledColor replaces the default grey, so a button styled as a link gets no
    // background when disabled.
    options.disabledColor = QColor(Qt::transparent);
    BWButton link(options);
    EXPECT_EQ(link.shownTextStyle().color, QColor(Qt::blue));
    link.setDisabled(true);
    EXPECT_EQ(link.shownTextStyle().color, QColor(Qt::gray));
    EXPECT_EQ(link.fill(), QColor(Qt::transparent));
    link.setDisabled(false);
    EXPECT_EQ(link.shownTextStyle().color, QColor(Qt::blue));
}

TEST(ButtonTest, SelectedFallsBackToPlainColourAndStyle)
{
    BWButtonOptions options;
    options.color = QColor(Qt::white);
    options.text = QStringLiteral("Tab");
    options.textStyle = BWTextStyle{14, QFont::Normal, QColor(Qt::black)};
    options.selected = true;
    BWButton plain(options);
    EXPECT_EQ(plain.fill(), QColor(Qt::white));
    EXPECT_EQ(plain.shownTextStyle().color, QColor(Qt::black));

    options.selectedColor = QColor(Qt::blue);
    options.selectedTextStyle = BWTextStyle{14, QFont::Bold, QColor(Qt::red)};
    BWButton styled(options);
    EXPECT_EQ(styled.fill(), QColor(Qt::blue));
    EXPECT_EQ(styled.shownTextStyle().color, QColor(Qt::red));
    styled.setSelected(false);
    EXPECT_EQ(styled.fill(), QColor(Qt::white));
}

TEST(ButtonTest, HoverIconShowsOnlyOverAButtonThatHasAnIcon)
{
    BWButtonOptions options;
    options.hoverIcon = square(16, Qt::red);
    BWButton iconless(options);
    iconless.show();
    hover(&iconless, true);
    // Hover is still tracked here; only the hover icon is held back, because it replaces an
    // existing icon and does not add one.
    EXPECT_TRUE(iconless.hovered());
    EXPECT_TRUE(iconless.shownIcon().isNull());

    options.icon = square(16, Qt::gray);
    BWButton withIcon(options);
    withIcon.show();
    EXPECT_EQ(withIcon.shownIcon().toImage().pixelColor(0, 0), QColor(Qt::gray));
    hover(&withIcon, true);
    EXPECT_EQ(withIcon.shownIcon().toImage().pixelColor(0, 0), QColor(Qt::red));
    hover(&withIcon, false);
    EXPECT_EQ(withIcon.shownIcon().toImage().pixelColor(0, 0), QColor(Qt::gray));
}

TEST(ButtonTest, SpacingStandsOnlyBetweenIconAndLabel)
{
    BWButtonOptions options;
    options.icon = square(16, Qt::gray);
    options.spacing = 6;
    const int iconOnly = BWButton(options).sizeHint().width();
    EXPECT_EQ(iconOnly, 16);

    options.text = QStringLiteral("Print");
    const int both = BWButton(options).sizeHint().width();
    options.icon = QPixmap();
    const int labelOnly = BWButton(options).sizeHint().width();
    // The spacing of 6 counts only when both parts are there: the icon alone is 16, not 22, and
    // both together are 16 + 6 + the label's own width.
    EXPECT_EQ(both, 16 + 6 + labelOnly);
}

TEST(MouseStateBuilderTest, RebuildsWithTheHoveredFlag)
{
    QList<bool> builds;
    BWMouseStateBuilder builder([&](bool hovered) {
        builds << hovered;
        return new QLabel(hovered ? QStringLiteral("over") : QStringLiteral("out"));
    });
    builder.show();
    hover(&builder, true);
    EXPECT_TRUE(builder.hovered());
    EXPECT_EQ(static_cast<QLabel *>(builder.content())->text(), QStringLiteral("over"));
    hover(&builder, false);
    // One build for the initial state, one for entering and one for leaving. The content has to be
    // read again after a build, since the function returns a new label.
    EXPECT_EQ(builds, QList<bool>({false, true, false}));
}

TEST(CircleBorderTest, DrawsARingAroundTheClippedChild)
{
    const struct
    {
        double borderWidth;
        QColor atEdge;
    } cases[] = {{3, Qt::blue}, {0, Qt::red}};
    for (const auto &c : cases) {
        auto *child = new QWidget;
        child->setAutoFillBackground(true);
        QPalette palette = child->palette();
        palette.setColor(QPalette::Window, Qt::red);
        child->setPalette(palette);
        // Radius 20 on a 40 by 40 widget makes a full circle. Pixel (1, 20) is at its left edge,
        // inside a ring of 3 but on the child when the width is 0; (1, 1) is about 27 pixels from
        // the centre and so outside.
        BWCircleBorder border(child, c.borderWidth, 20, Qt::blue, Qt::white);
        border.setFixedSize(40, 40);
        border.show();
        const QImage image = border.grab().toImage();
        EXPECT_EQ(image.pixelColor(1, 20), c.atEdge) << "ring of width " << c.borderWidth;
        EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::red));
        EXPECT_NE(image.pixelColor(1, 1), QColor(Qt::red)) << "the corner is cut off";
    }
}
