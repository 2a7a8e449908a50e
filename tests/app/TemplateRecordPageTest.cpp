// The print record list over a temporary database, through its widgets: a day range that keeps
// the day's last millisecond, a record opened as a new unsaved template, a record whose file cannot
// be read or is lost, deleting several with one failing, the page shown after a deletion, and the
// empty page.
#include "DialogServiceFixture.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "AppTranslation.h"
#include "CacheDBUtil.h"
#include "DateDialogResult.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "LocaleUtil.h"
#include "MainLogic.h"
#include "PrintRecord.h"
#include "SceneEmptyPage.h"
#include "SceneListCheckCell.h"
#include "TemplateRecordPage.h"
#include "TemplateRecordTopBar.h"
#include "TemplateRecordUtil.h"
#include "TimeUtil.h"
#include "WaitFor.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/pagination/BWNumberPagination.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The pattern needs all three millisecond digits; text that does not match it gives an invalid
// QDateTime rather than an error. No zone is given, so the moment is local time.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), u"yyyy-MM-dd HH:mm:ss.zzz"_s);
}

class TemplateRecordPageTest : public DialogServiceTest
{
protected:
    // The page goes first, while the window that is its parent still exists, then the language and
    // the clock are put back before the base class tears down. Deleting is harmless for a test
    // that opened no page, as the pointer is then null.
    void TearDown() override
    {
        delete page;
        CacheUtil::setLanguage({});
        AppTranslation::takeLocale(LocaleUtil::updateLocal());
        TimeUtil::setClock({});
        DialogServiceTest::TearDown();
    }

    // A print record of a 40 by 30 mm label, printed at `when`.
    static void print(const QString &title, const QDateTime &when)
    {
        // The lambda holds its own copy of the moment, so the clock gives the same answer however
        // often storing reads it.
        TimeUtil::setClock([when] { return when; });
        TemplateBean printed;
        printed.title = title;
        printed.width = 40;
        printed.height = 30;
        // The id is filled so that the opening test can tell that a template made from the record
        // has dropped it.
        printed.id = u"cloud-"_s + title;
        printed.editJsonString = u"{\"elements\":[]}"_s;
        // A failed ASSERT leaves this helper, not the test, and skips the clock reset below;
        // TearDown() resets the clock for that case.
        ASSERT_EQ(PrintRecord::store(printed), PrintRecordOutcome::stored);
        TimeUtil::setClock({});
    }
    // Records "r01" to "rNN", a minute apart: the newest is listed first.
    static void printMany(int count)
    {
        // The number is padded to two digits: 1 becomes "r01" at 08:01:00 and 17 becomes "r17" at
        // 08:17:00, so the highest number is the newest.
        for (int i = 1; i <= count; ++i)
            print(u"r%1"_s.arg(i, 2, 10, QLatin1Char('0')), at("2026-03-05 08:00:00.000").addSecs(60 * i));
    }

