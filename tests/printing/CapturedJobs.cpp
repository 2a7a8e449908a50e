/*
 * Finds the job files a queue's folder has gained and reads a job's PDF through the poppler
 * command line tools. A caller lists the folder before printing and passes that list to the wait,
 * which tells the new document by its absence from it. The PDF helpers all go through runProgram,
 * so a tool that is missing, fails or hangs gives zeros, empty text or a null image rather than an
 * error.
 */
#include "CapturedJobs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

QStringList capturedDocumentsIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("job-*.doc")}, QDir::Files, QDir::Name);
}

std::optional<CapturedJob> waitForCapturedJobIn(const QString &folder, const QStringList &before,
                                                std::chrono::milliseconds timeout)
{
    QString document;
    const bool arrived = QTest::qWaitFor(
        [&] {
            // The loop runs on after a match, so of several new documents the last by name is
            // taken.
            for (const QString &name : capturedDocumentsIn(folder))
                if (!before.contains(name))
                    document = name;
            return !document.isEmpty();
        },
        static_cast<int>(timeout.count()));
    if (!arrived)
        return std::nullopt;
    const QDir queue(folder);
    // The details lie beside the document under the same name: job-7.doc goes with job-7.txt.
    QFile details(queue.filePath(QString(document).replace(QStringLiteral(".doc"), QStringLiteral(".txt"))));
    if (!details.open(QIODevice::ReadOnly))
        return std::nullopt;
    CapturedJob job{queue.filePath(document), {}, {}, {}};
    for (const QString &line : QString::fromUtf8(details.readAll()).split(QLatin1Char('\n'))) {
        // Everything after the first equals sign, so "options=a=b" gives "a=b".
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
    // The wait also fails for a program that never started; one still running after 30 seconds is
    // killed as `process` is destroyed.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

PdfFacts pdfFacts(const QString &pdf)
{
    const QString info = runProgram(QStringLiteral("pdfinfo"), {pdf}).value_or(QString());
    PdfFacts facts;
    // Without a match the capture is empty and toInt makes it 0 pages.
    facts.pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    facts.pageSize = QRegularExpression(QStringLiteral("Page size:\\s+([^\\n]*) pts")).match(info).captured(1).trimmed();
    // A heading, a rule, then one line an image: page, number, type, width, height, ...
    const QString images = runProgram(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).value_or(QString());
    const QStringList lines = images.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first two lines are the heading and the rule, so a PDF without images leaves the size
    // invalid.
    if (lines.size() > 2) {
        const QStringList fields = lines[2].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() > 4)
            facts.imageSize = QSize(fields[3].toInt(), fields[4].toInt());
    }
    return facts;
}

QImage rasterised(const QString &pdf, int page, int dotsPerInch, bool mono)
{
    // The folder goes with its page.png on return, so the image has to be loaded before that.
    QTemporaryDir folder;
    const QString number = QString::number(page);
    // The same number as first and last page renders one page, and -singlefile keeps the page
    // number out of the file's name.
    QStringList arguments{QStringLiteral("-r"),   QString::number(dotsPerInch),
                          QStringLiteral("-f"),   number,
                          QStringLiteral("-l"),   number,
                          QStringLiteral("-png"), QStringLiteral("-singlefile")};
    if (mono)
        arguments.append(QStringLiteral("-mono"));
    if (!runProgram(QStringLiteral("pdftoppm"), arguments << pdf << folder.filePath(QStringLiteral("page"))))
        return {};
    // One format for shades and mono alike, so callers can compare pixels with qRgb values.
    return QImage(folder.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
}
