// The local and cloud template lists and the open dialog through their real pages: templates in a
// temporary database with their ".vqz" files, the cloud account on the fake service, the cells,
// the page-number bar, the search field and the item menu clicked as a user would.
#include "TemplateSaveFixture.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "ButtonDelegate.h"
#include "CacheDBUtil.h"
#include "CacheUtil.h"
#include "DialogInfoCell.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "FakeEndpoints.h"
#include "FakeService.h"
#include "MainPage.h"
#include "NewTemplateLogic.h"
#include "NewTemplatePage.h"
#include "SceneEmptyLoginPage.h"
#include "SceneEmptyPage.h"
#include "SceneGridCell.h"
#include "SceneListCell.h"
#include "SceneNavBar.h"
#include "SceneNavSwitch.h"
#include "SessionToken.h"
#include "SignInEnd.h"
#include "TemplateCustomLeftBar.h"
#include "TemplateCustomPage.h"
#include "TemplateCustomUtil.h"
#include "TemplateFile.h"
#include "TemplateListSearchUtil.h"
#include "TemplateLocalPage.h"
#include "TemplateMoreDialog.h"
#include "TemplateNetPage.h"
#include "TemplateNetPageUtil.h"
#include "TemplateOpenListPage.h"
#include "TemplateOpenNavBar.h"
#include "TemplateOpenPage.h"
#include "TemplateSave.h"
#include "components/LabelButton.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/dialog/BWAlertDialog.h"
#include "design/dialog/BWDialogActionBar.h"
#include "design/dialog/BWDialogTitleBar.h"
#include "design/pagination/BWNumberPagination.h"
#include "design/pagination/NumberPaginator.h"
#include "design/pagination/PaginatorButton.h"
#include "fluent/FluentOneLineText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The address of the cloud list. The tests script their replies for it and count the requests that
// reached it.
const QString myself = QStringLiteral("/api/v1/template/myself");

// One cloud template as the service lists it.
Json cloudRecord(const QString &id, const QString &title, double width = 40, double height = 30)
{
    return Json{{"id", id.toStdString()},
                {"title", title.toStdString()},
                {"width", width},
                {"height", height},
                {"cover", ""},
                {"utime", "2026-03-01 10:00:00"}};
}

// The number of pages is given apart from the titles, so a reply with one template can still claim
// three pages and make the page bar appear. The ids follow from the titles: C1 becomes id-C1.
FakeReply cloudPage(int totalPage, const QStringList &titles)
{
    Json list = Json::array();
    for (const QString &title : titles)
        list.push_back(cloudRecord(QStringLiteral("id-") + title, title));
    return FakeReply::envelope(
        Json{{"page", 1}, {"page_size", 8}, {"total_row", int(titles.size())}, {"total_page", totalPage}, {"list", list}});
}

QString cellTitle(const QWidget *cell)
{
    // Takes the first one-line text in the cell, which works for grid and list cells alike. A cell
    // without one gives a visible marker, so a failed comparison shows what was wrong.
    const auto *title = cell->findChild<FluentOneLineText *>();
    return title ? title->text() : QStringLiteral("<no title>");
}

