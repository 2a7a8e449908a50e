// Open editor tabs while the user changes the interface language: every caption, tooltip and panel
// of every open editor, shown or not, follows, whichever way the user reached the language page.
#include "AppEvents.h"
#include "AppUtil.h"
#include "EventBus.h"
#include "FakeEndpoints.h"
#include "FakeService.h"
#include "LabelLocalizationsDelegate.h"
#include "LocaleUtil.h"
#include "MainPage.h"
#include "NewTemplatePage.h"
#include "ShellFixture.h"
#include "ShownTexts.h"
#include "SignInEnd.h"
#include "SystemCell.h"
#include "SystemPage.h"
#include "TitleBarButtons.h"
#include "TitleBarMoreDialog.h"
#include "WaitFor.h"
#include "bars/TopTabFileButton.h"
#include "components/LabelButton.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/dialog/BWDialogActionBar.h"
#include "design/dialog/BWSinglePickerWidget.h"
#include "fluent/FluentFlyoutListTitle.h"
#include "fluent/FluentOneLineText.h"
#include "panels/EditPanelFrame.h"
#include "panels/RightEditView.h"
#include "views/CorvanaView.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

// The ways to the language page: the title bar's menu and the editor's file menu.
enum class LanguageRoute { titleBarMenu, fileMenu };

QString demoLabel(const QString &name)
{
    QFile file(QStringLiteral(VELLORA_SOURCE_DIR "/tests/support/demo/labels/") + name + QStringLiteral(".json"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The visible widget of type W that `test` accepts, or null.
template<class W>
W *visibleWidget(const std::function<bool(W *)> &test = {})
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *found = qobject_cast<W *>(widget);
        if (found && found->isVisible() && (!test || test(found)))
            return found;
    }
    return nullptr;
}

class EditorLanguageTest : public ShellTest
{
protected:
    void SetUp() override
    {
        AppDataTest::SetUp();
        ASSERT_TRUE(service.listen());
        scriptServiceEndpoints(service);
        ASSERT_TRUE(changeServiceHost(service.baseUrl()));
        window = std::make_unique<WindowApp>(MainLogic::TabFactory{}, plainHomePage);
        window->resize(1280, 800);
        window->show();
        eventBus().on<LanguageChangeEvent>(&listener, [this](const LanguageChangeEvent &) { ++languageEvents; });
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        // The switches loaded the service's lists into the process-wide store.
        AppUtil::clear();
    }

    // Opens the demo label in a tab and waits until it shows, loaded.
    NewTemplatePage *open(const QString &demo)
    {
        TemplateBean record = templateRecord(demo);
        record.width = 60;
        record.height = 40;
        record.editJsonString = demoLabel(demo);
        MainLogic::openTemplate(record);
        auto *opened = qobject_cast<NewTemplatePage *>(logic().state().pages.last().data());
        if (!opened || !waitFor([opened] { return opened->logic().isLoaded() && opened->editorView()->isVisible(); }))
            return nullptr;
        return opened;
    }

    // Reaches the language page the way `route` says, picks `code` in its list and confirms, as
    // the user does; waits until the change is announced.
    void switchLanguage(LanguageRoute route, NewTemplatePage &tab, const QString &code)
    {
        if (route == LanguageRoute::titleBarMenu) {
            QTest::mouseClick(qobject_cast<TitleBarButton *>(window->mainPage()->moreButton())->button(), Qt::LeftButton);
            TitleBarMoreDialog *menu = nullptr;
            ASSERT_TRUE(waitFor([&menu] { return (menu = visibleWidget<TitleBarMoreDialog>()) != nullptr; }));
            QTest::mouseClick(menu->languageRow(), Qt::LeftButton);
        } else {
            auto *file = tab.editorView()->findChild<TopTabFileButton *>();
            ASSERT_NE(file, nullptr);
            QTest::mouseClick(file->button()->surface(), Qt::LeftButton);
            const QString options = vlTr(QStringLiteral("menu_options"));
            FluentFlyoutListTitle *row = nullptr;
            ASSERT_TRUE(waitFor([&] {
                row = visibleWidget<FluentFlyoutListTitle>([&options](FluentFlyoutListTitle *candidate) {
                    const auto *line = candidate->findChild<FluentOneLineText *>();
                    return line && line->text() == options;
                });
                return row != nullptr;
            }));
            QTest::mouseClick(row, Qt::LeftButton);
        }
        SystemPage *page = nullptr;
        ASSERT_TRUE(waitFor([&page] { return (page = topPage<SystemPage>()) != nullptr; }));

        QTest::mouseClick(page->languageCell()->field(), Qt::LeftButton);
        BWSinglePickerWidget *list = nullptr;
        ASSERT_TRUE(waitFor([&list] { return (list = topPage<BWSinglePickerWidget>()) != nullptr; }));
        const QList<MenuBean> &languages = SystemUtil::languages();
        const auto entry = std::find_if(languages.cbegin(), languages.cend(),
                                        [&code](const MenuBean &language) { return language.value == code; });
        ASSERT_NE(entry, languages.cend());
        QTest::mouseClick(list->cells().at(int(entry - languages.cbegin())), Qt::LeftButton);
        ASSERT_TRUE(waitFor([page, &code] { return page->util()->selected().value == code; }));

        const int announced = languageEvents;
        QTest::mouseClick(page->actionBar()->positiveButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([this, announced] {
            return languageEvents > announced && !BWOverlayService::instance()->isShowing(SystemUtil::dialogTag());
        }));
        ASSERT_EQ(LocaleUtil::getLocaleCode(), code);
    }

    // The title of the panel the tab shows now.
    static QString panelTitle(NewTemplatePage &tab)
    {
        const QWidget *panel = tab.editorView()->findChild<RightEditView *>()->currentPanel();
        const auto *frame = panel ? panel->findChild<EditPanelFrame *>() : nullptr;
        return frame && frame->titleLabel() ? frame->titleLabel()->text() : QStringLiteral("<no title>");
    }
    static void select(NewTemplatePage &tab, const QStringList &keys)
    {
        tab.logic().controller().setSelection(KeySet(keys));
        QCoreApplication::processEvents();
    }
    // The key of the label's first element of the kind.
    static QString firstOf(NewTemplatePage &tab, NodeCode code)
    {
        for (const CanvasNodePtr &node : tab.logic().controller().nodes()) {
            const auto labelled = std::dynamic_pointer_cast<LabelCanvasNode>(node);
            if (labelled && labelled->code() == code)
                return labelled->key();
        }
        return {};
    }

    QObject listener;
    int languageEvents = 0;
    FakeService service;
};

} // namespace

