// The serial print preview as a user runs it: the dialog opened on the serial label of the print
// benchmarks (50 x 30 mm: a border, two texts, a Code 128 and a QR code of the serial number) in a
// window with the popup layer, the count set to 200, and
//  - BM_SerialPreviewReady: the time until the 200 pages are made (first_page_ms: until page 1 is,
//    and Print may be pressed), and the longest turn of the interface thread's event loop while
//    they are made (longest_turn_ms), apart from the turn that lays out and paints the new dialog
//    (opening_turn_ms);
//  - BM_SerialPreviewPrint: once they are made, Print: the time until the run has sent its pages to
//    the capture queue of a private scheduler, one job a page; the longest turn while the jobs are
//    sent (longest_turn_ms), apart from the run's first turn (opening_turn_ms: Print pressed, the
//    printing dialog laid out and painted) and its last (closing_turn_ms: the print record stored,
//    the dialogs closed); and the process's memory before and after 200 and 1,000 pages (runs of
//    200, a fresh preview each, as a successful run closes its preview).
// The turns are measured by a probe: a timer of 0 ms fires once every turn of the loop, so the gap
// between two of its firings is how long the loop was held by other work (or waited for a core, on
// a busy machine: run it with repetitions). Local storage (the print records) lives in a temporary
// home.

#include "CaptureScheduler.h"
#include "LocalStorage.h"
#include "PeakMemory.h"
#include "PixspoolCups.h"
#include "PreviewTemplateSerialContentPageUtil.h"
#include "PreviewTemplateSerialPage.h"
#include "PrinterUtil.h"
#include "SerialLabelRecord.h"
#include "TokenVault.h"
#include "design/BWLoadingWidget.h"
#include "design/BWTextEditingController.h"
#include "design/BWToastWidget.h"
#include "design/dialog/BWOverlayService.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>


namespace {

constexpr int pages = 200;
// A run that takes longer than this has failed.
constexpr qint64 deadlineMs = 20 * 60 * 1000;

class NoVault : public TokenVault
{
public:
    void read(const QString &, std::function<void(std::optional<QString>)> done) override { done(std::nullopt); }
    void write(const QString &, const QString &, std::function<void(bool)> done) override { done(true); }
};

// The gaps between the turns of the event loop while it runs (wall time: on a busy machine a turn
// also waits for a core).
class LoopProbe
{
public:
    LoopProbe()
    {
        _timer.setInterval(0);
        QObject::connect(&_timer, &QTimer::timeout, [this] {
            _gaps.push_back({_clock.elapsed(), static_cast<double>(_sinceLast.nsecsElapsed()) / 1e6});
            _sinceLast.restart();
        });
        _clock.start();
        _sinceLast.start();
        _timer.start();
    }

    // The probe's clock, in milliseconds since it started.
    qint64 now() const { return _clock.elapsed(); }
    // The longest gap that ended by `end` on the probe's clock, in milliseconds.
    double longestMs(qint64 end = std::numeric_limits<qint64>::max()) const
    {
        double longest = 0;
        for (const auto &[endedAt, gap] : _gaps) {
            if (endedAt <= end)
                longest = std::max(longest, gap);
        }
        return longest;
    }

private:
    QTimer _timer;
    QElapsedTimer _clock;
    QElapsedTimer _sinceLast;
    std::vector<std::pair<qint64, double>> _gaps;
};

// How long one turn of the event loop takes, with what was left for deletion.
qint64 oneTurn()
{
    QElapsedTimer turn;
    turn.start();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return turn.elapsed();
}

double residentMiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

// The window the dialogs open in, with the toasts it showed.
struct PreviewWindow
{
    PreviewWindow()
    {
        window.resize(1200, 800);
        window.show();
        BWOverlayService::Config config;
        config.loadingView = [](const QString &text) { return new BWLoadingWidget(text); };
        config.toastView = [this](const QString &text) {
            toasts << text;
            return new BWToastWidget(text);
        };
        BWOverlayService::install(&window, config);
    }

