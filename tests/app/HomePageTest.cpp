// The home tab as the application starts it, against the fake service: the start-up work and the
// order of what opens once the window is on screen, the pane and its actions, the right column's
// day, user card and banners.
#include "AppEvents.h"
#include "AppHost.h"
#include "CacheUtil.h"
#include "AppShell.h"
#include "AppTranslation.h"
#include "AppUtil.h"
#include "Dialogs.h"
#include "FakeService.h"
#include "HomeNavBar.h"
#include "HomePage.h"
#include "HomeRightAdBar.h"
#include "HomeRightBar.h"
#include "HomeRightDayBar.h"
#include "HomeRightUserBar.h"
#include "ListedPrinters.h"
#include "LocaleUtil.h"
#include "MainPage.h"
#include "MineInfoDialog.h"
#include "MineInfoLeftBar.h"
#include "MineInfoPage.h"
#include "PrinterUtil.h"
#include "SceneEmptyLoginPage.h"
#include "SceneNavBar.h"
#include "SceneNavInput.h"
#include "ScriptedPlatform.h"
#include "SessionToken.h"
#include "ShareUtil.h"
#include "ShellFixture.h"
#include "ShownTexts.h"
#include "SignInEnd.h"
#include "TemplateFile.h"
#include "TemplateLocalPage.h"
#include "TemplateNetPage.h"
#include "TimeUtil.h"
#include "UserUtil.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/BWTextField.h"
#include "design/dialog/BWAlertDialog.h"
#include "design/dialog/BWDialogActionBar.h"
#include "design/dialog/BWOverlayService.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// Builds the data of a banner reply: count entries with ids b1, b2 and so on, seq running from 1
// alongside, and the same link in each. A count of 0 gives an empty array, not null.
Json bannerList(int count, const QString &link = u"https://vellora.com/banner"_s)
{
    Json list = Json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back({{"id", "b" + std::to_string(i)}, {"assets", ""}, {"path_to", link.toStdString()}, {"seq", i}});
    return list;
}

// Reduces banners to their ids in the order given, so one comparison checks both which banners are
// there and how they are ordered.
QStringList bannerIds(const QList<BannerBean> &banners)
{
    QStringList ids;
    for (const BannerBean &banner : banners)
        ids << banner.id;
    return ids;
}

// Each test gets its own service, launcher and shell. The shell stays null until create() or
// start() builds it, so a test can set the token, the replies and the pending file before any
// application code of the window runs.
class HomeTest : public AppDataTest
{
protected:
    // Leaves a state with nobody signed in, no printer list and the fake service as host. All of
    // it has to be in place before create(), because the shell built there works against these
    // process-wide settings.
    void SetUp() override
    {
        AppDataTest::SetUp();
        AppUtil::clear();
        UserUtil::init(); // a new run: no sign-in in it yet
        // The service has to listen before its base URL is handed over as the host; if either step
        // fails, the test stops here.
        ASSERT_TRUE(service.listen());
        ASSERT_TRUE(changeServiceHost(service.baseUrl()));
        // The launcher is handed over as a bare pointer to a member of this fixture, so TearDown
        // has to take it back before the fixture is destroyed.
        LaunchUtil::setLauncher(&launcher);
        // The system's default first, as the print system lists them; no list built yet.
        PrinterUtil::clear();
        // Office stands first and so counts as the system's default, while VL-200 is the name the
        // service can list as a model. With these two a test can tell the order of the list from
        // the choice of the default.
        PrinterUtil::setPackage(std::make_shared<ListedPrinters>(QStringList{u"Office"_s, u"VL-200"_s}));
    }

    // Undoes SetUp roughly in reverse. The base class comes last, once nothing of the application
    // is left to use what it provides.
    void TearDown() override
    {
        // The shell goes first, while the service and the launcher it may still reach are alive
        // and installed.
        shell.reset();
        PrinterUtil::clear();
        LaunchUtil::setLauncher(nullptr);
        AppUtil::clear();
        AppDataTest::TearDown();
    }

    // The application before its window shows.
    void create()
    {
        shell = std::make_unique<AppShell>(nullptr);
        shell->window().resize(1400, 900);
    }

    // The application as it starts: the window shown, its home tab started.
    void start()
    {
        // A test that has to attach a watcher or a spy first calls create() itself; start() then
        // keeps that shell instead of building a second one.
        if (!shell)
            create();
        shell->start();
    }

