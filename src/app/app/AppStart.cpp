#include "AppStart.h"

#include "AppRun.h"
#include "AppVersion.h"
#include "ShareUtil.h"
#include "SingleInstance.h"
#include "TokenVault.h"

#include <QApplication>
#include <QDir>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// How long a quit waits for the workers still busy (milliseconds).
constexpr int workersAtQuit = 500;

} // namespace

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

    int code = 0;
    {
        AppRun run(&instance, std::make_shared<KeychainTokenVault>(QStringLiteral("vellora")));
        code = QApplication::exec();
    }
    // A worker may still wait for a print system that does not answer: a job it handed over is the
    // print system's now, and everything of the program's own was written as it changed. The quit
    // does not hang on it.
    if (!QThreadPool::globalInstance()->waitForDone(workersAtQuit)) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
