// The language page: what it shows and the switch it runs, checked from the settings stores, the
// event bus, the service each address serves and the open editors.
#include "AppDataFixture.h"
#include "AppEvents.h"
#include "CacheUtil.h"
#include "AppTranslation.h"
#include "AppUtil.h"
#include "EventBus.h"
#include "FakeEndpoints.h"
#include "LocaleUtil.h"
#include "NetClient.h"
#include "ServiceApi.h"
#include "SystemCell.h"
#include "SystemPage.h"
#include "WaitFor.h"
#include "WindowApp.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWDialogActionBar.h"
#include "design/dialog/BWDialogFrame.h"
#include "design/dialog/BWDialogHelper.h"
#include "design/dialog/BWDialogTitleBar.h"
#include "design/dialog/BWSinglePickerWidget.h"
#include "state/CorvanaController.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

namespace {

// A window that counts the language changes it is told of.
class LanguageProbe : public QWidget
{
public:
    int changes = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++changes;
        // The base class still gets the event, so the widget reacts to it as usual.
        QWidget::changeEvent(event);
    }
};

// Two fake services stand for the two addresses, so a test can tell by the request lists which one
// the client turned to.
class SystemPageTest : public AppDataTest
{
protected:
    void SetUp() override
    {
        AppDataTest::SetUp();
        ASSERT_TRUE(china.listen());
        ASSERT_TRUE(international.listen());
        // Both services listen and have their answers before the client learns their addresses, so
        // no request can come too early.
        scriptServiceEndpoints(china);
        scriptServiceEndpoints(international);
        NetOptions options;
        options.chinaBaseUrl = china.baseUrl();
        options.internationalBaseUrl = international.baseUrl();
        netClient().setOptions(options);
        AppUtil::clear();

        window->resize(1200, 700);
        window->show();
        layer = installAppOverlay(window.get());
        AppTranslation::installInControlKit();
        // Stores how many loading views were hidden at the moment of the event: 1 means the
        // loading view had gone, 0 that the change was announced under it.
        eventBus().on<LanguageChangeEvent>(&listener, [this](const LanguageChangeEvent &) {
            languageEvents.append(host.loadingHidden);
        });
    }

    void TearDown() override
    {
        // The window goes first, while the translation and the base fixture its widgets were built
        // on still stand; left to the member's destructor it would go last.
        window.reset();
        BWTranslation::install({});
        AppUtil::clear();
        AppDataTest::TearDown();
    }

    // The editors are passed as a function that the page can ask for them later; the default is an
    // empty one, for tests without open editors.
    SystemPage *open(SystemUtil::EditorControllers editors = {})
    {
        auto *page = new SystemPage(std::move(editors));
        BWDialogHelper::showCenterDialog<QVariant>(page, true, SystemUtil::dialogTag());
        return page;
    }

    bool pageShown() const { return layer->isShowing(SystemUtil::dialogTag()); }

    // The list the language field opened, attached to it.
    BWSinglePickerWidget *openList(SystemPage *page) const
    {
        // The list is looked for right after the click without a wait, so it has to open within
        // the click; null when something else is on top.
        QTest::mouseClick(page->languageCell()->field(), Qt::LeftButton);
        auto *frame = qobject_cast<BWDialogFrame *>(layer->topView());
        return frame ? qobject_cast<BWSinglePickerWidget *>(frame->content()) : nullptr;
    }

    // `row` counts in the list and in SystemUtil::languages() alike, so both must keep one order;
    // row 1 is Traditional Chinese and row 2 English.
    void choose(SystemPage *page, int row) const
    {
        BWSinglePickerWidget *list = openList(page);
        ASSERT_NE(list, nullptr);
        QTest::mouseClick(list->cells()[row], Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return page->util()->selected().value == SystemUtil::languages()[row].value; }));
    }

    // Counted by path alone, so requests for different lists under one path add up, as the
    // expression icons and the symbols do.
    static int requestsFor(const FakeService &service, const ServiceRequest &request)
    {
        return int(service.requestsTo(request.path).size());
    }

    int listRequests(const FakeService &service) const
    {
        return requestsFor(service, ServiceApi::classificationStructures())
               + requestsFor(service, ServiceApi::iconGather(QStringLiteral("EXPRESSION")));
    }

    FakeService china;
    FakeService international;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    BWOverlayService *layer = nullptr;
    QObject listener;
    QList<int> languageEvents; // for each event, how often the loading view had been hidden by then
};

} // namespace

