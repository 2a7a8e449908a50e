// The panels of the print previews through their widgets: the count field's rules, the printer
// cell, the title line and the page bar's controls.
#include "PreviewFixture.h"

#include "CacheUtil.h"

#include "PreviewImageBar.h"
#include "PreviewNumCell.h"
#include "PreviewPageBar.h"
#include "PreviewTemplateLeftBar.h"
#include "PreviewTemplateRightBar.h"
#include "PreviewTemplateTitleBar.h"
#include "Tap.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"
#include "design/RotationAnimationTap.h"
#include "fluent/FluentOneLineText.h"
#include "fluent/FluentTooltip.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Encodes a plain red picture as PNG in memory, so a test can hand over real picture bytes whose
// size it knows.
QByteArray png(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Holds what the column under test works on and reports to: the count's controller, the clock for
// its taps and one field for each callback. These members outlive the columns, which keep a
// pointer to the controller and callbacks that write here.
class PreviewPanelsTest : public PreviewTest
{
protected:
    // A left column in the window over `count`, counting the calls of its callbacks.
    PreviewTemplateLeftBar *leftBar(int maxNum)
    {
        PreviewLeftBarCallbacks callbacks;
        callbacks.printer.onRefresh = [this] { ++refreshes; };
        callbacks.printer.onSettings = [this] { ++settings; };
        callbacks.printer.onChoose = [this](QWidget *box) { chosenFrom = box; };
        callbacks.onPrint = [this] { ++prints; };
        // Notes the text at the moment of the call, so changes holds the whole sequence of counts
        // and not just the last.
        callbacks.onNumChange = [this] { changes.append(count.text()); };
        // The column is a child of window, yet the tests hold it in a unique_ptr. That is sound
        // because it is deleted first, which takes it off the window's list of children; kept past
        // TearDown, it would be deleted twice.
        auto *bar = new PreviewTemplateLeftBar(&count, callbacks, maxNum, window.get(), clock.function());
        bar->setGeometry(32, 80, 263, 428);
        bar->show();
        return bar;
    }

    BWTextEditingController count{u"1"_s};
    ManualClock clock;
    int refreshes = 0;
    int settings = 0;
    int prints = 0;
    QWidget *chosenFrom = nullptr;
    QStringList changes;
};

} // namespace

