// Shows the public library beside the demo service, in the home tab's centre width, to look at
// under a display. Arguments: the interface language as a system locale (en_US when none), a number
// of seconds after which it quits by itself, and "list" to switch to the list view, or a search
// text after "search".
#include "FakeDemo.h"
#include "FakeService.h"
#include "LocalStorage.h"
#include "ScenePage.h"
#include "ShotWindow.h"
#include "SignInEnd.h"
#include "TokenVault.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
    FakeService service;
    if (!service.listen() || !scriptDemoData(service, QStringLiteral(VELLORA_SOURCE_DIR)))
        return 1;
    LocalStorage::init(std::make_shared<KeychainTokenVault>(QStringLiteral("vellora-shot")));
    changeServiceHost(service.baseUrl());

    ShotWindow window(arguments.value(1, QStringLiteral("en_US")), arguments.value(2));
    auto *row = new QHBoxLayout(&window);
    row->setContentsMargins(240, 0, 240, 0);
    auto *page = new ScenePage(&window);
    row->addWidget(page);
    page->show();
    if (arguments.contains(QStringLiteral("list")))
        QTimer::singleShot(1500, page, [page] { page->search().onSwitch(false); });
    const qsizetype search = arguments.indexOf(QStringLiteral("search"));
    if (search > 0)
        QTimer::singleShot(1500, page, [page, text = arguments.value(search + 1)] { page->search().onSearch(text); });
    return application.exec();
}
