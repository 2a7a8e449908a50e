// The list kit's cells and empty pages, clicked and read as the lists use them.
#include "AppDataFixture.h"
#include "CacheUtil.h"
#include "AppTranslation.h"
#include "Dialogs.h"
#include "FakeService.h"
#include "MainPage.h"
#include "PictureSamples.h"
#include "SceneCover.h"
#include "SceneEmptyLoginPage.h"
#include "SceneEmptyPage.h"
#include "SceneGridCell.h"
#include "SceneListCell.h"
#include "SceneListCheckCell.h"
#include "Tap.h"
#include "UnitText.h"
#include "WaitFor.h"
#include "WindowApp.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/BWNetworkImage.h"
#include "design/dialog/BWOverlayService.h"
#include "fluent/FluentOneLineText.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

namespace {

// Builds cell inputs whose actions report to the fixture, and puts cells into one window so that
// they have a real layout and can be tapped. The cells given to shown() become the window's
// children and are deleted with it.
class SceneListKitTest : public AppDataTest
{
protected:
    // A tap raises the counter and the more button hands over the widget it was called with, so a
    // test can tell which of the two actions ran.
    SceneCellInputs counted(const QString &title = QStringLiteral("Shelf label"))
    {
        SceneCellInputs inputs;
        inputs.title = title;
        inputs.width = 40;
        inputs.height = 30;
        inputs.onTap = [this] { ++taps; };
        inputs.onMore = [this](QWidget *more) { mores.append(more); };
        return inputs;
    }

    // Shows `cell` in a window `width` pixels wide and lays it out.
    template<class Cell>
    Cell *shown(Cell *cell, int width = 300)
    {
        // setParent() hides a widget, so the cell needs its own show() below even though the
        // window is shown.
        cell->setParent(&window);
        // The height comes from the cell's size hint and only the width is chosen by the test, as
        // a list would do it.
        cell->setGeometry(0, 0, width, cell->sizeHint().height());
        window.resize(width, cell->height());
        window.show();
        cell->show();
        return cell;
    }

    QWidget window;
    int taps = 0;
    QList<QWidget *> mores;
};

// Each cover is given to both kinds of cell, which must agree on what they show. The part after
// the loop follows an address to its end, loaded or not.
TEST_F(SceneListKitTest, CoverFollowsTheErrorBytesAddressNothingOrder)
{
    FakeService service;
    ASSERT_TRUE(service.listen());
    service.serveFile(QStringLiteral("/cover.svg"),
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" height="10"/></svg>)",
                      "image/svg+xml");
    const QByteArray png = encodedPicture(cornersPicture(), "PNG");
    struct Case
    {
        SceneCoverInput cover;
        SceneCover::Shown shown;
    };
    // The error flag wins over bytes and address alike, bytes win over an address, and an address
    // is used when there is nothing else. The first three rows each carry a lower-ranking source
    // that must be ignored.
    const Case cases[] = {
        {{png, QString(), true}, SceneCover::Shown::errorImage},
        {{QByteArray(), service.baseUrl() + QStringLiteral("/cover.svg"), true}, SceneCover::Shown::errorImage},
        {{png, service.baseUrl() + QStringLiteral("/cover.svg"), false}, SceneCover::Shown::picture},
        {{QByteArray(), service.baseUrl() + QStringLiteral("/cover.svg"), false}, SceneCover::Shown::address},
        {{}, SceneCover::Shown::nothing},
    };
    for (const Case &c : cases) {
        SceneCellInputs inputs = counted();
        inputs.cover = c.cover;
        SceneGridCell grid(inputs, 152);
        SceneListCell list(inputs);
        EXPECT_EQ(grid.cover()->shown(), c.shown);
        EXPECT_EQ(list.cover()->shown(), c.shown);
    }

    // An address naming an SVG file is drawn as a drawing; one that cannot be had shows the
    // placeholder.
    SceneCellInputs svg = counted();
    svg.cover.address = service.baseUrl() + QStringLiteral("/cover.svg");
    SceneGridCell drawing(svg, 152);
    ASSERT_NE(drawing.cover()->networkImage(), nullptr);
    waitFor([&] { return drawing.cover()->networkImage()->shown() == BWNetworkImage::Shown::drawing; });

    SceneCellInputs missing = counted();
    // The service has no such file, so the load ends without a picture.
    missing.cover.address = service.baseUrl() + QStringLiteral("/gone.png");
    SceneListCell broken(missing);
    waitFor([&] { return !broken.cover()->networkImage()->loading(); });
    EXPECT_EQ(broken.cover()->networkImage()->shown(), BWNetworkImage::Shown::placeholder);

    // The records' cell never shows an address.
    SceneCheckCellInputs record;
    // The same address that the grid cell has just drawn, so an empty cover here can't be blamed
    // on the address.
    record.cover.address = svg.cover.address;
    EXPECT_EQ(SceneListCheckCell(record).cover()->shown(), SceneCover::Shown::nothing);
}

// The first half covers the debounce of the cell's tap area, the second that a tap on the more
// button doesn't also count as a tap on the row.
TEST_F(SceneListKitTest, TwoQuickTapsActOnceAndTheMoreButtonRunsOnlyItsAction)
{
    SceneCellInputs inputs = counted();
    inputs.showMore = true;
    auto *cell = shown(new SceneGridCell(inputs, 152), 152);
    tap(cell->tapArea());
    // Follows the first tap at once, within the time in which a repeated tap is ignored, so the
    // counter stays at 1.
    tap(cell->tapArea());
    EXPECT_EQ(taps, 1);

    auto *row = shown(new SceneListCell(inputs), 600);
    tap(row->moreButton());
    // Still the 1 from the grid cell: the row's own tap action did not run.
    EXPECT_EQ(taps, 1);
    ASSERT_EQ(mores.size(), 1);
    EXPECT_EQ(mores.first(), row->moreButton());
}

TEST_F(SceneListKitTest, LongTitlesAreCutToOneLineAndKeepTheSizeAndMoreButtonInTheRow)
{
    // 200 wide letters overflow the grid cell of 152 pixels as well as the row of 600, so both
    // have to cut the title.
    SceneCellInputs inputs = counted(QString(200, QLatin1Char('W')));
    inputs.showMore = true;
    inputs.showTime = true;
    inputs.time = QStringLiteral("2026-12-15 02:00");
    auto *grid = shown(new SceneGridCell(inputs, 152), 152);
    auto *list = shown(new SceneListCell(inputs), 600);
    const QList<QPair<QWidget *, QWidget *>> cells{{grid, grid->moreButton()}, {list, list->moreButton()}};
    for (const auto &[cell, more] : cells) {
        auto *title = cell->findChild<FluentOneLineText *>();
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->shownText().endsWith(QStringLiteral("…")));
        // The size text and the more button are the two parts a long title could push out or
        // squeeze.
        for (QWidget *kept : {static_cast<QWidget *>(cell->findChild<UnitText *>()), more}) {
            // The widget may be nested deeper in the cell, so its position is mapped to the cell's
            // coordinates before the comparison.
            const QRect inCell(kept->mapTo(cell, QPoint(0, 0)), kept->size());
            EXPECT_TRUE(cell->rect().contains(inCell)) << inCell.x() << "," << inCell.y() << " " << inCell.width();
            // Lying inside the cell isn't enough: a widget squeezed below its size hint would be
            // inside too, but cut off.
            EXPECT_GE(kept->width(), kept->sizeHint().width());
        }
    }
}