    // Callers read the records straight after this without waiting, so the first listing has to be
    // complete on return. Opening again overwrites the pointer, so a test that does so deletes the
    // old page first.
    TemplateRecordPage *open()
    {
        // Inside the window, as in the home tab: the calendar attaches to the date box there.
        page = new TemplateRecordPage(window.get());
        page->setGeometry(0, 40, 1000, 650);
        page->show();
        return page;
    }
    // Looked up afresh on each call, so no cell pointer is kept across a reload. The list is empty
    // when there is no content or when the content is the empty page. Tests take the cells to be
    // in the order of the records.
    QList<SceneListCheckCell *> cells() const
    {
        return page->content() ? page->content()->findChildren<SceneListCheckCell *>() : QList<SceneListCheckCell *>();
    }
    // Reads the records behind the page, not the text drawn in the cells, so a match here says
    // nothing about what a cell paints.
    QStringList shownTitles() const
    {
        QStringList titles;
        for (const TemplateBean &record : page->util()->records())
            titles << record.title;
        return titles;
    }
    // The cast gives null for content of another kind and for no content at all. The result is
    // then an empty string, so comparing it with the translated hint also proves that the empty
    // page is the one showing.
    QString emptyText() const
    {
        auto *empty = qobject_cast<SceneEmptyPage *>(page->content());
        return empty ? empty->textLabel()->text() : QString();
    }
    // The range chosen in the calendar of the date box.
    void chooseRange(const char *start, const char *end)
    {
        // The date box is clicked as a user would, since the answer given below needs an open
        // calendar to go to.
        QTest::mouseClick(page->topBar()->dateBox(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([] { return layer().isShowing(DialogTag::date); })) << "the calendar opens";
        EXPECT_TRUE(page->util()->dateDialogOpen());
        // Both values are plain dates without a time, so it is the page that has to stretch them
        // from the first to the last moment of the days.
        dismissDateDialog(DateDialogResult{QDate::fromString(QString::fromLatin1(start), Qt::ISODate),
                                           QDate::fromString(QString::fromLatin1(end), Qt::ISODate)});
        // The flag falls once the page has taken the answer; the callers compare the titles right
        // after this.
        ASSERT_TRUE(waitFor([this] { return !page->util()->dateDialogOpen(); }));
    }

    // Becomes null when the page is destroyed, by a test or with its window, so deleting through
    // it again does nothing.
    QPointer<TemplateRecordPage> page;
};

} // namespace

// The four records sit on both sides of the two midnights around 5 March, one millisecond apart at
// each. An end taken as 23:59:59.000 would lose "last moment", and one taken as the next midnight
// inclusive would let in "day after".
TEST_F(TemplateRecordPageTest, ADayRangeKeepsTheDayFromItsFirstToItsLastMillisecond)
{
    print(u"day before"_s, at("2026-03-04 23:59:59.999"));
    print(u"first moment"_s, at("2026-03-05 00:00:00.000"));
    print(u"last moment"_s, at("2026-03-05 23:59:59.999"));
    print(u"day after"_s, at("2026-03-06 00:00:00.000"));
    open();
    // Without a range all four are listed, newest first.
    EXPECT_EQ(shownTitles(), QStringList({u"day after"_s, u"last moment"_s, u"first moment"_s, u"day before"_s}));

    // One day gives its two records, a range of two days adds the last millisecond of the 4th, and
    // a start on the 6th includes that day's first moment. The range without records stands last
    // because the check after the loop needs the empty page.
    const struct
    {
        const char *start;
        const char *end;
        QStringList titles;
    } ranges[] = {
        {"2026-03-05", "2026-03-05", {u"last moment"_s, u"first moment"_s}},
        {"2026-03-04", "2026-03-05", {u"last moment"_s, u"first moment"_s, u"day before"_s}},
        {"2026-03-06", "2026-03-07", {u"day after"_s}},
        {"2026-03-07", "2026-03-08", {}},
    };
    // The page stays open throughout, so a new range must replace the one before and not narrow it
    // further.
    for (const auto &range : ranges) {
        SCOPED_TRACE(range.start);
        chooseRange(range.start, range.end);
        EXPECT_EQ(shownTitles(), range.titles);
        EXPECT_EQ(page->topBar()->dateBox()->startText()->text(), QString::fromLatin1(range.start));
        EXPECT_EQ(page->topBar()->dateBox()->endText()->text(), QString::fromLatin1(range.end));
    }
    // Holds because the last range, 7 to 8 March, matches no record.
    EXPECT_EQ(emptyText(), translate("empty_record"));

    // The clear mark shows only while the calendar is open and a date is set; it lists every day.
    EXPECT_FALSE(page->topBar()->dateBox()->clearButton()->isVisibleTo(page));
    QTest::mouseClick(page->topBar()->dateBox(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return layer().isShowing(DialogTag::date); }));
    ASSERT_TRUE(page->topBar()->dateBox()->clearButton()->isVisibleTo(page));
    QTest::mouseClick(page->topBar()->dateBox()->clearButton(), Qt::LeftButton);
    // Read without a wait: the click on the mark has to list the records again at once.
    EXPECT_EQ(shownTitles().size(), 4);
    EXPECT_EQ(page->topBar()->dateBox()->startText()->text(), translate("hint_time_start"));
}

