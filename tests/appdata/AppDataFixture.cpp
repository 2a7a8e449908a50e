/*
 * Gives each data test its own storage and puts the process back afterwards. SetUp redirects the
 * environment folders first, because the storage opened later must land in the temporary home, and
 * installs the recording host before storage opens. TearDown closes storage while the variables
 * still point there, then resets the host, clock, network options and sign-in hook, which are
 * shared by the whole process. The free functions look at the stored data from outside the
 * application's own connection.
 */
#include "AppDataFixture.h"

#include "CacheDBUtil.h"
#include "LocalStorage.h"
#include "LocaleUtil.h"
#include "NetClient.h"
#include "SessionToken.h"
#include "SignInEnd.h"
#include "TimeUtil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QProcess>

namespace {
const char *const environmentNames[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "TMPDIR"};
}

// Runs in a separate process, so it sees only committed changes. A failure comes back as text in
// angle brackets, which makes a comparison fail with the reason in view.
QString sqliteCommand(const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {CacheDBUtil::databasePath(), sql});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QStringLiteral("<sqlite3 failed: ") + QString::fromUtf8(process.readAllStandardError()) + QLatin1Char('>');
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

DatabaseWriteLock::DatabaseWriteLock()
{
    // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
    // write. If opening fails, nothing is executed and held() stays false.
    m_held = m_connection.open(CacheDBUtil::databasePath()) && m_connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

Json parse(const char *text)
{
    return *jsontext::decode(std::string_view(text));
}

void MemoryTokenVault::read(const QString &address, std::function<void(std::optional<QString>)> done)
{
    done(unreadable || !tokens.contains(address) ? std::nullopt : std::optional<QString>(tokens.value(address)));
}

void MemoryTokenVault::write(const QString &address, const QString &token, std::function<void(bool)> done)
{
    // Counted before the refusal check, so refused writes count as well.
    ++writes;
    if (refusing) {
        done(false);
        return;
    }
    // An empty token deletes the entry, so stored() then gives none rather than an empty text.
    if (token.isEmpty())
        tokens.remove(address);
    else
        tokens.insert(address, token);
    unreadable = false;
    done(true);
}

std::optional<QString> MemoryTokenVault::stored() const
{
    const QString address = SessionToken::tokenAddress().value_or(QString());
    return tokens.contains(address) ? std::optional<QString>(tokens.value(address)) : std::nullopt;
}

QString RecordingHost::translate(const QString &key) const
{
    if (key == u"dialog_net_error")
        return QStringLiteral("Network error, please check your network and try again");
    return QStringLiteral("[") + key + QStringLiteral("]");
}

void RecordingHost::showAlert(const AlertRequest &request, std::function<void(bool)> answered)
{
    alerts.append(request);
    // Each alert uses up one scripted answer, in order.
    answered(!alertAnswers.isEmpty() && alertAnswers.takeFirst());
}

void AppDataTest::SetUp()
{
    ASSERT_TRUE(m_home.isValid());
    for (const char *name : environmentNames) {
        // Saved before it is overwritten below, as the old value is gone after that.
        m_savedEnvironment.append(
            {QByteArray(name), qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
        const QString folder = m_home.path() + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(folder);
        qputenv(name, QFile::encodeName(folder));
    }
    AppHost::install(&host);
    NetClient::installAddressSource();
    openStorage();
    LocaleUtil::updateLocal(QLocale(QLocale::English, QLocale::UnitedStates));
}

void AppDataTest::TearDown()
{
    LocalStorage::close();
    AppHost::install(nullptr);
    TimeUtil::setClock({});
    netClient().resetErrorThrottle();
    netClient().setOptions(NetOptions());
    setSignInUserReset({});
    for (const auto &[name, value] : m_savedEnvironment) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

void AppDataTest::openStorage()
{
    bool ready = false;
    ASSERT_TRUE(LocalStorage::init(vault, [&ready] { ready = true; }));
    // Checked without waiting, which works because MemoryTokenVault calls back before its read
    // returns.
    ASSERT_TRUE(ready);
}

void AppDataTest::restartStorage()
{
    LocalStorage::close();
    openStorage();
}

QByteArray AppDataTest::allStoredBytes() const
{
    QByteArray all;
    // QDir::Hidden is needed to include dot files and dot folders, which the iterator skips by
    // default.
    QDirIterator files(m_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}