    // Reaches through the shell without checks, so it may be called only after create() or start()
    // and not after TearDown has reset the shell.
    HomePage &homePage() const { return *shell->window().mainPage()->homePage(); }
    // Looks the bar up afresh at each call and gives an empty list when the column has no banner
    // bar, so it can be polled while the banners are still on their way.
    QList<HomeBannerView *> bannerViews() const
    {
        HomeRightAdBar *ads = homePage().rightBar()->adBar();
        return ads ? ads->views() : QList<HomeBannerView *>();
    }
    // The addresses opened since the list was last cleared, oldest first, as text. Comparing the
    // whole list also catches an address opened twice.
    QStringList launched() const
    {
        QStringList addresses;
        for (const QUrl &address : launcher.launched)
            addresses << address.toString();
        return addresses;
    }

    FakeService service;
    RecordingLauncher launcher;
    std::unique_ptr<AppShell> shell;
};

// What the start had done when the window first came on screen.
class ExposureWatch : public QObject
{
public:
    // The filter sits on the application, not on the window's handle, because a widget has no
    // handle until its native window is created, which may be only when it is shown.
    explicit ExposureWatch(QWidget &window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    // The watch holds a reference to the window, so it must go before the shell does. As a local
    // of the test body it ends before TearDown runs.
    ~ExposureWatch() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the first exposure counts. The event also comes when a window is covered or hidden,
        // so isExposed() is asked as well. Before the handle exists, windowHandle() is null and
        // matches no watched object.
        if (!exposed && event->type() == QEvent::Expose && watched == m_window.windowHandle()
            && m_window.windowHandle()->isExposed()) {
            // An application filter runs before the window itself gets the event, so the values
            // taken here show the state before anything reacts to the exposure.
            exposed = true;
            signInShown = BWOverlayService::instance()->isShowing(DialogTag::login);
            tabs = MainLogic::getAllTemplates().size();
            printers = PrinterUtil::printers();
        }
        // The event is only observed; returning true would keep it from the window, and what waits
        // for the exposure would not start.
        return false;
    }

    // The defaults of the fields below equal the values the test hopes for, so they mean something
    // only once this flag is true.
    bool exposed = false;
    bool signInShown = false;
    qsizetype tabs = 0;
    QStringList printers;

private:
    QWidget &m_window;
};

} // namespace

TEST_F(HomeTest, ATemplateFileGivenAtStartOpensBehindTheSignInDialog)
{
    TemplateBean record;
    // Differs from the file's name on purpose: the tab has to be called shelf, after shelf.vqz,
    // and not by the title stored inside.
    record.title = u"inner title"_s;
    record.width = 50;
    record.height = 30;
    // The size agrees with the record: 150 by 90 at scale 3 is 50 by 30.
    record.editJsonString = uR"({"schema":{"size":{"width":150.0,"height":90.0},"scale":3.0},"templates":[]})"_s;
    const QString path = home() + u"/shelf.vqz"_s;
    ASSERT_TRUE(TemplateFile::write(path, record));
    ShareUtil::setPendingPath(path);
    // The service knows VL-200 as a model, which is what moves it ahead of Office in the printer
    // list checked at the end.
    service.reply(u"GET"_s, u"/api/v1/device/structure"_s, FakeReply::envelope(Json::array({{{"name", "VL-200"}}})));

    create();
    // Has to stand between create() and start(): it needs the window to exist, and the first
    // exposure would be missed if the window were already shown.
    ExposureWatch exposure(shell->window());
    // Whether the sign-in dialog was up when the template's tab came.
    std::optional<bool> signInBeforeTab;
    // Records the dialog's state at the first change that finds a template open; later changes
    // leave the value alone because the optional is then set. With the watch as context object,
    // the connection ends with this test.
    QObject::connect(MainLogic::of(), &MainLogic::changed, &exposure, [&] {
        if (!signInBeforeTab && !MainLogic::getAllTemplates().isEmpty())
            signInBeforeTab = BWOverlayService::instance()->isShowing(DialogTag::login);
    });
    start();
    EXPECT_TRUE(waitFor([&] {
        return BWOverlayService::instance()->isShowing(DialogTag::login) && !MainLogic::getAllTemplates().isEmpty();
    }));
    // Without this check the expectations below could pass on the watch's untouched defaults,
    // false, 0 and empty.
    ASSERT_TRUE(exposure.exposed);
    EXPECT_FALSE(exposure.signInShown) << "nothing opens before the window is on screen";
    EXPECT_EQ(exposure.tabs, 0);
    EXPECT_TRUE(exposure.printers.isEmpty()) << "nor is the print system asked";
    // An empty optional is not equal to true either, so this also fails if no change was announced
    // while a template was open.
    EXPECT_EQ(signInBeforeTab, true) << "the sign-in dialog comes first";
    EXPECT_TRUE(BWOverlayService::instance()->isShowing(DialogTag::login)) << "and stays open over the new tab";
    ASSERT_EQ(MainLogic::getAllTemplates().size(), 1);
    EXPECT_EQ(MainLogic::getAllTemplates().first()->record().title, u"shelf"_s);
    EXPECT_EQ(MainLogic::of()->state().selectedIndex, 1);
    // Opening the file uses up the pending path, so it is not left to be opened a second time.
    EXPECT_TRUE(ShareUtil::pendingPath().isEmpty());
    EXPECT_TRUE(service.requestsTo(u"/api/v1/user/inspect"_s).isEmpty()) << "nobody to load";

    // Then the printers, those of the service's models first, whichever of the two came first.
    EXPECT_TRUE(waitFor([] { return PrinterUtil::printers() == QStringList{u"VL-200"_s, u"Office"_s}; }))
        << PrinterUtil::printers().join(u", ").toStdString();
    // The list now begins with VL-200, yet the current printer stays Office: sorting the service's
    // models to the front does not change the default.
    EXPECT_EQ(PrinterUtil::currentPrinter(), u"Office"_s) << "the system's default";
}

