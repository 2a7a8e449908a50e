// Shows the single print preview of a 60 x 40 mm label in a 1200 by 700 window, to look at under a
// display. Arguments: the interface language as a system locale ("zh_CN", "zh_TW", "en_US"; en_US
// when none), a number of seconds after which it quits by itself, and "picker" to open the printer
// picker too. The printers are those of the print system that CUPS_SERVER names.
#include "AppTranslation.h"
#include "LocaleUtil.h"
#include "PreviewTemplateLeftBar.h"
#include "PreviewTemplatePage.h"
#include "PreviewTemplateUtil.h"
#include "RenderedLabel.h"
#include "design/BWClick.h"
#include "design/BWLoadingWidget.h"
#include "design/BWToastWidget.h"
#include "design/dialog/BWDialogFrame.h"
#include "design/dialog/BWOverlayService.h"

#include <QApplication>
#include <QTimer>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    LocaleUtil::updateLocal(QLocale(arguments.value(1, u"en_US"_s)));
    AppTranslation::installInControlKit();

    QWidget window;
    window.resize(1200, 700);
    window.show();
    BWOverlayService::Config config;
    config.loadingView = [](const QString &text) { return new BWLoadingWidget(text); };
    config.toastView = [](const QString &text) { return new BWToastWidget(text); };
    BWOverlayService::install(&window, config);

    TemplateBean record = renderedShelfLabel(QSizeF(180, 120));
    record.title = u"Shelf label"_s;
    showPreviewTemplateDialog(record);
    if (arguments.contains(u"picker"_s)) {
        auto *frame = qobject_cast<BWDialogFrame *>(BWOverlayService::instance()->topView());
        auto *page = frame ? qobject_cast<PreviewTemplatePage *>(frame->content()) : nullptr;
        if (page)
            QTimer::singleShot(300, page,
                               [page] { page->util()->onPrinter(page->leftBar()->printerCell()->printerBox()); });
    }

    bool seconds = false;
    const int quitAfter = arguments.value(2).toInt(&seconds);
    if (seconds)
        QTimer::singleShot(quitAfter * 1000, &application, &QApplication::quit);
    return application.exec();
}
