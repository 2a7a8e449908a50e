// The credential store behind the sign-in token, where none answers (no D-Bus session here).
#include "AppDataFixture.h"

#include "CacheUtil.h"

#include <QFile>
#include <QTest>
#include <QUuid>

TEST_F(AppDataTest, WithoutACredentialStoreTheTokenLastsForTheSessionOnly)
{
    const QByteArray savedBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray("unix:path=") + QFile::encodeName(home()) + "/no-bus");
    const QString service = QStringLiteral("vellora-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);

    const auto reopen = [&service] {
        CacheUtil::close();
        bool ready = false;
        EXPECT_TRUE(CacheUtil::init(std::make_shared<KeychainTokenVault>(service), [&ready] { ready = true; }));
        EXPECT_TRUE(QTest::qWaitFor([&ready] { return ready; }, 20000));
    };
    reopen();
    EXPECT_EQ(CacheUtil::getToken(), QString()) << "nothing readable: signed out";

    bool stored = false;
    const QString token = QStringLiteral("session-only-token-42");
    CacheUtil::setToken(token, [&stored] { stored = true; });
    ASSERT_TRUE(QTest::qWaitFor([&stored] { return stored; }, 20000));
    EXPECT_EQ(CacheUtil::getToken(), token) << "kept in memory for this session";
    EXPECT_FALSE(allStoredBytes().contains(token.toUtf8()));

    reopen();
    EXPECT_EQ(CacheUtil::getToken(), QString()) << "never written to a file to survive a restart";
    qputenv("DBUS_SESSION_BUS_ADDRESS", savedBus);
}