// A record is a copy to start from. What ties it to its row, its file and its cloud template must
// be gone from the opened one, while the title and the design stay.
TEST_F(TemplateRecordPageTest, OpeningARecordOpensANewUnsavedTemplateEachTime)
{
    print(u"Shelf label"_s, at("2026-03-05 10:00:00.000"));
    open();
    ASSERT_EQ(cells().size(), 1);
    // Later counts are relative to this one, so tabs that are already there do not matter.
    const int tabsBefore = int(MainLogic::getAllTemplates().size());
    QTest::mouseClick(cells().first()->tapArea(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return MainLogic::getAllTemplates().size() == tabsBefore + 1; }));
    // The new tab is the last in the list.
    const TemplateBean &opened = MainLogic::getAllTemplates().last()->record();
    EXPECT_EQ(opened.title, u"Shelf label"_s);
    EXPECT_TRUE(opened.db_id.isEmpty()) << "no database row";
    EXPECT_TRUE(opened.db_filePath.isEmpty()) << "no file";
    // print() gave the record the id "cloud-Shelf label", so an empty id here shows that it was
    // removed.
    EXPECT_TRUE(opened.id.isEmpty()) << "no cloud template";
    EXPECT_FALSE(opened.printRecord);
    EXPECT_EQ(opened.editJsonString, std::optional<QString>(u"{\"elements\":[]}"_s)) << "the printed design";

    // The click debounce of the row is one second.
    ASSERT_TRUE(waitFor([&] {
        // The click is part of the condition and is repeated at each poll. Clicks within the
        // debounce are ignored, and the wait ends at the first one that opens the second tab.
        QTest::mouseClick(cells().first()->tapArea(), Qt::LeftButton);
        return MainLogic::getAllTemplates().size() == tabsBefore + 2;
    })) << "the same record again opens a second tab";
    EXPECT_EQ(CacheDBUtil::queryTemplateTotalPage(DbTemplateQuery{.record = true}), 1) << "the record stays";
    EXPECT_EQ(page->util()->records().size(), 1);
}