    QWidget window;
    QStringList toasts;
};

// Made by main, once the application is.
PreviewWindow *window = nullptr;

PreviewWindow &previewWindow()
{
    return *window;
}

// Turns the event loop until `done` holds, deleting what was left for deletion as an event loop of
// the application does; false when the deadline passed first.
bool turnUntil(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > deadlineMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// The serial preview opened on the label with the count set to 200.
QPointer<PreviewTemplateSerialPage> openPreview()
{
    showPreviewTemplateSerialDialog(serialLabelRecord());
    QPointer<PreviewTemplateSerialPage> page;
    for (PreviewTemplateSerialPage *shown : previewWindow().window.findChildren<PreviewTemplateSerialPage *>()) {
        if (shown->isVisible())
            page = shown;
    }
    if (page) {
        page->util()->countController()->setText(QString::number(pages));
        page->util()->onNumChange();
    }
    return page;
}

bool allPagesMade(const PreviewTemplateSerialContentPageUtil &util)
{
    return util.renderedIndex() == pages - 1 && !util.pages()[pages - 1].cover.isEmpty();
}

// Closes a preview left open and waits until it has gone.
void closePreview(QPointer<PreviewTemplateSerialPage> &page)
{
    if (!page)
        return;
    dismissPreviewTemplateSerialDialog();
    turnUntil([&page] { return page.isNull(); });
}

void BM_SerialPreviewReady(benchmark::State &state)
{
    double longest = 0;
    double opening = 0;
    double firstPage = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QPointer<PreviewTemplateSerialPage> page = openPreview();
        if (!page) {
            state.SkipWithError("the preview did not open");
            return;
        }
        opening = std::max(opening, static_cast<double>(oneTurn()));
        const LoopProbe probe;
        std::optional<qint64> ready;
        const bool made = turnUntil([&] {
            if (!page)
                return true;
            if (!ready && page->util()->ready())
                ready = clock.elapsed();
            return allPagesMade(*page->util());
        });
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (!made || !page) {
            state.SkipWithError("the pages were not made");
            return;
        }
        longest = std::max(longest, probe.longestMs());
        firstPage = std::max(firstPage, static_cast<double>(ready.value_or(0)));
        closePreview(page);
    }
    state.counters["longest_turn_ms"] = longest;
    state.counters["opening_turn_ms"] = opening;
    state.counters["first_page_ms"] = firstPage;
}
BENCHMARK(BM_SerialPreviewReady)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Runs of 200 pages until `state.range(0)` pages were sent; only the sending is timed.
void BM_SerialPreviewPrint(benchmark::State &state)
{
    const int total = static_cast<int>(state.range(0));
    double longest = 0;
    double opening = 0;
    double closing = 0;
    const double peakBefore = peakResidentMiB();
    const double before = residentMiB();
    for (auto _ : state) {
        double sending = 0;
        for (int sent = 0; sent < total; sent += pages) {
            QPointer<PreviewTemplateSerialPage> page = openPreview();
            if (!page || !turnUntil([&page] { return !page || allPagesMade(*page->util()); }) || !page) {
                state.SkipWithError("the pages were not made");
                return;
            }
            previewWindow().toasts.clear();
            QElapsedTimer clock;
            clock.start();
            page->util()->onSend();
            opening = std::max(opening, static_cast<double>(clock.elapsed() + oneTurn()));
            const LoopProbe probe;
            // A successful run closes the preview; a failed one shows its toast. Either comes in
            // the run's last turn.
            const auto ended = [&page] { return page.isNull() || !previewWindow().toasts.isEmpty(); };
            qint64 lastTurnStarted = 0;
            qint64 lastTurn = 0;
            QElapsedTimer waited;
            waited.start();
            while (!ended() && waited.elapsed() < deadlineMs) {
                lastTurnStarted = probe.now();
                lastTurn = oneTurn();
            }
            sending += static_cast<double>(clock.nsecsElapsed()) / 1e9;
            longest = std::max(longest, probe.longestMs(lastTurnStarted));
            closing = std::max(closing, static_cast<double>(lastTurn));
            if (!ended() || previewWindow().toasts.contains(QStringLiteral("failure_command_send"))) {
                state.SkipWithError(("the run failed: " + previewWindow().toasts.join(u", ").toStdString()).c_str());
                closePreview(page);
                return;
            }
            turnUntil([&page] { return page.isNull(); });
        }
        state.SetIterationTime(sending);
    }
    state.counters["longest_turn_ms"] = longest;
    state.counters["opening_turn_ms"] = opening;
    state.counters["closing_turn_ms"] = closing;
    state.counters["pages_per_second"] = benchmark::Counter(total, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_before_mib"] = peakBefore;
    state.counters["peak_rss_after_mib"] = peakResidentMiB();
    state.counters["peak_rss_delta_mib"] = peakResidentMiB() - peakBefore;
    state.counters["rss_before_mib"] = before;
    state.counters["rss_after_mib"] = residentMiB();
}
BENCHMARK(BM_SerialPreviewPrint)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = home.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(folder);
        qputenv(name, QFile::encodeName(folder));
    }
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    QApplication app(argc, argv);
    if (!LocalStorage::init(std::make_shared<NoVault>()))
        return 1;
    PrinterUtil::init();
    PrinterUtil::setPackage(std::make_shared<pixspool::PixspoolCups>(captureServer()));
    PrinterUtil::loadData();
    PrinterUtil::setCurrentPrinter(QStringLiteral("capture"));
    PreviewWindow shown;
    window = &shown;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LocalStorage::close();
    return 0;
}