TEST_F(HomeTest, WithATokenTheStartLoadsTheUserTwiceAndTheStartUpListsOnce)
{
    // Set before the shell is built, so the whole start runs as a signed-in one.
    SessionToken::setToken(u"token-1"_s);
    service.reply(u"GET"_s, u"/api/v1/user/inspect"_s,
                  FakeReply::envelope({{"id", "42"}, {"name", "ann"}, {"profile", {{"nickname", "<b>Ann</b>"}}}}));
    create();
    // The spy needs the page to exist but must be attached before start(), or a signal sent early
    // would not be counted.
    QSignalSpy filesDue(homePage().util(), &HomePageUtil::pendingFilesDue);
    start();

    // The home tab and the right column each load the user.
    EXPECT_TRUE(waitFor([&] { return service.requestsTo(u"/api/v1/user/inspect"_s).size() == 2; }))
        << service.requestsTo(u"/api/v1/user/inspect"_s).size();
    // These requests may arrive in any order, so only their presence is checked, and the user
    // requests among them do no harm.
    const QStringList startUp = {u"/api/v1/classification/structures"_s, u"/api/v1/icon/gather"_s,
                                 u"/api/v1/specification/shapes"_s,       u"/api/v1/font/group"_s,
                                 u"/api/v1/device/structure"_s,           u"/api/v1/areas/countries"_s,
                                 u"/api/v1/dictionary/picker"_s,          u"/api/v1/version/latest"_s,
                                 u"/api/v1/banner/show"_s};
    QSet<QString> requested;
    EXPECT_TRUE(waitFor([&] {
        // Rebuilt from the full record at each poll. After a timeout it holds what did arrive,
        // which the failure message then prints.
        requested.clear();
        for (const RecordedRequest &request : service.requests())
            requested.insert(request.path);
        return std::all_of(startUp.cbegin(), startUp.cend(), [&](const QString &path) { return requested.contains(path); });
    })) << QStringList(requested.cbegin(), requested.cend()).join(u", ").toStdString();

    // The card shows the service's nickname as it stands, never as markup.
    EXPECT_TRUE(waitFor([&] { return homePage().rightBar()->userBar()->nameLabel()->text() == u"<b>Ann</b>"; }));
    EXPECT_EQ(homePage().rightBar()->userBar()->nameLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(homePage().rightBar()->userBar()->accountLabel()->text(), translate("mine_VLID") + u"：42"_s);

    // Once the window is on screen the sign-in dialog would open, before the waiting files.
    EXPECT_TRUE(waitFor([&] { return filesDue.count() == 1; }));
    EXPECT_FALSE(BWOverlayService::instance()->isShowing(DialogTag::login)) << "a signed-in user is not asked to sign in";
}

TEST_F(HomeTest, SevenBannersBecomeFiveAndAreShownFromTheStoreAtTheNextStart)
{
    // Two more than the column shows, so the cut to five and the choice of the first five both
    // become visible.
    service.reply(u"GET"_s, u"/api/v1/banner/show"_s, FakeReply::envelope(bannerList(7)));
    start();
    EXPECT_TRUE(waitFor([&] { return bannerViews().size() == 5; })) << bannerViews().size();
    const QStringList firstFive = {u"b1"_s, u"b2"_s, u"b3"_s, u"b4"_s, u"b5"_s};
    EXPECT_EQ(bannerIds(CacheUtil::getHomeAds()), firstFive);

    // The next column shows the stored five at once; a failed request then leaves none, stored too.
    service.reply(u"GET"_s, u"/api/v1/banner/show"_s, FakeReply::text(500, "down").delayed(300));
    // A second column beside the shell's stands in for the next start. It is not started yet, so
    // the five views it has can come only from the store, and the 300 ms delay keeps the failure
    // from arriving at once.
    HomeRightBar next;
    ASSERT_NE(next.adBar(), nullptr);
    EXPECT_EQ(next.adBar()->views().size(), 5);
    next.start();
    // The bar is asked for anew at each poll and checked for null, so the wait holds even if the
    // column replaces it when the answer comes.
    EXPECT_TRUE(waitFor([&] { return next.adBar() && next.adBar()->views().isEmpty(); }));
    EXPECT_TRUE(CacheUtil::getHomeAds().isEmpty());
}

TEST_F(HomeTest, TheGreetingTurnsToTheAfternoonsAtNoon)
{
    // The rows sit on both sides of the change: 11:59:59 is still morning and 12:00 is already
    // afternoon, with midnight and 23:59 as the ends of the day.
    const struct
    {
        QTime time;
        const char *greeting;
    } rows[] = {
        {QTime(0, 0), "hint_greetings_am"},
        {QTime(11, 59, 59), "hint_greetings_am"},
        {QTime(12, 0), "hint_greetings_pm"},
        {QTime(23, 59), "hint_greetings_pm"},
    };
    for (const auto &row : rows) {
        const QDateTime moment(QDate(2026, 12, 15), row.time);
        // The clock is set before the bar is built, because the labels are read straight after
        // construction with no event loop run in between.
        TimeUtil::setClock([moment] { return moment; });
        const HomeRightDayBar day;
        EXPECT_EQ(day.greetingLabel()->text(), translate(row.greeting)) << row.time.toString().toStdString();
        EXPECT_EQ(day.dateLabel()->text(), u"2026/12/15"_s);
        // 15 December 2026 is a Tuesday. The brackets round the weekday are the full-width ones,
        // which do not equal ASCII brackets in a comparison.
        EXPECT_EQ(day.dayLabel()->text(), translate("generic_today") + u"（"_s + AppHost::tr(u"weekday_tuesday"_s) + u"）"_s);
    }
}

// The launcher's rule decides what a banner opens: web addresses, and telephone numbers as dial links
// rebuilt from their digits; nothing else.
TEST_F(HomeTest, BannersOpenWebAddressesAndDialTelephoneNumbers)
{
    // The dashes of tel:138-0000-0000 fall away to give tel:13800000000, while a leading plus is
    // kept. A bare number gains the tel scheme and a bare www host gains https. The rows with
    // nullptr cover other schemes and the empty link.
    const struct
    {
        const char *link;
        const char *opened; // nullptr: nothing opens
    } rows[] = {
        {"https://vellora.com/offer", "https://vellora.com/offer"},
        {"http://vellora.com/offer", "http://vellora.com/offer"},
        {"www.vellora.com", "https://www.vellora.com"},
        {"tel:+8613800000000", "tel:+8613800000000"},
        {"tel:138-0000-0000", "tel:13800000000"},
        {"13800000000", "tel:13800000000"},
        {"javascript:alert(1)", nullptr},
        {"file:///etc/passwd", nullptr},
        {"ftp://vellora.com/offer", nullptr},
        {"", nullptr},
    };
    for (const auto &row : rows) {
        // Cleared for each row, so an address opened by the row before cannot satisfy this one.
        launcher.launched.clear();
        BannerBean banner;
        banner.path_to = QString::fromLatin1(row.link);
        HomeRightAdBar ads({banner});
        // The bar stands alone without a layout around it, so it gets a size and is shown to give
        // its view an area that a click can hit.
        ads.resize(240, 200);
        ads.show();
        ASSERT_EQ(ads.views().size(), 1);
        QTest::mouseClick(ads.views().first(), Qt::LeftButton);
        EXPECT_EQ(launched(), row.opened ? QStringList{QString::fromLatin1(row.opened)} : QStringList()) << row.link;
    }
}

TEST_F(HomeTest, DriverAndWebsiteOpenTheDictionarysWebAddressesOfTheLanguage)
{
    // The start's fetch fails, so the first tap fetches the dictionary again.
    service.replyOnce(u"GET"_s, u"/api/v1/dictionary/picker"_s, FakeReply::text(500, "down"));
    // Each address comes under a plain name and under one ending in _zh_cn. The two company
    // addresses differ in kind, so which of them is picked decides whether anything opens at all.
    const Json values = Json::array({{{"name", "driver_download_url"}, {"value", "https://drivers.vellora.com/en"}},
                                     {{"name", "driver_download_url_zh_cn"}, {"value", "https://drivers.vellora.com/cn"}},
                                     {{"name", "company_url"}, {"value", "file:///etc/passwd"}},
                                     {{"name", "company_url_zh_cn"}, {"value", "www.vellora.cn"}}});
    service.reply(u"GET"_s, u"/api/v1/dictionary/picker"_s, FakeReply::envelope({{"code", "urlconfig"}, {"values", values}}));
    start();
    EXPECT_TRUE(waitFor([&] { return service.requestsTo(u"/api/v1/dictionary/picker"_s).size() == 1; }));
    // The request has been recorded, but its failure still has to travel back. The pause lets it
    // arrive, so the tap below does not meet a fetch still under way.
    QTest::qWait(50);

    HomePageUtil &util = *homePage().util();
    util.onNavNoBodyTap(nullptr, HomePageUtil::keyDriver);
    // This first tap has to fetch before it can open anything, hence the wait; the taps in the
    // loop below are checked at once because the dictionary is held by then.
    EXPECT_TRUE(waitFor([&] { return !launcher.launched.isEmpty(); }));
    EXPECT_EQ(launched(), QStringList{u"https://drivers.vellora.com/en"_s});
    // One failed fetch at the start and one for the tap: a failure is not held as the result.
    EXPECT_EQ(service.requestsTo(u"/api/v1/dictionary/picker"_s).size(), 2);

    // Only Simplified Chinese takes the _zh_cn entry. Traditional Chinese of Taiwan falls to the
    // plain one, just as English does, so the language alone does not decide.
    const struct
    {
        QLocale locale;
        const char *address;
    } rows[] = {
        {QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China), "https://drivers.vellora.com/cn"},
        {QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan), "https://drivers.vellora.com/en"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "https://drivers.vellora.com/en"},
    };
    for (const auto &row : rows) {
        LocaleUtil::updateLocal(row.locale);
        launcher.launched.clear();
        util.onNavNoBodyTap(nullptr, HomePageUtil::keyDriver);
        EXPECT_EQ(launched(), QStringList{QString::fromLatin1(row.address)}) << row.locale.name().toStdString();
    }

    // The company page of the dictionary is neither a web address nor a telephone number: nothing opens.
    launcher.launched.clear();
    // The last row left the locale at US English, so the plain company_url is the entry used here.
    util.onNavNoBodyTap(nullptr, HomePageUtil::keyWebsite);
    // Gives an address opened late the chance to show up before the launcher's list is found
    // empty.
    QTest::qWait(50);
    EXPECT_TRUE(launcher.launched.isEmpty()) << launched().join(u' ').toStdString();
    EXPECT_EQ(service.requestsTo(u"/api/v1/dictionary/picker"_s).size(), 2) << "the dictionary is fetched once a run";

    // A bare host name is a web address to the launcher.
    LocaleUtil::updateLocal(QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China));
    util.onNavNoBodyTap(nullptr, HomePageUtil::keyWebsite);
    EXPECT_EQ(launched(), QStringList{u"https://www.vellora.cn"_s});
}

