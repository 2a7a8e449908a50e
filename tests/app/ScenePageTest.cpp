// The public library page against the fake service: tabs from the classification tree, each list
// requested the first time it is shown, the stored first page, search, the view mode, and a tap
// that opens a stamped copy of a template in a new editor tab.
#include "AppDataFixture.h"
#include "AppEvents.h"
#include "CacheUtil.h"
#include "AppTranslation.h"
#include "AppUtil.h"
#include "EventBus.h"
#include "FakeService.h"
#include "MainPage.h"
#include "NewTemplatePage.h"
#include "SceneCategoryPage.h"
#include "SceneGridBox.h"
#include "SceneGridCell.h"
#include "SceneListCell.h"
#include "SceneListWidget.h"
#include "SceneNavBar.h"
#include "SceneNavInput.h"
#include "SceneNavSwitch.h"
#include "ScenePage.h"
#include "SceneTabBar.h"
#include "SceneTabBar2.h"
#include "SignInEnd.h"
#include "Tap.h"
#include "WaitFor.h"
#include "WindowApp.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/BWEmptyPage.h"
#include "design/BWTextField.h"
#include "design/RotationAnimationTap.h"
#include "design/pagination/NumberPaginator.h"
#include "design/pagination/PaginatorButton.h"
#include "fluent/FluentOneLineText.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Tab lists and searches both ask this one path, so a count of its requests covers the two
// together.
const QString query = QStringLiteral("/api/v1/template/query");

// A node without children, such as Logistics, becomes a tab with a list of its own; one with
// children gets a second bar of buttons, and its lists belong to the children.
Json classification(const char *id, const char *name, Json children = Json::array())
{
    // Every inner pair starts with a string, which makes the outer braces a JSON object and not an
    // array.
    return {{"id", id}, {"name", name}, {"children", std::move(children)}};
}

// Retail (Price tags, Food labels), Office (File folders, Asset tags), Logistics.
Json tree()
{
    // The order matters: tests pick tabs and children by index, and the first child of the first
    // tab, retail-price, is the list they expect to be requested at the start.
    return Json::array({classification("retail", "Retail",
                                       Json::array({classification("retail-price", "Price tags"),
                                                    classification("retail-food", "Food labels")})),
                        classification("office", "Office",
                                       Json::array({classification("office-files", "File folders"),
                                                    classification("office-assets", "Asset tags")})),
                        classification("logistics", "Logistics")});
}

// Builds the body of one library reply. "page" is 1 and "total_row" is the number of titles given,
// whatever page was asked for; only totalPages makes the list offer more pages.
Json libraryPage(const FakeService &service, const QStringList &titles, int totalPages = 1)
{
    // Starting from an explicit array keeps "list" an empty array, not null, when there are no
    // titles.
    Json list = Json::array();
    // The id follows from the title ("Shelf" gives "t-Shelf"), and the size of 50 by 30 is what
    // the unit test reads back from the cell. The link has to match the path under which SetUp
    // serves the document, or an opened tab has nothing to load.
    for (const QString &title : titles)
        list.push_back({{"id", "t-" + title.toStdString()},
                        {"title", title.toStdString()},
                        {"width", 50.0},
                        {"height", 30.0},
                        {"visibility", "PUBLIC"},
                        {"link", service.baseUrl().toStdString() + "/files/frames.json"},
                        {"cover", service.baseUrl().toStdString() + "/files/cover.png"}});
    return {{"page", 1}, {"page_size", 8}, {"total_row", titles.size()}, {"total_page", totalPages}, {"list", list}};
}