// A record whose file is there but cannot be read is the user's: a click says so and leaves file
// and row alone. Only a lost file offers its row for deletion, and a file back at its path by the
// time the user answers is kept with its row.
TEST_F(TemplateRecordPageTest, OnlyARecordWhoseFileIsLostOffersItsRowForDeletion)
{
    // What stands at the record's path when it is clicked, or, for the last value, when the
    // question is answered.
    enum class File { garbled, folder, lost, backWhenAnswered };
    const struct
    {
        const char *name;
        File file;
        const char *message;
    } cases[] = {
        {"not JSON", File::garbled, "dialog_template_unreadable_tip"},
        {"a folder in its place", File::folder, "dialog_template_unreadable_tip"},
        {"lost", File::lost, "dialog_template_unavailable_tip"},
        {"lost, back when the user answers", File::backWhenAnswered, "dialog_template_unavailable_tip"},
    };
    // The text stops after a key, so no JSON parser can accept it.
    const QByteArray garbled("half a template {\"title\":");
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        delete page;
        // Removes the record the case before may have left, so that the first row queried below is
        // the one printed now.
        ASSERT_TRUE(CacheDBUtil::deleteTemplates(true));
        print(u"Shelf label"_s, at("2026-03-05 10:00:00.000"));
        // If the query found nothing, value(0) would give a default bean, and the rename below
        // would stop the test.
        const QString path = CacheDBUtil::queryTemplates(0, DbTemplateQuery{.record = true}).value(0).db_filePath;
        const QString aside = path + u".aside"_s;
        // Moving the file away is all the lost case needs. It also frees the path for the garbage
        // or the folder, and keeps the real file for the case that brings it back.
        ASSERT_TRUE(QFile::rename(path, aside));
        if (row.file == File::garbled) {
            // The file closes at the end of this block, so the bytes are on disk before the page
            // opens and reads them.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(garbled);
        } else if (row.file == File::folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        open();
        ASSERT_EQ(cells().size(), 1);
        // The flag is set in all four cases, so it cannot tell an unreadable file from a lost one;
        // that difference shows in the message after the click.
        ASSERT_TRUE(page->util()->records().first().localFileError);

        QTest::mouseClick(cells().first()->tapArea(), Qt::LeftButton);
        EXPECT_EQ(alertMessage(), translate(QString::fromLatin1(row.message), {path})) << "the file named where it cannot be read";
        if (row.file == File::backWhenAnswered) {
            // Done while the question is open, so the deletion has to look at the path again when
            // it is answered and not rely on what the click found.
            ASSERT_TRUE(QFile::rename(aside, path)); // a sync service brought it back meanwhile
        }
        // The same button closes the message about an unreadable file and agrees to the deletion
        // of a lost one.
        clickPositive();
        ASSERT_TRUE(waitFor([] { return layer().topView() == nullptr; }));

        // Counts the rows in the database itself, whatever the page shows at this moment.
        const qsizetype stored = CacheDBUtil::queryTemplates(0, DbTemplateQuery{.record = true}).size();
        switch (row.file) {
        case File::garbled: {
            EXPECT_EQ(stored, 1);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // The bytes are compared, not just the file's presence, so a rewrite would show up
            // too.
            EXPECT_EQ(file.readAll(), garbled);
            break;
        }
        case File::folder:
            EXPECT_EQ(stored, 1);
            EXPECT_TRUE(QFileInfo(path).isDir());
            break;
        case File::lost:
            EXPECT_EQ(stored, 0);
            // The page catches up with the deleted row after the pop-up has closed, hence the
            // wait.
            EXPECT_TRUE(waitFor([&] { return emptyText() == translate("empty_record"); }));
            break;
        case File::backWhenAnswered:
            EXPECT_EQ(stored, 1);
            EXPECT_TRUE(waitFor([&] {
                return page->util()->records().size() == 1 && !page->util()->records().first().localFileError;
            })) << "listed again, read from the file that came back";
            break;
        }
        EXPECT_TRUE(MainLogic::getAllTemplates().isEmpty()) << "nothing opened";
    }
}

TEST_F(TemplateRecordPageTest, DeletingSeveralWithOneFailingSaysHowManyFailed)
{
    printMany(3);
    open();
    ASSERT_EQ(cells().size(), 3);
    EXPECT_FALSE(page->topBar()->deleteButton()->isVisibleTo(page)) << "nothing chosen yet";
    QTest::mouseClick(page->topBar()->selectAll(), Qt::LeftButton);
    // Three records fit on one page, so choosing all of the page chooses all there are.
    EXPECT_TRUE(page->util()->allSelected());
    EXPECT_EQ(page->topBar()->countText()->text(), u"Chosen 3 item"_s);
    ASSERT_TRUE(page->topBar()->deleteButton()->isVisibleTo(page));

    // One of them goes behind the list's back, so deleting it fails.
    const TemplateBean gone = page->util()->records().at(1);
    ASSERT_TRUE(CacheDBUtil::deleteTemplate(gone.db_id, gone.db_filePath, true));
    QTest::mouseClick(page->topBar()->deleteButton(), Qt::LeftButton);
    ASSERT_NE(waitForAlert(), nullptr);
    EXPECT_EQ(alertMessage(), translate("dialog_delete_record"));
    clickPositive();
    // One failure must not stop the others: of the three chosen, two are deleted here and one is
    // counted as failed.
    EXPECT_TRUE(waitFor([] { return toastText() == u"1 records could not be deleted"_s; })) << toastText().toStdString();
    EXPECT_TRUE(waitFor([&] { return emptyText() == translate("empty_record"); }));
    // None is left, as the record that failed had already gone.
    EXPECT_EQ(CacheDBUtil::queryTemplates(0, DbTemplateQuery{.record = true}).size(), 0);
}