// Sets a shell window beside a fake cloud service and a recorder for toasts. A test seeds
// templates with addLocal() or scripts the service, builds its page with showPage(), and then
// works through the panel helpers, which look up cells and buttons again on each call because a
// reload may replace them.
class TemplateListsTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The service must be listening before its address is taken as the host. If one of these
        // assertions fails, the test's body is skipped while TearDown still runs.
        ASSERT_TRUE(service.listen());
        ASSERT_TRUE(changeServiceHost(service.baseUrl()));
        scriptServiceEndpoints(service);
        qApp->installEventFilter(&toasts);
    }

    void TearDown() override
    {
        // The page goes before the base class takes the shell down. The pointer is guarded, so a
        // page that has already been destroyed with its window is null here and the delete does
        // nothing.
        delete page;
        qApp->removeEventFilter(&toasts);
        ShellTest::TearDown();
    }

    // A local template saved `age` minutes ago: its file in the templates folder and its row.
    QString addLocal(const QString &title, int age, double width = 40, double height = 30)
    {
        TemplateBean record;
        record.title = title;
        record.width = width;
        record.height = height;
        // The document's size is the label's size times the scale of 3.0, written with one
        // decimal: 40 by 30 becomes 120.0 by 90.0. The record and its document thus describe the
        // same label.
        record.editJsonString = QStringLiteral(R"({"schema":{"size":{"width":%1,"height":%2},"scale":3.0},"templates":[]})")
                                    .arg(width * 3, 0, 'f', 1)
                                    .arg(height * 3, 0, 'f', 1);
        const QString path = CacheDBUtil::templateFilePath(title);
        EXPECT_TRUE(TemplateFile::write(path, record));
        // A larger age gives an earlier time stamp, 60'000 milliseconds for each minute, and the
        // lists show the newest first. The row takes the same path the file was written to.
        const qint64 row = CacheDBUtil::insertTemplate({.filePath = path,
                                                        .title = title,
                                                        .width = width,
                                                        .height = height,
                                                        .saveNet = 2,
                                                        .timestamp = 1'780'000'000'000 - qint64(age) * 60'000});
        EXPECT_GE(row, 0);
        return path;
    }

    // "T01" to "Tnn", "T01" the oldest: page 1 holds the newest eight.
    void addLocalRows(int count)
    {
        // With a count of 17, T01 gets age 16 and T17 age 0. The two-digit names keep the order of
        // the titles the same as the order of the ages.
        for (int index = 1; index <= count; ++index)
            addLocal(QStringLiteral("T%1").arg(index, 2, 10, QLatin1Char('0')), count - index);
    }

    // Builds the page as a child of the window and raises it, so that clicks are not caught by a
    // sibling above it. The last page shown is remembered for TearDown, so a test that shows a
    // second one in a loop deletes the first beforehand.
    template<class Page>
    Page *showPage(int width = 720, int height = 640)
    {
        auto *shown = new Page(window.get());
        shown->setGeometry(0, 40, width, height);
        shown->show();
        shown->raise();
        page = shown;
        // Lets the events that are already waiting, such as the layout, run before a test looks
        // for cells.
        QApplication::processEvents();
        return shown;
    }

    // Titles in the order of the cells, taken from whichever list the panel shows at the moment:
    // its own or the results of a search.
    static QStringList shownTitles(const TemplateListPanel *panel)
    {
        QStringList titles;
        for (const QWidget *cell : panel->shownList()->cells())
            titles << cellTitle(cell);
        return titles;
    }

    // The page the bar marks as current (from 1), 0 without a bar.
    static int barPage(const TemplateListPanel *panel)
    {
        BWNumberPagination *bar = panel->shownList()->pageBar();
        if (!bar)
            return 0;
        for (const PaginatorButton *button : bar->paginator()->buttons()) {
            if (button->selected())
                return button->text().toInt();
        }
        // A bar without a marked number is kept apart from no bar at all, which gives 0.
        return -1;
    }

    // The numbered button of the bar, once the bar has laid its buttons out in its width.
    static PaginatorButton *pageButton(const TemplateListPanel *panel, int number)
    {
        BWNumberPagination *bar = panel->shownList()->pageBar();
        if (!bar)
            return nullptr;
        for (PaginatorButton *button : bar->paginator()->buttons()) {
            // The bar also has buttons with other faces, and it can hold numbers it does not show.
            // A click needs one that is both numbered and visible.
            if (button->face() == PaginatorButton::Face::label && button->text() == QString::number(number)
                && button->isVisible())
                return button;
        }
        return nullptr;
    }

    static void choosePage(const TemplateListPanel *panel, int number)
    {
        // A failed assertion in a helper ends only the helper, and the test goes on. The callers
        // therefore wait for the bar or for a request afterwards to see that the page was really
        // chosen.
        ASSERT_TRUE(waitFor([&] { return pageButton(panel, number) != nullptr; })) << "no button for page " << number;
        QTest::mouseClick(pageButton(panel, number), Qt::LeftButton);
    }

    static QLineEdit *searchField(const TemplateListPanel *panel) { return panel->bar()->findChild<QLineEdit *>(); }

    // Types the text into the bar's field and presses Enter.
    static void search(const TemplateListPanel *panel, const QString &text)
    {
        QLineEdit *field = searchField(panel);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        // The old keyword is selected so that typing replaces it; otherwise the new text would be
        // added to it.
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Looks only at the page being shown: a template on another page gives null, just as a deleted
    // one does.
    static QWidget *cellNamed(const TemplateListPanel *panel, const QString &title)
    {
        for (QWidget *cell : panel->shownList()->cells()) {
            if (cellTitle(cell) == title)
                return cell;
        }
        return nullptr;
    }

    // Clicks the part of the cell that opens the template, apart from its menu button. Grid and
    // list cells have their own tap areas, so the cell's type decides which one is clicked.
    static void tapCell(QWidget *cell)
    {
        ASSERT_NE(cell, nullptr);
        if (auto *grid = qobject_cast<SceneGridCell *>(cell))
            QTest::mouseClick(grid->tapArea(), Qt::LeftButton);
        else
            QTest::mouseClick(qobject_cast<SceneListCell *>(cell)->tapArea(), Qt::LeftButton);
    }

    // A null cell passes both casts as null and comes back as null, so callers need to check only
    // the result.
    static QWidget *moreButtonOf(QWidget *cell)
    {
        if (auto *grid = qobject_cast<SceneGridCell *>(cell))
            return grid->moreButton();
        auto *row = qobject_cast<SceneListCell *>(cell);
        return row ? row->moreButton() : nullptr;
    }

    // Deletes the template of that cell through its item menu, answering the question with yes.
    void deleteThroughMenu(const TemplateListPanel *panel, const QString &title)
    {
        QWidget *cell = cellNamed(panel, title);
        ASSERT_NE(cell, nullptr) << title.toStdString();
        QWidget *more = moreButtonOf(cell);
        ASSERT_NE(more, nullptr);
        QTest::mouseClick(more, Qt::LeftButton, {}, more->rect().center());
        ASSERT_TRUE(waitFor([] { return topPage<TemplateMoreDialog>() != nullptr; }));
        // The menu entry is found by its object name and not by its text, so the language of the
        // window does not matter.
        auto *entry = topPage<TemplateMoreDialog>()->findChild<DialogInfoCell *>(QStringLiteral("generic_delete"));
        ASSERT_NE(entry, nullptr);
        QTest::mouseClick(entry->clickArea(), Qt::LeftButton);
        // This answers the question but does not wait for the delete. A caller has to wait for its
        // effect on the list or for the toast.
        clickPositive();
    }

    // The queries are kept as lists of pairs, so a comparison covers the order of the keys as well
    // as their values. Requests to other addresses do not count.
    QList<QList<QPair<QString, QString>>> cloudQueries() const
    {
        QList<QList<QPair<QString, QString>>> queries;
        for (const RecordedRequest &request : service.requestsTo(myself))
            queries << request.query;
        return queries;
    }

    FakeService service;
    ToastRecorder toasts;
    // Becomes null by itself when the page is deleted by a test or along with its window.
    QPointer<QWidget> page;
};

using Query = QList<QPair<QString, QString>>;

// Seventeen templates at eight a page give pages of 8, 8 and 1, so the oldest, T01, stands alone
// on page 3.
TEST_F(TemplateListsTest, LocalListPagesSeventeenTemplatesByEightNewestFirst)
{
    addLocalRows(17);
    auto *local = showPage<TemplateLocalPage>();

    EXPECT_EQ(shownTitles(local),
              (QStringList{u"T17"_s, u"T16"_s, u"T15"_s, u"T14"_s, u"T13"_s, u"T12"_s, u"T11"_s, u"T10"_s}));
    EXPECT_EQ(barPage(local), 1);
    choosePage(local, 3);
    ASSERT_TRUE(waitFor([&] { return barPage(local) == 3; }));
    EXPECT_EQ(shownTitles(local), QStringList{u"T01"_s});
}

// Deleting through the item menu: the page the template was on again, or the one before it when
// it was that page's only template.
TEST_F(TemplateListsTest, DeletingTheOnlyTemplateOfTheLastPageShowsThePageBefore)
{
    struct Case
    {
        int rows;
        QString deleted;
        int pageAfter;
        QStringList shownAfter;
    };
    // With 17 templates T01 is alone on page 3, so deleting it leaves two full pages and page 2 is
    // shown, T09 to T02. With 18 it shares page 3 with T02, so the page remains with that one.
    const QList<Case> cases{
        {17, u"T01"_s, 2, {u"T09"_s, u"T08"_s, u"T07"_s, u"T06"_s, u"T05"_s, u"T04"_s, u"T03"_s, u"T02"_s}},
        {18, u"T01"_s, 3, {u"T02"_s}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.rows);
        CacheDBUtil::deleteTemplates();
        addLocalRows(row.rows);
        // A new page starts on page 1 and reads the new rows; the old one would still be where the
        // round before left it.
        delete page;
        auto *local = showPage<TemplateLocalPage>();
        choosePage(local, 3);
        ASSERT_TRUE(waitFor([&] { return barPage(local) == 3; }));

        deleteThroughMenu(local, row.deleted);

        // An empty list would meet the first condition as well, so the second one waits until the
        // list has its cells again after the delete.
        ASSERT_TRUE(waitFor([&] { return cellNamed(local, row.deleted) == nullptr && !shownTitles(local).isEmpty(); }));
        EXPECT_EQ(barPage(local), row.pageAfter);
        EXPECT_EQ(shownTitles(local), row.shownAfter);
        EXPECT_FALSE(QFile::exists(CacheDBUtil::templateFilePath(row.deleted)));
    }
}

// The test leaves the own list on page 2, searches twice, and comes back to it. The results keep a
// page of their own, and the own list must not lose its place to them.
TEST_F(TemplateListsTest, ANewKeywordShowsPageOneOfItsResults)
{
    addLocalRows(17);
    auto *local = showPage<TemplateLocalPage>();
    choosePage(local, 2);
    ASSERT_TRUE(waitFor([&] { return barPage(local) == 2; }));

    search(local, QStringLiteral("T"));
    // T matches all seventeen titles, so the number of pages does not change. The bar going from 2
    // to 1 is what shows that the search took effect.
    ASSERT_TRUE(waitFor([&] { return barPage(local) == 1; }));
    choosePage(local, 2);
    ASSERT_TRUE(waitFor([&] { return barPage(local) == 2; }));

    // "1": T01 and T10 to T17, nine templates on two pages.
    search(local, QStringLiteral("1"));
    // The results were on page 2 just before, and this keyword has two pages as well. Keeping the
    // old page number would thus give a valid page, but the wrong one.
    ASSERT_TRUE(waitFor([&] { return barPage(local) == 1; }));
    EXPECT_EQ(shownTitles(local),
              (QStringList{u"T17"_s, u"T16"_s, u"T15"_s, u"T14"_s, u"T13"_s, u"T12"_s, u"T11"_s, u"T10"_s}));

    // Emptying the field shows the own list again, on the page it was left on.
    QLineEdit *field = searchField(local);
    field->setFocus();
    field->selectAll();
    // No Enter is pressed: emptying the field is enough to leave the results.
    QTest::keyClick(field, Qt::Key_Backspace);
    ASSERT_TRUE(waitFor([&] { return local->shownList() == local->ownList(); }));
    EXPECT_EQ(barPage(local), 2);
    EXPECT_EQ(shownTitles(local),
              (QStringList{u"T09"_s, u"T08"_s, u"T07"_s, u"T06"_s, u"T05"_s, u"T04"_s, u"T03"_s, u"T02"_s}));
}

// None of T01 to T17 holds a 50 in its title or size. Of the four added, Wide matches by width,
// Tall by height and Box 150 by title, while Narrow, 49.5 wide, is not found.
TEST_F(TemplateListsTest, FiftyMatchesTitlesWithFiftyAndFiftyMillimetreWideOrHighTemplates)
{
    addLocalRows(17);
    addLocal(QStringLiteral("Wide"), 100, 50, 30);
    addLocal(QStringLiteral("Tall"), 101, 40, 50);
    addLocal(QStringLiteral("Box 150"), 102, 40, 30);
    addLocal(QStringLiteral("Narrow"), 103, 49.5, 30);
    auto *local = showPage<TemplateLocalPage>();

    search(local, QStringLiteral("50"));

    ASSERT_TRUE(waitFor([&] { return shownTitles(local).size() == 3; }));
    EXPECT_EQ(shownTitles(local), (QStringList{u"Wide"_s, u"Tall"_s, u"Box 150"_s}));
    // Three results fit on one page, and a single page has no bar.
    EXPECT_EQ(local->shownList()->pageBar(), nullptr);
}

// A number also finds the sizes as the cells write them: inches to hundredths, whole millimetres.
TEST_F(TemplateListsTest, ASizeIsFoundAsTheListShowsIt)
{
    addLocal(QStringLiteral("Box"), 0, 40, 30);    // 1.57*1.18 in, 40*30 mm
    addLocal(QStringLiteral("Odd"), 1, 39.6, 20);  // 1.56*0.79 in, 40*20 mm
    addLocal(QStringLiteral("Other"), 2, 100, 60); // 3.94*2.36 in
    // The keyword 40 finds Box in both units, because its stored width is exactly 40 mm. Odd is
    // stored as 39.6 mm: in inches it shows as 1.56 and is not found by 40, while in millimetres
    // it shows as 40 and is. The keyword 1.57 finds nothing once the list writes millimetres.
    const struct
    {
        UnitType unit;
        QString keyword;
        QStringList found;
    } cases[] = {
        {UnitType::inch, u"1.57"_s, {u"Box"_s}},
        {UnitType::inch, u"40"_s, {u"Box"_s}},
        {UnitType::inch, u"2.36"_s, {u"Other"_s}},
        {UnitType::mm, u"40"_s, {u"Box"_s, u"Odd"_s}},
        {UnitType::mm, u"1.57"_s, {}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.keyword.toStdString());
        // The unit is set before the page is built, so that its cells and its search both start
        // with it.
        ASSERT_TRUE(CacheUtil::setUnit(row.unit));
        delete page;
        auto *local = showPage<TemplateLocalPage>();
        search(local, row.keyword);
        // Waits for the results to take the place of the own list, so that the titles compared
        // next come from the search. This matters for the case that finds nothing.
        ASSERT_TRUE(waitFor([&] { return local->shownList() != local->ownList(); }));
        EXPECT_TRUE(waitFor([&] { return shownTitles(local) == row.found; })) << shownTitles(local).join(u',').toStdString();
    }
}

// Only a keyword that was searched for stays in the field. The letters typed after it without
// Enter are dropped when the focus leaves, and the results of T0 remain.
TEST_F(TemplateListsTest, TextTypedWithoutEnterGoesWhenTheFieldLosesTheFocus)
{
    addLocalRows(3);
    auto *local = showPage<TemplateLocalPage>();
    search(local, u"T0"_s);
    ASSERT_TRUE(waitFor([&] { return shownTitles(local).size() == 3; }));
    QLineEdit *field = searchField(local);
    QTest::keyClicks(field, u"xyz"_s);
    ASSERT_EQ(field->text(), u"T0xyz"_s);

    field->clearFocus();

    // The field is looked up again on each try, so the wait does not depend on the old one still
    // being there.
    ASSERT_TRUE(waitFor([&] { return searchField(local)->text() == u"T0"_s; }));
    EXPECT_EQ(shownTitles(local), (QStringList{u"T03"_s, u"T02"_s, u"T01"_s}));
}

// A row whose file has gone is still listed, so that the user can reach it. The click asks whether
// to delete it, and yes removes the row without opening a tab.
TEST_F(TemplateListsTest, ATemplateWhoseFileIsMissingOffersToDeleteItsRow)
{
    addLocalRows(2);
    QFile::remove(CacheDBUtil::templateFilePath(QStringLiteral("T02")));
    auto *local = showPage<TemplateLocalPage>();
    ASSERT_EQ(shownTitles(local), (QStringList{u"T02"_s, u"T01"_s}));

    tapCell(cellNamed(local, QStringLiteral("T02")));

    EXPECT_EQ(alertMessage(), translate("dialog_template_unavailable_tip"));
    clickPositive();
    ASSERT_TRUE(waitFor([&] { return shownTitles(local) == QStringList{u"T01"_s}; }));
    EXPECT_TRUE(MainLogic::getAllTemplates().isEmpty()) << "nothing opened";
}

// A file that is there but cannot be read is the user's: a click in the home list or in the open
// dialog says so, naming the file, and opens nothing; the file and its row stay as they were.
// Nothing calls it lost or offers to delete it; a file read but holding no label still opens its
// item menu, whose entries refuse nothing that is not theirs to refuse.
TEST_F(TemplateListsTest, AFileThatIsThereButCannotBeReadIsKeptAndNeverCalledLost)
{
    addLocal(u"Whole"_s, 0);
    // The text of a good file, from which the truncated case is cut. The assertion after it
    // catches a file that could not be read.
    const QByteArray whole = [] {
        QFile file(CacheDBUtil::templateFilePath(u"Whole"_s));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(whole.isEmpty());
    // The cases differ in whether the menu is refused. The last one is a JSON object that holds no
    // label document: it cannot be opened, yet it is listed without the error picture and so its
    // menu check is left out.
    const struct
    {
        const char *name;
        QByteArray content; // a folder in place of the file when null
        bool listedBroken;  // shown with the error picture, its item menu refused
    } cases[] = {
        {"empty", QByteArray(""), true},
        {"truncated", whole.left(whole.size() / 2), true},
        {"not JSON", QByteArray("half a template {\"title\":"), true},
        {"not a JSON object", QByteArray("[1, 2, 3]"), true},
        {"not text", QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff\xfe", 18), true},
        {"a folder in its place", QByteArray(), true},
        {"without a label document", QByteArray(R"({"title":"x"})"), false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        delete page;
        // Rows and folder are cleared directly, so a round does not depend on how the application
        // deletes a damaged template or a folder that took a file's place.
        sqliteCommand(u"DELETE FROM template"_s);
        QDir(CacheDBUtil::templateFileDir()).removeRecursively();
        QDir().mkpath(CacheDBUtil::templateFileDir());
        addLocalRows(2);
        const QString path = CacheDBUtil::templateFilePath(u"T02"_s);
        ASSERT_TRUE(QFile::remove(path));
        // Null, not empty, stands for the folder. The first case has content that is empty but not
        // null, and it must still produce a file of no bytes.
        if (row.content.isNull()) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.content);
        }
        const QString message = translate(u"dialog_template_unreadable_tip"_s, {path});
        auto *local = showPage<TemplateLocalPage>();
        ASSERT_EQ(shownTitles(local), (QStringList{u"T02"_s, u"T01"_s}));

        tapCell(cellNamed(local, u"T02"_s));
        EXPECT_EQ(alertMessage(), message);
        clickPositive();
        // The alert has to be gone first, or the next alertMessage() could read this one again.
        // Both checks expect the same text, so such a mix-up would not show.
        ASSERT_TRUE(waitFor([] { return topPage<BWAlertDialog>() == nullptr; }));

        if (row.listedBroken) {
            QWidget *more = moreButtonOf(cellNamed(local, u"T02"_s));
            ASSERT_NE(more, nullptr);
            QTest::mouseClick(more, Qt::LeftButton, {}, more->rect().center());
            EXPECT_EQ(alertMessage(), message) << "the menu does not open";
            EXPECT_EQ(topPage<TemplateMoreDialog>(), nullptr);
            clickPositive();
            ASSERT_TRUE(waitFor([] { return topPage<BWAlertDialog>() == nullptr; }));
        }

        // The same click is repeated in the open dialog, which has its own local list over the
        // same rows.
        showTemplateOpenDialog();
        ASSERT_TRUE(waitFor([] { return topPage<TemplateOpenPage>() != nullptr; }));
        TemplateOpenPage *dialog = topPage<TemplateOpenPage>();
        dialog->changePage(TemplateOpenPage::localIndex);
        auto *openLocal = qobject_cast<TemplateOpenLocalPage *>(dialog->page(TemplateOpenPage::localIndex));
        ASSERT_NE(openLocal, nullptr);
        tapCell(cellNamed(openLocal, u"T02"_s));
        EXPECT_EQ(alertMessage(), message) << "in the open dialog";
        clickPositive();
        // The dialog page can be on top only after the alert has closed, so this checks both that
        // the alert went and that the dialog beneath it stayed.
        ASSERT_TRUE(waitFor([] { return topPage<TemplateOpenPage>() != nullptr; })) << "the open dialog stays";
        QTest::mouseClick(dialog->findChild<BWDialogTitleBar *>()->closeButton(), Qt::LeftButton);
        // The next round opens the dialog again, so this one must have left.
        ASSERT_TRUE(waitFor([] { return !BWOverlayService::instance()->isShowing(DialogTag::templateOpen); }));

        if (row.content.isNull()) {
            EXPECT_TRUE(QFileInfo(path).isDir());
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // Compares the bytes themselves: reporting the file as unreadable must not have
            // repaired, shortened or replaced it.
            EXPECT_EQ(file.readAll(), row.content);
        }
        EXPECT_EQ(sqliteCommand(u"SELECT title FROM template ORDER BY title"_s), u"T01\nT02"_s);
        EXPECT_EQ(shownTitles(local), (QStringList{u"T02"_s, u"T01"_s}));
        EXPECT_TRUE(MainLogic::getAllTemplates().isEmpty()) << "nothing opened";
        // Removes the folder of the folder case. When the path is a file, QDir finds no directory
        // there and leaves it alone; the start of the next round clears it.
        QDir(path).removeRecursively();
    }
}

// The offer to delete a lost template's row takes only the row: a file back at its path by the
// time the user answers is kept, and so is its row.
TEST_F(TemplateListsTest, ALostFileThatIsBackWhenTheUserAnswersIsKept)
{
    addLocalRows(2);
    const QString path = CacheDBUtil::templateFilePath(u"T02"_s);
    const QString aside = path + u".aside"_s;
    // The file is moved aside, not deleted, so that exactly the same file can come back while the
    // question is open.
    ASSERT_TRUE(QFile::rename(path, aside));
    auto *local = showPage<TemplateLocalPage>();
    QObject listener;
    bool refreshed = false;
    // The rows and the list are expected to stay as they are, so they cannot tell when the answer
    // has been dealt with. The refresh event does, and the checks after it then look at the final
    // state.
    eventBus().on<TemplateLocalRefreshEvent>(&listener, [&](const auto &) { refreshed = true; });

    tapCell(cellNamed(local, u"T02"_s));
    EXPECT_EQ(alertMessage(), translate("dialog_template_unavailable_tip"));
    ASSERT_TRUE(QFile::rename(aside, path)); // the sync service brought it back meanwhile
    clickPositive();

    ASSERT_TRUE(waitFor([&] { return refreshed; }));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(sqliteCommand(u"SELECT title FROM template ORDER BY title"_s), u"T01\nT02"_s);
    EXPECT_EQ(shownTitles(local), (QStringList{u"T02"_s, u"T01"_s}));
}

// A library template saved while signed out keeps the library's id for its upload, but its row
// is the user's copy: a click opens that copy even while the library template is open in a tab,
// and signed in, deleting it is not refused as opened and asks the cloud nothing.
TEST_F(TemplateListsTest, ASignedOutCopyOfALibraryTemplateIsNeverTakenForTheLibraryTemplate)
{
    // The library template and the user's copy share the id lib-1 and the visibility. What sets
    // them apart is that one is open in a tab without a row, and the other has a row and a file.
    TemplateBean library = templateRecord(u"Library shelf"_s, u"lib-1"_s);
    library.visibility = TemplateBean::publicVisibility;
    library.width = 40;
    library.height = 30;
    TemplateBean shown = library;
    shown.openedAt = 1'780'000'000'000; // opened from the library, as the scene page does
    logic().addTemplateTab(shown);
    TemplateBean mine = library;
    mine.title = u"My shelf"_s;
    SavingTab saving(mine);
    // No token has been set at this point, so this is a save while signed out. The query after it
    // confirms that the row took the new title and kept the library's id.
    ASSERT_EQ(TemplateSaveTest::finishedFor([&](auto done) { TemplateSave::onSave(saving, done); }), true);
    ASSERT_EQ(sqliteCommand(u"SELECT title, netId FROM template"_s), u"My shelf|lib-1"_s);
    auto *local = showPage<TemplateLocalPage>();

    tapCell(cellNamed(local, u"My shelf"_s));
    ASSERT_TRUE(waitFor([&] { return titles() == QStringList{u"Library shelf"_s, u"My shelf"_s}; }))
        << titles().join(u',').toStdString();
    // The home page is tab 0, the library template tab 1 and the copy tab 2. Matching by id would
    // have brought tab 1 to the front instead.
    EXPECT_EQ(logic().state().selectedIndex, 2);
    // The copy's own tab is closed, because a template that is open is not deleted. The library
    // template stays open under the same id, so a refusal now could only come from mistaking one
    // for the other.
    ASSERT_TRUE(MainLogic::closedTemplate(tabAt(2)->record()));

    // Signed in only now, after the save. With a token the delete could reach the cloud, which
    // makes the check for no request to the remove address meaningful.
    SessionToken::setToken(QStringLiteral("token-1"));
    toasts.shown.clear();
    deleteThroughMenu(local, u"My shelf"_s);
    ASSERT_TRUE(waitFor([&] { return toasts.shown.contains(translate("success_delete")); })) << toasts.shown.join(u',').toStdString();
    EXPECT_FALSE(toasts.shown.contains(translate("hint_template_open_close")));
    EXPECT_TRUE(service.requestsTo(u"/api/v1/template/remove"_s).isEmpty()) << "the library template is not the user's";
    EXPECT_EQ(sqliteCommand(u"SELECT count(*) FROM template"_s), u"0"_s);
    EXPECT_FALSE(QFile::exists(saving.path));
    EXPECT_EQ(titles(), QStringList{u"Library shelf"_s});
}

// The bar's delete-all button: refused while an editor tab shows a template of the table, else it
// deletes what the application's folder holds and keeps the templates saved elsewhere.
TEST_F(TemplateListsTest, DeleteAllKeepsTemplatesSavedElsewhereAndWaitsForOpenOnesToClose)
{
    // The first round has a tab open and must be refused, the second has none and goes through.
    // Both start from two templates in the application's folder and one in Documents.
    for (const bool oneOpen : {true, false}) {
        SCOPED_TRACE(oneOpen);
        CacheDBUtil::deleteTemplates();
        // The call above keeps templates saved elsewhere, which is what this test is about, so the
        // row of Outside.vqz from the first round has to be removed by SQL.
        sqliteCommand(u"DELETE FROM template"_s);
        addLocalRows(2);
        QDir().mkpath(home() + u"/Documents"_s);
        const QString outside = home() + u"/Documents/Outside.vqz"_s;
        TemplateBean elsewhere;
        elsewhere.title = u"Outside"_s;
        ASSERT_TRUE(TemplateFile::write(outside, elsewhere));
        ASSERT_GE(CacheDBUtil::insertTemplate({.filePath = outside, .title = u"Outside"_s, .saveNet = 2}), 0);
        delete page;
        auto *local = showPage<TemplateLocalPage>();
        if (oneOpen)
            MainLogic::openTemplate(CacheDBUtil::queryTemplates(0).constLast());
        toasts.shown.clear();

        QTest::mouseClick(local->navBar()->clearButton(), Qt::LeftButton);

        if (oneOpen) {
            // The refusal comes as a toast and without a question, and all three templates are
            // still listed.
            ASSERT_TRUE(waitFor([&] { return toasts.shown.contains(translate("hint_template_open_close")); }));
            EXPECT_EQ(topPage<BWAlertDialog>(), nullptr);
            EXPECT_EQ(shownTitles(local).size(), 3);
            // Closes the tab that caused the refusal, so that the second round meets no open
            // template.
            MainLogic::closedAllTemplate();
            continue;
        }
        EXPECT_EQ(alertMessage(), translate("dialog_template_clear_tip"));
        clickPositive();
        ASSERT_TRUE(waitFor([&] { return shownTitles(local) == QStringList{u"Outside"_s}; }));
        EXPECT_TRUE(toasts.shown.contains(translate("success_clear")));
        EXPECT_TRUE(QFile::exists(outside));
        EXPECT_FALSE(QFile::exists(CacheDBUtil::templateFilePath(u"T01"_s)));
    }
}

// A template saved while signed out and not yet uploaded exists nowhere else: the delete-all
// question says how many would go, and a cancel keeps them.
TEST_F(TemplateListsTest, DeleteAllNamesTheTemplatesNotYetUploaded)
{
    addLocalRows(2);
    const QString waiting = CacheDBUtil::templateFilePath(u"Waiting"_s);
    TemplateBean record;
    record.title = u"Waiting"_s;
    ASSERT_TRUE(TemplateFile::write(waiting, record));
    // The template added here has saveNet 0, while addLocal() writes 2. The question is expected
    // to count 1, so the other two must not be taken as waiting for an upload.
    ASSERT_GE(CacheDBUtil::insertTemplate({.filePath = waiting, .title = u"Waiting"_s, .saveNet = 0}), 0);
    auto *local = showPage<TemplateLocalPage>();

    QTest::mouseClick(local->navBar()->clearButton(), Qt::LeftButton);

    EXPECT_EQ(alertMessage(), translate(u"dialog_template_clear_unsent"_s, {u"1"_s}));
    clickNegative();
    // The two ordinary templates and the waiting one are all still there after the cancel.
    EXPECT_EQ(sqliteCommand(u"SELECT count(*) FROM template"_s), u"3"_s);
    EXPECT_TRUE(QFile::exists(waiting));
}

// The delete-all question, whose title is longer than the dialog is wide, shows all of it on as
// many lines as it takes, and both buttons inside the dialog.
TEST_F(TemplateListsTest, TheDeleteAllQuestionShowsItsWholeTitleAndBothButtons)
{
    addLocalRows(1);
    auto *local = showPage<TemplateLocalPage>();
    QTest::mouseClick(local->navBar()->clearButton(), Qt::LeftButton);
    BWAlertDialog *alert = waitForAlert();
    ASSERT_NE(alert, nullptr);
    // The positions below mean something only once the alert has its full width. Before that the
    // title would wrap differently and the buttons could lie elsewhere.
    ASSERT_TRUE(waitFor([&] { return alert->isVisible() && alert->width() == BWAlertDialog::boxWidth; }));

    const QLabel *title = alert->findChild<BWDialogTitleBar *>()->titleLabel();
    EXPECT_EQ(title->text(), translate("dialog_template_clear"));
    // Confirms that the test has a case to check: set on one line, the title would be wider than
    // its label. If a shorter text ever fitted, the height check after it would prove nothing.
    EXPECT_GT(title->fontMetrics().horizontalAdvance(title->text()), title->width()) << "the title takes two lines";
    EXPECT_GE(title->height(), title->heightForWidth(title->width())) << "every line of the title shows";
    const QRect box = alert->rect();
    const std::initializer_list<const QWidget *> parts{title, alert->actionBar()->positiveButton(),
                                                       alert->actionBar()->negativeButton()};
    for (const QWidget *part : parts) {
        // The parts lie in nested widgets, so their corners are mapped into the alert's
        // coordinates before being compared with its box.
        const QRect shown(part->mapTo(alert, QPoint(0, 0)), part->size());
        EXPECT_TRUE(box.contains(shown)) << part->metaObject()->className();
    }
    clickNegative();
}

// A database that refuses to delete the rows: nothing is deleted, the list still shows every
// template with its file, and the user is told instead of being told it worked.
TEST_F(TemplateListsTest, DeleteAllThatTheDatabaseRefusesDeletesNothingAndSaysSo)
{
    addLocalRows(2);
    auto *local = showPage<TemplateLocalPage>();
    ASSERT_EQ(shownTitles(local).size(), 2);
    toasts.shown.clear();

    QTest::mouseClick(local->navBar()->clearButton(), Qt::LeftButton);
    EXPECT_EQ(alertMessage(), translate("dialog_template_clear_tip"));
    // The lock is taken after the question has appeared and before it is answered, so it is the
    // delete itself that meets it. It is held until the test ends; the count below only reads.
    DatabaseWriteLock lock;
    ASSERT_TRUE(lock.held());
    clickPositive();

    ASSERT_TRUE(waitFor([&] { return toasts.shown.contains(translate("failure_clear")); }));
    EXPECT_FALSE(toasts.shown.contains(translate("success_clear")));
    EXPECT_EQ(sqliteCommand(u"SELECT count(*) FROM template"_s), u"2"_s);
    // The files are checked as well as the rows. Had they been deleted before the database
    // refused, the list would be left with templates that cannot be opened.
    EXPECT_TRUE(QFile::exists(CacheDBUtil::templateFilePath(u"T01"_s)));
    EXPECT_TRUE(QFile::exists(CacheDBUtil::templateFilePath(u"T02"_s)));
    EXPECT_EQ(shownTitles(local).size(), 2);
}

// Compares the whole list of tab titles, so a second tab for the same click would fail the test,
// as would a tab with another title.
TEST_F(TemplateListsTest, AClickOnALocalTemplateOpensItOnceInATab)
{
    addLocalRows(2);
    auto *local = showPage<TemplateLocalPage>();

    tapCell(cellNamed(local, QStringLiteral("T01")));

    ASSERT_TRUE(waitFor([&] { return titles() == QStringList{u"T01"_s}; }));
}

// A name set in the label settings of a saved template is its name once saved: on the tab, in the
// list and on the tab the list opens it in again; the file keeps its place.
TEST_F(TemplateListsTest, ANameSetInTheLabelSettingsIsTheTemplatesNameAfterSave)
{
    // The fixture's window is replaced by one with an empty tab factory, which builds real editor
    // tabs. The old window is destroyed first, so that the two do not exist side by side.
    window.reset();
    window = std::make_unique<WindowApp>(MainLogic::TabFactory{}, plainHomePage); // real editor tabs
    window->resize(1280, 800);
    window->show();
    const QString file = addLocal(u"Shelf"_s, 0);
    auto *local = showPage<TemplateLocalPage>();
    // The editor tab the list opened, once its label is loaded.
    const auto openedTab = [this]() -> NewTemplatePage * {
        NewTemplatePage *tab = nullptr;
        // The tab is at index 1, after the home page. Being loaded is not enough: the baseline
        // text must be there too before the label is changed, since it is part of the editor's
        // state after loading.
        const bool loaded = waitFor([&] {
            tab = qobject_cast<NewTemplatePage *>(logic().state().pages.value(1).data());
            return tab && tab->logic().isLoaded() && !tab->state().baselineJson.isEmpty();
        });
        return loaded ? tab : nullptr;
    };
    // Buttons in the editor are found by object name, and the click goes to the surface inside the
    // button.
    const auto press = [](NewTemplatePage &tab, const QString &name) {
        auto *button = tab.editorView()->findChild<LabelButton *>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button->surface(), Qt::LeftButton);
    };
    tapCell(cellNamed(local, u"Shelf"_s));
    // A guarded pointer, because the test later closes this tab and waits for the pointer to
    // become null.
    QPointer<NewTemplatePage> tab = openedTab();
    ASSERT_NE(tab, nullptr);

    press(*tab, u"tbar_label_set"_s);
    ASSERT_TRUE(waitFor([] { return topPage<TemplateCustomPage>() != nullptr; }));
    topPage<TemplateCustomPage>()->util()->title()->setText(u"Crate"_s);
    QTest::mouseClick(topPage<TemplateCustomPage>()->leftBar()->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return topPage<TemplateCustomPage>() == nullptr; }));
    press(*tab, u"tbar_save"_s);
    // The tab of a template opened from the list turns to this state once its save is through, and
    // the checks below rely on that.
    ASSERT_TRUE(waitFor([&] { return tab->logic().isOld(); })) << "saved";

    EXPECT_EQ(titles(), QStringList{u"Crate"_s});
    EXPECT_TRUE(waitFor([&] { return shownTitles(local) == QStringList{u"Crate"_s}; }))
        << shownTitles(local).join(u',').toStdString();
    // The row has the new title but the old file name: renaming the template does not move its
    // file.
    EXPECT_EQ(sqliteCommand(u"SELECT title, fileName FROM template"_s).trimmed(), u"Crate|Shelf.vqz"_s);
    EXPECT_EQ(TemplateFile::read(file).value_or(TemplateBean()).title, u"Crate"_s);

    logic().onTabClosed(1);
    // The tab goes away without an alert being answered. Were the rename still counted as unsaved,
    // a question would keep the tab open and this wait would run out.
    ASSERT_TRUE(waitFor([&] { return tab.isNull(); })) << "saved: closed without a question";
    tapCell(cellNamed(local, u"Crate"_s));
    NewTemplatePage *reopened = openedTab();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(titles(), QStringList{u"Crate"_s});
    // The tab opened again is titled Crate but belongs to Shelf.vqz, so the next save goes to the
    // same file.
    EXPECT_EQ(reopened->state().filePath, file);
}