// Keeps a fake service, a main window and the library page, the last made by showPage() only when
// a test has scripted its replies and stored data. The helpers below read page without a check, so
// they may be called only after showPage().
class ScenePageTest : public AppDataTest
{
protected:
    // The service must listen before its address is handed on, and the replies must be in place
    // before a window or page can ask for them. A failed assertion here skips the test body, but
    // TearDown still runs.
    void SetUp() override
    {
        AppDataTest::SetUp();
        AppUtil::clear();
        ASSERT_TRUE(service.listen());
        ASSERT_TRUE(changeServiceHost(service.baseUrl()));
        service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/classification/structures"),
                      FakeReply::envelope(tree()));
        // The standing answer for every list: one page holding "Shelf". A test that needs another
        // answer scripts the same path again.
        service.reply(QStringLiteral("GET"), query, FakeReply::envelope(libraryPage(service, {QStringLiteral("Shelf")})));
        QFile document(QStringLiteral(VELLORA_SOURCE_DIR "/tests/support/demo/labels/frames.json"));
        ASSERT_TRUE(document.open(QIODevice::ReadOnly));
        service.serveFile(QStringLiteral("/files/frames.json"), document.readAll(), "application/json");
        // The library page is not placed in this window. The window is there because a tapped
        // template opens as a tab of its main page.
        window = std::make_unique<WindowApp>();
        window->resize(1200, 700);
        window->show();
    }

    // The widgets go before the data they use is cleared and the base fixture is taken down.
    // Either pointer may be null here, when SetUp stopped early or the test never called
    // showPage(); reset() then does nothing.
    void TearDown() override
    {
        page.reset();
        window.reset();
        AppUtil::clear();
        AppDataTest::TearDown();
    }

    // The library in a window as wide as the home tab's centre column, started by being shown.
    ScenePage &showPage()
    {
        // Without a parent the page is a top-level window of its own and belongs to the unique_ptr
        // alone.
        page = std::make_unique<ScenePage>();
        page->resize(720, 640);
        page->show();
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. The wait ends with the tabs, not with the first list's reply, so
        // callers wait for that themselves.
        EXPECT_TRUE(waitFor([&] { return !page->tabs().empty(); })) << "the library shows its tabs";
        return *page;
    }

    // The classification ids of the library requests so far, in order ("" for none).
    QStringList requestedScenes() const
    {
        QStringList scenes;
        for (const RecordedRequest &request : service.requestsTo(query)) {
            QString scene;
            for (const auto &[name, value] : request.query)
                if (name == QLatin1String("classifications"))
                    scene = value;
            // Appended even when the parameter is absent, so the size of the result is the number
            // of requests. A search after the first list gives {"retail-price", ""}.
            scenes << scene;
        }
        return scenes;
    }

    // Titles of the cells that are not hidden within the list. isVisibleTo() looks only at the
    // widgets between title and list, so the answer doesn't depend on whether the window itself is
    // on screen.
    static QStringList shownTitles(QWidget *list)
    {
        QStringList titles;
        for (const FluentOneLineText *title : list->findChildren<FluentOneLineText *>())
            if (title->isVisibleTo(list))
                titles << title->text();
        return titles;
    }

    // The body is either a category page, which holds the list of its chosen child, or a list
    // itself, for a childless tab or a search. Gives null when it is neither, so waits that may
    // run early check for that.
    SceneListWidget *shownList() const
    {
        QWidget *body = page->shownBody();
        if (auto *category = qobject_cast<SceneCategoryPage *>(body))
            return qobject_cast<SceneListWidget *>(category->shownList());
        return qobject_cast<SceneListWidget *>(body);
    }

    // Null while a childless tab or the search results are shown.
    SceneTabBar2 *childBar() const
    {
        auto *category = qobject_cast<SceneCategoryPage *>(page->shownBody());
        return category ? category->childBar() : nullptr;
    }

    // Declared first and so destroyed last: the service outlives the window and page that send it
    // requests.
    FakeService service;
    std::unique_ptr<WindowApp> window;
    std::unique_ptr<ScenePage> page;
};

