// A stored label of 4.8 m a side, far larger than any label printer's: printing it through the
// preview (the document read, then the page for a 203-dpi printer of black dots, which is refused)
// and saving it from the editor (the document written and the cover made smaller, within the bound
// of every image made from a label). Each reports the process's peak memory: run one at a time
// (--benchmark_filter) for the peak of that case alone.

#include "PeakMemory.h"
#include "TwoCodesDocument.h"
#include "state/CorvanaController.h"
#include "state/CorvanaPreviewController.h"

#include <benchmark/benchmark.h>

namespace {

QString metresWideDocument()
{
    return twoCodesDocument(QSizeF(4800, 4800), 3.0);
}

void BM_MetresWideLabelPrinted(benchmark::State &state)
{
    const QString document = metresWideDocument();
    for (auto _ : state) {
        // As the single preview prints: the record's document read anew for each print.
        CorvanaPreviewController preview(document, QString());
        const PrintJobPage page = preview.printPage(PrintRaster{203, 203, true});
        if (!page.tooLarge)
            state.SkipWithError("the page was not refused");
        benchmark::DoNotOptimize(page.image);
    }
    state.counters["peak_rss_mib"] = peakResidentMiB();
}
BENCHMARK(BM_MetresWideLabelPrinted)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MetresWideLabelSaved(benchmark::State &state)
{
    CorvanaController editor(CorvanaSettings{.size = QSizeF(50, 30)});
    if (editor.importJson({}, {}, metresWideDocument()))
        state.SkipWithError("the document does not read");
    qint64 coverBytes = 0;
    for (auto _ : state) {
        // What a save makes of the tab's label: its cover, then its document.
        const QByteArray cover = editor.screenshotToImage(InfiniteCanvasController::LabelImage::Cover,
                                                          editor.labelImageScale())
                                     .value(QStringLiteral("bg_image"));
        const QString json = editor.exportJson();
        if (cover.isEmpty() || json.isEmpty())
            state.SkipWithError("nothing to save");
        coverBytes = cover.size();
        benchmark::DoNotOptimize(json);
    }
    state.counters["cover_kb"] = static_cast<double>(coverBytes) / 1024;
    state.counters["peak_rss_mib"] = peakResidentMiB();
}
BENCHMARK(BM_MetresWideLabelSaved)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