TEST_F(HomeTest, TheTutorialOpensTheServicesLink)
{
    service.reply(u"GET"_s, u"/api/v1/tutorial/inspect"_s, FakeReply::envelope({{"link", "https://vellora.com/course"}}));
    start();
    homePage().util()->onNavNoBodyTap(nullptr, HomePageUtil::keyTutorial);
    EXPECT_TRUE(waitFor([&] { return !launcher.launched.isEmpty(); }));
    EXPECT_EQ(launched(), QStringList{u"https://vellora.com/course"_s});
    // Held for the rest of the run: the second tap asks nobody.
    homePage().util()->onNavNoBodyTap(nullptr, HomePageUtil::keyTutorial);
    // The list was not cleared, so 2 means one opening for each tap. It is checked without a wait,
    // as the held link needs no answer from the service.
    EXPECT_EQ(launcher.launched.size(), 2);
    EXPECT_EQ(service.requestsTo(u"/api/v1/tutorial/inspect"_s).size(), 1);
}

TEST_F(HomeTest, ThePaneSelectsPagesAndKeepsItsEntryAcrossALanguageChange)
{
    SessionToken::setToken(u"token-1"_s); // no sign-in dialog over the pane
    start();
    HomeNavBar &nav = *homePage().navBar();
    ASSERT_NE(nav.item(u"template_local"_s), nullptr);
    EXPECT_TRUE(nav.item(u"template_local"_s)->options().selected);
    // Kept only to compare identities after the next click.
    QWidget *localPage = homePage().currentPage();

    QTest::mouseClick(nav.item(u"template_scene"_s), Qt::LeftButton);
    EXPECT_EQ(homePage().util()->selectedIndex(), 2);
    // Looked up after the click, so that it is the entry as it stands once selected. The checks
    // below compare with this pointer to tell a kept entry from a rebuilt one.
    HomeNavPaneItem *scene = nav.item(u"template_scene"_s);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->options().selected);
    EXPECT_NE(homePage().currentPage(), localPage);

    // The selected entry pressed again draws nothing anew.
    QTest::mouseClick(scene, Qt::LeftButton);
    EXPECT_EQ(nav.item(u"template_scene"_s), scene);

    // An action entry opens its dialog and selects nothing.
    QTest::mouseClick(nav.item(u"generic_shortcut_key"_s), Qt::LeftButton);
    EXPECT_TRUE(waitFor([] { return BWOverlayService::instance()->popupCount() > 0; }));
    EXPECT_EQ(homePage().util()->selectedIndex(), 2);

    // The locale changes before the event is fired, because those who hear the event fetch their
    // texts anew and would otherwise get the old language again.
    LocaleUtil::updateLocal(QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China));
    eventBus().fire(LanguageChangeEvent{});
    EXPECT_TRUE(waitFor([&] {
        HomeNavPaneItem *item = nav.item(u"template_scene"_s);
        // Both conditions are needed: a different pointer shows that the entry was rebuilt, and
        // the text shows that it was rebuilt in the new language.
        return item && item != scene && item->text() == translate("template_scene");
    }));
    // Makes sure the translation differs from the English text; if it did not, the text comparison
    // above would prove nothing.
    EXPECT_NE(translate("template_scene"), u"Scene templates"_s);
    EXPECT_TRUE(nav.item(u"template_scene"_s)->options().selected);
    EXPECT_EQ(homePage().util()->selectedIndex(), 2);
}

