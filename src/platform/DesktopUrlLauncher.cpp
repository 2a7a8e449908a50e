/*
 * Hands web and telephone addresses to the desktop, and asks the file manager to show a file, with
 * the containing folder as the fallback.
 */
#include "DesktopUrlLauncher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

bool DesktopUrlLauncher::canLaunch(const QUrl &address) const
{
    // QUrl keeps schemes in lower case, so exact comparison is enough.
    const QString scheme = address.scheme();
    return address.isValid() && (scheme == u"http" || scheme == u"https" || scheme == u"tel");
}

bool DesktopUrlLauncher::launch(const QUrl &address)
{
    // The check comes first, so a "file:" address never reaches the desktop's handlers.
    return canLaunch(address) && QDesktopServices::openUrl(address);
}

void DesktopUrlLauncher::showInFolder(const QString &path)
{
#ifdef Q_OS_WIN
    QProcess::startDetached(QStringLiteral("explorer.exe"), LaunchUtil::explorerSelectArguments(path));
#else
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // Blocks the caller until the answer comes, for 3 seconds at most.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    // An error or a timeout ends here too: for /home/a/x.pdf the folder /home/a opens, without the
    // file selected.
    if (reply.type() != QDBusMessage::ReplyMessage)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
#endif
}