// The service gives the same reply to all three requests, so the titles do not change from page to
// page. The test counts the requests instead, waiting for each before it causes the next, which
// fixes their order.
TEST_F(TemplateListsTest, CloudListAsksForItsPagesWithTheServicesQueryKeys)
{
    SessionToken::setToken(QStringLiteral("token-1"));
    service.reply(QStringLiteral("GET"), myself,
                  cloudPage(3, {u"C1"_s, u"C2"_s, u"C3"_s, u"C4"_s, u"C5"_s, u"C6"_s, u"C7"_s, u"C8"_s}));
    auto *cloud = showPage<TemplateNetPage>();
    ASSERT_TRUE(waitFor([&] { return shownTitles(cloud).size() == 8; }));
    EXPECT_EQ(barPage(cloud), 1);

    choosePage(cloud, 3);
    ASSERT_TRUE(waitFor([&] { return cloudQueries().size() == 2; }));
    search(cloud, QStringLiteral(" box 50 "));
    ASSERT_TRUE(waitFor([&] { return cloudQueries().size() == 3; }));

    // Choosing page 3 sends pn 3, and the search goes back to pn 1. The keyword goes out as typed,
    // with its spaces at both ends, and the kw key is absent when nothing is searched.
    EXPECT_EQ(cloudQueries(),
              (QList<Query>{
                  {{u"pn"_s, u"1"_s}, {u"ps"_s, u"8"_s}, {u"orderdirection"_s, u"DESC"_s}},
                  {{u"pn"_s, u"3"_s}, {u"ps"_s, u"8"_s}, {u"orderdirection"_s, u"DESC"_s}},
                  {{u"pn"_s, u"1"_s}, {u"ps"_s, u"8"_s}, {u"kw"_s, u" box 50 "_s}, {u"orderdirection"_s, u"DESC"_s}},
              }));
}

