#include "custom/CustomTabView.h"
#include "fluent/TabCell.h"
#include "fluent/TabStripButton.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>

namespace {

// A host that owns the tabs and the selection, as the main window does. The strip gets the width
// 1032: the view's width less the header's start inset of 8.
class TabHost
{
public:
    explicit TabHost(int count)
        : view({[this](int index) { select(index); }, [this] { ++newRequests; }, nullptr, {}})
    {
        for (int i = 0; i < count; ++i)
            add();
        rebuild();
        view.resize(1032 + 8, 300);
        view.show();
        QApplication::setActiveWindow(&view);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    void add()
    {
        FluentTab tab;
        tab.text = QStringLiteral("Label %1").arg(tabs.size() + 1);
        tab.body = new QLineEdit;
        const quint64 key = tab.key;
        tab.onClosed = [this, key] {
            closed << key;
            for (qsizetype i = 0; i < tabs.size(); ++i) {
                if (tabs.at(i).key == key) {
                    tabs.removeAt(i);
                    break;
                }
            }
            current = std::clamp(current, 0, std::max(0, int(tabs.size()) - 1));
            rebuild();
        };
        tabs << tab;
    }

    void select(int index)
    {
        selections << index;
        current = index;
        rebuild();
    }

    void rebuild() { view.setTabs(tabs, current); }

    QList<FluentTab> tabs;
    int current = 0;
    QList<int> selections;
    QList<quint64> closed;
    int newRequests = 0;
    CustomTabView view;
};

// Where a tab's title lies in the strip's visible part (its viewport).
QRect titleInStrip(const TabCell &cell, const QWidget &viewport)
{
    const QRect title = cell.titleRect();
    return QRect(cell.mapTo(&viewport, title.topLeft()), title.size());
}

// Every tab's whole title lies inside the part of the strip that is on screen, wide enough for
// its text, and the strip's visible part lies inside the view.
void expectEveryTitleVisible(const FluentTabView &view, const char *when)
{
    auto *list = qobject_cast<QScrollArea *>(view.tabList());
    ASSERT_NE(list, nullptr);
    const QWidget *viewport = list->viewport();
    const QRect onView(viewport->mapTo(&view, QPoint(0, 0)), viewport->size());
    EXPECT_TRUE(view.rect().contains(onView)) << when << ": the strip's visible part leaves the view";
    for (int i = 0; i < view.tabs().size(); ++i) {
        const TabCell *cell = view.cell(i);
        ASSERT_NE(cell, nullptr) << when << i;
        EXPECT_TRUE(cell->isVisible()) << when << ": tab " << i;
        const QRect title = cell->titleRect();
        EXPECT_TRUE(viewport->rect().contains(titleInStrip(*cell, *viewport)))
            << when << ": the title of tab " << i << " lies outside the strip's visible part";
        EXPECT_TRUE(cell->visibleRegion().contains(title)) << when << ": the title of tab " << i << " is clipped";
        QFont font = cell->font();
        font.setPixelSize(12);
        font.setWeight(QFont::DemiBold);
        EXPECT_GE(title.width(), QFontMetrics(font).horizontalAdvance(view.tabs().at(i).text))
            << when << ": the title of tab " << i << " is cut short";
        if (const QWidget *close = cell->closeButton()) {
            EXPECT_TRUE(close->isVisible()) << when << i;
            EXPECT_GE(close->geometry().left(), title.right()) << when << ": close button over the title " << i;
            EXPECT_LE(close->geometry().left() - title.right(), 10) << when << ": close button away from its title";
        }
    }
}

bool settled(const FluentTabView &view)
{
    return !view.lockedTabWidth() && view.shownTabWidth() == view.preferredTabWidth();
}

// Whether every tab's title lies inside the strip's visible part: the strip's layout and scroll
// follow the widths by events of their own, which a loaded machine delivers later.
bool everyTitleInStrip(const FluentTabView &view)
{
    const auto *list = qobject_cast<QScrollArea *>(view.tabList());
    for (int i = 0; list != nullptr && i < view.tabs().size(); ++i) {
        const TabCell *cell = view.cell(i);
        if (cell == nullptr || !list->viewport()->rect().contains(titleInStrip(*cell, *list->viewport())))
            return false;
    }
    return list != nullptr;
}

} // namespace

TEST(TabStripLayoutTest, EqualWidthsWithinBounds)
{
    const struct
    {
        double width;
        int count;
        double preferred;
        bool overflows;
    } cases[] = {
        {1032, 1, 240, false}, {1032, 20, 80, true}, {1032, 5, 200, false}, {1032, 0, 0, false}, {20, 1, 80, true},
    };
    for (const auto &c : cases) {
        const TabStripLayout layout = TabStripLayout::compute(c.width, c.count);
        EXPECT_EQ(layout.preferredTabWidth, c.preferred) << c.count;
        EXPECT_EQ(layout.overflows, c.overflows) << c.count;
    }
}

TEST(TabViewTest, OneTabAndTwentyTabs)
{
    TabHost one(1);
    EXPECT_EQ(one.view.preferredTabWidth(), 240);
    EXPECT_EQ(one.view.cell(0)->width(), 240);
    EXPECT_FALSE(one.view.scrollBackButton()->isVisible());
    EXPECT_FALSE(one.view.scrollForwardButton()->isVisible());

    TabHost twenty(20);
    EXPECT_EQ(twenty.view.preferredTabWidth(), 80);
    EXPECT_EQ(twenty.view.cell(19)->width(), 80);
    EXPECT_TRUE(twenty.view.scrollBackButton()->isVisible());
    EXPECT_TRUE(twenty.view.scrollForwardButton()->isVisible());
    EXPECT_FALSE(twenty.view.scrollBackButton()->isEnabled());
    EXPECT_TRUE(twenty.view.scrollForwardButton()->isEnabled());
    EXPECT_TRUE(twenty.view.scrollBackButton()->toolTip().isEmpty());

    // The wheel scrolls the strip by one tab and never selects one. (A wheel event sent by hand is
    // not passed on to parents, so it goes to the list the cells sit on.)
    QWidget *list = twenty.view.cell(0)->parentWidget();
    QWheelEvent wheel(QPointF(10, 10), list->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
    EXPECT_EQ(twenty.view.scrollPosition(), 80);
    EXPECT_TRUE(twenty.view.scrollBackButton()->isEnabled());
    EXPECT_TRUE(twenty.selections.isEmpty());
}

TEST(TabViewTest, ClosingHoldsTheWidthsForAWhile)
{
    TabHost host(7);
    const double before = host.view.preferredTabWidth();
    EXPECT_EQ(before, 1000.0 / 7);
    QTest::mouseClick(host.view.cell(1)->closeButton(), Qt::LeftButton);
    ASSERT_EQ(host.tabs.size(), 6);
    EXPECT_EQ(host.view.lockedTabWidth(), before);
    EXPECT_EQ(host.view.cell(0)->width(), int(std::round(before)));
    EXPECT_EQ(host.view.cell(5)->width(), int(std::round(before)));
    EXPECT_TRUE(waitFor([&] { return host.view.cell(0)->width() == int(std::round(1000.0 / 6)); }));
    EXPECT_FALSE(host.view.lockedTabWidth().has_value());
}

TEST(TabViewTest, KeysSelectCloseAndAskForNewTabs)
{
    TabHost host(3);
    host.view.setFocus();
    QTest::keyClick(&host.view, Qt::Key_5, Qt::ControlModifier);
    EXPECT_TRUE(host.selections.isEmpty());
    QTest::keyClick(&host.view, Qt::Key_9, Qt::ControlModifier);
    EXPECT_EQ(host.selections, QList<int>({2}));
    QTest::keyClick(&host.view, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(host.selections, QList<int>({2, 1}));
    QTest::keyClick(&host.view, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(host.newRequests, 1);
    const quint64 second = host.tabs.at(1).key;
    QTest::keyClick(&host.view, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(host.closed, QList<quint64>({second}));
    QTest::keyClick(&host.view, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(host.closed.size(), 2);

    // A focused child that handles the key wins: the line edit keeps its Ctrl+A.
    auto *edit = qobject_cast<QLineEdit *>(host.tabs.at(0).body.data());
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("abc"));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("abc"));
    // A key it does not handle reaches the view.
    QTest::keyClick(edit, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(host.newRequests, 2);
}

TEST(TabViewTest, EmptyListAndMiddleClickAndSeparators)
{
    TabHost host(3);
    host.select(1);
    EXPECT_FALSE(host.view.cell(0)->look().separatorVisible);
    EXPECT_FALSE(host.view.cell(1)->look().separatorVisible);
    EXPECT_TRUE(host.view.cell(2)->look().separatorVisible);
    EXPECT_TRUE(host.view.cell(1)->look().selected);
    EXPECT_EQ(host.view.cell(2)->toolTip(), QStringLiteral("Label 3"));

    host.tabs[2].closable = false;
    host.rebuild();
    EXPECT_EQ(host.view.cell(2)->closeButton(), nullptr);
    QTest::mouseClick(host.view.cell(2), Qt::MiddleButton, {}, QPoint(20, 20));
    EXPECT_EQ(host.tabs.size(), 2);

    QTest::mouseClick(host.view.cell(0), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(host.selections.last(), 0);

    // Closing every tab leaves an empty strip; keys on it do nothing.
    host.view.close(0);
    host.view.close(0);
    EXPECT_TRUE(host.tabs.isEmpty());
    EXPECT_EQ(host.view.preferredTabWidth(), 0);
    host.view.setFocus();
    QTest::keyClick(&host.view, Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(&host.view, Qt::Key_9, Qt::ControlModifier);
    EXPECT_EQ(host.closed.size(), 3);
}

TEST(TabViewTest, SelectedShapeCurlsOutAtTheBottom)
{
    const QPainterPath shape = TabCell::selectedShape(QSizeF(100, 40));
    const QRectF bounds = shape.boundingRect();
    EXPECT_DOUBLE_EQ(bounds.left(), -6);
    EXPECT_DOUBLE_EQ(bounds.right(), 106);
    EXPECT_DOUBLE_EQ(bounds.top(), 0);
    EXPECT_DOUBLE_EQ(bounds.bottom(), 40);
}

TEST(TabViewTest, EveryTitleIsOnScreenBeforeAndAfterTabsAreAdded)
{
    // Three tabs given before the window first shows.
    TabHost host(3);
    expectEveryTitleVisible(host.view, "three tabs set before showing");

    // Two more while the window shows: the widths animate, then every tab fits again.
    host.add();
    host.add();
    host.rebuild();
    ASSERT_TRUE(waitFor([&] { return settled(host.view); }));
    EXPECT_EQ(host.view.cell(4)->width(), 200);
    // What never comes is told in detail by the check after the wait.
    waitFor([&] { return everyTitleInStrip(host.view); });
    expectEveryTitleVisible(host.view, "two tabs added after showing");

    // One closed: the rest take the room back once the held width is let go.
    QTest::mouseClick(host.view.cell(1)->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return settled(host.view); }));
    waitFor([&] { return everyTitleInStrip(host.view); });
    expectEveryTitleVisible(host.view, "after a close");

    // A narrower window: the tabs shrink and still show whole.
    host.view.resize(700, 300);
    ASSERT_TRUE(waitFor([&] { return settled(host.view); }));
    waitFor([&] { return everyTitleInStrip(host.view); });
    expectEveryTitleVisible(host.view, "in a narrower window");
}
