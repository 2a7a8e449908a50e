// Shows the serial print preview of the benchmarks' serial label in a 1200 by 700 window, to look
// at under a display: the count set to 7 and the third page shown once the pages are made.
// Arguments: the interface language as a system locale (en_US when none) and a number of seconds
// after which it quits by itself.
#include "AppTranslation.h"
#include "LocaleUtil.h"
#include "PreviewTemplateSerialContentPageUtil.h"
#include "PreviewTemplateSerialPage.h"
#include "SerialLabelDocument.h"
#include "design/BWLoadingWidget.h"
#include "design/BWTextEditingController.h"
#include "design/BWToastWidget.h"
#include "design/dialog/BWOverlayService.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    LocaleUtil::updateLocal(QLocale(arguments.value(1, QStringLiteral("en_US"))));
    AppTranslation::installInControlKit();

    QWidget window;
    window.resize(1200, 700);
    window.show();
    BWOverlayService::Config config;
    config.loadingView = [](const QString &text) { return new BWLoadingWidget(text); };
    config.toastView = [](const QString &text) { return new BWToastWidget(text); };
    BWOverlayService::install(&window, config);

    TemplateBean record;
    record.title = QStringLiteral("Parts bin");
    record.width = 50;
    record.height = 30;
    record.editJsonString = QString::fromStdString(serialLabelDocument());
    showPreviewTemplateSerialDialog(record);
    auto *page = window.findChild<PreviewTemplateSerialPage *>();
    QTimer::singleShot(1000, page, [page] {
        PreviewTemplateSerialContentPageUtil *util = page->util();
        util->countController()->setText(QStringLiteral("7"));
        util->onNumChange();
        util->onNextPage();
        util->onNextPage();
    });
    bool seconds = false;
    const int quitAfter = arguments.value(2).toInt(&seconds);
    if (seconds)
        QTimer::singleShot(quitAfter * 1000, &application, &QApplication::quit);
    return application.exec();
}
