// A serial print job from rendered pages to a CUPS queue: the serial label of the preview benchmark
// rendered at 203 dpi, page by page, into one job on the capture queue of a private scheduler
// (started here with the tests' script, stopped at the end). Each step of a page on its own:
// render (the preview renderer, which hands over PNG), decode, encode in each hand-over form (the
// PDF page at several compression levels, PNG, raw raster) and the hand-over to the scheduler; then
// whole jobs of 200 pages, and the process's peak memory after jobs of 200 and 1,000 pages.

#include "CaptureScheduler.h"
#include "PaperSettings.h"
#include "PdfPageStream.h"
#include "PixspoolCups.h"
#include "PngEncoder.h"
#include "PrinterUtil.h"
#include "SerialLabelDocument.h"
#include "state/CorvanaPreviewController.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <string>

#include <sys/resource.h>

namespace {

constexpr int dotsPerInch = 203;

QSizeF labelMm(const CorvanaPreviewController &preview)
{
    return preview.storage().schema.size / preview.storage().schema.scale;
}

// The preview renderer at 203 dpi: it draws four pixels a logical pixel of its box.
std::unique_ptr<CorvanaPreviewController> printPreview()
{
    // The serial label names no downloaded font: no fonts folder.
    auto preview = std::make_unique<CorvanaPreviewController>(QString::fromStdString(serialLabelDocument()), QString());
    preview->setBox(labelMm(*preview) * (dotsPerInch / 25.4 / 4));
    return preview;
}

QByteArray renderPage(CorvanaPreviewController &preview, int index)
{
    preview.setSerialIndex(index);
    PreviewImages page = preview.screenshotToImage(
        InfiniteCanvasController::LabelImages(InfiniteCanvasController::LabelImage::Print));
    if (!page.ok())
        std::abort();
    return page.images.value(QStringLiteral("bg_white"));
}

pixspool::PImage decodedPage(CorvanaPreviewController &preview, int index)
{
    return PrinterUtil::decodeImage(renderPage(preview, index)).value();
}

// The label's paper in tenths of a millimetre.
int tenths(double millimetres)
{
    return static_cast<int>(millimetres * 10);
}

double peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void BM_Render(benchmark::State &state)
{
    const auto preview = printPreview();
    int index = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(renderPage(*preview, index++));
    const pixspool::PImage page = decodedPage(*preview, 0);
    state.SetLabel(std::to_string(page.width) + "x" + std::to_string(page.height) + " px, PNG from the renderer");
}
BENCHMARK(BM_Render)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Decode(benchmark::State &state)
{
    const auto preview = printPreview();
    const QByteArray png = renderPage(*preview, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(PrinterUtil::decodeImage(png));
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond)->UseRealTime();

// The PDF page of the job at a zlib level: what a page costs and weighs in the document.
void BM_EncodePdfPage(benchmark::State &state)
{
    const auto preview = printPreview();
    const pixspool::PImage page = decodedPage(*preview, 0);
    std::size_t bytes = 0;
    pixspool::PdfPageStream pdf([&bytes](const char *, std::size_t size) { return bytes += size, true; },
                                static_cast<int>(state.range(0)));
    for (auto _ : state)
        pdf.addPage(page, 141.73, 85.04);
    pdf.finish();
    state.counters["bytes_per_page"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
    state.SetLabel("zlib level " + std::to_string(state.range(0)));
}
BENCHMARK(BM_EncodePdfPage)->Arg(0)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EncodePng(benchmark::State &state)
{
    const auto preview = printPreview();
    const QImage page = QImage::fromData(renderPage(*preview, 0));
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = static_cast<std::size_t>(PngEncoder::encode(page).size());
    state.counters["bytes_per_page"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond)->UseRealTime();

// Raw raster: the page laid on white as 8-bit RGB rows, uncompressed.
void BM_EncodeRawRaster(benchmark::State &state)
{
    const auto preview = printPreview();
    const pixspool::PImage page = decodedPage(*preview, 0);
    std::vector<std::uint8_t> raster(static_cast<std::size_t>(page.width) * page.height * 3);
    for (auto _ : state) {
        const std::uint8_t *source = page.pixels.data();
        for (std::size_t at = 0; at < raster.size(); at += 3, source += 4) {
            raster[at] = pixspool::onWhite(source[2], source[3]);
            raster[at + 1] = pixspool::onWhite(source[1], source[3]);
            raster[at + 2] = pixspool::onWhite(source[0], source[3]);
        }
        benchmark::DoNotOptimize(raster.data());
    }
    state.counters["bytes_per_page"] = static_cast<double>(raster.size());
}
BENCHMARK(BM_EncodeRawRaster)->Unit(benchmark::kMillisecond)->UseRealTime();

// Encode and hand over: one rendered page printed 200 times in one job on the capture queue.
void BM_EncodeAndHandOverJob(benchmark::State &state)
{
    pixspool::PixspoolCups package(captureServer());
    const auto preview = printPreview();
    const pixspool::PImage page = decodedPage(*preview, 0);
    const QSizeF size = labelMm(*preview);
    const int pages = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int sent = 0;
        const bool printed = package.printPages(
            "capture", [&] { return sent++ < pages ? &page : nullptr; }, {}, 1, tenths(size.height()),
            tenths(size.width()));
        if (!printed)
            state.SkipWithError("the job failed");
    }
    state.counters["pages_per_second"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EncodeAndHandOverJob)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole path: each page rendered, decoded, encoded and handed over as the job runs; the peak
// memory of the process after jobs of 200 and of 1,000 pages.
void BM_SerialJobToCaptureQueue(benchmark::State &state)
{
    pixspool::PixspoolCups package(captureServer());
    const auto preview = printPreview();
    const QSizeF size = labelMm(*preview);
    const int pages = static_cast<int>(state.range(0));
    int serial = 0;
    for (auto _ : state) {
        int sent = 0;
        pixspool::PImage page;
        const bool printed = package.printPages(
            "capture",
            [&]() -> const pixspool::PImage * {
                if (sent++ == pages)
                    return nullptr;
                page = decodedPage(*preview, serial++);
                return &page;
            },
            {}, 1, tenths(size.height()), tenths(size.width()));
        if (!printed)
            state.SkipWithError("the job failed");
    }
    state.counters["pages_per_second"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_mib"] = peakResidentMiB();
}
BENCHMARK(BM_SerialJobToCaptureQueue)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
