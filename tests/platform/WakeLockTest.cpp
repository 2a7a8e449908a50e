// The login manager's inhibitor on a private bus: a stand-in for org.freedesktop.login1 hands out
// the write end of a pipe and keeps the read end, which reports end of file once the lock is given
// up, as the real manager lifts its inhibitor when the descriptor is closed.
#include "Login1WakeLock.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The class info sets the D-Bus interface name under which the slot is exported; without it Qt
// would derive one from the class, and calls addressed to the manager's interface would not match.
class FakeLogin1 : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    ~FakeLogin1() override
    {
        for (int fd : readEnds)
            ::close(fd);
    }

    QStringList arguments;
    QList<int> readEnds;

public slots:
    // Each call that gets a pipe adds one read end, so the size of readEnds tells how many locks
    // were handed out, while arguments keeps the latest call alone.
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &who, const QString &why, const QString &mode)
    {
        arguments = {what, who, why, mode};
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return {};
        readEnds << ends[0];
        // The reply carries its own copy; the manager keeps only the read end.
        QDBusUnixFileDescriptor handed(ends[1]);
        ::close(ends[1]);
        return handed;
    }
};

// True once every copy of the pipe's write end is closed.
bool writeEndClosed(int readEnd)
{
    // The zero timeout makes this a look at the present state, to be repeated through waitFor. A
    // hang-up is reported by poll even though only POLLIN is asked for.
    pollfd watched{readEnd, POLLIN, 0};
    if (::poll(&watched, 1, 0) <= 0)
        return false;
    char byte;
    // Nothing is ever written to the pipe, so a read of 0 bytes means end of file.
    return ::read(readEnd, &byte, 1) == 0;
}

class Login1WakeLockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With --nofork the daemon stays the child that terminate reaches, and --print-address
        // puts the address on the output read below.
        daemon.start(u"dbus-daemon"_s, {u"--config-file=/usr/share/dbus-1/session.conf"_s, u"--nofork"_s,
                                        u"--print-address"_s});
        ASSERT_TRUE(daemon.waitForStarted(30000)) << "dbus-daemon does not start (Debian package dbus)";
        ASSERT_TRUE(waitFor([this] { return daemon.canReadLine(); }));
        address = QString::fromLocal8Bit(daemon.readLine()).trimmed();
    }

    void TearDown() override
    {
        // Qt keeps connections by name: left in place, these would be handed to the next test,
        // still bound to this test's daemon.
        QDBusConnection::disconnectFromBus(u"login1-manager"_s);
        QDBusConnection::disconnectFromBus(u"login1-client"_s);
        daemon.terminate();
        daemon.waitForFinished(5000);
    }

    void serveLogin1()
    {
        QDBusConnection manager = QDBusConnection::connectToBus(address, u"login1-manager"_s);
        ASSERT_TRUE(manager.isConnected());
        // The object is registered before the service name, so whoever finds the name also finds
        // the object.
        ASSERT_TRUE(manager.registerObject(u"/org/freedesktop/login1"_s, &login1, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(manager.registerService(u"org.freedesktop.login1"_s));
    }

    QDBusConnection client() { return QDBusConnection::connectToBus(address, u"login1-client"_s); }

    QProcess daemon;
    QString address;
    FakeLogin1 login1;
};

} // namespace

TEST_F(Login1WakeLockTest, TheLockHoldsTheManagersDescriptorUntilDisabled)
{
    serveLogin1();
    Login1WakeLock lock(client());
    QSignalSpy answered(&lock, &Login1WakeLock::answered);
    lock.enable();
    lock.enable(); // one lock, one call
    ASSERT_TRUE(waitFor([&] { return !answered.isEmpty(); }));
    EXPECT_EQ(answered.first().first().toBool(), true);
    EXPECT_TRUE(lock.isHeld());
    ASSERT_EQ(login1.readEnds.size(), 1);
    EXPECT_EQ(login1.arguments, QStringList({u"sleep:idle"_s, u"Vellora"_s, u"Printing labels"_s, u"block"_s}));
    // Events are handled for a while first, so that a descriptor dropped shortly after the answer
    // would show up here.
    QTest::qWait(100);
    EXPECT_FALSE(writeEndClosed(login1.readEnds.first())) << "the manager's inhibitor stays while held";

    lock.disable();
    EXPECT_FALSE(lock.isHeld());
    EXPECT_TRUE(waitFor([this] { return writeEndClosed(login1.readEnds.first()); }));
}

TEST_F(Login1WakeLockTest, ALockGivenUpBeforeTheAnswerIsDroppedOnArrival)
{
    serveLogin1();
    Login1WakeLock lock(client());
    QSignalSpy answered(&lock, &Login1WakeLock::answered);
    lock.enable();
    // The event loop is not run here between enable and disable, so the lock is given up before
    // the test waits for the answer.
    lock.disable();
    ASSERT_TRUE(waitFor([&] { return !answered.isEmpty(); }));
    EXPECT_EQ(answered.first().first().toBool(), false);
    EXPECT_FALSE(lock.isHeld());
    // The manager did hand out a descriptor although the lock was no longer wanted; the end of
    // file below shows that it was closed and not kept.
    ASSERT_EQ(login1.readEnds.size(), 1);
    EXPECT_TRUE(waitFor([this] { return writeEndClosed(login1.readEnds.first()); }));
}

TEST_F(Login1WakeLockTest, WithoutALoginManagerNothingIsHeld)
{
    // The bus is running, but serveLogin1 was not called, so this test puts no manager on it. The
    // answer must still arrive, as false.
    Login1WakeLock lock(client());
    QSignalSpy answered(&lock, &Login1WakeLock::answered);
    lock.enable();
    ASSERT_TRUE(waitFor([&] { return !answered.isEmpty(); }));
    EXPECT_EQ(answered.first().first().toBool(), false);
    EXPECT_FALSE(lock.isHeld());
    // Giving up a lock that was never held is tried as well.
    lock.disable();
}

#include "WakeLockTest.moc"