// The reply is scripted from the start, so a request made while signed out would be answered and
// would show. The page must offer the sign-in without having asked.
TEST_F(TemplateListsTest, SignedOutTheCloudListAsksNothingAndOffersTheSignInThenSigningInLoadsPageOne)
{
    service.reply(u"GET"_s, myself, cloudPage(1, {u"Mine"_s}));
    auto *cloud = showPage<TemplateNetPage>();

    ASSERT_TRUE(waitFor([&] { return qobject_cast<SceneEmptyLoginPage *>(cloud->shownList()->emptyView()) != nullptr; }));
    EXPECT_TRUE(cloudQueries().isEmpty());

    SessionToken::setToken(u"token-1"_s);
    // The page learns of the sign-in through this event, fired after the token is set so that the
    // request it causes finds the token.
    eventBus().fire(UserChangeEvent{});

    ASSERT_TRUE(waitFor([&] { return shownTitles(cloud) == QStringList{u"Mine"_s}; }));
    // Exactly one request: the sign-in loads page 1 once, and nothing was sent before it.
    EXPECT_EQ(cloudQueries(), (QList<Query>{{{u"pn"_s, u"1"_s}, {u"ps"_s, u"8"_s}, {u"orderdirection"_s, u"DESC"_s}}}));
    EXPECT_EQ(cloud->shownList()->pageBar(), nullptr);
}

