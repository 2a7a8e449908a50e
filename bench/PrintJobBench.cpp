// A serial print job from the label document to its pages: the serial label of the preview
// benchmark printed for a 203-dpi label printer of black dots. Each step of a page on its own
// (painting the page, compressing it as a PDF page at several zlib levels), the whole path from the
// document to the job's PDF without a print system (CPU time a label, peak memory after 200 and
// 1,000 labels) and, for comparison, the same path through a PNG of the label image as pages went
// before; then jobs handed over to the capture queue of a private scheduler (started here with the
// tests' script, stopped at the end).

#include "CaptureScheduler.h"
#include "PdfPageStream.h"
#include "PeakMemory.h"
#include "PixspoolCups.h"
#include "PrinterUtil.h"
#include "SerialLabelDocument.h"
#include "state/CorvanaPreviewController.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>
#include <string>


namespace {

constexpr PrintRaster labelPrinter{203, 203, true};

QSizeF labelMm(const CorvanaPreviewController &preview)
{
    return preview.storage().schema.size / preview.storage().schema.scale;
}

std::unique_ptr<CorvanaPreviewController> printPreview()
{
    // The serial label names no downloaded font: no fonts folder.
    return std::make_unique<CorvanaPreviewController>(QString::fromStdString(serialLabelDocument()), QString());
}

QImage printPage(CorvanaPreviewController &preview, int index)
{
    preview.setSerialIndex(index);
    QImage page = preview.printPage(labelPrinter).image;
    if (page.isNull())
        std::abort();
    return page;
}

// The label's paper in tenths of a millimetre.
int tenths(double millimetres)
{
    return static_cast<int>(std::lround(millimetres * 10));
}

void BM_PaintPage(benchmark::State &state)
{
    const auto preview = printPreview();
    int index = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(printPage(*preview, index++));
    const QImage page = printPage(*preview, 0);
    state.SetLabel(std::to_string(page.width()) + "x" + std::to_string(page.height()) + " dots, one bit a dot");
}
BENCHMARK(BM_PaintPage)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The PDF page of the job at a zlib level: what a page costs and weighs in the document.
void BM_EncodePdfPage(benchmark::State &state)
{
    const auto preview = printPreview();
    const pixspool::PImage page = PrinterUtil::pixelsOf(printPage(*preview, 0));
    std::size_t bytes = 0;
    pixspool::PdfPageStream pdf([&bytes](const char *, std::size_t size) { return bytes += size, true; },
                                static_cast<int>(state.range(0)));
    for (auto _ : state)
        pdf.addPage(page, 141.73, 85.04);
    pdf.finish();
    state.counters["bytes_per_page"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
    state.SetLabel("zlib level " + std::to_string(state.range(0)));
}
BENCHMARK(BM_EncodePdfPage)->Arg(0)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// How a page was made before it was painted for the printer: the label image at twelve pixels a
// millimetre, encoded as PNG, decoded again for the job.
QImage pageThroughPng(CorvanaPreviewController &preview, int index)
{
    preview.setSerialIndex(index);
    const PreviewImages images = preview.screenshotToImage(InfiniteCanvasController::LabelImage::Print);
    return QImage::fromData(images.images.value(QStringLiteral("bg_white")), "PNG");
}

// The whole serial path without a print system: the document read, then for each label its page
// made and written into the job's PDF (its bytes counted, not kept). Range 0: labels; range 1: 1
// for the page painted for the printer, 0 for the page through a PNG.
void BM_SerialLabelsToPdf(benchmark::State &state)
{
    const int labels = static_cast<int>(state.range(0));
    const bool painted = state.range(1) == 1;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto preview = printPreview();
        const QSizeF size = labelMm(*preview);
        // The box the label is fitted into when a page goes through a PNG: one logical pixel a canvas
        // unit, so the label image is at its twelve pixels a millimetre.
        preview->setBox(size * InfiniteCanvasController::defaultUnitScale);
        pixspool::PdfPageStream pdf([&bytes](const char *, std::size_t size) { return bytes += size, true; });
        const double width = pixspool::PdfPageStream::pointsOfTenths(tenths(size.width()));
        const double height = pixspool::PdfPageStream::pointsOfTenths(tenths(size.height()));
        for (int index = 0; index < labels; ++index) {
            const QImage page = painted ? printPage(*preview, index) : pageThroughPng(*preview, index);
            if (!pdf.addPage(PrinterUtil::pixelsOf(page), width, height))
                state.SkipWithError("the page was not written");
        }
        pdf.finish();
    }
    state.counters["per_label"] =
        benchmark::Counter(labels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["pdf_bytes_per_label"] = static_cast<double>(bytes) / static_cast<double>(state.iterations() * labels);
    state.counters["peak_rss_mib"] = peakResidentMiB();
    state.SetLabel(painted ? "painted for the printer" : "through a PNG");
}
BENCHMARK(BM_SerialLabelsToPdf)
    ->Args({200, 1})
    ->Args({1000, 1})
    ->Args({200, 0})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// The whole path with the print system: each page painted, encoded and handed over as the job runs
// on the capture queue; the peak memory of the process after jobs of 200 and of 1,000 pages.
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
                page = PrinterUtil::pixelsOf(printPage(*preview, serial++));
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
