#pragma once
// Reading back what a queue of a private CUPS scheduler received: the capture backend
// (cups/capture-backend) keeps each job in its queue's folder, and its PDF is rasterised as a label
// printer sees it (pdftoppm, Debian package poppler-utils).

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// One job the capture backend kept: its document and what came with it.
struct CapturedJob
{
    QString document;
    QString copies;
    QString title;
    QString options;
};

// The documents the capture backend has kept in a queue's folder so far.
QStringList capturedDocumentsIn(const QString &folder);
// Waits for a job in a queue's folder that is not among `before`; nothing after `timeout`.
std::optional<CapturedJob> waitForCapturedJobIn(const QString &folder, const QStringList &before,
                                                std::chrono::milliseconds timeout = std::chrono::seconds(10));
// A program's standard output, or nothing when it failed.
std::optional<QString> runProgram(const QString &program, const QStringList &arguments);
// pdfinfo's "Pages" and "Page size" lines of a PDF ("141.73 x 85.04", in points), and the pixels
// of the first image it carries (pdfimages -list): the dots of a job's page.
struct PdfFacts
{
    int pages = 0;
    QString pageSize;
    QSize imageSize;
};
PdfFacts pdfFacts(const QString &pdf);
// One page of a PDF as a printer of the resolution sees it, in shades or, `mono`, in black and
// white only; a null image when pdftoppm fails.
QImage rasterised(const QString &pdf, int page, int dotsPerInch = 203, bool mono = false);
