/*
 * Opens real menu flyouts in a test window and drives them with simulated mouse and key events,
 * checking sub-menu timing, placement, closing, results and row layout. Entries built with item()
 * go to open(), which creates a new target, shows its flyout and keeps the future that ends when
 * the flyout closes. The tests then reach plain rows by index through rowAt() and sub-menu rows
 * through subItemAt(). open() must run before layer() or any use of the anchor or result. Whatever
 * depends on a timer or a fade is polled with waitFor instead of being read once.
 */
#include "FlyoutTestWindow.h"

#include "custom/CustomFlyoutTargetBuilder.h"
#include "fluent/FluentFlyoutListTitle.h"
#include "fluent/FluentMenuFlyoutItem.h"
#include "fluent/FluentMenuFlyoutSubItem.h"
#include "WaitFor.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// An empty action is allowed: clicking such an item still closes the menu, with an invalid
// QVariant as the result.
std::shared_ptr<FluentMenuFlyoutItem> item(const QString &text, std::function<void()> action = {},
                                           FluentMenuItemOptions options = {})
{
    return std::make_shared<FluentMenuFlyoutItem>(std::move(action), menuText(text), options);
}

struct MenuFlyoutTest : FlyoutTestWindow
{
    // Null until open() runs. Each further open() overwrites it without deleting the previous
    // target, so finish with one menu before opening the next.
    CustomFlyoutTargetBuilder *anchor = nullptr;

    // The target sits at (100, 100) so that the far corner of the window stays free; the tests use
    // points such as (700, 500) and (790, 590) as places outside the menu.
    FluentMenuFlyout *open(FluentMenuEntries items, std::optional<QMargins> padding = {}, bool hoverSelect = false)
    {
        CustomFlyoutTargetBuilderOptions options;
        options.builder = [](CustomFlyoutTargetBuilder *, auto) { return new QPushButton(QStringLiteral("Menu")); };
        options.items = std::move(items);
        options.padding = padding;
        options.hoverSelect = hoverSelect;
        anchor = new CustomFlyoutTargetBuilder(options, window.get());
        anchor->move(100, 100);
        anchor->show();
        result = anchor->showFlyout();
        return openMenu(anchor->controller());
    }

    FlyoutLayer *layer() const { return anchor->controller()->layer(); }

    // Keys exist only in a menu that holds a sub-item, where each entry has one, so the key index
    // equals the entry index. In a menu of plain items at() would fail. An entry of another kind
    // gives null.
    static MenuFlyoutSubItemView *subItemAt(FluentMenuFlyout *menu, int index)
    {
        return qobject_cast<MenuFlyoutSubItemView *>(menu->keys().at(size_t(index)).data());
    }

    // The index counts all entries, separators included. An entry that is not a
    // FluentMenuFlyoutItem gives null instead of a row.
    static FluentFlyoutListTitle *rowAt(FluentMenuFlyout *menu, int index)
    {
        auto entry = std::dynamic_pointer_cast<FluentMenuFlyoutItem>(menu->items().at(size_t(index)));
        return entry ? entry->row() : nullptr;
    }

    // Belongs to the latest open(). It stays unfinished while the menu is open and then holds the
    // value given to pop(), or an invalid QVariant when there was none.
    QFuture<QVariant> result;
};

} // namespace

