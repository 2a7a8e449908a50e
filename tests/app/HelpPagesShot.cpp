// Shows one of the pages and dialogs of help, about and print records in the main window (1200 by
// 700), to look at under a display; the help questions come from the fake service. Arguments: what
// ("about", "service", "navbar", "help", "help-open"), the locale ("en_US", "zh_CN"), then a number
// of seconds after which it quits by itself.
#include "Dialogs.h"
#include "FakeService.h"
#include "MineHelpPage.h"
#include "MineHelpSection.h"
#include "NetClient.h"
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
    FakeService service;
    service.listen();
    NetOptions options = NetClient::instance().options();
    options.chinaBaseUrl = options.internationalBaseUrl = service.baseUrl();
    NetClient::instance().setOptions(options);
    Json questions = Json::array();
    for (int i = 1; i <= 9; ++i)
        questions.push_back({{"issue", QStringLiteral("Question %1: how do I print a label on a roll of 40 by 30 mm labels?")
                                           .arg(i).toStdString()},
                             {"answer", "Open the template, choose the printer in the preview and press Print. The "
                                        "printer feeds one label a copy; serial numbers count up on each label.\n"
                                        "Check the label size in the printer settings when the print is shifted."}});
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/issue/list"), FakeReply::envelope(questions));
    if (which.startsWith(QStringLiteral("help"))) {
        page->hide();
        auto *help = new MineHelpPage;
        layout->addWidget(help);
        if (which == QStringLiteral("help-open"))
            QTimer::singleShot(1000, help, [help] {
                const QList<MineHelpSection *> sections = help->findChildren<MineHelpSection *>();
                for (int i : {0, 2})
                    if (i < sections.size())
                        sections.at(i)->toggle();
            });
    } else if (which == QStringLiteral("navbar")) {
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
