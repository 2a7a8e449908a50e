#pragma once
// Local storage in a temporary home, the fake service publishing the printer models, and the
// private CUPS schedulers of the fixture: "list" (queues A to D, C the default) and "jobs" (the
// capture queue and the 203-dpi label queue, no default).

#include "AppDataFixture.h"
#include "FakeService.h"

#include <QImage>
#include <QStringList>

#include <optional>

class PrintingTest : public AppDataTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Publishes these printer models and waits until the application has read them.
    void publishModels(const QStringList &names);

    FakeService service;
};

// One job the capture backend kept: its document and what came with it.
struct CapturedJob
{
    QString document;
    QString copies;
    QString title;
    QString options;
};

// The documents a queue of the "jobs" scheduler has kept so far.
QStringList capturedDocuments(const QString &queue);
// Waits for a job that is not among `before`; nothing after ten seconds.
std::optional<CapturedJob> waitForCapturedJob(const QString &queue, const QStringList &before);
// A program's standard output, or nothing when it failed.
std::optional<QString> runProgram(const QString &program, const QStringList &arguments);
// One page of a PDF as a 203-dpi printer sees it; a null image when pdftoppm fails.
QImage rasterised(const QString &pdf, int page);
