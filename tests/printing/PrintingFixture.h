#pragma once
// Local storage in a temporary home, the fake service publishing the printer models, and the
// private CUPS schedulers of the fixture: "list" (queues A to D, C the default, D in colour) and
// "jobs" (the capture queue and the 203-dpi and 300-dpi label queues, no default).

#include "AppDataFixture.h"
#include "CapturedJobs.h"
#include "FakeService.h"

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

// The documents a queue of the "jobs" scheduler has kept so far.
QStringList capturedDocuments(const QString &queue);
// Waits for a job that is not among `before`; nothing after ten seconds.
std::optional<CapturedJob> waitForCapturedJob(const QString &queue, const QStringList &before);
