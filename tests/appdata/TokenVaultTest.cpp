// The credential store behind the sign-in token: where none answers (no D-Bus session), and a real
// Secret Service (a keyring daemon on a private session bus, reached by the application's storage
// started in a child process once per step, as restarts of the application).
#include "AppDataFixture.h"

#include "LocalStorage.h"
#include "SecretServiceSession.h"
#include "SessionToken.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QUuid>

namespace {

QString uniqueService()
{
    return QStringLiteral("vellora-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Closes storage and opens it again over the credential store, as a restart of the application.
void reopenWithKeychain(const QString &service)
{
    LocalStorage::close();
    bool ready = false;
    EXPECT_TRUE(LocalStorage::init(std::make_shared<KeychainTokenVault>(service), [&ready] { ready = true; }));
    EXPECT_TRUE(QTest::qWaitFor([&ready] { return ready; }, 20000));
}

void storeToken(const QString &token)
{
    bool stored = false;
    SessionToken::setToken(token, [&stored] { stored = true; });
    EXPECT_TRUE(QTest::qWaitFor([&stored] { return stored; }, 20000));
}

std::optional<bool> signOut()
{
    std::optional<bool> signedOut;
    SessionToken::signOut([&signedOut](bool ok) { signedOut = ok; });
    EXPECT_TRUE(QTest::qWaitFor([&signedOut] { return signedOut.has_value(); }, 20000));
    return signedOut;
}

bool holdsToken(const QByteArray &bytes, const QString &token)
{
    const QByteArray utf16(reinterpret_cast<const char *>(token.utf16()), token.size() * qsizetype(sizeof(char16_t)));
    return bytes.contains(token.toUtf8()) || bytes.contains(utf16);
}

} // namespace

TEST_F(AppDataTest, WithoutACredentialStoreTheTokenLastsForTheSessionOnly)
{
    const QByteArray savedBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray("unix:path=") + QFile::encodeName(home()) + "/no-bus");
    const QString service = uniqueService();

    reopenWithKeychain(service);
    EXPECT_EQ(SessionToken::getToken(), QString()) << "nothing readable: signed out";

    const QString token = QStringLiteral("session-only-token-42");
    storeToken(token);
    EXPECT_EQ(SessionToken::getToken(), token) << "kept in memory for this session";
    EXPECT_FALSE(holdsToken(allStoredBytes(), token));

    reopenWithKeychain(service);
    EXPECT_EQ(SessionToken::getToken(), QString()) << "never written to a file to survive a restart";

    // A sign-out cannot be refused by a store that never held the token.
    storeToken(token);
    EXPECT_EQ(signOut(), true);
    EXPECT_EQ(SessionToken::getToken(), QString());
    qputenv("DBUS_SESSION_BUS_ADDRESS", savedBus);
}

TEST_F(AppDataTest, TheTokenIsKeptByTheSecretServiceAndInNoFileOfOurs)
{
    // Beside the application's temporary home: the keyring's files are not the application's.
    SecretServiceSession secrets(QFileInfo(home()).absolutePath());
    ASSERT_TRUE(secrets.start()) << secrets.error().toStdString();
    const QString service = uniqueService();
    // Each run is one start of the application over this home and that credential store.
    const auto run = [&](const QStringList &command, const QString &serviceAddress = QString()) {
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), secrets.busAddress());
        environment.insert(QStringLiteral("VELLORA_SERVICE_ADDRESS"), serviceAddress);
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(TOKEN_VAULT_PROBE), QStringList{service} + command);
        EXPECT_TRUE(probe.waitForFinished(30000));
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        return QString::fromUtf8(probe.readAllStandardOutput());
    };

    EXPECT_EQ(run({QStringLiteral("read")}), QString()) << "nothing stored yet";
    const QString token = QStringLiteral("kept-by-the-keyring-7f3a9c");
    run({QStringLiteral("store"), token});
    EXPECT_EQ(run({QStringLiteral("read")}), token) << "the next start reads it back from the credential store";
    EXPECT_FALSE(holdsToken(allStoredBytes(), token)) << "no settings file, database or cache of ours holds it";
    EXPECT_FALSE(QDir(secrets.keyringFolder()).isEmpty()) << "the keyring daemon keeps it";

    // A run on another service address (the demo service) has a sign-in of its own.
    const QString demo = QStringLiteral("http://127.0.0.1:8123");
    EXPECT_EQ(run({QStringLiteral("read")}, demo), QString()) << "the stored token is not for this service";
    const QString demoToken = QStringLiteral("of-the-demo-service-5b1e");
    run({QStringLiteral("store"), demoToken}, demo);
    EXPECT_EQ(run({QStringLiteral("read")}, demo), demoToken);
    EXPECT_EQ(run({QStringLiteral("read")}), token) << "nor did that run end the ordinary sign-in";

    EXPECT_EQ(run({QStringLiteral("sign-out")}), QStringLiteral("signed out"));
    EXPECT_EQ(run({QStringLiteral("read")}), QString()) << "removed from the credential store";
    EXPECT_EQ(run({QStringLiteral("read")}, demo), demoToken) << "only the sign-in of that service ended";
}
