/*
 * Runs a message bus and a keyring daemon as two child processes whose files all sit in one
 * temporary folder. start() works in a fixed order: folders, bus, keyring, then polling until the
 * keyring answers. The address printed by the bus is stored on the way, and the later steps need
 * it to connect. A step that fails goes through fail(), whose false result ends the chain with the
 * message kept for error().
 */
#include "SecretServiceSession.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>

namespace {

// Limits a single wait, not the whole start: the waits for the bus, its address, the keyring and
// its answer each get the full 20 seconds.
constexpr int startTimeoutMs = 20000;

// No service directories: nothing on this bus is started on demand behind the test's back.
const char busConfig[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// The modifier runs in the child before the daemon's program is loaded, so this must be called
// before start().
void endWithParent(QProcess &process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// Allows five seconds to end on request, then kills; the second wait collects the killed process,
// so the QProcess is not destroyed while it still runs.
void stop(QProcess &process)
{
    // Lets the destructor run after a start() that failed before one or both daemons were
    // launched.
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace

SecretServiceSession::SecretServiceSession(const QString &parentFolder)
    : m_folder(QDir(parentFolder).filePath(QStringLiteral("secret-service-XXXXXX")))
{
}

SecretServiceSession::~SecretServiceSession()
{
    // The keyring is a client of the bus, so it goes first. The folder is deleted only afterwards,
    // when the members are destroyed.
    stop(m_keyring);
    stop(m_bus);
}

QString SecretServiceSession::keyringFolder() const
{
    // Follows from XDG_DATA_HOME, which startKeyring() points at "data"; the two must change
    // together.
    return m_folder.filePath(QStringLiteral("data/keyrings"));
}

bool SecretServiceSession::fail(const QString &what, QProcess *process)
{
    m_error = what;
    // Adds what the daemon has written to standard error so far, which usually names the cause.
    if (process)
        m_error += QStringLiteral(": ") + QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
    return false;
}

bool SecretServiceSession::start()
{
    if (!m_folder.isValid())
        return fail(QStringLiteral("no folder for the daemons"));
    for (const char *name : {"home", "data", "config", "cache", "runtime"}) {
        if (!QDir().mkpath(m_folder.filePath(QString::fromLatin1(name))))
            return fail(QStringLiteral("cannot make ") + QString::fromLatin1(name));
    }
    // The keyring daemon refuses a runtime folder that others may enter.
    QFile::setPermissions(m_folder.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return startBus() && startKeyring() && waitForSecretService();
}

bool SecretServiceSession::startBus()
{
    QFile config(m_folder.filePath(QStringLiteral("bus.conf")));
    // The path is escaped because it lands inside XML, where a folder name with "&" would break
    // the configuration.
    if (!config.open(QIODevice::WriteOnly)
        || config.write(QString::fromLatin1(busConfig).arg(m_folder.path().toHtmlEscaped()).toUtf8()) < 0)
        return fail(QStringLiteral("cannot write the bus configuration"));
    config.close();

    endWithParent(m_bus);
    // With --nofork the daemon stays the process that m_bus watches and can end.
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    if (!m_bus.waitForStarted(startTimeoutMs))
        return fail(QStringLiteral("dbus-daemon does not start (Debian package dbus)"));
    // The address is its first line, written once the bus listens.
    while (!m_bus.canReadLine()) {
        // Also returns false when the daemon exits, so a refused configuration fails without
        // waiting out the limit.
        if (!m_bus.waitForReadyRead(startTimeoutMs))
            return fail(QStringLiteral("dbus-daemon gave no address"), &m_bus);
    }
    m_address = QString::fromLocal8Bit(m_bus.readLine()).trimmed();
    return true;
}

bool SecretServiceSession::startKeyring()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_folder.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_folder.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_folder.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.filePath(QStringLiteral("runtime")));
    // Replaces an address inherited from the desktop session, which would put the daemon on the
    // user's own bus.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    m_keyring.setProcessEnvironment(environment);
    endWithParent(m_keyring);
    // --unlock reads the login keyring's password as one line of standard input: the empty line
    // makes the login keyring, with an empty password, and unlocks it.
    m_keyring.start(QStringLiteral("gnome-keyring-daemon"),
                    {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    if (!m_keyring.waitForStarted(startTimeoutMs))
        return fail(QStringLiteral("gnome-keyring-daemon does not start (Debian package gnome-keyring)"));
    m_keyring.write("\n");
    m_keyring.closeWriteChannel();
    return true;
}

bool SecretServiceSession::hasDefaultCollection() const
{
    // Stores go to the collection behind the "default" alias: the login keyring, once it exists.
    QProcess ask;
    ask.start(QStringLiteral("dbus-send"), {QStringLiteral("--bus=") + m_address, QStringLiteral("--print-reply"),
                                            QStringLiteral("--dest=org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                                            QStringLiteral("org.freedesktop.Secret.Service.ReadAlias"), QStringLiteral("string:default")});
    // An alias without a collection is answered with the path "/", so a successful call alone is
    // not enough.
    return ask.waitForFinished(startTimeoutMs) && ask.exitCode() == 0
           && ask.readAllStandardOutput().contains("/org/freedesktop/secrets/collection/");
}

bool SecretServiceSession::waitForSecretService()
{
    const bool answering =
        QTest::qWaitFor([&] { return m_keyring.state() != QProcess::Running || hasDefaultCollection(); }, startTimeoutMs);
    // Checked before the result of the wait, which is also true when the daemon has ended.
    if (m_keyring.state() != QProcess::Running)
        return fail(QStringLiteral("gnome-keyring-daemon ended"), &m_keyring);
    if (!answering)
        return fail(QStringLiteral("no Secret Service with a login keyring on the private bus"), &m_keyring);
    return true;
}