// The cells are built after the unit is set and read it then. The sample of 40 by 30 mm becomes 40
// / 25.4 = 1.57 and 30 / 25.4 = 1.18 inch, rounded to two decimals.
TEST_F(SceneListKitTest, SizeLineFollowsTheLengthUnit)
{
    ASSERT_TRUE(CacheUtil::setUnit(UnitType::mm));
    EXPECT_EQ(SceneGridCell(counted(), 152).findChild<UnitText *>()->text(), QStringLiteral("40*30mm"));
    ASSERT_TRUE(CacheUtil::setUnit(UnitType::inch));
    EXPECT_EQ(SceneListCell(counted()).findChild<UnitText *>()->text(), QStringLiteral("1.57*1.18inch"));
}

TEST_F(SceneListKitTest, CheckCellTickAndDeleteRunOnlyTheirOwnActions)
{
    int ticks = 0;
    int deletes = 0;
    SceneCheckCellInputs inputs;
    inputs.title = QStringLiteral("Printed");
    inputs.time = QStringLiteral("2026-12-15");
    inputs.onTap = [this] { ++taps; };
    inputs.onTick = [&] { ++ticks; };
    inputs.onDelete = [&] { ++deletes; };
    auto *cell = shown(new SceneListCheckCell(inputs), 600);
    // The tick box takes every tap; the others are debounced.
    tap(cell->tickBox());
    // Counts although it follows the first tap at once, unlike the second tap on a grid cell.
    tap(cell->tickBox());
    tap(cell->deleteButton());
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(deletes, 1);
    // Neither the tick box nor the delete button passes its tap on to the row.
    EXPECT_EQ(taps, 0);
    // An unticked box has a separate icon for hovering; the ticked one below has none and differs
    // in its normal icon.
    EXPECT_FALSE(cell->tickBox()->options().hoverIcon.isNull());

    inputs.ticked = true;
    SceneListCheckCell ticked(inputs);
    EXPECT_TRUE(ticked.tickBox()->options().hoverIcon.isNull());
    // Compared as images, so the check is about the pixels and not about which pixmap object holds
    // them.
    EXPECT_FALSE(ticked.tickBox()->options().icon.toImage() == cell->tickBox()->options().icon.toImage());
}

TEST_F(SceneListKitTest, EmptyPagesShowTheirTextsAndTheLoginButtonAsksForTheSignIn)
{
    EXPECT_EQ(SceneEmptyPage().textLabel()->text(), translate("empty_classification"));
    // Plain text makes the label show the tags as typed instead of reading them as markup.
    EXPECT_EQ(SceneEmptyPage(QStringLiteral("<b>x</b>"), true).textLabel()->textFormat(), Qt::PlainText);

    // In the window, whose pop-up layer shows the sign-in dialog.
    WindowApp app;
    app.show();
    // The main page becomes the parent, which places the empty page in the window whose layer
    // opens the dialog.
    auto *login = new SceneEmptyLoginPage(app.mainPage());
    login->setGeometry(0, 0, 600, 400);
    login->show();
    EXPECT_EQ(login->textLabel()->text(), translate("hint_to_login_tip"));
    ASSERT_NE(login->loginButton(), nullptr);
    tap(login->loginButton());
    EXPECT_TRUE(BWOverlayService::instance()->isShowing(DialogTag::login));
}

} // namespace
