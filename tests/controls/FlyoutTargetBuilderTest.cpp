/*
 * Opens flyouts from an anchor widget in a real window and checks what they contain, where they
 * land and what their future answers. Each opening runs through showFlyout, after which the
 * anchor's controller gives access to the layer and its root box. Most tests then close the flyout
 * with Escape or a click and wait for the future, so that closing is tested along with opening.
 * The palette test needs no window and checks only how menu colours are derived.
 */
#include "FlyoutTestWindow.h"

#include "custom/CustomFlyoutTargetBuilder.h"
#include "fluent/FluentMenuFlyoutItem.h"
#include "fluent/FlyoutLayer.h"
#include "fluent/FlyoutView.h"
#include "WaitFor.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct FlyoutTargetBuilderTest : FlyoutTestWindow
{
    // Replaces whatever trigger builder the options carry with a plain button. The options come by
    // value, so the caller's copy stays as it was, and the window owns the anchor.
    CustomFlyoutTargetBuilder *make(CustomFlyoutTargetBuilderOptions options)
    {
        options.builder = [](CustomFlyoutTargetBuilder *, auto) { return new QPushButton(QStringLiteral("Open")); };
        auto *anchor = new CustomFlyoutTargetBuilder(std::move(options), window.get());
        anchor->move(300, 200);
        // The fixture's window is already on screen, and Qt does not show a child added to a
        // visible parent by itself.
        anchor->show();
        return anchor;
    }
};

// Makes one entry for each name, in the order given.
FluentMenuEntries texts(std::initializer_list<const char *> names)
{
    FluentMenuEntries entries;
    for (const char *name : names)
        entries.push_back(std::make_shared<FluentMenuFlyoutItem>(nullptr, menuText(QString::fromUtf8(name))));
    return entries;
}

} // namespace

TEST(FlyoutTargetBuilderPaletteTest, FillsFallBackOnTheHoverFill)
{
    const QColor blue = QColor::fromRgba(0xFFEEF3FF);
    const QColor red = QColor::fromRgba(0xFFFF0000);
    // Values are alpha, red, green, blue. A hover colour also serves for pressed and selected
    // unless they have their own. With no hover colour each takes its default, so a red selected
    // fill leaves hover at 0x09000000 and pressed at 0x06000000.
    const struct
    {
        std::optional<QColor> hover, pressed, selected;
        QRgb expectHover, expectPressed, expectSelected;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, 0x09000000, 0x06000000, 0x09000000},
        {blue, std::nullopt, std::nullopt, 0xFFEEF3FF, 0xFFEEF3FF, 0xFFEEF3FF},
        {blue, red, std::nullopt, 0xFFEEF3FF, 0xFFFF0000, 0xFFEEF3FF},
        {std::nullopt, std::nullopt, red, 0x09000000, 0x06000000, 0xFFFF0000},
    };
    for (const auto &c : cases) {
        CustomFlyoutTargetBuilderOptions options;
        options.hoverColor = c.hover;
        options.pressedColor = c.pressed;
        options.selectedColor = c.selected;
        const FluentMenuTheme theme = CustomFlyoutTargetBuilder::menuTheme(options);
        EXPECT_EQ(theme.hover.rgba(), c.expectHover);
        EXPECT_EQ(theme.pressed.rgba(), c.expectPressed);
        EXPECT_EQ(theme.selected.rgba(), c.expectSelected);
        EXPECT_EQ(theme.faintStroke.rgba(), 0x0F000000u);
    }
}

TEST_F(FlyoutTargetBuilderTest, ItemsOfOneOpeningReplaceTheAnchorsOnce)
{
    CustomFlyoutTargetBuilderOptions options;
    options.items = texts({"Cut", "Copy"});
    options.hoverColor = QColor::fromRgba(0xFFEEF3FF);
    CustomFlyoutTargetBuilder *anchor = make(options);

    ShowFlyoutArguments once;
    once.items = texts({"Only"});
    // The single item passed here stands in for the anchor's two, but the hover colour still comes
    // from the anchor's own options.
    auto first = anchor->showFlyout(once);
    FluentMenuFlyout *menu = openMenu(anchor->controller());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->items().size(), 1u);
    EXPECT_EQ(menu->options().theme.hover.rgba(), 0xFFEEF3FFu);
    EXPECT_EQ(menu->options().elevation, 5);
    QTest::keyClick(anchor->controller()->layer(), Qt::Key_Escape);
    // The first flyout has to be finished before the next opening, or the second check could look
    // at the old menu.
    awaited(first);

    // Opened without arguments, the anchor shows its own two items again, so the earlier
    // replacement was not stored.
    auto second = anchor->showFlyout();
    EXPECT_EQ(openMenu(anchor->controller())->items().size(), 2u);
    QTest::keyClick(anchor->controller()->layer(), Qt::Key_Escape);
    awaited(second);
}

