// The material and symbol picker over the material adapter and the recording host: the groups
// asked for once and each tab's pictures when the tab is first shown, the starting tab (a group
// index outside the groups opens the first), the arrows stopping at the ends, dragging, and the
// choice handed back by the flyout the insert bar opens it in.
#include "FakeCorvanaHost.h"

#include "WaitFor.h"
#include "adapters/CvMaterialAdapter.h"
#include "components/LabelButton.h"
#include "custom/CustomFlyoutTargetBuilder.h"
#include "design/dialog/BWOverlayService.h"
#include "pickers/LabelMaterialDropdown.h"
#include "pickers/MaterialDropdownGroupGridView.h"
#include "pickers/MouseDragScroll.h"
#include "state/CorvanaController.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// A title carries its own index, so a test can name a group by number: groupsNamed(4).at(3) is
// "Group 3". A count of 0 gives an empty list, the case of a host that has no groups.
QList<LabelMaterialGroup> groupsNamed(int count)
{
    QList<LabelMaterialGroup> groups;
    for (int index = 0; index < count; ++index)
        groups.append({.title = QStringLiteral("Group %1").arg(index)});
    return groups;
}

QList<LabelMaterialGroupChild> pictures(int count)
{
    QList<LabelMaterialGroupChild> children;
    for (int index = 0; index < count; ++index) {
        const QString source = QStringLiteral("https://icons.test/%1.svg").arg(index);
        children.append(
            {.preview = [source] { return new QLabel(source.section(QLatin1Char('/'), -1)); }, .source = source});
    }
    return children;
}

struct LabelMaterialDropdownTest : ::testing::Test
{
    // The order of these members matters: the adapter is constructed with the host, so the host
    // has to be declared first. It is then also destroyed last.
    FakeCorvanaHost host;
    CorvanaController controller{CorvanaSettings{.size = QSizeF(50, 30)}};
    CvMaterialAdapter adapter{NodeCode::Material, host};

    void SetUp() override
    {
        // Every group gets the same six pictures, whatever its index. A test that needs other
        // answers replaces them before it opens its picker.
        host.answer(QStringLiteral("builderMaterialGroup"), groupsNamed(5));
        host.answer(QStringLiteral("builderMaterialChildren"), pictures(6));
    }

    // The picker on its own, on screen; the host answers at once.
    std::unique_ptr<LabelMaterialDropdown> open(std::optional<int> startingTab)
    {
        // Both callbacks go through the adapter, so the requests end up in the recording host.
        // They capture the fixture, so the picker must not outlive it; the tests keep the returned
        // pointer in a local variable.
        auto picker = std::make_unique<LabelMaterialDropdown>(
            controller, [this](CorvanaController &c) { return adapter.groups(c); },
            [this](CorvanaController &c, const LabelMaterialGroup &group, int index) {
                return adapter.children(c, group, index);
            },
            startingTab);
        picker->resize(picker->sizeHint());
        picker->show();
        // A failed ASSERT returns without a value, which a function that returns a picker cannot
        // do, so this is an EXPECT.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(picker.get()));
        return picker;
    }

    // The tabs whose pictures the host was asked for, in order.
    QList<int> childrenAskedFor() const
    {
        // The tab's index is the third argument of the call. Repeated requests are kept as
        // repeated entries, so a tab loaded twice would show up as a duplicate in the list.
        QList<int> indexes;
        for (const HostCall &call : host.calls()) {
            if (call.operation == QStringLiteral("builderMaterialChildren"))
                indexes.append(call.arguments.at(2).toInt());
        }
        return indexes;
    }
    qsizetype groupRequests() const
    {
        return std::count_if(host.calls().begin(), host.calls().end(), [](const HostCall &call) {
            return call.operation == QStringLiteral("builderMaterialGroup");
        });
    }
};

} // namespace

TEST_F(LabelMaterialDropdownTest, TheGroupsAreAskedForOnceAndEachTabsPicturesWhenTheTabIsFirstShown)
{
    // The walk is 2, 0, 2, 0, then the right arrow to 1 and the left arrow back to 0. Six showings
    // of three different tabs must give three requests, in the order 2, 0, 1.
    const auto picker = open(2);
    EXPECT_EQ(groupRequests(), 1);
    ASSERT_EQ(picker->tabCount(), 5);
    EXPECT_EQ(picker->currentTab(), 2);
    EXPECT_EQ(childrenAskedFor(), QList<int>({2})) << "only the shown tab loads";
    // The call is copied out of the host's list, so the clicks below, which add further calls,
    // cannot disturb it.
    const HostCall first = *std::find_if(host.calls().begin(), host.calls().end(), [](const HostCall &call) {
        return call.operation == QStringLiteral("builderMaterialChildren");
    });
    // The controller travels as a QObject pointer inside a QVariant, so the expected value has to
    // be cast to the same type before the two can compare equal.
    EXPECT_EQ(first.arguments.at(0), QVariant::fromValue(static_cast<QObject *>(&controller)));
    EXPECT_EQ(first.arguments.at(1), QStringLiteral("Group 2"));

    QTest::mouseClick(picker->tab(0), Qt::LeftButton);
    EXPECT_EQ(picker->currentTab(), 0);
    QTest::mouseClick(picker->tab(2), Qt::LeftButton);
    QTest::mouseClick(picker->tab(0), Qt::LeftButton);
    QTest::mouseClick(picker->rightArrow()->surface(), Qt::LeftButton);
    EXPECT_EQ(picker->currentTab(), 1);
    QTest::mouseClick(picker->leftArrow()->surface(), Qt::LeftButton);
    EXPECT_EQ(childrenAskedFor(), QList<int>({2, 0, 1})) << "a tab shown again is not loaded again";
    EXPECT_EQ(picker->page(0)->children().size(), 6);
    EXPECT_TRUE(waitFor([&] { return picker->page(0)->cell(5)->isVisible(); })) << "the last cell shows";
    // Tab 3 was never shown. Its page exists already, but its loading has not begun.
    EXPECT_FALSE(picker->page(3)->started());
    EXPECT_EQ(groupRequests(), 1);
}

