// Shows a progress dialog of the serial preview in a 1200 by 700 window, to look at under a
// display. Arguments: "images" (the image preparation dialog at 5 of 10) or "printing" (the sending
// dialog at 0 of 3, one page counted after half a second), then the interface language as a system
// locale (en_US when none) and a number of seconds after which it quits by itself.
#include "AppEvents.h"
#include "AppTranslation.h"
#include "DealImagesDialog.h"
#include "EventBus.h"
#include "PrintingDialog.h"

#include "ShotWindow.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    ShotWindow window(arguments.value(2, QStringLiteral("en_US")), arguments.value(3));

    if (arguments.value(1) == QStringLiteral("printing")) {
        showPrintingDialog(3);
        QTimer::singleShot(500, &application, [] { eventBus().fire(PrintingChangeEvent{}); });
    } else {
        showDealImagesDialog(5, translate("hint_image_creating"), 10);
    }
    return application.exec();
}