// Follows the request count through a walk over the tabs: one for the first child, two after the
// second child, three after Logistics, and a fourth only from the refresh button.
TEST_F(ScenePageTest, OnlyListsThatAreShownAreRequestedEachOnce)
{
    ScenePage &library = showPage();
    ASSERT_EQ(library.tabs().size(), 3u);
    ASSERT_NE(library.tabBar(), nullptr);
    EXPECT_EQ(library.tabBar()->tabs().size(), 3);
    ASSERT_TRUE(waitFor([&] { return requestedScenes().size() == 1; }));
    EXPECT_EQ(requestedScenes(), QStringList{QStringLiteral("retail-price")});
    ASSERT_TRUE(waitFor([&] { return shownTitles(shownList()) == QStringList{QStringLiteral("Shelf")}; }));

    // The second child is requested when first chosen; the first is not asked for again.
    ASSERT_NE(childBar(), nullptr);
    tap(childBar()->buttons().at(1));
    ASSERT_TRUE(waitFor([&] { return requestedScenes().size() == 2; }));
    // Both children have been loaded by now, so neither tap may add a request. The full comparison
    // further down would show a repeated id.
    tap(childBar()->buttons().at(0));
    tap(childBar()->buttons().at(1));
    EXPECT_EQ(library.nowClassification(), QStringLiteral("retail-food"));

    // A childless tab shows its own list.
    tap(library.tabBar()->tabs().at(2));
    ASSERT_TRUE(waitFor([&] { return requestedScenes().size() == 3; }));
    EXPECT_EQ(library.nowClassification(), QStringLiteral("logistics"));
    tap(library.tabBar()->tabs().at(0));
    // A request that must not happen can't be waited for; the pause gives a wrong one time to
    // arrive before the list is compared.
    QTest::qWait(200);
    EXPECT_EQ(requestedScenes(),
              (QStringList{QStringLiteral("retail-price"), QStringLiteral("retail-food"), QStringLiteral("logistics")}));
    // Retail comes back with the child that was chosen before the tab was left, not with its first
    // one.
    EXPECT_EQ(library.nowClassification(), QStringLiteral("retail-food"));

    // The refresh button reloads the visible list only.
    tap(library.navBar()->refreshButton());
    ASSERT_TRUE(waitFor([&] { return requestedScenes().size() == 4; }));
    QTest::qWait(200);
    EXPECT_EQ(requestedScenes().last(), QStringLiteral("retail-food"));
    EXPECT_EQ(requestedScenes().size(), 4);
}

// The delay of 1500 ms leaves a gap between request and reply in which only the stored page can
// fill the list.
TEST_F(ScenePageTest, TheStoredFirstPageShowsBeforeTheDelayedReplyReplacesIt)
{
    TemplateBean stored;
    stored.title = QStringLiteral("Stored price tag");
    stored.width = 40;
    stored.height = 30;
    // The stored page has two parts, the classification it belongs to and its templates. The id is
    // that of the first list shown, so this list is the one to pick the page up.
    ASSERT_TRUE(CacheUtil::setSceneFirst(QStringLiteral("retail-price")));
    ASSERT_TRUE(CacheUtil::setSceneFirstTemplates({stored}));
    service.reply(QStringLiteral("GET"), query,
                  FakeReply::envelope(libraryPage(service, {QStringLiteral("Fresh price tag")})).delayed(1500));

    showPage();
    ASSERT_TRUE(waitFor([&] { return requestedScenes().size() == 1; }));
    // The reply is still on its way: the stored page is what the list shows.
    EXPECT_EQ(shownTitles(shownList()), QStringList{QStringLiteral("Stored price tag")});

    ASSERT_TRUE(waitFor([&] { return shownTitles(shownList()) == QStringList{QStringLiteral("Fresh price tag")}; }));
    // The fresh page takes the place of the stored one in the cache: one entry remains, not two.
    const QList<TemplateBean> kept = CacheUtil::getSceneFirstTemplates();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().title, QStringLiteral("Fresh price tag"));
}

// The list and the cache part ways on a failure: the list drops the stored entry and shows the
// empty page, while the cache still has its one entry.
TEST_F(ScenePageTest, AFailedRequestEmptiesTheListButKeepsTheStoredPage)
{
    TemplateBean stored;
    stored.title = QStringLiteral("Stored");
    ASSERT_TRUE(CacheUtil::setSceneFirst(QStringLiteral("retail-price")));
    ASSERT_TRUE(CacheUtil::setSceneFirstTemplates({stored}));
    service.reply(QStringLiteral("GET"), query, FakeReply::json(500, Json{{"err", 500}, {"msg", "down"}}));

    showPage();
    // shownList() can still be null at the first tries, hence the check before its content is
    // read.
    ASSERT_TRUE(waitFor([&] { return shownList() && qobject_cast<BWEmptyPage *>(shownList()->content()); }));
    EXPECT_EQ(static_cast<BWEmptyPage *>(shownList()->content())->textLabel()->text(), translate("empty_template"));
    EXPECT_EQ(CacheUtil::getSceneFirstTemplates().size(), 1);
    EXPECT_EQ(shownList()->pagination(), nullptr);
}