// Every row starts a new column on its own text and maximum, does one step, then compares the
// controller, the line edit and the sequence of reported counts.
TEST_F(PreviewPanelsTest, TheCountFieldKeepsACountFromOneToItsMaximum)
{
    enum class Step { type, up, down, leave };
    const struct
    {
        const char *what;
        int maxNum;
        QString start;
        Step step;
        QString typed;
        QString expected;
        QStringList told; // the count each change callback saw
    } rows[] = {
        {"letters are refused", 999, {}, Step::type, u"a1b2"_s, u"12"_s, {u"1"_s, u"12"_s}},
        {"a fourth digit is refused", 999, {}, Step::type, u"1234"_s, u"123"_s, {u"1"_s, u"12"_s, u"123"_s}},
        {"up on 999 does nothing", 999, u"999"_s, Step::up, {}, u"999"_s, {}},
        {"up on 998 gives 999", 999, u"998"_s, Step::up, {}, u"999"_s, {u"999"_s}},
        {"up on an empty field leaves it empty", 999, {}, Step::up, {}, {}, {}},
        {"down on 1 does nothing", 999, u"1"_s, Step::down, {}, u"1"_s, {}},
        {"down on 2 gives 1", 999, u"2"_s, Step::down, {}, u"1"_s, {u"1"_s}},
        {"0 becomes 1 when the field is left", 999, u"0"_s, Step::leave, {}, u"1"_s, {u"1"_s}},
        {"empty becomes 1 when the field is left", 999, {}, Step::leave, {}, u"1"_s, {u"1"_s}},
        {"a count within the maximum stays when the field is left", 200, u"150"_s, Step::leave, {}, u"150"_s, {u"150"_s}},
        // Above the maximum, the count is the maximum from the keystroke that passes it.
        {"350 typed becomes 200", 200, {}, Step::type, u"350"_s, u"200"_s, {u"3"_s, u"35"_s, u"200"_s}},
        {"up on 200 does nothing", 200, u"200"_s, Step::up, {}, u"200"_s, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // The text is set before the row's column exists and the list is cleared after that, so
        // changes holds only what the column reports from then on.
        count.setText(row.start);
        changes.clear();
        // Five seconds are well past the one second within which a second tap on an arrow does not
        // count.
        clock.now += 5000;
        // Deleted at the end of each pass, so no column with an earlier row's maximum is still
        // attached to the shared count.
        std::unique_ptr<PreviewTemplateLeftBar> bar(leftBar(row.maxNum));
        PreviewNumCell *cell = bar->numCell();
        QLineEdit *edit = cell->field()->lineEdit();
        ASSERT_EQ(edit->text(), row.start);
        switch (row.step) {
        case Step::type:
            edit->setFocus();
            // Keys go in one at a time and each accepted one is reported: "350" with a maximum of
            // 200 tells 3, 35 and 200, while the letters of "a1b2" tell nothing.
            QTest::keyClicks(edit, row.typed);
            break;
        case Step::up:
            tap(cell->upArrow());
            break;
        case Step::down:
            tap(cell->downArrow());
            break;
        // The correction comes with the loss of focus, so the field must really have it first;
        // otherwise clearFocus would change nothing. Leaving reports the count even when it stays
        // the same, as the row with 150 expects.
        case Step::leave:
            edit->setFocus();
            ASSERT_TRUE(edit->hasFocus());
            edit->clearFocus();
            break;
        }
        EXPECT_EQ(count.text().toStdString(), row.expected.toStdString());
        EXPECT_EQ(edit->text().toStdString(), row.expected.toStdString());
        // Joined into one string, the comparison covers the order and number of the calls as well,
        // so a count reported twice fails the row.
        EXPECT_EQ(changes.join(QLatin1Char(',')).toStdString(), row.told.join(QLatin1Char(',')).toStdString());
    }
}

TEST_F(PreviewPanelsTest, TwoTapsOnAnArrowWithinASecondChangeTheCountOnce)
{
    count.setText(u"5"_s);
    std::unique_ptr<PreviewTemplateLeftBar> bar(leftBar(999));
    // The first tap takes 5 to 6 and the one 300 ms later is dropped. The clock then moves another
    // 1000 ms, 1300 ms past the tap that counted, before the down arrow brings 6 back to 5.
    tap(bar->numCell()->upArrow());
    clock.now += 300;
    tap(bar->numCell()->upArrow());
    EXPECT_EQ(count.text(), u"6"_s);
    clock.now += 1000;
    tap(bar->numCell()->downArrow());
    EXPECT_EQ(count.text(), u"5"_s);
}

TEST_F(PreviewPanelsTest, ThePrinterCellShowsThePrinterAndRunsItsCallbacks)
{
    std::unique_ptr<PreviewTemplateLeftBar> bar(leftBar(999));
    PreviewPrinterCell *cell = bar->printerCell();
    // An empty printer name shows the prompt to choose one instead of a blank cell.
    bar->setValues({}, true);
    EXPECT_EQ(cell->printerText()->text(), text("hint_choose"));
    bar->setValues(u"capture"_s, true);
    EXPECT_EQ(cell->printerText()->text(), u"capture"_s);
    // A long name is cut, not widening the column.
    bar->setValues(QString(200, QLatin1Char('W')), true);
    // Lets pending layout events run before the width is measured; without them a column about to
    // widen could still report its old width.
    QCoreApplication::processEvents();
    // 263 is the width leftBar() gave the column.
    EXPECT_EQ(bar->width(), 263);
    EXPECT_TRUE(cell->printerText()->shownText().endsWith(u"…"_s));

    // The clock stands still over the taps on these three controls, and each is still expected to
    // run its callback. The box passes itself as the argument.
    tap(cell->printerBox());
    EXPECT_EQ(chosenFrom, cell->printerBox());
    tap(cell->refreshIcon());
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(cell->refreshIcon()->turning());
    EXPECT_EQ(cell->refreshTooltip()->message(), text("generic_refresh"));
    tap(cell->settingsButton());
    EXPECT_EQ(settings, 1);
}

TEST_F(PreviewPanelsTest, PrintRunsOnlyWhileEnabled)
{
    std::unique_ptr<PreviewTemplateLeftBar> bar(leftBar(999));
    EXPECT_EQ(bar->printButton()->options().text, text("generic_print"));
    bar->setValues(u"capture"_s, false);
    tap(bar->printButton());
    EXPECT_EQ(prints, 0);
    // The clock has not moved since the refused tap, so that tap must not hold back the next one.
    bar->setValues(u"capture"_s, true);
    tap(bar->printButton());
    EXPECT_EQ(prints, 1);
}

TEST_F(PreviewPanelsTest, TheTitleLineNamesTheLabelItsSizeAndColumns)
{
    // The size is passed in millimetres whatever the unit; the stored unit decides only how it is
    // written. In inches 50 / 25.4 gives 1.97 and 30 / 25.4 gives 1.18, each to two decimals.
    ASSERT_TRUE(CacheUtil::setUnit(UnitType::mm));
    EXPECT_EQ(PreviewTemplateTitleBar::text(u"Shelf"_s, 2, 50, 30).toStdString(),
              "Label name\uFF1AShelf   Specification\uFF1A50*30mm\uFF0C2 column");
    ASSERT_TRUE(CacheUtil::setUnit(UnitType::inch));
    EXPECT_EQ(PreviewTemplateTitleBar::text(u"Shelf"_s, 1, 50, 30).toStdString(),
              "Label name\uFF1AShelf   Specification\uFF1A1.97*1.18inch\uFF0C1 column");
}

TEST_F(PreviewPanelsTest, PageControlsShowFromTwoPagesWithTheirLooks)
{
    // The callbacks refer to this local list, while the bar belongs to window and lives until
    // TearDown, so nothing may tap it once the test body has ended.
    QStringList taps;
    PreviewPageCallbacks callbacks;
    callbacks.onImageSmall = [&] { taps << u"small"_s; };
    callbacks.onImageBig = [&] { taps << u"big"_s; };
    callbacks.onImageFit = [&] { taps << u"fit"_s; };
    callbacks.onFirst = [&] { taps << u"first"_s; };
    callbacks.onPre = [&] { taps << u"pre"_s; };
    callbacks.onNext = [&] { taps << u"next"_s; };
    callbacks.onLast = [&] { taps << u"last"_s; };
    auto *bar = new PreviewTemplateRightBar(callbacks, window.get(), clock.function());
    bar->setGeometry(325, 80, PreviewTemplateRightBar::barWidth, 428);
    bar->show();
    PreviewPageBar *pages = bar->pageBar();

    // The index and total keep their defaults here, which stand for a single page.
    PreviewRightBarValues values;
    values.title = u"Shelf"_s;
    values.widthMm = 50;
    values.heightMm = 30;
    bar->setValues(values);
    EXPECT_FALSE(pages->pageControls()->isVisible()) << "one page has no page controls";

    const struct
    {
        // Counted from 0, while the page number on screen counts from 1: index 3 of 7 shows 4. The
        // rows are a first page, a last page and one in between, so each pair of icons is seen in
        // both looks.
        int index;
        int total;
        const char *first;
        const char *pre;
        const char *next;
        const char *last;
    } looks[] = {
        {0, 2, "preview_first_d.png", "preview_pre_d.png", "preview_next_n.png", "preview_last_n.png"},
        {1, 2, "preview_first_n.png", "preview_pre_n.png", "preview_next_d.png", "preview_last_d.png"},
        {3, 7, "preview_first_n.png", "preview_pre_n.png", "preview_next_n.png", "preview_last_n.png"},
    };
    for (const auto &look : looks) {
        values.index = look.index;
        values.total = look.total;
        bar->setValues(values);
        EXPECT_TRUE(pages->pageControls()->isVisible());
        EXPECT_EQ(pages->iconName(pages->firstIcon()), QLatin1String(look.first));
        EXPECT_EQ(pages->iconName(pages->previousIcon()), QLatin1String(look.pre));
        EXPECT_EQ(pages->iconName(pages->nextIcon()), QLatin1String(look.next));
        EXPECT_EQ(pages->iconName(pages->lastIcon()), QLatin1String(look.last));
        EXPECT_EQ(pages->pageNumber()->text(), QString::number(look.index + 1));
        EXPECT_EQ(pages->pageTotal()->text(), u"Total "_s + QString::number(look.total) + u" pages"_s);
    }

    // The "d" icons only look disabled: their taps reach the preview, which refuses the move.
    for (BWClick *icon : {pages->zoomOutIcon(), pages->zoomInIcon(), pages->fitIcon(), pages->firstIcon(),
                          pages->previousIcon(), pages->nextIcon(), pages->lastIcon()}) {
        // A full second before each tap, so that none is dropped as a repeat.
        clock.now += 1000;
        tap(icon);
    }
    EXPECT_EQ(taps, (QStringList{u"small"_s, u"big"_s, u"fit"_s, u"first"_s, u"pre"_s, u"next"_s, u"last"_s}));
}

TEST_F(PreviewPanelsTest, ThePictureIsFittedNeverEnlargedAndZoomedAboutItsCentre)
{
    // The box all rows share. The 100 x 50 picture leaves (416 - 100) / 2 = 158 at the left and
    // (354 - 50) / 2 = 152 above. The 792 x 334 one is halved to 396 x 167, which leaves 10 at
    // each side and 93.5 above. At zoom 2.0 the small one measures 200 x 100 and its corner moves
    // to 108, 127, so the centre stays where it was.
    const QSizeF bar(416, 354);
    const struct
    {
        QSizeF image;
        double zoom;
        QRectF expected;
    } rows[] = {
        {{100, 50}, 1.0, {158, 152, 100, 50}},   // small: kept at its size
        {{792, 334}, 1.0, {10, 93.5, 396, 167}}, // large: shrunk into the margin
        {{100, 50}, 2.0, {108, 127, 200, 100}},  // zoomed about the centre
        {{100, 50}, 0.1, {203, 174.5, 10, 5}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(PreviewImageBar::placeImage(row.image, bar, row.zoom), row.expected)
            << row.image.width() << "x" << row.image.height() << " at " << row.zoom;

    // The picture comes from its bytes.
    PreviewImageBar image(window.get());
    // Given the same box as the rows above, the widget must place the picture where the first row
    // does. It is a local object with window as its parent, so it must be gone before TearDown
    // deletes the window.
    image.resize(bar.toSize());
    image.setValues(png({100, 50}), 1.0);
    EXPECT_EQ(image.image().size(), QSize(100, 50));
    EXPECT_EQ(image.imageRect(), QRectF(158, 152, 100, 50));
    // Empty bytes must also clear the picture shown before, leaving no rectangle for it.
    image.setValues({}, 1.0);
    EXPECT_TRUE(image.imageRect().isEmpty());
}