// T01 is a library template saved while signed out; the queue made it the user's own copy.
TEST_F(TemplateListsTest, ATemplateTheQueueUploadedTakesItsCloudIdAndVisibilityWithoutAReload)
{
    addLocalRows(2);
    const QString path = CacheDBUtil::templateFilePath(u"T01"_s);
    std::optional<TemplateBean> library = TemplateFile::read(path);
    ASSERT_TRUE(library);
    library->visibility = TemplateBean::publicVisibility;
    ASSERT_TRUE(TemplateFile::write(path, *library));
    auto *local = showPage<TemplateLocalPage>();
    // T01 is the older of the two and so the last on the page. The test keeps the page's own
    // shared record, so it can see that record being changed in place.
    std::shared_ptr<TemplateBean> shown = local->pageUtil()->templates().constLast();
    ASSERT_EQ(shown->title, u"T01"_s);
    ASSERT_EQ(shown->visibility, TemplateBean::publicVisibility);
    TemplateBean uploaded = *shown;
    uploaded.id = u"cloud-7"_s;
    uploaded.visibility = TemplateBean::privateVisibility;
    // The row is given an id that differs from the one in the event. A page that loaded its rows
    // again would show other, so cloud-7 can only have come from the event.
    CacheDBUtil::updateTemplate(shown->db_id.toLongLong(), {.netId = u"other"_s});

    eventBus().fire(TemplateUtilLocalRefreshEvent{uploaded});

    ASSERT_TRUE(waitFor([&] { return shown->id == u"cloud-7"_s; }));
    EXPECT_EQ(shown->visibility, TemplateBean::privateVisibility) << "opened from here, it is not copied again";
    // Compares the pointers: a reload would have put a new record in this place.
    EXPECT_EQ(local->pageUtil()->templates().constLast(), shown) << "the page was not loaded again";
}