TEST_F(SystemPageTest, OpensOnTheCurrentLanguageAndMarksItInTheList)
{
    SystemPage *page = open();
    EXPECT_EQ(page->size(), QSize(450, 200));
    EXPECT_EQ(page->titleBar()->titleLabel()->text(), QStringLiteral("Change language"));
    EXPECT_EQ(page->languageCell()->label()->text(), QStringLiteral("Interface language"));
    EXPECT_EQ(page->languageCell()->value()->text(), QStringLiteral("English"));
    EXPECT_EQ(page->languageCell()->field()->height(), 32);

    BWSinglePickerWidget *list = openList(page);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->cells().size(), 3);
    // The mark is a picture in a label of the row; only row 2, English, may carry one.
    for (int row = 0; row < 3; ++row) {
        bool marked = false;
        for (const QLabel *label : list->cells()[row]->findChildren<QLabel *>())
            marked = marked || !label->pixmap().isNull();
        EXPECT_EQ(marked, row == 2) << row;
    }
    // Leaving the list without a choice changes nothing.
    BWDialogHelper::dismiss();
    // Lets the closing of the list finish before the page is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->languageCell()->value()->text(), QStringLiteral("English"));
    EXPECT_TRUE(pageShown());
}

TEST_F(SystemPageTest, FollowsTheSystemWhenNoLanguageIsStored)
{
    // Nothing is stored, so the system's locale decides: zh_HK shares the simplified texts with
    // zh_CN, zh_TW gets the traditional ones, and a language that is not offered, French here,
    // falls back to English.
    const struct
    {
        const char *system;
        const char *shown;
    } rows[] = {{"zh_CN", "中文（简体）"}, {"zh_HK", "中文（简体）"}, {"zh_TW", "中文（繁體）"}, {"fr_FR", "English"}};
    for (const auto &row : rows) {
        LocaleUtil::updateLocal(QLocale(QString::fromUtf8(row.system)));
        SystemPage page({});
        EXPECT_EQ(page.languageCell()->value()->text(), QString::fromUtf8(row.shown)) << row.system;
    }
}

TEST_F(SystemPageTest, ConfirmingTheCurrentLanguageOnlyCloses)
{
    SystemPage *page = open();
    // English is already current, so this is a choice that changes nothing.
    choose(page, 2);
    QTest::mouseClick(page->actionBar()->positiveButton(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return !pageShown(); }));
    // The page is gone, but an event or request sent late would still be caught by the checks
    // below.
    QTest::qWait(50);
    EXPECT_EQ(CacheUtil::getLanguage(), QString());
    EXPECT_EQ(host.loadingShown, 0);
    EXPECT_TRUE(languageEvents.isEmpty());
    EXPECT_EQ(china.requests().size() + international.requests().size(), 0);
}

TEST_F(SystemPageTest, CancelAndCloseLeaveTheLanguage)
{
    for (const bool byTitleBar : {false, true}) {
        SystemPage *page = open();
        // A different language is chosen each time, so leaving the page has something to throw
        // away.
        choose(page, 1);
        // The two buttons have different classes; the cast gives both branches one pointer type.
        QAbstractButton *leave = byTitleBar ? static_cast<QAbstractButton *>(page->titleBar()->closeButton())
                                            : page->actionBar()->negativeButton();
        QTest::mouseClick(leave, Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return !pageShown(); })) << byTitleBar;
        EXPECT_EQ(CacheUtil::getLanguage(), QString()) << byTitleBar;
        EXPECT_EQ(LocaleUtil::getLocaleCode(), QStringLiteral("en_US")) << byTitleBar;
    }
    QTest::qWait(50);
    EXPECT_EQ(host.loadingShown, 0);
    EXPECT_TRUE(languageEvents.isEmpty());
}