TEST_F(ScenePageTest, ATapOpensAStampedCopyInANewEditorTab)
{
    showPage();
    SceneGridCell *cell = nullptr;
    // The assignment inside the condition hands the found cell to the test. The width is checked
    // too, because a cell exists before the layout has given it its size, and a tap needs the
    // final geometry.
    ASSERT_TRUE(waitFor([&] { return (cell = shownList()->findChild<SceneGridCell *>()) && cell->tapArea()->width() > 100; }));
    MainLogic &logic = *window->mainPage()->logic();
    // Taken before the tap, so the stamp on the opened record can't be smaller.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    tap(cell->tapArea());
    // Checked without a wait: the tap opens the tab at once, at index 1, behind the page already
    // there.
    ASSERT_EQ(logic.state().pages.size(), 2);
    auto *editor = qobject_cast<NewTemplatePage *>(logic.state().pages.value(1).data());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->record().title, QStringLiteral("Shelf"));
    EXPECT_GE(editor->record().openedAt, before);
    // The tab fetches the document from the record's address; the list's entry is left as it was.
    ASSERT_TRUE(waitFor([&] { return editor->logic().isLoaded(); }));
    EXPECT_EQ(shownList()->loader()->templates().first().openedAt, 0);
}

TEST_F(ScenePageTest, SearchCoversTheWholeLibraryAndEndingItBringsTheTabsBack)
{
    ScenePage &library = showPage();
    ASSERT_TRUE(waitFor([&] { return requestedScenes().size() == 1; }));
    // Leaves the default child, so that the last check can tell a restored choice from a fresh
    // start.
    tap(childBar()->buttons().at(1));
    ASSERT_TRUE(waitFor([&] { return requestedScenes().size() == 2; }));

    service.reply(QStringLiteral("GET"), query, FakeReply::envelope(libraryPage(service, {QStringLiteral("Tea tin")})));
    QLineEdit *field = library.navBar()->input()->field()->lineEdit();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("tea"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return shownTitles(library.searchList()) == QStringList{QStringLiteral("Tea tin")}; }));
    EXPECT_EQ(library.shownBody(), library.searchList());
    // Compared as a whole list, which also proves what is not sent: without a "classifications"
    // entry the search isn't bound to the chosen child.
    const RecordedRequest search = service.requestsTo(query).last();
    EXPECT_EQ(search.query, (QList<QPair<QString, QString>>{{QStringLiteral("pn"), QStringLiteral("1")},
                                                            {QStringLiteral("ps"), QStringLiteral("8")},
                                                            {QStringLiteral("kw"), QStringLiteral("tea")}}));

    // An edit not submitted is dropped when the field loses the focus.
    QTest::keyClicks(field, QStringLiteral("pot"));
    // The field now reads "teapot". Focus moves to the button, another window is activated, and
    // clearFocus() takes the focus from the field if it still has it; the text must then fall back
    // to the submitted "tea".
    library.navBar()->refreshButton()->setFocus();
    window->activateWindow();
    field->clearFocus();
    ASSERT_TRUE(waitFor([&] { return field->text() == QStringLiteral("tea"); }));

    tap(library.navBar()->input()->clearIcon());
    EXPECT_NE(library.shownBody(), library.searchList());
    EXPECT_TRUE(library.search().searchLoader()->templates().isEmpty());
    EXPECT_EQ(library.nowClassification(), QStringLiteral("retail-food"));
}