TEST_F(MenuFlyoutTest, SubMenuOpensAfterTheHoverDelay)
{
    auto sub = std::make_shared<FluentMenuFlyoutSubItem>(
        [](QWidget *) { return FluentMenuEntries{item(QStringLiteral("Inner"))}; }, menuText(QStringLiteral("More")));
    FluentMenuFlyout *menu = open({item(QStringLiteral("Copy")), sub});
    ASSERT_NE(menu, nullptr);
    MenuFlyoutSubItemView *row = subItemAt(menu, 1);
    ASSERT_NE(row, nullptr);

    // Started before the pointer moves, so the measured time covers the whole delay and can only
    // come out too long, not too short.
    QElapsedTimer hover;
    hover.start();
    QTest::mouseMove(row, row->rect().center());
    ASSERT_TRUE(waitFor([&] { return row->isShowing(); }));
    // A busy machine only delays it; the timer may end up to 5 % early.
    EXPECT_GE(hover.elapsed(), MenuFlyoutSubItemView::hoverDelayMs * 95 / 100) << "not before the hover delay";
    EXPECT_TRUE(row->row()->selected()) << "the row shows selected while its sub-menu is open";

    FlyoutView *nested = layer()->subMenu(row->menuKey());
    ASSERT_NE(nested, nullptr);
    // The nested view reports its box in layer coordinates, so the row is mapped there first. The
    // checks add left and width because QRect::right() is one pixel less than that sum.
    const QRect rowBox(row->mapTo(layer(), QPoint(0, 0)), row->size());
    EXPECT_EQ(nested->box().left(), rowBox.left() + rowBox.width()) << "right of the row, no parent padding";
    EXPECT_EQ(nested->box().top(), rowBox.top());
}

TEST_F(MenuFlyoutTest, LeavingTheRowBeforeTheDelayOpensNothing)
{
    auto sub = std::make_shared<FluentMenuFlyoutSubItem>(
        [](QWidget *) { return FluentMenuEntries{item(QStringLiteral("Inner"))}; }, menuText(QStringLiteral("More")));
    FluentMenuFlyout *menu = open({sub, item(QStringLiteral("Paste"))});
    MenuFlyoutSubItemView *row = subItemAt(menu, 0);
    FluentFlyoutListTitle *other = rowAt(menu, 1);
    // A busy machine may stay on the row longer than the delay; only a stay shorter than it counts.
    bool leftInTime = false;
    // Up to five tries, ending at the first one in which the pointer left the row in time.
    for (int attempt = 0; attempt < 5 && !leftInTime; ++attempt) {
        QElapsedTimer stay;
        stay.start();
        QTest::mouseMove(row, row->rect().center());
        QTest::qWait(100);
        QTest::mouseMove(other, other->rect().center());
        // Read after the pointer has moved on, so the value is an upper bound of the real stay. If
        // it is below the delay, the stay certainly was.
        leftInTime = stay.elapsed() < MenuFlyoutSubItemView::hoverDelayMs;
        // Waits past the full delay, so a hover timer that survived the move would have fired
        // before the checks below.
        QTest::qWait(MenuFlyoutSubItemView::hoverDelayMs + 150);
        // In a slow try the sub-menu may rightly have opened. It has to be gone before the next
        // try, which would otherwise start with an open sub-menu and prove nothing.
        if (!leftInTime) {
            ASSERT_TRUE(waitFor([&] { return layer()->subMenuCount() == 0; })) << "the other row closes a late opening";
        }
    }
    ASSERT_TRUE(leftInTime) << "the pointer never left the row within " << MenuFlyoutSubItemView::hoverDelayMs << " ms";
    EXPECT_FALSE(row->isShowing());
    EXPECT_EQ(layer()->subMenuCount(), 0);
}