// Two requests overlap and the earlier one is answered last. The list and the bar must follow the
// later choice, and the late reply must still end its own request.
TEST_F(TemplateListsTest, ALateReplyOfAnOlderRequestIsDropped)
{
    SessionToken::setToken(QStringLiteral("token-1"));
    service.replyOnce(QStringLiteral("GET"), myself, cloudPage(3, {u"first"_s}));
    auto *cloud = showPage<TemplateNetPage>();
    ASSERT_TRUE(waitFor([&] { return shownTitles(cloud) == QStringList{u"first"_s}; }));

    // The refresh of page 1 answers late; page 2, chosen after it, at once.
    service.replyOnce(QStringLiteral("GET"), myself, cloudPage(3, {u"page 1 again"_s}).delayed(600));
    service.replyOnce(QStringLiteral("GET"), myself, cloudPage(3, {u"page 2"_s}));
    QFuture<bool> older = static_cast<TemplateNetPageUtil *>(cloud->pageUtil())->onSearchBarRefresh();
    // The refresh has to reach the service before page 2 is chosen, so that it takes the first
    // scripted reply, the one delayed by 600 ms, and page 2 takes the prompt one.
    ASSERT_TRUE(waitFor([&] { return cloudQueries().size() == 2; }));
    choosePage(cloud, 2);
    ASSERT_TRUE(waitFor([&] { return shownTitles(cloud) == QStringList{u"page 2"_s}; }));

    // Only after the older request has finished can its reply have done harm, so the list is
    // checked a second time here.
    ASSERT_TRUE(waitFor([&] { return older.isFinished(); }));
    EXPECT_EQ(shownTitles(cloud), QStringList{u"page 2"_s});
    EXPECT_EQ(barPage(cloud), 2);
    // The dropped reply must not leave the loading sign standing.
    EXPECT_FALSE(BWOverlayService::instance()->loadingShowing());
}

