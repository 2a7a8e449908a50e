#include "HomePageUtil.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "AppTranslation.h"
#include "AppUtil.h"
#include "CallbackFuture.h"
#include "Dialogs.h"
#include "LaunchUtil.h"
#include "LocaleUtil.h"
#include "MainLogic.h"
#include "PrinterUtil.h"
#include "TemplateUtil.h"
#include "UserUtil.h"
#include "WhenAnswered.h"
#include "design/dialog/BWDialogHelper.h"

#include <QCoreApplication>

#include <memory>
#include <utility>

HomePageUtil::HomePageUtil(QObject *parent)
    : QObject(parent)
{
}

HomePageUtil::~HomePageUtil()
{
    onClose();
}

void HomePageUtil::onInit()
{
    if (m_started)
        return;
    m_started = true;
    TemplateUtil::init();
    if (UserUtil::loadsUserAtStart())
        UserUtil::loadUser(nullptr, {});
    firstConfig();
    m_subscription = eventBus().on<LanguageChangeEvent>(this, [this](const LanguageChangeEvent &) {
        if (rebuild)
            rebuild();
    });
    if (CacheUtil::getFirst())
        CacheUtil::setFirst();
    // Whether to ask for a sign-in is decided now, not when the window has appeared.
    m_askSignIn = !UserUtil::isLogin();
}

void HomePageUtil::onWindowShown()
{
    if (!m_started || m_closed || std::exchange(m_windowShown, true))
        return;
    if (m_askSignIn)
        showLoginDialog();
    emit pendingFilesDue();
    // Asks the print system, which may take a moment: only once the window and its first tabs are up.
    PrinterUtil::loadData();
}

void HomePageUtil::firstConfig()
{
    AppUtil::loadConfig(true);
    AppUtil::loadOnceConfig(this, [this] {
        // A list built before the models were known has their printers out of place.
        if (m_windowShown && !m_closed)
            PrinterUtil::loadData();
    });
    AppUtil::updateApp();
}

void HomePageUtil::navIndexOnChange(int index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    if (rebuild)
        rebuild();
}

void HomePageUtil::onNavNoBodyTap(QWidget *, const QString &key)
{
    if (key == keyWebsite)
        onCompany();
    else if (key == keyTutorial)
        onNewCourse();
    else if (key == keyDriver)
        onDriver();
    else if (key == keyShortcutKey)
        showShortcutKeyDialog();
}

void HomePageUtil::onCreate()
{
    // The same as the tab strip's new-tab button: a template made in the dialog opens in a new tab.
    MainLogic::onTabNewPressed();
}

void HomePageUtil::onOpen()
{
    showTemplateOpenDialog();
}

void HomePageUtil::onDriver()
{
    openDictionaryAddress(true);
}

void HomePageUtil::onCompany()
{
    openDictionaryAddress(false);
}

void HomePageUtil::openDictionaryAddress(bool driver)
{
    const auto open = [driver] {
        const DictBean &dictionary = AppUtil::commonUrlBean();
        const bool foreign = LocaleUtil::isForeign();
        const QString &address = driver ? (foreign ? dictionary.driverDownloadUrl : dictionary.driverDownloadUrlZhCn)
                                        : (foreign ? dictionary.companyUrl : dictionary.companyUrlZhCn);
        // The dictionary comes from the service: the launcher hands on only what it may open.
        LaunchUtil::openUrl(address);
    };
    if (AppUtil::isFresh(RemoteList::commonUrl)) {
        open();
        return;
    }
    const QFuture<BWLoadingResult<bool>> loaded = showLoading<bool>([] {
        return callbackFuture<bool>([](auto done) { AppUtil::loadCommonUrl(nullptr, [done] { done(true); }); });
    });
    whenAnswered(loaded, *this, [open](const BWLoadingResult<bool> &) { open(); });
}

void HomePageUtil::onNewCourse()
{
    if (!AppUtil::course_mine().link.isEmpty()) {
        LaunchUtil::openUrl(AppUtil::course_mine().link);
        return;
    }
    const QFuture<BWLoadingResult<bool>> loaded = showLoading<bool>([] {
        return callbackFuture<bool>([](auto done) {
            AppUtil::loadCourse(nullptr, [done](const CourseBean &course) { done(!course.link.isEmpty()); });
        });
    });
    whenAnswered(loaded, *this, [](const BWLoadingResult<bool> &result) {
        if (result.value.value_or(false))
            LaunchUtil::openUrl(AppUtil::course_mine().link);
        else
            BWDialogHelper::showToast(translate("empty_tutorial"));
    });
}

void HomePageUtil::onClose()
{
    if (m_closed || !m_started)
        return;
    m_closed = true;
    m_subscription.cancel();
    TemplateUtil::dispose();
}
