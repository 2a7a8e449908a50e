/*
 * Gives each preview test its own print queue, a window that is shown and active, and an overlay
 * service that makes the loading and toast views. Set-up adds the queue through the lpadmin
 * program before PrinterUtil gets its package, and tear-down removes it together with the queues
 * labelQueue added, by the names kept in queue and labelQueues.
 */
#include "PreviewFixture.h"

#include "AppTranslation.h"
#include "PrinterUtil.h"
#include "design/BWLoadingWidget.h"
#include "design/BWToastWidget.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWOverlayService.h"

#include <QProcess>
#include <QTest>

namespace {

// lpadmin on the "jobs" scheduler; false when it failed.
bool lpadmin(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral(PRINTING_JOBS_SERVER));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("lpadmin"), arguments);
    // A program that cannot start, one still running after 10 seconds, a crash and a non-zero exit
    // code all give false.
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

void PreviewTest::SetUp()
{
    PrintingTest::SetUp();
    static int made = 0;
    // The process id keeps apart test programs running at once, the counter the tests within one:
    // the second test of process 4711 gets preview-4711-2.
    queue = QStringLiteral("preview-%1-%2").arg(QCoreApplication::applicationPid()).arg(++made);
    ASSERT_TRUE(lpadmin({QStringLiteral("-p"), queue, QStringLiteral("-v"),
                         QStringLiteral("capture:" PRINTING_CAPTURED "/") + queue, QStringLiteral("-E")}));
    AppTranslation::installInControlKit();
    PrinterUtil::init();
    jobs = std::make_shared<pixspool::PixspoolCups>(PRINTING_JOBS_SERVER);
    PrinterUtil::setPackage(jobs);
    window = std::make_unique<QWidget>();
    window->resize(1000, 700);
    window->show();
    window->activateWindow();
    // Focus and typed keys need an active window, so no test body runs without one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    BWOverlayService::Config config;
    config.loadingView = [](const QString &text) { return new BWLoadingWidget(text); };
    config.toastView = [](const QString &text) { return new BWToastWidget(text); };
    BWOverlayService::install(window.get(), config);
}

void PreviewTest::TearDown()
{
    window.reset();
    BWTranslation::install({});
    for (const QString &name : labelQueues + QStringList(queue)) {
        if (!name.isEmpty()) {
            // EXPECT rather than ASSERT: a failed removal is reported, and the other queues and
            // the base class are still cleaned up.
            EXPECT_TRUE(lpadmin({QStringLiteral("-x"), name}));
        }
    }
    PrintingTest::TearDown();
}

QString PreviewTest::labelQueue(int dotsPerInch)
{
    const QString name = QStringLiteral("%1-label%2").arg(queue).arg(dotsPerInch);
    const QString ppd = QStringLiteral(PRINTING_PPDS "/label%1.ppd").arg(dotsPerInch);
    if (!lpadmin({QStringLiteral("-p"), name, QStringLiteral("-v"), QStringLiteral("capture:" PRINTING_CAPTURED "/") + name,
                  QStringLiteral("-P"), ppd, QStringLiteral("-E")}))
        return {};
    // Noted only once lpadmin has succeeded, so tear-down does not try to remove a queue that was
    // never added.
    labelQueues << name;
    return name;
}

QString PreviewTest::toastText() const
{
    BWOverlayService *layer = BWOverlayService::instance();
    auto *toast = layer ? qobject_cast<BWToastWidget *>(layer->toastView()) : nullptr;
    return toast ? toast->message() : QString();
}

QString PreviewTest::text(const char *key)
{
    // Fixed to en_US, whatever language the interface is set to at the time.
    return AppTranslation::lookup(QLatin1String(key), QStringLiteral("en_US"));
}