TEST_F(SystemPageTest, SwitchingToTraditionalChineseChangesEveryTextAndReloadsTheLists)
{
    LocaleUtil::updateLocal(QLocale(QStringLiteral("zh_CN")));
    // Fills caches under the old language, to see that the switch empties them.
    ASSERT_TRUE(CacheUtil::setHomeAds({BannerBean{.id = QStringLiteral("b1"), .assets = QStringLiteral("https://example.com/a.png")}}));
    ASSERT_TRUE(CacheUtil::setSceneFirst(QStringLiteral("scene-before")));
    // The new language's scenes, from the address that serves it.
    const ServiceRequest scenes = ServiceApi::classificationStructures();
    // The check of the first scene expects this child and not the scene above it, so the choice is
    // made one level down.
    const Json child = {{"id", "scene-tw-price"}, {"name", "價格標籤"}, {"parent", "scene-tw"}, {"state", "ENABLED"},
                        {"is_industry", 0}, {"seq", 1}, {"children", Json::array()}};
    const Json scene = {{"id", "scene-tw"}, {"name", "零售"}, {"parent", ""}, {"state", "ENABLED"},
                        {"is_industry", 1}, {"seq", 1}, {"children", Json::array({child})}};
    // Set on the international service only, since that is the address expected to serve
    // Traditional Chinese.
    international.reply(QString::fromLatin1(scenes.method), scenes.path, FakeReply::envelope(Json::array({scene})));
    TemplateBean kept;
    kept.title = QStringLiteral("Shelf");
    ASSERT_TRUE(CacheUtil::setSceneFirstTemplates({kept}));
    // The start in zh_CN has the client at the Chinese address, so the check after the switch
    // shows a real move.
    ASSERT_EQ(netClient().baseUrl(), china.baseUrl());
    auto editor = std::make_unique<CorvanaController>(CorvanaSettings{.size = QSizeF(40, 30)});
    editor->setLocale(LocaleUtil::currentLocale());
    LanguageProbe probe;
    // Made with new because `probe` deletes its children; a nested widget shows whether the change
    // reaches below the window.
    auto *inner = new LanguageProbe;
    inner->setParent(&probe);
    probe.show();

    // `editor` belongs to the test and outlives the page, which gets only a plain pointer when it
    // calls the function.
    SystemPage *page = open([&editor] { return QList<CorvanaController *>{editor.get()}; });
    EXPECT_EQ(page->languageCell()->value()->text(), QStringLiteral("中文（简体）"));
    EXPECT_EQ(page->actionBar()->positiveButton()->options().text, QStringLiteral("确定"));
    choose(page, 1);
    EXPECT_EQ(page->languageCell()->value()->text(), QStringLiteral("中文（繁體）"));
    EXPECT_EQ(CacheUtil::getLanguage(), QString()) << "the list alone stores nothing";
    QTest::mouseClick(page->actionBar()->positiveButton(), Qt::LeftButton);
    // Up to ten seconds, because the switch fetches the lists again on the way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pageShown(); }, 10000));
    ASSERT_TRUE(waitFor([&] { return !languageEvents.isEmpty(); }));

    EXPECT_EQ(CacheUtil::getLanguage(), QStringLiteral("zh_TW"));
    EXPECT_EQ(LocaleUtil::getLocaleCode(), QStringLiteral("zh_TW"));
    EXPECT_EQ(translate("generic_save"), QStringLiteral("儲存"));
    EXPECT_EQ(LocaleUtil::changeCode(editor->locale()), QStringLiteral("zh_TW"));
    EXPECT_EQ(probe.changes, 1);
    EXPECT_EQ(inner->changes, 1) << "every screen inside an open window hears of it";

    EXPECT_TRUE(CacheUtil::getHomeAds().isEmpty());
    EXPECT_EQ(CacheUtil::getSceneFirst(), QStringLiteral("scene-tw-price")) << "emptied, then the reloaded list's first scene";
    EXPECT_TRUE(CacheUtil::getSceneFirstTemplates().isEmpty());

    // The lists came again from the address of the new language, under the loading view, and the
    // change was announced once, after the loading view went.
    EXPECT_EQ(netClient().baseUrl(), international.baseUrl());
    EXPECT_EQ(listRequests(china), 0);
    EXPECT_EQ(requestsFor(international, ServiceApi::classificationStructures()), 1);
    EXPECT_EQ(requestsFor(international, ServiceApi::iconGather(QStringLiteral("EXPRESSION"))), 2) << "expression icons and symbols";
    EXPECT_EQ(host.loadingShown, 1);
    EXPECT_EQ(host.loadingHidden, 1);
    // Exactly one entry, and it is 1: a second announcement would make the list longer, an early
    // one would give 0.
    EXPECT_TRUE(waitFor([&] { return languageEvents == QList<int>{1}; })) << languageEvents.size() << " language events";
}