// The home tab keeps its list pages while the language changes, the one on screen and the one
// behind it: their search hint, tooltips, empty page and sign-in invitation follow.
TEST_F(HomeTest, TheListPagesFollowALanguageChange)
{
    start(); // nobody signed in: the cloud list invites to sign in
    HomeNavBar &nav = *homePage().navBar();
    // The list page shown first; the click below puts it behind the cloud page, where it is still
    // checked through this pointer.
    auto *local = qobject_cast<TemplateLocalPage *>(homePage().currentPage());
    ASSERT_NE(local, nullptr);
    QTest::mouseClick(nav.item(u"template_net"_s), Qt::LeftButton);
    auto *cloud = qobject_cast<TemplateNetPage *>(homePage().currentPage());
    ASSERT_NE(cloud, nullptr);

    const QList<const char *> barTips = {"generic_refresh", "generic_grid", "generic_list", "mine_customer_service"};
    // What the page should show in the language now set, and what it shows of it, one line a miss.
    const auto misses = [&](TemplateHomeListPage *page, QList<const char *> keys) {
        keys += barTips;
        const QStringList shown = shownTexts(page);
        QStringList missing;
        for (const char *key : std::as_const(keys)) {
            if (!shown.contains(translate(key)))
                missing << QString::fromLatin1(key);
        }
        if (page->navBar()->input()->field()->lineEdit()->placeholderText() != translate("hint_search_scene_empty"))
            missing << u"hint_search_scene_empty"_s;
        auto *invitation = page->findChild<SceneEmptyLoginPage *>();
        // isVisibleTo(page) asks whether the invitation would show if the page did. isVisible()
        // would be false for anything on the page lying behind, and its button would go unchecked.
        if (invitation && invitation->isVisibleTo(page) && invitation->loginButton()->text() != translate("generic_go_login"))
            missing << u"generic_go_login"_s;
        return missing;
    };
    const QList<const char *> localKeys = {"empty_template", "generic_clean"};
    const QList<const char *> cloudKeys = {"hint_to_login_tip"};
    // Both pages must be complete in the first language before it changes; otherwise a page that
    // filled up late would pass without having followed the event.
    ASSERT_TRUE(waitFor([&] { return misses(local, localKeys).isEmpty() && misses(cloud, cloudKeys).isEmpty(); }))
        << misses(local, localKeys).join(u' ').toStdString() << " / " << misses(cloud, cloudKeys).join(u' ').toStdString();
    const QString englishEmpty = translate("empty_template");
    const QString englishHint = translate("hint_search_scene_empty");

    // The language is process-wide, so it has to be put back for the tests that follow. The guard
    // also runs when one of the assertions below returns early.
    const auto backToEnglish = qScopeGuard([] {
        CacheUtil::setLanguage({});
        AppTranslation::takeLocale(LocaleUtil::updateLocal());
    });
    // The language is stored first; updateLocal() without an argument then yields the locale, and
    // takeLocale() switches the translations to it. Only after that is the event fired.
    ASSERT_TRUE(CacheUtil::setLanguage(u"zh_CN"_s));
    AppTranslation::takeLocale(LocaleUtil::updateLocal());
    // These two checks prove that the texts really changed. With equal texts the pages would pass
    // without doing anything.
    ASSERT_NE(translate("empty_template"), englishEmpty);
    ASSERT_NE(translate("hint_search_scene_empty"), englishHint);
    eventBus().fire(LanguageChangeEvent{});
    EXPECT_TRUE(waitFor([&] { return misses(local, localKeys).isEmpty() && misses(cloud, cloudKeys).isEmpty(); }))
        << misses(local, localKeys).join(u' ').toStdString() << " / " << misses(cloud, cloudKeys).join(u' ').toStdString();
    // The lambda finds only missing texts; this finds an old text left standing beside the new
    // one.
    EXPECT_FALSE(shownTexts(local).contains(englishEmpty));
    EXPECT_EQ(homePage().currentPage(), cloud) << "the pages are kept";
}

