// One start of the application's local storage over the system's credential store, for the tests
// of the token vault: token_vault_probe SERVICE read | store TOKEN | sign-out. "read" prints the
// token read at start, "sign-out" prints "signed out" or "refused". The folders, the session bus
// and the service address of the run (VELLORA_SERVICE_ADDRESS) are those of the environment.
#include "LocalStorage.h"
#include "NetClient.h"
#include "SessionToken.h"
#include "TokenVault.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTextStream>

#include <functional>
#include <memory>

namespace {

// Runs one asynchronous step to its end.
void await(const std::function<void(std::function<void()>)> &step)
{
    QEventLoop loop;
    bool ended = false;
    step([&] {
        ended = true;
        loop.quit();
    });
    if (!ended)
        loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString command = arguments.value(2);
    if (arguments.size() < 3 || (command == u"store" && arguments.size() < 4))
        return 2;

    NetClient::installAddressSource();
    NetClient::makeForThisRun();
    bool opened = false;
    await([&](std::function<void()> done) {
        opened = LocalStorage::init(std::make_shared<KeychainTokenVault>(arguments[1]), done);
        if (!opened)
            done();
    });
    if (!opened)
        return 3;
    QTextStream out(stdout);
    if (command == u"read") {
        out << SessionToken::getToken();
    } else if (command == u"store") {
        await([&](std::function<void()> done) { SessionToken::setToken(arguments[3], done); });
    } else if (command == u"sign-out") {
        bool signedOut = false;
        await([&](std::function<void()> done) {
            SessionToken::signOut([&signedOut, done](bool ok) {
                signedOut = ok;
                done();
            });
        });
        out << (signedOut ? "signed out" : "refused");
    } else {
        return 2;
    }
    LocalStorage::close();
    return 0;
}
