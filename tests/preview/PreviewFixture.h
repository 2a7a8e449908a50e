#pragma once
// A window with the popup layer and toasts, the application's texts in English, local storage in
// a temporary home and PrinterUtil on the private "jobs" scheduler of the printing tests, with a
// capture queue of the test's own, so that tests running side by side never see each other's jobs.

#include "PixspoolCups.h"
#include "PrintingFixture.h"

#include <QWidget>

#include <memory>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

class PreviewTest : public PrintingTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A capture queue of the test's own for a label printer of 203 or 300 dpi (the printing tests'
    // PPD of that resolution), removed with the test's; empty when it could not be added.
    QString labelQueue(int dotsPerInch);

    // The text of the toast on screen; empty when none shows.
    QString toastText() const;
    static QString text(const char *key);

    std::unique_ptr<QWidget> window;
    std::shared_ptr<pixspool::PixspoolCups> jobs;
    // The test's capture queue: its jobs are capturedDocuments(queue).
    QString queue;
    QStringList labelQueues;
};

// A clock for the debounce of the kit's taps that the test moves by hand.
struct ManualClock
{
    qint64 now = 100000;
    std::function<qint64()> function()
    {
        return [this] { return now; };
    }
};
