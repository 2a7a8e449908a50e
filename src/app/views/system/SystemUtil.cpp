/*
 * Holds the language chosen on the page and carries out the switch. loadConfig and the picker both
 * go through select, which tells the page to redraw. onSend applies the choice to texts and open
 * editors, clears cached content and starts the reload, whose callback announces the change and
 * closes the page.
 */
#include "SystemUtil.h"

#include "AppEvents.h"
#include "AppHost.h"
#include "CacheUtil.h"
#include "AppTranslation.h"
#include "AppUtil.h"
#include "EventBus.h"
#include "LocaleTextUtil.h"
#include "LocaleUtil.h"
#include "MainLogic.h"
#include "NetClient.h"
#include "NewTemplateLogic.h"
#include "NewTemplatePage.h"
#include "WhenAnswered.h"
#include "design/dialog/BWDialogHelper.h"
#include "state/CorvanaController.h"

namespace {

void closePage()
{
    BWDialogHelper::dismiss({}, SystemUtil::dialogTag());
}

// The service's lists come back in the new language while the loading view blocks the window;
// the change is announced and the page closes whether or not they arrived.
void reloadListsThenAnnounce()
{
    AppHost *host = AppHost::installed();
    if (host)
        host->showLoading();
    AppUtil::loadConfig(false, nullptr, [] {
        // The host is looked up again when the load answers, so one that is gone by then is not
        // touched.
        if (AppHost *shown = AppHost::installed())
            shown->hideLoading();
        eventBus().fire(LanguageChangeEvent{});
        closePage();
    });
}

QStringList languageNames()
{
    QStringList names;
    for (const MenuBean &entry : SystemUtil::languages())
        names << entry.caption;
    return names;
}

} // namespace

const QList<MenuBean> &SystemUtil::languages()
{
    // Built once, on the first call, so an index means the same entry in loadConfig, in the picker
    // and in selected().
    static const QList<MenuBean> entries = MenuBean::languageMenu();
    return entries;
}

QList<CorvanaController *> SystemUtil::openEditors()
{
    QList<CorvanaController *> controllers;
    for (EditorTab *tab : MainLogic::getAllTemplates()) {
        // Tabs that are not template pages have no such controller and are skipped.
        if (auto *page = qobject_cast<NewTemplatePage *>(tab))
            controllers << &page->logic().controller();
    }
    return controllers;
}

QString SystemUtil::dialogTag()
{
    return QStringLiteral("System");
}

SystemUtil::SystemUtil(EditorControllers editors, QObject *parent)
    : QObject(parent)
    , _editors(std::move(editors))
{
}

void SystemUtil::loadConfig()
{
    const QString current = LocaleUtil::getLocaleCode();
    const QList<MenuBean> &entries = languages();
    int found = 0;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].value == current)
            found = i;
    }
    // Goes through select rather than setting _selected, so the page shows the value on first load
    // as well.
    select(found);
}

void SystemUtil::onLanguage(QWidget *anchor)
{
    BWSinglePickerOptions options;
    options.targetContext = anchor;
    options.selectedIndex = _selected;
    whenAnswered(BWDialogHelper::showSinglePickerIndex(languageNames(), options), *this, [this](std::optional<int> index) {
        // A list closed without a choice gives no index and leaves the selection as it was.
        if (index)
            select(*index);
    });
}

void SystemUtil::onSend()
{
    const QString code = selected().value;
    // The current language again: the page closes with nothing cleared or loaded.
    if (code == LocaleUtil::getLocaleCode()) {
        closePage();
        return;
    }
    // The choice is stored ahead of updateLocal, which is not handed the code.
    CacheUtil::setLanguage(code);
    AppTranslation::takeLocale(LocaleUtil::updateLocal());
    // The editors are asked for now rather than at construction, so tabs opened since then are
    // included.
    if (_editors) {
        for (CorvanaController *editor : _editors())
            editor->setLocale(LocaleUtil::currentLocale());
    }
    LocaleTextUtil::loadData();
    AppUtil::resetDataNet();
    // The cached content is cleared before the reload starts; clearing it afterwards could throw
    // away what the reload brought.
    CacheUtil::setHomeAds({});
    CacheUtil::setSceneFirst(QString());
    CacheUtil::setSceneFirstTemplates({});
    netClient().configNet();
    reloadListsThenAnnounce();
}

void SystemUtil::select(int index)
{
    // selected() indexes the list unchecked and relies on this test. With three entries 0 to 2
    // pass, while -1 and 3 change nothing and cause no redraw.
    if (index < 0 || index >= languages().size())
        return;
    _selected = index;
    if (_rebuild)
        _rebuild();
}
