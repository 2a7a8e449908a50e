/*
 * Holds the state the sign-in and password forms share and reports changes through an optional
 * rebuild callback. A sent code sets counting and starts the countdown, which countDownStop()
 * breaks off and countDownFinish() closes.
 */
#include "LoginFormUtil.h"

#include "AppEvents.h"
#include "CacheUtil.h"
#include "AppTranslation.h"
#include "EventBus.h"
#include "design/dialog/BWDialogHelper.h"

#include <QWidget>

// announceSignIn() stores these names in the cache, so a renamed one would no longer match values
// stored earlier.
QString loginTypeName(LoginType type)
{
    switch (type) {
    case LoginType::email:
        return QStringLiteral("email");
    case LoginType::phone:
        return QStringLiteral("phone");
    case LoginType::pwd:
        break;
    }
    return QStringLiteral("pwd");
}

void deleteViewsFirst(QWidget *page)
{
    // Direct children only: each deletes its own descendants, which a recursive list would then
    // delete a second time.
    qDeleteAll(page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

LoginFormUtil::LoginFormUtil(LoginType type, LoginCodeType purpose, QObject *parent)
    : QObject(parent)
    , type(type)
    , region(CacheUtil::getPhoneCountryCode())
    , _purpose(purpose)
{
}

void LoginFormUtil::toast(const char *key)
{
    BWDialogHelper::showToast(translate(key));
}

void LoginFormUtil::updateUI()
{
    if (rebuild)
        rebuild();
}

void LoginFormUtil::onRegion(const QString &code)
{
    region = code;
    updateUI();
}

void LoginFormUtil::countDownStop()
{
    if (!counting)
        return;
    counting = false;
    countdown.pause();
    updateUI();
}

void LoginFormUtil::countDownFinish()
{
    counting = false;
    updateUI();
}

void LoginFormUtil::onSendCode()
{
    if (account.text().isEmpty()) {
        toast("hint_login_user");
        return;
    }
    UserUtil::sendCode(_purpose, region, type, account.text(), this, [this](bool sent) {
        if (!sent)
            return;
        // The form is rebuilt as counting before the countdown starts; a failed send changes
        // nothing.
        counting = true;
        updateUI();
        countdown.restart();
    });
}

void LoginFormUtil::announceSignIn(const QString &account, const std::optional<LoginType> &type)
{
    // Stored before the events fire, so that listeners can already read the new account and type.
    CacheUtil::setLoginUser(account);
    if (type)
        CacheUtil::setLoginTypeName(loginTypeName(*type));
    UserUtil::markSignedInThisRun();
    eventBus().fire(UserChangeEvent{});
    eventBus().fire(TemplateUtilLoginEvent{});
}
