#include "AppStart.h"

#include "AppRun.h"
#include "AppVersion.h"
#include "ShareUtil.h"
#include "SingleInstance.h"
#include "TokenVault.h"

#include <QApplication>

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

    AppRun run(&instance, std::make_shared<KeychainTokenVault>(QStringLiteral("vellora")));
    return QApplication::exec();
}
