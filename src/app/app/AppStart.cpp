#include "AppStart.h"

#include "AppRun.h"
#include "AppVersion.h"
#include "ShareUtil.h"
#include "SingleInstance.h"
#include "TokenVault.h"

#include <QApplication>
#include <QDir>

#include <memory>

int runApplication(QApplication &application)
{
    QApplication::setApplicationName(QStringLiteral("vellora"));
    QApplication::setApplicationVersion(QStringLiteral(VELLORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("com.vellora.Vellora"));
    QStringList arguments = application.arguments().mid(1);
    // A relative path means a file of this start's working folder, which the running instance
    // does not share. Only the text is joined: the running instance resolves links and "..".
    if (!arguments.isEmpty() && !arguments.first().isEmpty() && QDir::isRelativePath(arguments.first()))
        arguments.first() = QDir::currentPath() + QLatin1Char('/') + arguments.first();

    SingleInstance instance;
    if (instance.claim(arguments) == SingleInstance::Claim::handedOver)
        return 0;
    if (!arguments.isEmpty())
        ShareUtil::setPendingPath(arguments.first());

    AppRun run(&instance, std::make_shared<KeychainTokenVault>(QStringLiteral("vellora")));
    return QApplication::exec();
}