TEST_F(HomeTest, TheNewButtonOpensTheNewTemplateDialog)
{
    SessionToken::setToken(u"token-1"_s); // no sign-in dialog over the pane
    start();
    QTest::mouseClick(homePage().navBar()->createButton(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([] { return BWOverlayService::instance()->isShowing(DialogTag::templateCustom); }));
}

TEST_F(HomeTest, CtrlOOpensTheOpenDialogWhileTheOpenButtonHoldsTheFocus)
{
    SessionToken::setToken(u"token-1"_s); // no sign-in dialog to take the focus
    start();
    QWidget *open = homePage().navBar()->openButton();
    // The test sets no focus itself: the start has to give it to the open button, and the wait
    // allows for the window becoming active first.
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == open; }))
        << "the focus is on " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    BWOverlayService &layer = *BWOverlayService::instance();
    // Sends the key straight to whichever widget has the focus, so one must exist. The event is
    // handled before sendEvent returns, which is why the results are checked without waiting.
    const auto press = [](bool repeat) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier, QString(), repeat);
        QApplication::sendEvent(QApplication::focusWidget(), &key);
    };
    press(false);
    EXPECT_TRUE(layer.isShowing(DialogTag::templateOpen));
    dismissTemplateOpenDialog();
    // The dialog must be gone before the repeated key is sent, or a dialog still closing would be
    // taken for a newly opened one.
    ASSERT_TRUE(waitFor([&] { return !layer.isShowing(DialogTag::templateOpen); }));

    // Keys held down repeat: the repeats open nothing.
    press(true);
    EXPECT_FALSE(layer.isShowing(DialogTag::templateOpen));

    // Once the user clicked into a search field, Ctrl+O is the field's.
    auto *field = homePage().currentPage()->findChild<QLineEdit *>();
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == field; }));
    press(false);
    EXPECT_FALSE(layer.isShowing(DialogTag::templateOpen));
}