TEST_F(EditorLanguageTest, EveryOpenEditorSpeaksTheLanguageChosenOnThePageWhicheverWayTheUserReachedIt)
{
    // Behind: a label whose text and barcode panels were made and are kept hidden behind the label
    // settings, in a tab not shown. In front: a label with its text's panel showing.
    NewTemplatePage *behind = open(QStringLiteral("price-apple"));
    ASSERT_NE(behind, nullptr);
    const QString behindText = firstOf(*behind, NodeCode::Text);
    const QString behindBarcode = firstOf(*behind, NodeCode::Barcode);
    ASSERT_FALSE(behindText.isEmpty());
    ASSERT_FALSE(behindBarcode.isEmpty());
    select(*behind, {behindText});
    select(*behind, {behindBarcode});
    select(*behind, {});
    NewTemplatePage *front = open(QStringLiteral("ship-box"));
    ASSERT_NE(front, nullptr);
    select(*front, {firstOf(*front, NodeCode::Text)});
    ASSERT_FALSE(behind->editorView()->isVisible());
    const int frontIndex = int(logic().state().pages.indexOf(front));
    const int behindIndex = int(logic().state().pages.indexOf(behind));

    const QString first = LocaleUtil::getLocaleCode();
    QStringList codes = {QStringLiteral("zh_CN"), QStringLiteral("zh_TW"), QStringLiteral("en_US")};
    // Each switch goes to another language; the last comes back to the first.
    codes.removeAll(first);
    codes.append(first);
    const struct
    {
        const char *name;
        LanguageRoute route;
    } routes[] = {{"from the title bar's menu", LanguageRoute::titleBarMenu},
                  {"from the editor's file menu", LanguageRoute::fileMenu}};
    QString before = first;
    for (const auto &way : routes) {
        for (const QString &code : std::as_const(codes)) {
            SCOPED_TRACE(way.name + (" to " + code.toStdString()));
            switchLanguage(way.route, *front, code);
            if (HasFatalFailure())
                return;
            const StringTable table = editorTable(code);
            for (NewTemplatePage *tab : {front, behind})
                EXPECT_EQ(LocaleUtil::changeCode(tab->logic().controller().locale()), code);
            EXPECT_TRUE(noFaults(languageFaults(front->editorView(), before, code, {front->editorView()->labelCanvas()})));
            EXPECT_EQ(panelTitle(*front), table.value(QStringLiteral("new_text"))) << "an element without a name";

            // The tab behind, once the user turns to it: its label settings, then the panels it kept.
            logic().onTabIndexChange(behindIndex);
            ASSERT_TRUE(waitFor([behind] { return behind->editorView()->isVisible(); }));
            const QList<const QWidget *> canvas = {behind->editorView()->labelCanvas()};
            EXPECT_TRUE(noFaults(languageFaults(behind->editorView(), before, code, canvas)));
            EXPECT_EQ(panelTitle(*behind), table.value(QStringLiteral("tbar_label_set")));
            const struct
            {
                QString key;
                const char *title;
            } panels[] = {{behindText, "new_text"}, {behindBarcode, "new_barcode"}};
            for (const auto &panel : panels) {
                select(*behind, {panel.key});
                EXPECT_EQ(panelTitle(*behind), table.value(QString::fromLatin1(panel.title)));
                EXPECT_TRUE(noFaults(languageFaults(behind->editorView(), before, code, canvas))) << panel.title;
            }
            select(*behind, {});
            logic().onTabIndexChange(frontIndex);
            ASSERT_TRUE(waitFor([front] { return front->editorView()->isVisible(); }));
            before = code;
        }
    }
}
