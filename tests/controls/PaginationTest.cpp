/*
 * Checks which arrows, page numbers and ellipses a pagination bar shows for a given space, and
 * which page a click asks for. The layout functions are tested without widgets, with their items
 * turned into a line of text that is easy to compare. The widget tests then click real buttons or
 * use the combo box. Pages are counted from 0 in calls and reports but shown from 1, so page 4
 * reads as 5.
 */
#include "design/pagination/BWNumberPagination.h"
#include "design/pagination/NumberPaginator.h"
#include "design/pagination/PaginatorButton.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

namespace {

// The items as text: "<" and ">" arrows (lower case when disabled), page numbers as shown (1-based,
// "[n]" for the current page), "…" for an ellipsis.
QString describe(const QList<PaginationItem> &items)
{
    QStringList parts;
    for (const PaginationItem &item : items) {
        switch (item.kind) {
        case PaginationItem::Kind::previous:
            parts << QStringLiteral("<");
            break;
        case PaginationItem::Kind::next:
            parts << QStringLiteral(">");
            break;
        case PaginationItem::Kind::ellipsis:
            parts << QStringLiteral("…");
            break;
        case PaginationItem::Kind::page:
            parts << (item.selected ? QStringLiteral("[%1]") : QStringLiteral("%1")).arg(item.page + 1);
            break;
        }
    }
    // No items join to an empty string, which equals the `{}` of the table rows where nothing is
    // to be shown.
    return parts.join(u' ');
}

} // namespace

TEST(PaginationLayoutTest, Table)
{
    const struct
    {
        int pages;
        int current;
        double width;
        // The bar takes 40 px per item as long as that stays within half of the given width, and
        // otherwise that half. Ten pages with both arrows need 12 * 40 = 480; fifty pages at 1000
        // get 500, which holds 12 items and leaves 20 over.
        double barWidth;
        QString items;
    } cases[] = {
        {1, 0, 1000, 0, {}},
        {0, 0, 1000, 0, {}},
        {2, 0, 1000, 120, QStringLiteral("[1] 2 >")},
        {2, 1, 1000, 120, QStringLiteral("< 1 [2]")},
        {10, 0, 1000, 440, QStringLiteral("[1] 2 3 4 5 6 7 8 9 10 >")},
        {10, 4, 1000, 480, QStringLiteral("< 1 2 3 4 [5] 6 7 8 9 10 >")},
        {50, 0, 1000, 500, QStringLiteral("[1] 2 3 4 5 6 7 8 9 … 50 >")},
        {50, 25, 1000, 500, QStringLiteral("< 1 … 23 24 25 [26] 27 28 … 50 >")},
        {50, 49, 1000, 500, QStringLiteral("< 1 … 42 43 44 45 46 47 48 49 [50]")},
        // Narrow spaces: never wider than the space, never a negative count.
        {50, 25, 400, 200, QStringLiteral("< [26] >")},
        {50, 25, 100, 50, QStringLiteral("[26]")},
        {50, 25, 30, 15, {}},
        {3, 1, 0, 0, {}},
    };
    for (const auto &c : cases) {
        const PaginationLayout layout = paginationLayout(c.pages, c.current, c.width);
        const QString context = QStringLiteral("%1 pages, current %2, width %3").arg(c.pages).arg(c.current).arg(c.width);
        EXPECT_EQ(layout.width, c.barWidth) << context.toStdString();
        EXPECT_EQ(describe(layout.items), c.items) << context.toStdString();
        EXPECT_LE(layout.items.size() * 40.0, std::max(layout.width, 0.0)) << context.toStdString();
    }
}

TEST(PaginationLayoutTest, ArrowsAreDisabledAtTheEnds)
{
    const auto items = numberContentItems(5, 2, 200, 40);
    EXPECT_EQ(describe(items), QStringLiteral("1 2 [3] 4 5"));
    // Only the two arrows make up this row. On the first page the back arrow stays in place but
    // disabled, whereas paginationLayout() leaves it out, as the table row "[1] 2 >" shows.
    const auto row = paginatorItems(5, 0, true, true, false, 400, 40);
    ASSERT_EQ(row.size(), 2);
    EXPECT_FALSE(row[0].enabled) << "no page before the first";
    EXPECT_TRUE(row[1].enabled);
}

TEST(NumberPaginationTest, TapsReportTheWantedPage)
{
    QList<int> wanted;
    BWNumberPagination bar(10, 4, [&](int page) { wanted << page; });
    bar.resize(1000, 40);
    bar.show();
    NumberPaginator *paginator = bar.paginator();
    EXPECT_EQ(paginator->width(), 480);
    EXPECT_EQ(paginator->geometry().center().x(), bar.rect().center().x());
    const QList<PaginatorButton *> buttons = paginator->buttons();
    ASSERT_EQ(buttons.size(), 12);
    EXPECT_EQ(buttons[0]->face(), PaginatorButton::Face::glyph);
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    QTest::mouseClick(buttons[5], Qt::LeftButton); // the current page, "5"
    QTest::mouseClick(buttons[11], Qt::LeftButton);
    EXPECT_EQ(wanted, QList<int>({3, 4, 5}));
    // The clicks have only been reported: page 4 is still the selected one after a click on the
    // next arrow, so moving the bar is left to its owner.
    EXPECT_TRUE(buttons[5]->selected());

    bar.setPages(1, 0);
    EXPECT_EQ(bar.height(), 0);
    EXPECT_FALSE(paginator->isVisible());
}

TEST(NumberPaginationTest, DropDownModeListsEveryPage)
{
    NumberPaginatorUIConfig config;
    config.mode = ContentDisplayMode::dropDown;
    config.height = 40;
    NumberPaginator paginator(config);
    QList<int> wanted;
    paginator.setOnPageChange([&](int page) { wanted << page; });
    paginator.resize(300, 40);
    paginator.setPages(7, 2, true, true);
    ASSERT_NE(paginator.dropDown(), nullptr);
    EXPECT_EQ(paginator.dropDown()->count(), 7);
    EXPECT_EQ(paginator.dropDown()->currentText(), QStringLiteral("3"));
    EXPECT_EQ(paginator.buttons().size(), 2);
    // QComboBox sends activated() when a user picks an entry, so emitting it stands for that
    // choice. Index 5 is the entry shown as 6, and it is reported unchanged as page 5.
    emit paginator.dropDown()->activated(5);
    EXPECT_EQ(wanted, QList<int>({5}));
}