TEST_F(HomeTest, TheUserCardOpensTheAccountPopUpOrTheSignIn)
{
    SessionToken::setToken(u"token-1"_s);
    service.reply(u"GET"_s, u"/api/v1/user/inspect"_s, FakeReply::envelope({{"id", "42"}, {"profile", {{"nickname", "Ann"}}}}));
    start();
    // Asks for the card at each use rather than keeping a pointer, because the column may have
    // replaced it after a user change.
    const auto card = [&] { return homePage().rightBar()->userBar(); };
    ASSERT_TRUE(waitFor([&] { return card()->nameLabel()->text() == u"Ann"_s; }));
    QTest::mouseClick(card()->findChild<BWClick *>(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([] { return BWOverlayService::instance()->isShowing(DialogTag::mine); }));
    dismissMineDialog();
    ASSERT_TRUE(waitFor([] { return !BWOverlayService::instance()->isShowing(DialogTag::mine); }));

    // Signed out elsewhere: the card invites to sign in, and a tap opens the sign-in dialog.
    SessionToken::setToken(QString());
    eventBus().fire(UserChangeEvent{});
    ASSERT_TRUE(waitFor([&] { return card()->nameLabel()->text() == translate("mine_to_login"); }));
    // The account line is emptied too, so the former user's number does not stay under the
    // invitation.
    EXPECT_TRUE(card()->accountLabel()->text().isEmpty());
    QTest::mouseClick(card()->findChild<BWClick *>(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([] { return BWOverlayService::instance()->isShowing(DialogTag::login); }));
}

// A nickname stored after the profile has closed reaches the card all the same: the change is
// announced when it is stored, whichever screen asked for it.
TEST_F(HomeTest, TheUserCardShowsANicknameStoredAfterTheProfileClosed)
{
    SessionToken::setToken(u"token-1"_s);
    const QString inspect = u"/api/v1/user/inspect"_s;
    const QString modify = u"/api/v1/profile/modify"_s;
    service.reply(u"GET"_s, inspect, FakeReply::envelope({{"id", "42"}, {"profile", {{"nickname", "Ann"}}}}));
    // The three seconds leave room to close the profile and check the old nickname while the
    // answer is still out.
    service.reply(u"POST"_s, modify, FakeReply::envelope(nullptr).delayed(3000));
    start();
    // The column builds its card anew whenever the user changes.
    const auto card = [&] { return homePage().rightBar()->userBar(); };
    ASSERT_TRUE(waitFor([&] { return card()->nameLabel()->text() == u"Ann"_s; }));

    QTest::mouseClick(card()->findChild<BWClick *>(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return topPage<MineInfoDialog>() != nullptr; }));
    QTest::mouseClick(topPage<MineInfoDialog>()->infoButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return topPage<MineInfoPage>() != nullptr; }));
    QTest::mouseClick(topPage<MineInfoPage>()->leftBar()->nickLink(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return topPage<BWAlertDialog>() != nullptr; }));
    auto *field = topPage<BWAlertDialog>()->findChild<QLineEdit *>();
    ASSERT_NE(field, nullptr);
    // The field may hold the present nickname; with it selected, typing replaces it instead of
    // adding to it, which could give AnnBea.
    field->selectAll();
    QTest::keyClicks(field, u"Bea"_s);
    QTest::mouseClick(topPage<BWAlertDialog>()->actionBar()->positiveButton(), Qt::LeftButton);
    // The request must have reached the service before the profile closes, since the test is about
    // a change already under way.
    ASSERT_TRUE(waitFor([&] { return service.requestsTo(modify).size() == 1; }));

    // The service now holds the new nickname; the profile closes before its answer comes.
    service.reply(u"GET"_s, inspect, FakeReply::envelope({{"id", "42"}, {"profile", {{"nickname", "Bea"}}}}));
    dismissMineInfoDialog();
    ASSERT_TRUE(waitFor([] { return topPage<MineInfoPage>() == nullptr; }));
    // Confirms that the profile closed before the answer came. If the change were already stored,
    // the rest would pass without testing the late case.
    ASSERT_EQ(currentUser().profile.nickname, u"Ann"_s) << "the change is still out";

    // This wait has to outlast what is left of the three seconds. The user data is checked before
    // the card, so a failure tells whether storing or showing went wrong.
    EXPECT_TRUE(waitFor([&] { return currentUser().profile.nickname == u"Bea"_s; }));
    EXPECT_TRUE(waitFor([&] { return card()->nameLabel()->text() == u"Bea"_s; }));
}
