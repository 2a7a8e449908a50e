#include "PreviewFixture.h"

#include "AppTranslation.h"
#include "PrinterUtil.h"
#include "design/BWLoadingWidget.h"
#include "design/BWToastWidget.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWOverlayService.h"

#include <QTest>

void PreviewTest::SetUp()
{
    PrintingTest::SetUp();
    AppTranslation::installInControlKit();
    PrinterUtil::init();
    jobs = std::make_shared<pixspool::PixspoolCups>(PRINTING_JOBS_SERVER);
    PrinterUtil::setPackage(jobs);
    window = std::make_unique<QWidget>();
    window->resize(1000, 700);
    window->show();
    window->activateWindow();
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
    PrintingTest::TearDown();
}

QString PreviewTest::toastText() const
{
    BWOverlayService *layer = BWOverlayService::instance();
    auto *toast = layer ? qobject_cast<BWToastWidget *>(layer->toastView()) : nullptr;
    return toast ? toast->message() : QString();
}

QString PreviewTest::text(const char *key)
{
    return AppTranslation::lookup(QLatin1String(key), QStringLiteral("en_US"));
}
