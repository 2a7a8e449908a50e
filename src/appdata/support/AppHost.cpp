/*
 * Forwards calls from the data and service layer to the one installed host. Each call has its own
 * fallback when there is none: a key comes back untranslated, a toast is logged, a dialog is
 * skipped.
 */
#include "AppHost.h"

#include <QDebug>

namespace {
AppHost *currentHost = nullptr;
}

void AppHost::install(AppHost *host)
{
    currentHost = host;
}

AppHost *AppHost::installed()
{
    return currentHost;
}

QString AppHost::tr(const QString &key)
{
    return currentHost ? currentHost->translate(key) : key;
}

void AppHost::showToast(const QString &text)
{
    if (currentHost)
        currentHost->toast(text);
    else
        qInfo().noquote() << "toast:" << text;
}

void AppHost::openLoginDialog()
{
    if (currentHost)
        currentHost->showLoginDialog();
}

void AppHost::openUpdateDialog(const QString &content, bool force, bool showCurrentNotice, const QString &version)
{
    if (currentHost)
        currentHost->showUpdateDialog(content, force, showCurrentNotice, version);
}

// Without a host the callback runs before this function returns, so the caller's state must be
// ready by then.
void AppHost::alert(const AlertRequest &request, std::function<void(bool positive)> answered)
{
    if (currentHost)
        currentHost->showAlert(request, std::move(answered));
    else
        answered(false);
}
