#include "AppRun.h"

#include "AppUtil.h"
#include "LaunchUtil.h"
#include "LocalStorage.h"
#include "NetClient.h"
#include "PickUtil.h"
#include "PrinterUtil.h"
#include "SessionToken.h"
#include "UserUtil.h"
#include "WakeLock.h"

#include <QPointer>

AppRun::AppRun(SingleInstance *instance, std::shared_ptr<TokenVault> vault)
{
    UserUtil::init();
    // Before storage opens, which reads the token kept for the address the client talks to.
    NetClient::installAddressSource();
    NetClient::makeForThisRun();
    LocalStorage::init(std::move(vault));
    AppUtil::init();
    PrinterUtil::init();

    LaunchUtil::setLauncher(&m_launcher);
    PickUtil::setPicker(&m_picker);
    WakeLockUtil::setWakeLock(&m_wakeLock);

    m_shell = std::make_unique<AppShell>(instance);
    // The home tab asks for a sign-in when nobody is signed in, so the window shows only once the
    // credential store has said whether it keeps a token.
    SessionToken::whenTokenKnown([shell = QPointer<AppShell>(m_shell.get())] {
        if (shell)
            shell->start();
    });
}

AppRun::~AppRun()
{
    m_shell.reset();
    WakeLockUtil::setWakeLock(nullptr);
    PickUtil::setPicker(nullptr);
    LaunchUtil::setLauncher(nullptr);
    LocalStorage::close();
}
