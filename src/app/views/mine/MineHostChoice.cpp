#include "MineHostChoice.h"

#include "CacheUtil.h"
#include "MainLogic.h"

QStringList MineHostChoice::addresses()
{
    return {QStringLiteral("https://api-test.vellora.cn"), QStringLiteral("https://api-test.vellora.com"),
            QStringLiteral("https://api.vellora.cn"), QStringLiteral("https://api.vellora.com")};
}

void MineHostChoice::choose(const QString &address)
{
    if (!CacheUtil::setHost(address))
        return;
    // The new address ended the sign-in: the credential store forgets the token first, or the next
    // start would send it to the other service. Then the program leaves as the close button leaves
    // it, asking about each unsaved label, so that choosing an address loses no work.
    CacheUtil::setToken(QString(), [] {
        if (MainLogic *logic = MainLogic::of())
            logic->onExitApp();
    });
}
