// Shows an account screen over the main window (1200 by 700), to look at under a display, with a
// signed-in user, a fake service on 127.0.0.1 and storage in a temporary home. Arguments: the
// screen ("popup", "profile", "area"), the interface locale ("en_US", "zh_CN"), then a number of
// seconds after which it quits by itself.
#include "AppUtil.h"
#include "Dialogs.h"
#include "FakeEndpoints.h"
#include "FakeService.h"
#include "LocalStorage.h"
#include "MainPage.h"
#include "ShotWindow.h"
#include "SignInEnd.h"
#include "TokenVault.h"
#include "UserUtil.h"
#include "WindowAppHost.h"
#include "design/BWButton.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace {

class ShotVault : public TokenVault
{
public:
    void read(const QString &, std::function<void(std::optional<QString>)> done) override { done(stored); }
    void write(const QString &, const QString &token, std::function<void(bool)> done) override
    {
        stored = token;
        done(true);
    }
    std::optional<QString> stored;
};

} // namespace

int main(int argc, char **argv)
{
    // Nothing of the user's own settings or credentials is touched.
    QTemporaryDir home;
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = home.path() + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(folder);
        qputenv(name, QFile::encodeName(folder));
    }
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    LocalStorage::init(std::make_shared<ShotVault>());
    WindowAppHost host;
    AppHost::install(&host);
    FakeService service;
    service.listen();
    scriptServiceEndpoints(service);
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/user/query-user-setting"),
                  FakeReply::envelope(Json{{"pnumber", "13800138000"}, {"email", ""}, {"has_password", true}}));
    changeServiceHost(service.baseUrl());

    ShotWindow window(arguments.value(2, QStringLiteral("en_US")), arguments.value(3));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *page = new MainPage;
    layout->addWidget(page);

    LoginBean login;
    login.token = QStringLiteral("shot-token");
    login.user.id = QStringLiteral("1029384756");
    login.user.name = QStringLiteral("ada");
    login.user.profile.nickname = QStringLiteral("Ada Lovelace");
    login.user.profile.gender = QStringLiteral("FEMALE");
    login.user.profile.birthday = QStringLiteral("1990-12-10");
    login.user.profile.country_code = QStringLiteral("CN");
    login.user.profile.full_area_name = QStringLiteral("China");
    const QString which = arguments.value(1, QStringLiteral("popup"));
    UserUtil::dealLoginData(login, [&window, page, which] {
        AppUtil::loadAllArea(&window, [page, which] {
            if (which == QStringLiteral("profile"))
                showMineInfoDialog();
            else if (which == QStringLiteral("area"))
                showAreaCheckDialog();
            else
                showMineDialog(page->moreButton());
        });
    });
    return application.exec();
}
