#include "PrintingFixture.h"

#include "AppUtil.h"
#include "CacheUtil.h"
#include "FakeEndpoints.h"
#include "PrinterUtil.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

void PrintingTest::SetUp()
{
    AppDataTest::SetUp();
    ASSERT_TRUE(service.listen());
    ASSERT_TRUE(CacheUtil::setHost(service.baseUrl()));
    scriptServiceEndpoints(service);
    AppUtil::clear();
    PrinterUtil::clear();
}

void PrintingTest::TearDown()
{
    PrinterUtil::clear();
    AppUtil::clear();
    AppDataTest::TearDown();
}

void PrintingTest::publishModels(const QStringList &names)
{
    Json models = Json::array();
    for (const QString &name : names)
        models.push_back({{"name", name.toStdString()}});
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/device/structure"), FakeReply::envelope(models));
    bool loaded = false;
    AppUtil::loadDeviceConfig(nullptr, [&loaded] { loaded = true; });
    ASSERT_TRUE(QTest::qWaitFor([&loaded] { return loaded; }, 10000));
    ASSERT_EQ(AppUtil::printer_config_names(), names);
}

QStringList capturedDocuments(const QString &queue)
{
    return QDir(QStringLiteral(PRINTING_CAPTURED "/") + queue)
        .entryList({QStringLiteral("job-*.doc")}, QDir::Files, QDir::Name);
}

std::optional<CapturedJob> waitForCapturedJob(const QString &queue, const QStringList &before)
{
    QString document;
    const bool arrived = QTest::qWaitFor(
        [&] {
            for (const QString &name : capturedDocuments(queue))
                if (!before.contains(name))
                    document = name;
            return !document.isEmpty();
        },
        10000);
    if (!arrived)
        return std::nullopt;
    const QString folder = QStringLiteral(PRINTING_CAPTURED "/") + queue + QLatin1Char('/');
    QFile details(folder + QString(document).replace(QStringLiteral(".doc"), QStringLiteral(".txt")));
    if (!details.open(QIODevice::ReadOnly))
        return std::nullopt;
    CapturedJob job{folder + document, {}, {}, {}};
    for (const QString &line : QString::fromUtf8(details.readAll()).split(QLatin1Char('\n'))) {
        const QString value = line.section(QLatin1Char('='), 1);
        if (line.startsWith(QStringLiteral("copies=")))
            job.copies = value;
        else if (line.startsWith(QStringLiteral("title=")))
            job.title = value;
        else if (line.startsWith(QStringLiteral("options=")))
            job.options = value;
    }
    return job;
}

std::optional<QString> runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QImage rasterised(const QString &pdf, int page)
{
    QTemporaryDir folder;
    const QString number = QString::number(page);
    if (!runProgram(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("203"), QStringLiteral("-f"), number, QStringLiteral("-l"),
                     number, QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                     folder.filePath(QStringLiteral("page"))}))
        return {};
    return QImage(folder.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
}
