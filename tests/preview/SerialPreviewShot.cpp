// Shows the serial print preview of the benchmarks' serial label in a 1200 by 700 window, to look
// at under a display: the count set to 7 and the third page shown once the pages are made.
// Arguments: the interface language as a system locale (en_US when none) and a number of seconds
// after which it quits by itself.
#include "AppEvents.h"
#include "EventBus.h"
#include "PreviewTemplateSerialContentPageUtil.h"
#include "PreviewTemplateSerialPage.h"
#include "SerialLabelRecord.h"
#include "design/BWTextEditingController.h"

#include "ShotWindow.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    ShotWindow window(arguments.value(1, QStringLiteral("en_US")), arguments.value(2));

    showPreviewTemplateSerialDialog(serialLabelRecord());
    auto *page = window.findChild<PreviewTemplateSerialPage *>();
    PreviewTemplateSerialContentPageUtil *util = page->util();
    util->countController()->setText(QStringLiteral("7"));
    util->onNumChange();
    // Paged forward once the third page is made, however long the pages take.
    EventSubscription pages = eventBus().on<DealImagesChangeEvent>(page, [util, &pages](const DealImagesChangeEvent &) {
        if (util->renderedIndex() < 2)
            return;
        pages.cancel();
        util->onNextPage();
        util->onNextPage();
    });
    return application.exec();
}
