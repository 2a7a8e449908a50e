/*
 * Runs the application shell in tests with a private runtime folder and a fake service, and starts
 * further copies of the program as real processes. startFirst claims the single instance inside
 * the test process; startLater and writeRaw then approach it from outside, so they need startFirst
 * to have run.
 */
#include "AppShellFixture.h"

#include "EditorTab.h"
#include "MainLogic.h"
#include "SignInEnd.h"
#include "TemplateFile.h"

#include <QLocalSocket>
#include <QProcess>

#include <sys/stat.h>

void AppShellTest::SetUp()
{
    AppDataTest::SetUp();
    // The home tab's start-up asks the service for its lists: this machine's fake one.
    ASSERT_TRUE(service.listen());
    ASSERT_TRUE(changeServiceHost(service.baseUrl()));
    m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    runtime = home() + QStringLiteral("/runtime");
    // Mode 0700 keeps the folder to its owner, as XDG_RUNTIME_DIR requires. An existing folder
    // fails the test.
    ASSERT_EQ(::mkdir(QFile::encodeName(runtime).constData(), 0700), 0);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

void AppShellTest::TearDown()
{
    // The shell holds a plain pointer to the instance, so it goes first.
    shell.reset();
    instance.reset();
    qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
    AppDataTest::TearDown();
}

void AppShellTest::startFirst(bool show)
{
    instance = std::make_unique<SingleInstance>();
    ASSERT_EQ(instance->claim({}), SingleInstance::Claim::first);
    ASSERT_TRUE(instance->isListening());
    shell = std::make_unique<AppShell>(instance.get());
    if (show)
        shell->start();
}

int AppShellTest::startLater(const QStringList &arguments, const QString &workingFolder)
{
    // The program is built with the sanitizers, whose start-up alone takes seconds on a busy
    // machine: the deadline only stops a start that hangs.
    QProcess later;
    later.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!workingFolder.isEmpty())
        later.setWorkingDirectory(workingFolder);
    later.start(QStringLiteral(VELLORA_PROGRAM), arguments);
    if (!later.waitForFinished(120000)) {
        later.kill();
        later.waitForFinished();
        // Negative results stand apart from the program's own exit codes: -1 for a start that hung
        // and was killed, -2 for a crash.
        return -1;
    }
    return later.exitStatus() == QProcess::NormalExit ? later.exitCode() : -2;
}

QString AppShellTest::writeTemplate(const QString &name)
{
    TemplateBean record;
    record.title = QStringLiteral("inner title");
    record.width = 50;
    record.height = 30;
    // The numbers agree with the record: 50 by 30 at scale 3.0 is 150 by 90.
    record.editJsonString = QStringLiteral(R"({"schema":{"size":{"width":150.0,"height":90.0},"scale":3.0},"templates":[]})");
    const QString path = home() + QLatin1Char('/') + name;
    EXPECT_TRUE(TemplateFile::write(path, record));
    return path;
}

QStringList AppShellTest::titles()
{
    QStringList shown;
    for (const EditorTab *tab : MainLogic::getAllTemplates())
        shown << tab->record().title;
    return shown;
}

void AppShellTest::writeRaw(const QByteArray &bytes)
{
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::serverName());
    // Fails unless an instance is already listening under this name.
    ASSERT_TRUE(socket.waitForConnected(1000));
    socket.write(bytes);
    // Pushes the bytes out before the socket is closed.
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
}
