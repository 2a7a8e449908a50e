#include "MineHostChoice.h"

#include "MainLogic.h"
#include "SignInEnd.h"

QStringList MineHostChoice::addresses()
{
    return {QStringLiteral("https://api-test.vellora.cn"), QStringLiteral("https://api-test.vellora.com"),
            QStringLiteral("https://api.vellora.cn"), QStringLiteral("https://api.vellora.com")};
}

void MineHostChoice::choose(const QString &address)
{
    // The sign-in follows the address: another address ends this one (its token stays kept for
    // the service that issued it), the same address keeps it. Then the program leaves as the close
    // button leaves it, asking about each unsaved label, so that choosing an address loses no work.
    changeServiceHost(address, [] {
        if (MainLogic *logic = MainLogic::of())
            logic->onExitApp();
    });
}
