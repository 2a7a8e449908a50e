/*
 * Stores the two captions that the getters return. They are empty until loadData runs, and it must
 * run again after a locale change.
 */
#include "LocaleTextUtil.h"

#include "AppHost.h"
#include "LocaleUtil.h"

namespace {
QString codeCaption;
QString passwordCaption;
} // namespace

void LocaleTextUtil::loadData()
{
    if (LocaleUtil::isEnUS()) {
        codeCaption = QStringLiteral("Verification code");
        passwordCaption = QStringLiteral("Password");
    } else {
        // Without an installed host the caption is the key itself.
        codeCaption = AppHost::tr(QStringLiteral("login_code_login"));
        passwordCaption = AppHost::tr(QStringLiteral("login_pwd_login"));
    }
}

QString LocaleTextUtil::codeLoginCaption()
{
    return codeCaption;
}

QString LocaleTextUtil::passwordLoginCaption()
{
    return passwordCaption;
}
