// The preview as printing runs it, once a page: the serial label of the print benchmarks read once,
// then per page the serial index steps and the label is rendered and encoded at print resolution
// (the preview's box the label's own size: twelve pixels a millimetre). Reported per page for the
// print image alone and for both images; a page as the serial preview's worker makes it; and 200
// pages with the process's memory before and after.

#include "PreviewTemplateSerialContentPage.h"
#include "SerialLabelDocument.h"
#include "SerialPageRenderer.h"
#include "state/CorvanaPreviewController.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <fstream>
#include <string>

#include <sys/resource.h>

namespace {

using LabelImage = InfiniteCanvasController::LabelImage;

// The serial label names no downloaded font.
const QString noFontFolder;

std::unique_ptr<CorvanaPreviewController> printPreview()
{
    auto preview = std::make_unique<CorvanaPreviewController>(QString::fromStdString(serialLabelDocument()),
                                                              noFontFolder);
    preview->setBox(preview->storage().schema.size);
    return preview;
}

void renderPage(benchmark::State &state, CorvanaPreviewController &preview, int index,
                InfiniteCanvasController::LabelImages wanted)
{
    preview.setSerialIndex(index);
    const PreviewImages page = preview.screenshotToImage(wanted);
    if (!page.ok())
        state.SkipWithError(page.error.toStdString().c_str());
    benchmark::DoNotOptimize(page.images);
}

void BM_PreviewPage(benchmark::State &state)
{
    const auto preview = printPreview();
    const auto wanted = state.range(0) != 0
                            ? InfiniteCanvasController::LabelImages(LabelImage::Print)
                            : InfiniteCanvasController::LabelImages(LabelImage::Cover | LabelImage::Print);
    int index = 0;
    for (auto _ : state)
        renderPage(state, *preview, index++, wanted);
    state.SetLabel(state.range(0) != 0 ? "bg_white" : "bg_image+bg_white");
}
BENCHMARK(BM_PreviewPage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A page of the serial print preview as its worker thread makes it and hands it back: the cover
// fitted in the picture's room on the page, one pixel a pixel, and the print image at print
// resolution, both encoded. 200 pages take 200 times this on the worker.
void BM_SerialPreviewPage(benchmark::State &state)
{
    SerialPageRenderer pages(QString::fromStdString(serialLabelDocument()), noFontFolder,
                             PreviewTemplateSerialContentPage::coverBox(), 1);
    int index = 0;
    for (auto _ : state) {
        QFuture<PreviewImages> page = pages.page(index++);
        page.waitForFinished();
        if (!page.result().ok())
            state.SkipWithError(page.result().error.toStdString().c_str());
        benchmark::DoNotOptimize(page.result().images);
    }
}
BENCHMARK(BM_SerialPreviewPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// Kilobytes resident now, from the kernel's account of the process.
double residentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6));
    }
    return 0;
}

double peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

// 200 pages of one preview after 200 pages to warm it: what the second run adds is what a page
// keeps.
void BM_PreviewTwoHundredPages(benchmark::State &state)
{
    constexpr int pages = 200;
    const auto preview = printPreview();
    const InfiniteCanvasController::LabelImages wanted(LabelImage::Cover | LabelImage::Print);
    for (int index = 0; index < pages; ++index)
        renderPage(state, *preview, index, wanted);
    const double peakBefore = peakResidentKb();
    const double before = residentKb();
    int index = pages;
    for (auto _ : state) {
        for (int page = 0; page < pages; ++page)
            renderPage(state, *preview, index++, wanted);
    }
    state.counters["peak_rss_before_kb"] = peakBefore;
    state.counters["peak_rss_after_kb"] = peakResidentKb();
    state.counters["rss_before_kb"] = before;
    state.counters["rss_after_kb"] = residentKb();
    state.counters["pages"] = static_cast<double>(index - pages);
}
BENCHMARK(BM_PreviewTwoHundredPages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
