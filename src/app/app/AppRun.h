#pragma once
// One run of the application, set up once this start holds the single instance: local storage
// and the data layer's platform parts, the application's information, the printer preferences
// folder, and the window. Storage opens before anything reads a setting; the window shows once the
// credential store has said whether it keeps a token. Taken down again, storage last.

#include "AppShell.h"
#include "DesktopUrlLauncher.h"
#include "DialogFilePicker.h"
#include "Login1WakeLock.h"

#include <memory>

class SingleInstance;
class TokenVault;

class AppRun
{
public:
    // Hand-overs of later starts that reach `instance` open their file and raise the window.
    AppRun(SingleInstance *instance, std::shared_ptr<TokenVault> vault);
    ~AppRun();
    AppRun(const AppRun &) = delete;
    AppRun &operator=(const AppRun &) = delete;

    AppShell &shell() { return *m_shell; }

private:
    DesktopUrlLauncher m_launcher;
    DialogFilePicker m_picker;
    // A serial print run keeps the computer from sleeping through the login manager.
    Login1WakeLock m_wakeLock;
    std::unique_ptr<AppShell> m_shell;
};