TEST_F(LabelMaterialDropdownTest, AStartingTabOutsideTheGroupsOpensTheFirstTab)
{
    struct Case
    {
        std::optional<int> startingTab;
        int shown;
    };
    // Five groups make 0 to 4 the valid indexes: 4 is the last one inside, 5 the first one
    // outside. A negative index and no index at all are treated like one that is too large.
    const Case cases[] = {{2, 2}, {4, 4}, {5, 0}, {7, 0}, {-1, 0}, {std::nullopt, 0}};
    for (const Case &c : cases) {
        // The trace prints -100 for a missing index, because -1 is a case of its own.
        SCOPED_TRACE(c.startingTab.value_or(-100));
        const auto picker = open(c.startingTab);
        EXPECT_EQ(picker->currentTab(), c.shown);
        EXPECT_TRUE(picker->tab(c.shown)->isChecked());
        // The host records the calls of all the cases together, so only the last entry belongs to
        // the picker just opened.
        EXPECT_EQ(childrenAskedFor().last(), c.shown);
    }
}

TEST_F(LabelMaterialDropdownTest, TheArrowsStopAtTheFirstAndTheLastTab)
{
    const auto picker = open(0);
    QTest::mouseClick(picker->leftArrow()->surface(), Qt::LeftButton);
    EXPECT_EQ(picker->currentTab(), 0);
    // Four presses lead from tab 0 to tab 4. The other two must do nothing: neither wrap round to
    // the first tab nor ask for pictures again.
    for (int press = 0; press < 6; ++press)
        QTest::mouseClick(picker->rightArrow()->surface(), Qt::LeftButton);
    EXPECT_EQ(picker->currentTab(), 4);
    EXPECT_TRUE(picker->tab(4)->isChecked());
    EXPECT_EQ(childrenAskedFor(), QList<int>({0, 1, 2, 3, 4}));
}

TEST_F(LabelMaterialDropdownTest, UntilTheGroupsArriveAndWithNoGroupsThePickerIsEmpty)
{
    host.answer(QStringLiteral("builderMaterialGroup"), groupsNamed(3));
    // While the operation is held its request stays unanswered, so the picker comes on screen
    // before it knows its groups. The current tab is then -1 and tab(0) is null.
    host.hold(QStringLiteral("builderMaterialGroup"));
    auto picker = open(1);
    EXPECT_EQ(picker->currentTab(), -1);
    EXPECT_EQ(picker->tab(0), nullptr);
    EXPECT_TRUE(childrenAskedFor().isEmpty());
    host.release(QStringLiteral("builderMaterialGroup"));
    // The starting tab 1 was given while there were no tabs. It has to be kept until the groups
    // arrive and be applied then, instead of falling back to tab 0.
    ASSERT_TRUE(waitFor([&] { return picker->currentTab() == 1; })) << "current tab " << picker->currentTab();

    host.answer(QStringLiteral("builderMaterialGroup"), QList<LabelMaterialGroup>{});
    picker = open(0);
    EXPECT_EQ(picker->tabCount(), 0);
    EXPECT_EQ(picker->currentTab(), -1);
    EXPECT_EQ(picker->findChild<MaterialDropdownGroupGridView *>(), nullptr);
}

TEST_F(LabelMaterialDropdownTest, TheAdaptersPickerOpensOnTheGroupOfItsLastCreatedPicture)
{
    {
        // This constructor takes no starting tab; the picker gets it from the adapter. The inner
        // block destroys this picker before the node is created.
        LabelMaterialDropdown picker(controller, adapter);
        EXPECT_EQ(picker.currentTab(), 0) << "nothing created yet";
    }
    // Creating a node from this choice is what makes the adapter remember group 3. The index lies
    // inside the five groups the host answers with, so the next picker can open on it.
    const WillNewNodeInfo info{.code = NodeCode::Material,
                               .material = WillNewMaterial{.group = groupsNamed(4).at(3),
                                                           .groupIndex = 3,
                                                           .child = pictures(1).at(0)}};
    ASSERT_TRUE(adapter.createNode(controller, info, QPointF(10, 10)).result());
    LabelMaterialDropdown picker(controller, adapter);
    EXPECT_EQ(picker.currentTab(), 3);
    EXPECT_EQ(childrenAskedFor().last(), 3);
}