TEST_F(MenuFlyoutTest, MovingToAnotherRowClosesTheSubMenuAndEveryNestedOne)
{
    auto deepest = std::make_shared<FluentMenuFlyoutSubItem>(
        [](QWidget *) { return FluentMenuEntries{item(QStringLiteral("Deep"))}; }, menuText(QStringLiteral("Deeper")));
    // The nested entry is captured by value, so the builder shares ownership of it and can hand it
    // out whenever the sub-menu is opened.
    auto sub = std::make_shared<FluentMenuFlyoutSubItem>(
        [deepest](QWidget *) { return FluentMenuEntries{item(QStringLiteral("Inner")), deepest}; },
        menuText(QStringLiteral("More")));
    FluentMenuFlyout *menu = open({sub, item(QStringLiteral("Paste"))}, QMargins(8, 8, 8, 8));
    MenuFlyoutSubItemView *row = subItemAt(menu, 0);
    QTest::mouseClick(row->row(), Qt::LeftButton);
    ASSERT_TRUE(row->isShowing()) << "a press opens the sub-menu at once";
    EXPECT_FALSE(layer()->isPopped()) << "and does not close the menu";

    FlyoutView *nested = layer()->subMenu(row->menuKey());
    const QRect rowBox(row->mapTo(layer(), QPoint(0, 0)), row->size());
    EXPECT_EQ(nested->box().left(), rowBox.left() + rowBox.width() + 8) << "8 px right of the row with padding 8";

    // A sub-menu's content is itself a FluentMenuFlyout, so the same index helpers work one level
    // down; index 1 is the "Deeper" entry.
    auto *subMenu = qobject_cast<FluentMenuFlyout *>(nested->content());
    ASSERT_NE(subMenu, nullptr);
    MenuFlyoutSubItemView *deeper = subItemAt(subMenu, 1);
    QTest::mouseClick(deeper->row(), Qt::LeftButton);
    ASSERT_TRUE(deeper->isShowing());
    EXPECT_EQ(layer()->subMenuCount(), 2);

    // Within the parent's padding beside the row: still open.
    QTest::mouseMove(menu, row->mapTo(menu, QPoint(-4, row->height() / 2)));
    // The point is 4 px left of the row, inside the padding of 8, so no other row is entered. The
    // wait gives a wrongly started close time to show.
    QTest::qWait(50);
    EXPECT_TRUE(row->isShowing());
    EXPECT_EQ(layer()->subMenuCount(), 2);

    // Entering a sibling row is what closes the sub-menus. The count must drop from 2 to 0, so
    // closing only the first level would not pass.
    FluentFlyoutListTitle *other = rowAt(menu, 1);
    QTest::mouseMove(other, other->rect().center());
    EXPECT_EQ(layer()->subMenuCount(), 2) << "the sub-menus stay while they fade";
    EXPECT_TRUE(waitFor([&] { return layer()->subMenuCount() == 0; }));
    EXPECT_FALSE(row->row()->selected());
}

TEST_F(MenuFlyoutTest, ItemWithoutClickDismissRunsItsActionAndStaysOpen)
{
    int ran = 0;
    FluentMenuItemOptions stay;
    stay.clickDismiss = false;
    FluentMenuFlyout *menu = open({item(QStringLiteral("Bold"), [&] { ++ran; }, stay), item(QStringLiteral("Plain"))});
    QTest::mouseClick(rowAt(menu, 0), Qt::LeftButton);
    // Runs the event loop for a moment, so a close that was merely queued by the click would be
    // seen by the checks below.
    QTest::qWait(20);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(anchor->isOpen());
    EXPECT_FALSE(result.isFinished());

    QTest::mouseClick(rowAt(menu, 1), Qt::LeftButton);
    EXPECT_EQ(awaited(result), QVariant()) << "an item without an action still closes, with no value";
    EXPECT_FALSE(anchor->isOpen());
}

TEST_F(MenuFlyoutTest, EscapeAndOutsideClickCloseWithNoResult)
{
    // Both ways of closing go through the same checks, each with a newly opened menu.
    for (const bool escape : {true, false}) {
        open({item(QStringLiteral("One"))});
        ASSERT_TRUE(anchor->isOpen());
        FlyoutLayer *openLayer = layer();
        if (escape)
            QTest::keyClick(openLayer, Qt::Key_Escape);
        else
            QTest::mouseClick(openLayer, Qt::LeftButton, {}, QPoint(700, 500));
        // Two separate questions: has_value() tells whether the future finished in time, isValid()
        // whether a value came with it. A dismissed menu must finish without one.
        const auto answer = awaited(result);
        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(answer->isValid());
        EXPECT_FALSE(anchor->isOpen());
        EXPECT_TRUE(waitFor([&] { return BWOverlayService::instance()->popupCount() == 0; }))
            << "the layer goes once it has faded";
        // Deleted only after the popup count is back to 0. The next round puts a new target in the
        // same place.
        delete anchor;
    }
}

TEST_F(MenuFlyoutTest, ActionThatClosesWithAValueLeavesThatValue)
{
    // Declared before open() because the action captures it by reference. The action runs on the
    // click, when the pointer has already been assigned.
    FluentMenuFlyout *menu = nullptr;
    menu = open({item(QStringLiteral("Pick"), [&] { FlyoutLayer::of(menu)->pop(QStringLiteral("picked")); })});
    // The item also dismisses on click, so this shows that the later dismissal does not replace
    // the value the action has already given to pop().
    QTest::mouseClick(rowAt(menu, 0), Qt::LeftButton);
    EXPECT_EQ(awaited(result), QVariant(QStringLiteral("picked")));
}