// Nobody is signed in, so the cloud page shows the sign-in view. The local list is not built until
// its menu entry is clicked, which the null page before the click confirms.
TEST_F(TemplateListsTest, EditorsOpenCommandShowsTheOpenDialogOnTheCloudList)
{
    addLocalRows(2);
    ButtonDelegate delegate;
    delegate.onPressedOpenLabel(nullptr);

    ASSERT_TRUE(waitFor([] { return topPage<TemplateOpenPage>() != nullptr; }));
    TemplateOpenPage *dialog = topPage<TemplateOpenPage>();
    EXPECT_EQ(dialog->currentIndex(), TemplateOpenPage::cloudIndex);
    auto *cloud = qobject_cast<TemplateOpenNetPage *>(dialog->page(TemplateOpenPage::cloudIndex));
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(dialog->page(TemplateOpenPage::localIndex), nullptr) << "the local list waits until it is chosen";
    EXPECT_NE(qobject_cast<SceneEmptyLoginPage *>(cloud->shownList()->emptyView()), nullptr);

    // A click on the mask leaves it open.
    QWidget *host = BWOverlayService::instance()->topView()->parentWidget();
    QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(3, 3));
    // Gives a close that the click might have started a chance to run before the dialog is
    // checked.
    QApplication::processEvents();
    EXPECT_TRUE(BWOverlayService::instance()->isShowing(DialogTag::templateOpen));

    QTest::mouseClick(dialog->menuEntry(TemplateOpenPage::localIndex), Qt::LeftButton);
    auto *local = qobject_cast<TemplateOpenLocalPage *>(dialog->page(TemplateOpenPage::localIndex));
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(dialog->currentIndex(), TemplateOpenPage::localIndex);
    EXPECT_EQ(shownTitles(local), (QStringList{u"T02"_s, u"T01"_s}));
    EXPECT_DOUBLE_EQ(TemplateListWidget::cellWidth(TemplateOpenFrame::rightWidth, local->shownList()->look()), 158.75);

    // A click on a template closes the dialog and opens the template.
    tapCell(cellNamed(local, u"T01"_s));
    // The dialog closes before the new tab is waited for, so the template appears in the window
    // and not behind a dialog.
    ASSERT_TRUE(waitFor([] { return !BWOverlayService::instance()->isShowing(DialogTag::templateOpen); }));
    ASSERT_TRUE(waitFor([&] { return titles() == QStringList{u"T01"_s}; }));
}