// The reply to the first of two searches comes last: the list keeps the second's.
TEST_F(ScenePageTest, TheReplyOfAnEarlierSearchArrivingLastIsDropped)
{
    ScenePage &library = showPage();
    ASSERT_TRUE(waitFor([&] { return requestedScenes().size() == 1; }));
    // The two one-time replies are used in the order they are scripted: the first search waits
    // 4000 ms for "Tea tin", the second gets "Teapot" at once.
    service.replyOnce(QStringLiteral("GET"), query,
                      FakeReply::envelope(libraryPage(service, {QStringLiteral("Tea tin")})).delayed(4000));
    service.replyOnce(QStringLiteral("GET"), query, FakeReply::envelope(libraryPage(service, {QStringLiteral("Teapot")})));
    QLineEdit *field = library.navBar()->input()->field()->lineEdit();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("tea"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return requestedScenes().size() == 2; }));
    // Taken while the first search is the one in flight; once the second starts, pending() may no
    // longer stand for the first.
    const QFuture<bool> first = library.search().searchLoader()->pending();
    // Typed behind the text already there, so the second keyword is "teapot".
    QTest::keyClicks(field, QStringLiteral("pot"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return shownTitles(library.searchList()) == QStringList{QStringLiteral("Teapot")}; }));
    // Without this check the test could pass with the replies in their normal order and prove
    // nothing.
    ASSERT_FALSE(first.isFinished()) << "the first search's reply is still on its way";

    ASSERT_TRUE(waitFor([&] { return first.isFinished(); }));
    QCoreApplication::processEvents(); // a rebuild the late reply might have asked for
    EXPECT_EQ(shownTitles(library.searchList()), QStringList{QStringLiteral("Teapot")});
    EXPECT_EQ(library.search().searchLoader()->keyword(), QStringLiteral("teapot"));
    const QList<TemplateBean> &held = library.search().searchLoader()->templates();
    ASSERT_EQ(held.size(), 1);
    EXPECT_EQ(held.first().title, QStringLiteral("Teapot"));
}

// The mode must reach every loader, also those of lists never shown, or a tab opened later would
// still come up as a grid.
TEST_F(ScenePageTest, TheSwitchTurnsEveryListIntoRowsAndBack)
{
    ScenePage &library = showPage();
    ASSERT_TRUE(waitFor([&] { return shownList()->findChild<SceneGridCell *>() != nullptr; }));
    tap(library.navBar()->gridSwitch()->listHalf());
    EXPECT_FALSE(library.search().grid());
    ASSERT_TRUE(waitFor([&] { return shownList()->findChild<SceneListCell *>() != nullptr; }));
    for (const auto &tab : library.tabs()) {
        // A tab with children may have no loader of its own; its lists are those of the children,
        // checked in the inner loop.
        if (tab->loader()) {
            EXPECT_FALSE(tab->loader()->grid());
        }
        for (const auto &child : tab->children())
            EXPECT_FALSE(child->loader()->grid());
    }
    EXPECT_FALSE(library.search().searchLoader()->grid());
}

TEST_F(ScenePageTest, PagesFromTwoOnAndARefreshAsksForAFailedPageAgain)
{
    service.reply(QStringLiteral("GET"), query,
                  FakeReply::envelope(libraryPage(service, {QStringLiteral("One"), QStringLiteral("Two")}, 3)));
    ScenePage &library = showPage();
    NumberPaginator *paginator = nullptr;
    int third = -1;
    // The bar lays its buttons out once it has its width.
    ASSERT_TRUE(waitFor([&] {
        // The pagination is missing until a reply with several pages has been shown, so each try
        // looks it up again.
        paginator = shownList()->pagination() ? shownList()->pagination()->paginator() : nullptr;
        // Pages count from 0 here, so page 2 is the third. Its place among the items can differ
        // from its number because not every item is a page; the same index then picks the button
        // to tap.
        for (int index = 0; paginator && index < paginator->items().size(); ++index)
            if (paginator->items()[index].kind == PaginationItem::Kind::page && paginator->items()[index].page == 2)
                third = index;
        return third >= 0;
    }));

    service.reply(QStringLiteral("GET"), query, FakeReply::json(500, Json{{"err", 500}, {"msg", "down"}}));
    const qsizetype before = service.requestsTo(query).size();
    tap(paginator->buttons().at(third));
    // The service records a request before the page has dealt with the reply, so the count alone
    // would be too early; the loader must have finished as well.
    ASSERT_TRUE(waitFor([&] { return service.requestsTo(query).size() == before + 1 && !shownList()->loader()->loading(); }));
    EXPECT_EQ(shownList()->pagination(), nullptr);
    EXPECT_TRUE(shownList()->loader()->templates().isEmpty());

    service.reply(QStringLiteral("GET"), query, FakeReply::envelope(libraryPage(service, {QStringLiteral("Three")}, 3)));
    QTest::qWait(1100); // the refresh button turns once a second at most
    tap(library.navBar()->refreshButton());
    ASSERT_TRUE(waitFor([&] { return shownTitles(shownList()) == QStringList{QStringLiteral("Three")}; }));
    // The request counts pages from 1, so page index 2 is sent as "3". The refresh stays on the
    // page that failed and doesn't fall back to the first.
    const QList<QPair<QString, QString>> asked = service.requestsTo(query).last().query;
    EXPECT_TRUE(asked.contains({QStringLiteral("pn"), QStringLiteral("3")}));
}