TEST_F(MenuFlyoutTest, HoverSelectKeepsTheMarkOnTheLastRowEntered)
{
    FluentMenuItemOptions marked;
    marked.selected = true;
    FluentMenuFlyout *menu =
        open({item(QStringLiteral("A")), item(QStringLiteral("B"), {}, marked), item(QStringLiteral("C"))}, {}, true);
    EXPECT_TRUE(rowAt(menu, 1)->selected());
    // Enters C and then A, so the mark has to leave the preset B, pass over C and end on A.
    QTest::mouseMove(rowAt(menu, 2), rowAt(menu, 2)->rect().center());
    QTest::mouseMove(rowAt(menu, 0), rowAt(menu, 0)->rect().center());
    EXPECT_EQ(rowAt(menu, 0)->stateFill(), menu->options().theme.hover) << "the hovered row shows the hover fill";
    EXPECT_EQ(rowAt(menu, 2)->stateFill(), QColor(Qt::transparent));
    // Moves the pointer off the rows, so the mark is shown to stay on A without any hover.
    QTest::mouseMove(layer(), QPoint(790, 590));
    EXPECT_TRUE(rowAt(menu, 0)->selected());
    EXPECT_FALSE(rowAt(menu, 1)->selected());
    EXPECT_FALSE(rowAt(menu, 2)->selected());
}

TEST_F(MenuFlyoutTest, KeysIconPlaceholdersAndRowWidths)
{
    FluentMenuItemOptions withIcon;
    withIcon.leading = [] { return new QWidget; };
    FluentMenuItemOptions narrow;
    // Allows a width of 0 to 60 and leaves the height unlimited.
    narrow.constraints = BoxConstraints{0, 60, 0, QWIDGETSIZE_MAX};
    FluentMenuFlyout *plain = open({item(QStringLiteral("A long entry text"), {}, withIcon), item(QStringLiteral("B")),
                                    item(QStringLiteral("C"), {}, narrow)});
    EXPECT_TRUE(plain->keys().empty());
    EXPECT_FALSE(plain->listensToHover());
    // "B" has no icon of its own, but "A" has one, so "B" must reserve the space to keep the texts
    // aligned.
    auto second = std::dynamic_pointer_cast<FluentMenuFlyoutItem>(plain->items()[1]);
    EXPECT_TRUE(second->useIconPlaceholder());
    // Laid out once the constrained row has its width.
    EXPECT_TRUE(waitFor([&] { return rowAt(plain, 2)->width() <= 60 && rowAt(plain, 1)->width() == rowAt(plain, 0)->width(); }));
    EXPECT_EQ(rowAt(plain, 1)->width(), rowAt(plain, 0)->width()) << "rows stretch to the flyout's width";
    EXPECT_LE(rowAt(plain, 2)->width(), 60) << "a constrained row keeps its width";
    // The first menu has to finish here, because the second open() overwrites both the anchor and
    // the result.
    QTest::keyClick(layer(), Qt::Key_Escape);
    awaited(result);

    // The sub-menu is never opened in this test, so its builder can return an empty list.
    auto sub = std::make_shared<FluentMenuFlyoutSubItem>([](QWidget *) { return FluentMenuEntries{}; },
                                                         menuText(QStringLiteral("More")), withIcon.leading);
    FluentMenuFlyout *withSub = open(
        {item(QStringLiteral("A")), std::make_shared<FluentMenuFlyoutSeparator>(), sub});
    EXPECT_EQ(withSub->keys().size(), 3u) << "a key for every entry";
    EXPECT_TRUE(withSub->listensToHover());
    EXPECT_FALSE(std::dynamic_pointer_cast<FluentMenuFlyoutItem>(withSub->items()[0])->useIconPlaceholder())
        << "a sub-item's icon does not count";
}
