/*
 * Joins the window, the host the data layer calls and the queue of waiting files. Construction
 * only wires them up; nothing is on screen until start() runs.
 */
#include "AppShell.h"

#include "HomePage.h"
#include "MainPage.h"
#include "LocaleTextUtil.h"
#include "SingleInstance.h"

AppShell::AppShell(SingleInstance *instance, QObject *parent)
    : QObject(parent)
{
    AppHost::install(&m_host);
    if (HomePage *home = m_window.mainPage()->homePage())
        connect(home->util(), &HomePageUtil::pendingFilesDue, &m_pending, &PendingFiles::open);
    // The window, made first, read the sign-in tabs' captions before the host could translate them.
    LocaleTextUtil::loadData();
    if (instance) {
        connect(instance, &SingleInstance::received, this, [this](const QStringList &arguments) {
            m_pending.handOver(arguments);
            m_window.bringToFront();
        });
    }
}

AppShell::~AppShell()
{
    // Takes out this shell's own host and no other, so a host installed since then stays in place.
    if (AppHost::installed() == &m_host)
        AppHost::install(nullptr);
}

void AppShell::start()
{
    m_window.place();
    m_window.show();
    m_window.activateWindow();
}
