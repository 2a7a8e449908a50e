// Shows one of the pages and dialogs of help, about and print records in the main window (1200 by
// 700), to look at under a display. Arguments: what ("about", "service", "navbar"), the locale
// ("en_US", "zh_CN"), then a number of seconds after which it quits by itself.
#include "Dialogs.h"
#include "MainPage.h"
#include "ShotWindow.h"
#include "TemplateRecordNavBar.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString which = arguments.value(1, QStringLiteral("about"));
    ShotWindow window(arguments.value(2, QStringLiteral("en_US")), arguments.value(3));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *page = new MainPage;
    layout->addWidget(page);
    if (which == QStringLiteral("navbar")) {
        page->hide();
        layout->addWidget(new TemplateRecordNavBar(QStringLiteral("Print records"), [] {}));
        layout->addStretch(1);
    }
    QTimer::singleShot(200, &window, [&] {
        if (which == QStringLiteral("about"))
            showMineAboutDialog();
        else if (which == QStringLiteral("service"))
            showCustomerServiceDialog();
    });
    return application.exec();
}