// Both lists show the same rows, but the keyword and the choice of grid or list belong to one
// panel. What is done in the dialog must not show in the home list behind it, nor in the dialog
// when it is opened again.
TEST_F(TemplateListsTest, TheOpenDialogsLocalListSearchesAndSwitchesApartFromTheHomeList)
{
    addLocalRows(3);
    auto *home = showPage<TemplateLocalPage>();
    showTemplateOpenDialog();
    ASSERT_TRUE(waitFor([] { return topPage<TemplateOpenPage>() != nullptr; }));
    TemplateOpenPage *dialog = topPage<TemplateOpenPage>();
    QTest::mouseClick(dialog->menuEntry(TemplateOpenPage::localIndex), Qt::LeftButton);
    auto *local = qobject_cast<TemplateOpenLocalPage *>(dialog->page(TemplateOpenPage::localIndex));
    ASSERT_NE(local, nullptr);

    search(local, u"T02"_s);
    QTest::mouseClick(local->navBar()->navSwitch()->listHalf(), Qt::LeftButton);

    ASSERT_TRUE(waitFor([&] { return shownTitles(local) == QStringList{u"T02"_s}; }));
    // The switch replaces the cells, so the type of the first one tells which look is shown.
    // Asking for value 0 gives null while there are no cells, and the wait goes on.
    ASSERT_TRUE(waitFor([&] { return qobject_cast<SceneListCell *>(local->shownList()->cells().value(0)) != nullptr; }));
    EXPECT_EQ(shownTitles(home), (QStringList{u"T03"_s, u"T02"_s, u"T01"_s}));
    EXPECT_NE(qobject_cast<SceneGridCell *>(home->shownList()->cells().value(0)), nullptr);
    EXPECT_TRUE(searchField(home)->text().isEmpty());

    // The title bar's close button closes it; the next opening starts anew, as a grid.
    QTest::mouseClick(dialog->findChild<BWDialogTitleBar *>()->closeButton(), Qt::LeftButton);
    // The dialog has to be gone before it is opened again, or the wait after it would find the old
    // page, with its keyword still in the field.
    ASSERT_TRUE(waitFor([] { return !BWOverlayService::instance()->isShowing(DialogTag::templateOpen); }));
    showTemplateOpenDialog();
    ASSERT_TRUE(waitFor([] { return topPage<TemplateOpenPage>() != nullptr; }));
    topPage<TemplateOpenPage>()->changePage(TemplateOpenPage::localIndex);
    auto *again = qobject_cast<TemplateOpenLocalPage *>(topPage<TemplateOpenPage>()->page(TemplateOpenPage::localIndex));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(searchField(again)->text().isEmpty());
    EXPECT_EQ(shownTitles(again), (QStringList{u"T03"_s, u"T02"_s, u"T01"_s}));
    EXPECT_NE(qobject_cast<SceneGridCell *>(again->shownList()->cells().value(0)), nullptr);
}

// In the home list the same question is answered with yes; here it is answered with no. The dialog
// must remain for another choice, and both the missing template's row and the other one stay.
TEST_F(TemplateListsTest, AMissingFileClickedInTheOpenDialogKeepsItOpenAndOffersDeletion)
{
    addLocalRows(2);
    QFile::remove(CacheDBUtil::templateFilePath(u"T01"_s));
    showTemplateOpenDialog();
    ASSERT_TRUE(waitFor([] { return topPage<TemplateOpenPage>() != nullptr; }));
    TemplateOpenPage *dialog = topPage<TemplateOpenPage>();
    dialog->changePage(TemplateOpenPage::localIndex);
    auto *local = qobject_cast<TemplateOpenLocalPage *>(dialog->page(TemplateOpenPage::localIndex));
    ASSERT_NE(local, nullptr);

    tapCell(cellNamed(local, u"T01"_s));

    EXPECT_EQ(alertMessage(), translate("dialog_template_unavailable_tip"));
    clickNegative();
    EXPECT_TRUE(BWOverlayService::instance()->isShowing(DialogTag::templateOpen));
    EXPECT_TRUE(MainLogic::getAllTemplates().isEmpty());
    EXPECT_EQ(sqliteCommand(u"SELECT title FROM template ORDER BY title"_s), u"T01\nT02"_s);
}

} // namespace