TEST_F(LabelMaterialDropdownTest, DraggingAPageScrollsItOrTurnsTheTabAndChoosesNothing)
{
    // The grid must be higher than its page by at least 30 pixels, or the scroll bar could not
    // reach the value checked below.
    host.answer(QStringLiteral("builderMaterialChildren"), pictures(40));
    const auto picker = open(0);
    int chosen = 0;
    QObject::connect(picker.get(), &LabelMaterialDropdown::chosen, [&chosen] { ++chosen; });
    MaterialDropdownGroupGridView *page = picker->page(0);
    // The cell is a LabelButton, and its inner surface is the widget that takes the mouse.
    // Pressing there starts both drags on a picture, the place where a release could be mistaken
    // for a click.
    QAbstractButton *cell = static_cast<LabelButton *>(page->cell(5))->surface();
    const QPoint start = cell->rect().center();

    // Up: the grid scrolls by the distance dragged.
    QTest::mousePress(cell, Qt::LeftButton, {}, start);
    QTest::mouseMove(cell, start - QPoint(0, 30));
    QTest::mouseRelease(cell, Qt::LeftButton, {}, start - QPoint(0, 30));
    EXPECT_EQ(page->verticalScrollBar()->value(), 30);
    EXPECT_EQ(picker->currentTab(), 0);

    // Left, across the page: the next tab.
    QTest::mousePress(cell, Qt::LeftButton, {}, start);
    // The move is sideways and 50 pixels longer than the threshold, so it counts as a drag to
    // another tab.
    QTest::mouseMove(cell, start - QPoint(MouseDragScroll::threshold + 50, 0));
    QTest::mouseRelease(cell, Qt::LeftButton, {}, start - QPoint(MouseDragScroll::threshold + 50, 0));
    EXPECT_EQ(picker->currentTab(), 1);
    EXPECT_EQ(chosen, 0) << "a drag that started on a picture does not choose it";

    // A press that hardly moves is a click.
    QTest::mouseClick(cell, Qt::LeftButton);
    // Tab 1 is current by now, yet the cell belongs to page 0. QTest sends the click straight to
    // the widget it is given, so the cell still gets it.
    EXPECT_EQ(chosen, 1);
}

TEST_F(LabelMaterialDropdownTest, TheSecondPictureOfTheFirstGroupClosesTheFlyoutWithGroupZeroAndPictureOne)
{
    QWidget window;
    window.resize(800, 600);
    auto *anchor = new CustomFlyoutTargetBuilder({.builder = [](CustomFlyoutTargetBuilder *,
                                                                auto) { return new QWidget; }},
                                                 &window);
    anchor->setGeometry(10, 10, 40, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    BWOverlayService::install(&window, {});

    // The builder writes the pointer when the flyout makes its content. The check right after
    // showFlyout relies on the builder running inside that call.
    LabelMaterialDropdown *picker = nullptr;
    QFuture<QVariant> closed = anchor->showFlyout(
        {.builder = [&](FlyoutView *) { return picker = new LabelMaterialDropdown(controller, adapter); }});
    ASSERT_NE(picker, nullptr);
    // The cells may be made later than the picker, so cell(1) is waited for before its pointer is
    // kept and used.
    ASSERT_TRUE(waitFor([&] { return picker->isVisible() && picker->page(0)->cell(1); })) << "the picker shows its cells";
    QWidget *cell = picker->page(0)->cell(1);
    ASSERT_TRUE(waitFor([cell] { return cell->isVisible(); })) << "the cell shows";
    QTest::mouseClick(static_cast<LabelButton *>(cell)->surface(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return closed.isFinished(); })) << "a click on a cell closes the picker";
    // The flyout closes with a QVariant, and chosenOf turns it into an optional choice. It is
    // empty when the flyout was dismissed, as the second half of the test shows.
    const std::optional<WillNewMaterial> material = LabelMaterialDropdown::chosenOf(closed.result());
    ASSERT_TRUE(material);
    EXPECT_EQ(material->groupIndex, 0);
    EXPECT_EQ(material->childIndex, 1);
    EXPECT_EQ(material->group.title, QStringLiteral("Group 0"));
    EXPECT_EQ(material->child.source, QStringLiteral("https://icons.test/1.svg"));

    // Dismissed with Escape: no choice.
    closed = anchor->showFlyout(
        {.builder = [&](FlyoutView *) { return picker = new LabelMaterialDropdown(controller, adapter); }});
    ASSERT_TRUE(waitFor([&] { return picker->isVisible(); })) << "the picker shows";
    // The key goes to the flyout's layer, not to the picker.
    QTest::keyClick(anchor->controller()->layer(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return closed.isFinished(); })) << "Escape closes the picker";
    EXPECT_FALSE(LabelMaterialDropdown::chosenOf(closed.result()).has_value());
}