TEST_F(FlyoutTargetBuilderTest, EmptyAnchorOpensAnEmptyMenuBelowItsTrigger)
{
    CustomFlyoutTargetBuilder *anchor = make({});
    auto closed = anchor->showFlyout();
    FluentMenuFlyout *menu = openMenu(anchor->controller());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->items().empty());
    const QRect trigger(anchor->mapTo(window.get(), QPoint(0, 0)), anchor->size());
    // The box is polled because it need not have reached its final place when showFlyout returns.
    // QRect::bottom() is the last row inside the rectangle, so the 1 gives the true lower edge and
    // the 8 is the offset.
    EXPECT_TRUE(waitFor([&] { return anchor->controller()->layer()->root()->box().top() == trigger.bottom() + 1 + 8; }));
    const QRect box = anchor->controller()->layer()->root()->box();
    EXPECT_EQ(box.top(), trigger.bottom() + 1 + 8) << "below the trigger by the additional offset";
    // Integer centres of even and odd widths can differ by one pixel, hence the tolerance.
    EXPECT_NEAR(box.center().x(), trigger.center().x(), 1);
    QTest::keyClick(anchor->controller()->layer(), Qt::Key_Escape);
    awaited(closed);
}

TEST_F(FlyoutTargetBuilderTest, OwnContentOpensAtAPointAndAnswersWithItsValue)
{
    CustomFlyoutTargetBuilderOptions options;
    options.items = texts({"Never shown"});
    options.width = 200;
    options.height = 50;
    options.alignment = Qt::AlignCenter;
    CustomFlyoutTargetBuilder *anchor = make(options);
    EXPECT_EQ(anchor->size(), QSize(200, 50));
    // The trigger's geometry is in the anchor's coordinates, so it is compared with rect() and not
    // with the anchor's place in the window.
    EXPECT_EQ(anchor->trigger()->geometry().center(), anchor->rect().center());

    // Declared outside the builder because the test clicks the button later; the guarded pointer
    // turns null once the button is destroyed.
    QPointer<QPushButton> choice;
    ShowFlyoutArguments arguments;
    arguments.position = QPoint(500, 400);
    arguments.builder = [&](FlyoutView *) {
        choice = new QPushButton(QStringLiteral("Choose"));
        // The value given to pop becomes the result of the future that showFlyout returned.
        QObject::connect(choice, &QPushButton::clicked, choice, [&] { FlyoutLayer::of(choice)->pop(42); });
        return choice.data();
    };
    auto answer = anchor->showFlyout(arguments);
    EXPECT_TRUE(anchor->isOpen());
    EXPECT_EQ(openMenu(anchor->controller()), nullptr) << "no default menu with a builder";
    // 400 + 8 = 408. Measured from the trigger, which spans 200 to 250, the top would be 258
    // instead.
    EXPECT_TRUE(waitFor([&] { return anchor->controller()->layer()->root()->box().top() == 408; }));
    const QRect box = anchor->controller()->layer()->root()->box();
    EXPECT_EQ(box.top(), 408) << "below the point by the offset, whatever the trigger's place";
    QTest::mouseClick(choice, Qt::LeftButton);
    EXPECT_EQ(awaited(answer), QVariant(42));
    EXPECT_FALSE(anchor->isOpen());
}

TEST_F(FlyoutTargetBuilderTest, UntaggedDismissClosesTheDialogAndLeavesTheFlyoutOpen)
{
    BWOverlayService *service = BWOverlayService::instance();
    auto dialog = service->show([] { return new QWidget; }, true);
    CustomFlyoutTargetBuilder *anchor = make({});
    auto flyout = anchor->showFlyout();
    // The flyout was opened after the dialog, yet a dismiss without a tag passes over it and ends
    // the dialog.
    EXPECT_TRUE(service->dismiss());
    EXPECT_TRUE(dialog.isFinished());
    EXPECT_TRUE(anchor->isOpen());
    EXPECT_FALSE(service->dismiss()) << "only its own tag closes a flyout";
    QTest::keyClick(anchor->controller()->layer(), Qt::Key_Escape);
    // Closing by Escape answers with an invalid QVariant. A timeout would give an empty optional,
    // which does not equal it, so the check also proves that the flyout closed.
    EXPECT_EQ(awaited(flyout), QVariant());
}

// A content whose fixed size is larger than its layout's hint, opened near the window's bottom:
// it is placed at the size it takes, inside the window.
TEST_F(FlyoutTargetBuilderTest, AContentOfFixedSizeIsKeptInsideTheWindowWhole)
{
    CustomFlyoutTargetBuilder *anchor = make({});
    // Only 40 pixels remain below this point in the 600 pixel window, so a content 300 high cannot
    // open downwards without being moved.
    anchor->move(300, 560);
    anchor->showFlyout({.builder = [](FlyoutView *) {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->addWidget(new QLabel(QStringLiteral("small")));
        content->setFixedSize(200, 300);
        return content;
    }});
    FlyoutLayer *layer = anchor->controller()->layer();
    ASSERT_NE(layer, nullptr);
    // Read straight after opening, without waiting, so the first placement must already use the
    // fixed size.
    const QRect box = layer->root()->box();
    EXPECT_EQ(box.size(), QSize(200, 300));
    EXPECT_LE(box.bottom(), window->height());
}
