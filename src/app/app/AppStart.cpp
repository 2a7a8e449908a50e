#include "AppStart.h"

#include "AppShell.h"
#include "AppUtil.h"
#include "AppVersion.h"
#include "DesktopUrlLauncher.h"
#include "DialogFilePicker.h"
#include "LaunchUtil.h"
#include "LocalStorage.h"
#include "Login1WakeLock.h"
#include "NetClient.h"
#include "PickUtil.h"
#include "PrinterUtil.h"
#include "ShareUtil.h"
#include "SingleInstance.h"
#include "TokenVault.h"
#include "UserUtil.h"
#include "WakeLock.h"

#include <QApplication>

#include <functional>
#include <memory>


int runApplication(QApplication &application)
{
    QApplication::setApplicationName(QStringLiteral("vellora"));
    QApplication::setApplicationVersion(QStringLiteral(VELLORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("com.vellora.Vellora"));
    const QStringList arguments = application.arguments().mid(1);

    SingleInstance instance;
    if (instance.claim(arguments) == SingleInstance::Claim::handedOver)
        return 0;
    if (!arguments.isEmpty())
        ShareUtil::setPendingPath(arguments.first());

    UserUtil::init();
    // Before storage opens, which reads the token kept for the address the client talks to.
    NetClient::makeForThisRun();
    // The home tab asks for a sign-in when nobody is signed in, so the window shows only once the
    // credential store has said whether it keeps a token.
    auto tokenKnown = std::make_shared<bool>(false);
    auto whenTokenKnown = std::make_shared<std::function<void()>>();
    LocalStorage::init(std::make_shared<KeychainTokenVault>(QStringLiteral("vellora")), [tokenKnown, whenTokenKnown] {
        *tokenKnown = true;
        if (*whenTokenKnown)
            (*whenTokenKnown)();
    });
    AppUtil::init();
    PrinterUtil::init();

    DesktopUrlLauncher launcher;
    LaunchUtil::setLauncher(&launcher);
    DialogFilePicker picker;
    PickUtil::setPicker(&picker);
    // A serial print run keeps the computer from sleeping through the login manager.
    Login1WakeLock wakeLock;
    WakeLockUtil::setWakeLock(&wakeLock);

    int code = 0;
    {
        AppShell shell(&instance);
        if (*tokenKnown)
            shell.start();
        else
            *whenTokenKnown = [&shell] { shell.start(); };
        code = QApplication::exec();
        *whenTokenKnown = nullptr;
    }
    WakeLockUtil::setWakeLock(nullptr);
    PickUtil::setPicker(nullptr);
    LaunchUtil::setLauncher(nullptr);
    LocalStorage::close();
    return code;
}