// A new print reloads the page while the question is open, and the reload drops the choice: the
// answer deletes the records that were chosen when it was asked, and nothing else.
TEST_F(TemplateRecordPageTest, TheAnswerDeletesTheRecordsChosenWhenItWasAsked)
{
    printMany(3);
    open();
    ASSERT_EQ(cells().size(), 3);
    // The list is r03, r02, r01, so ticking cells 0 and 2 chooses r03 and r01.
    QTest::mouseClick(cells().at(0)->tickBox(), Qt::LeftButton);
    QTest::mouseClick(cells().at(2)->tickBox(), Qt::LeftButton);
    ASSERT_EQ(page->util()->selectedCount(), 2);
    QTest::mouseClick(page->topBar()->deleteButton(), Qt::LeftButton);
    ASSERT_NE(waitForAlert(), nullptr);

    // Printed at 10:00, later than the 08:03 of r03, so it is listed first and moves the others
    // down. An answer that went by position would now delete the wrong records.
    print(u"new"_s, at("2026-03-05 10:00:00.000"));
    ASSERT_TRUE(waitFor([&] { return shownTitles().size() == 4; })) << "the page loads again under the question";
    // With nothing chosen any more, the answer cannot take its records from the present choice; it
    // needs those kept from when the question was asked.
    ASSERT_EQ(page->util()->selectedCount(), 0);
    clickPositive();
    EXPECT_TRUE(waitFor([&] { return shownTitles() == QStringList({u"new"_s, u"r02"_s}); }))
        << shownTitles().join(u' ').toStdString();
    EXPECT_TRUE(waitFor([] { return toastText() == translate("success_delete"); })) << toastText().toStdString();
    // The database is read as well, so a page that merely hides the two records would fail.
    QStringList stored;
    for (const TemplateBean &record : CacheDBUtil::queryTemplates(0, DbTemplateQuery{.record = true}))
        stored << record.title;
    EXPECT_EQ(stored, QStringList({u"new"_s, u"r02"_s}));
}

// A page holds eight records, so 17 make three: r17 to r10, r09 to r02, and r01 alone.
TEST_F(TemplateRecordPageTest, ADeletionThatEmptiesAPageShowsThePageBefore)
{
    printMany(17);
    open();
    EXPECT_EQ(page->util()->pageCount(), 3);
    EXPECT_TRUE(page->pagination()->isVisibleTo(page));
    // The argument counts from 0 while pageNumber() counts from 1: 2 here is the third page, and
    // the pageNumber() of 2 below is the second.
    page->util()->onPageChange(2);
    ASSERT_EQ(shownTitles(), QStringList{u"r01"_s});

    QTest::mouseClick(cells().first()->deleteButton(), Qt::LeftButton);
    ASSERT_NE(waitForAlert(), nullptr);
    clickPositive();
    // Page 3 is gone with its one record, 16 records fill two pages, and the page shown moves back
    // to the last that exists.
    ASSERT_TRUE(waitFor([&] { return page->util()->pageNumber() == 2 && page->util()->pageCount() == 2; }));
    EXPECT_EQ(shownTitles().first(), u"r09"_s);

    // Three of page 2's eight: page 2 again, nothing chosen.
    for (int i : {0, 1, 2})
        QTest::mouseClick(cells().at(i)->tickBox(), Qt::LeftButton);
    EXPECT_EQ(page->util()->selectedCount(), 3);
    QTest::mouseClick(page->topBar()->deleteButton(), Qt::LeftButton);
    ASSERT_NE(waitForAlert(), nullptr);
    clickPositive();
    // Eight less the three deleted. No older records follow to fill the gap, and page 2 still has
    // some, so the page number stays.
    ASSERT_TRUE(waitFor([&] { return page->util()->records().size() == 5; }));
    EXPECT_EQ(page->util()->pageNumber(), 2);
    EXPECT_EQ(page->util()->selectedCount(), 0);
    EXPECT_TRUE(waitFor([] { return toastText() == translate("success_delete"); }));

    // All of page 2: page 1.
    QTest::mouseClick(page->topBar()->selectAll(), Qt::LeftButton);
    QTest::mouseClick(page->topBar()->deleteButton(), Qt::LeftButton);
    ASSERT_NE(waitForAlert(), nullptr);
    clickPositive();
    // The five left on page 2 go, which leaves the eight of page 1 and a single page.
    ASSERT_TRUE(waitFor([&] { return page->util()->pageNumber() == 1 && page->util()->pageCount() == 1; }));
    EXPECT_EQ(shownTitles().size(), 8);
    // With one page there is nothing to turn to, so the page numbers are hidden.
    EXPECT_FALSE(page->pagination()->isVisibleTo(page));
}

