// Shows one of the shell's small dialogs over the main window (1200 by 700), to look at under a
// display. Arguments: the dialog ("fonts", "fonts-progress", "shortcut", "update", "update-forced",
// "menu", "menu-units", "menu-code", "date", "date-range", "template", "template-settings"), then a number of seconds after which it
// quits by itself.
#include "Dialogs.h"
#include "MainPage.h"
#include "MissingFontDialog.h"
#include "ShotWindow.h"
#include "TitleBarButtons.h"
#include "TitleBarMoreDialog.h"
#include "WindowAppHost.h"
#include "design/BWButton.h"
#include "design/dialog/BWDialogHelper.h"
#include "font/LvFontFamily.h"

#include <QApplication>
#include <QTcpServer>
#include <QTimer>
#include <QVBoxLayout>

// Sets up the window and main page first, then opens the chosen dialog from a timer once the event
// loop runs. An unknown name opens nothing and leaves the plain main window.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    ShotWindow window(QStringLiteral("en_US"), arguments.value(2));
    // Texts the data layer translates (the new-template dialog's kinds) go through the window.
    WindowAppHost host;
    // Only the address of the local host is passed on, so it has to stay alive while the event
    // loop runs.
    AppHost::install(&host);
    // Made without a parent; adding it to the layout hands it to the window, which then deletes
    // it.
    auto *page = new MainPage;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);

    const QString which = arguments.value(1, QStringLiteral("menu"));
    // Accepts the font downloads and never answers, so the progress stays on screen.
    QTcpServer silent;
    // No port is given, so the system picks a free one. serverPort() is known only after this
    // call, which is why the address is put together below it.
    silent.listen(QHostAddress::LocalHost);
    const QString address = QStringLiteral("http://127.0.0.1:%1/font.ttf").arg(silent.serverPort());
    QList<std::shared_ptr<LvFontFamily>> fonts;
    for (const char *name : {"Source Serif", "Handwriting Brush Extra Long Family Name Regular", "Rounded Sans"})
        fonts << std::make_shared<LvFontFamily>(LvFontFamily::Fields{
            .fontFamily = QString::fromLatin1(name), .downloadURL = address});
    // Capturing by reference works because the locals of main() live until exec() returns.
    QTimer::singleShot(200, &window, [&] {
        // The prefix matches "fonts" and "fonts-progress" alike; only the second goes on to start
        // the download.
        if (which.startsWith(QStringLiteral("fonts"))) {
            showMissingFontDialog(fonts);
            if (which == QStringLiteral("fonts-progress")) {
                auto *dialog = BWOverlayService::instance()->topView()->findChild<MissingFontDialog *>();
                // The dialog is the timer's context object, so the call is dropped if the dialog
                // is destroyed first.
                QTimer::singleShot(100, dialog, [dialog] { dialog->logic()->onDownload(); });
            }
        } else if (which == QStringLiteral("shortcut")) {
            showShortcutKeyDialog();
        } else if (which.startsWith(QStringLiteral("update"))) {
            showUpdateDialog(QStringLiteral("- Faster printing of serial labels\n- New barcode types\n- Fixes in the "
                                            "template list\n- Many smaller improvements"),
                             which == QStringLiteral("update-forced"), true, QStringLiteral("V2.1.0"));
        } else if (which.startsWith(QStringLiteral("menu"))) {
            // Opens the menu by a click on its real button. The menu is looked up 200 ms later,
            // when it has become the top view; plain "menu" leaves it on its first view.
            auto *more = qobject_cast<TitleBarButton *>(page->moreButton());
            more->button()->click();
            QTimer::singleShot(200, &window, [which] {
                auto *menu = BWOverlayService::instance()->topView()->findChild<TitleBarMoreDialog *>();
                if (which == QStringLiteral("menu-units"))
                    menu->showUnits();
                else if (which == QStringLiteral("menu-code"))
                    menu->showDownloadCode();
            });
        } else if (which == QStringLiteral("template")) {
            showTemplateAddDialog();
        } else if (which == QStringLiteral("template-settings")) {
            // A filled record passed to the same function, in place of the call without one used
            // for a new template.
            TemplateBean record;
            record.title = QStringLiteral("Spice jars");
            record.type = 1;
            record.width = 40;
            record.height = 40;
            record.column_count = 3;
            record.column_gap = 2;
            record.background_color = QStringLiteral("ffffe8a8");
            showTemplateAddDialog(record);
        } else if (which == QStringLiteral("date")) {
            DateDialogOptions options;
            options.selectedTime = QStringLiteral("2026-03-05");
            showDateDialog(options);
        } else if (which == QStringLiteral("date-range")) {
            DateDialogOptions options;
            // Switches from one date to a range, given by start and end in place of selectedTime.
            // This range crosses a month's end: 25 March to 3 April, ten days with both ends.
            options.single = false;
            options.startTime = QStringLiteral("2026-03-25");
            options.endTime = QStringLiteral("2026-04-03");
            showDateDialog(options);
        }
    });
    return application.exec();
}