TEST_F(ScenePageTest, AUnitChangeRewritesTheSizesWithoutARequest)
{
    ASSERT_TRUE(CacheUtil::setUnit(UnitType::mm));
    showPage();
    SceneGridCell *cell = nullptr;
    ASSERT_TRUE(waitFor([&] { return (cell = shownList()->findChild<SceneGridCell *>()) != nullptr; }));
    // Size texts are told from other labels by their '*'.
    auto sizes = [&] {
        QStringList shown;
        for (const QLabel *label : shownList()->findChildren<QLabel *>())
            if (label->text().contains(QLatin1Char('*')))
                shown << label->text();
        return shown;
    };
    EXPECT_EQ(sizes(), QStringList{QStringLiteral("50*30mm")});
    // Counts requests to every path, so fetching a document or cover again would be noticed too.
    const qsizetype requests = service.requests().size();
    // The unit is stored before the event is fired, since the event is sent without a value. One
    // inch is 25.4 mm: 50 / 25.4 = 1.9685 shows as 1.97, and 30 / 25.4 = 1.1811 as 1.18.
    ASSERT_TRUE(CacheUtil::setUnit(UnitType::inch));
    eventBus().fire(UnitChangeEvent{});
    ASSERT_TRUE(waitFor([&] { return sizes() == QStringList{QStringLiteral("1.97*1.18inch")}; }));
    EXPECT_EQ(service.requests().size(), requests);
}

TEST_F(ScenePageTest, ALanguageChangeMakesTheTabsAnewAndOnlyTheNewListsHearRefreshes)
{
    ScenePage &library = showPage();
    // Moves off the first tab, so that index 0 after the language change shows a new start and not
    // a tab never left.
    tap(library.tabBar()->tabs().at(2));
    ASSERT_TRUE(waitFor([&] { return requestedScenes().size() == 2; }));

    AppUtil::resetDataNet();
    eventBus().fire(LanguageChangeEvent{});
    ASSERT_TRUE(waitFor([&] { return service.requestsTo(QStringLiteral("/api/v1/classification/structures")).size() == 2; }));
    ASSERT_TRUE(waitFor([&] { return requestedScenes().size() == 3; }));
    EXPECT_EQ(library.selectedTab(), 0);
    EXPECT_EQ(requestedScenes().last(), QStringLiteral("retail-price"));

    // One list of the new tabs answers, none of the old ones.
    QTest::qWait(100);
    // Logistics had a list in the old tabs and has one in the new. If the old one still listened,
    // the count would reach 5 and not 4.
    eventBus().fire(SearchBarRefreshSceneEvent{QStringLiteral("logistics")});
    ASSERT_TRUE(waitFor([&] { return requestedScenes().size() == 4; }));
    QTest::qWait(300);
    EXPECT_EQ(requestedScenes().size(), 4);
}

TEST(SceneLayoutTest, GridCellsAndChildButtonsFitTheirRows)
{
    // A window 1200 wide leaves a centre of 720: four cells of 152.
    EXPECT_EQ(SceneGridBox::cellWidth(720), 152);
    // The gap is 16 both ways. The second button starts at 100 + 16 = 116 and ends at 216; a third
    // would start at 232 and end at 332, past 240, so it opens a row at 32 + 16 = 48.
    EXPECT_EQ(SceneTabBar2::wrap({QSize(100, 32), QSize(100, 32), QSize(100, 32)}, 240),
              (QList<QPoint>{QPoint(0, 0), QPoint(116, 0), QPoint(0, 48)}));
    // A button wider than the row still takes the first place, with no empty row above it, and the
    // next one wraps.
    EXPECT_EQ(SceneTabBar2::wrap({QSize(300, 32), QSize(10, 32)}, 200), (QList<QPoint>{QPoint(0, 0), QPoint(0, 48)}));
}

} // namespace