TEST_F(TemplateRecordPageTest, WithoutRecordsSelectAllOnlySaysThereAreNone)
{
    open();
    EXPECT_EQ(emptyText(), translate("empty_record"));
    QTest::mouseClick(page->topBar()->selectAll(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([] { return toastText() == translate("empty_record"); }));
    // An empty list must not count as all chosen, though no record in it is unchosen.
    EXPECT_FALSE(page->util()->allSelected());

    // A new print reloads page 1.
    print(u"new"_s, at("2026-03-05 10:00:00.000"));
    // The page was open and empty when the print was stored, so the empty page has to give way to
    // the list without being opened again.
    EXPECT_TRUE(waitFor([&] { return shownTitles() == QStringList{u"new"_s}; }));
}

// The page stays while the home tab shows others: a new language reaches its bars and keeps the
// records and their choice.
TEST_F(TemplateRecordPageTest, ANewLanguageReachesTheBarsAndKeepsTheChoice)
{
    printMany(2);
    open();
    ASSERT_TRUE(waitFor([this] { return cells().size() == 2; }));
    QTest::mouseClick(page->topBar()->selectAll(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return page->util()->selectedCount() == 2; }));
    // Gathers the labels not hidden within the page, so a hidden one with old text does not count.
    // It is called again in each check because the texts change.
    const auto texts = [this] {
        QStringList shown;
        for (const QLabel *label : page->findChildren<QLabel *>())
            if (label->isVisibleTo(page))
                shown << label->text();
        return shown;
    };
    // Taken before the switch, as translate() answers in the new language afterwards.
    const QString englishCheckAll = translate("generic_check_all");

    ASSERT_TRUE(CacheUtil::setLanguage(u"zh_CN"_s));
    // The new texts must be in place before the event is fired, or the bars would read the old
    // ones again.
    AppTranslation::takeLocale(LocaleUtil::updateLocal());
    // If both languages had the same text, the checks below could not tell a changed bar from an
    // unchanged one.
    ASSERT_NE(translate("generic_check_all"), englishCheckAll);
    eventBus().fire(LanguageChangeEvent{});

    ASSERT_TRUE(waitFor([&] { return texts().contains(translate("generic_check_all")); }));
    EXPECT_FALSE(texts().contains(englishCheckAll));
    EXPECT_TRUE(texts().contains(translate("print_records")));
    EXPECT_EQ(page->util()->selectedCount(), 2);
    EXPECT_TRUE(page->topBar()->deleteButton()->isVisibleTo(page)) << "the choice is shown again";
}
