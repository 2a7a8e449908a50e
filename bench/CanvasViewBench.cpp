// Rendering the label images of a busy label, and one paint of the canvas view.
#include "BoxNode.h"
#include "InfiniteCanvas.h"
#include "InfiniteCanvasController.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

namespace {

// Boxes spread over a 100 x 60 mm label, every third one turned and every seventh selected.
void fill(InfiniteCanvasController &controller, int count)
{
    QList<CanvasNodePtr> nodes;
    nodes.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double x = (i % 40) * 7.5;
        const double y = ((i / 40) % 25) * 7.2;
        nodes << BoxNode::make(QString::number(i), QRectF(x, y, 6, 5), i % 3 == 0 ? 30.0 : 0.0);
    }
    controller.addAll(nodes, false);
}

void BM_LabelImages(benchmark::State &state)
{
    InfiniteCanvasController controller(false, QSizeF(100, 60));
    fill(controller, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(controller.screenshotToImage());
}
// Qt converts large images on its thread pool: the CPU time counts every thread.
BENCHMARK(BM_LabelImages)->Arg(500)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ViewPaint(benchmark::State &state)
{
    InfiniteCanvasController controller(false, QSizeF(100, 60));
    fill(controller, static_cast<int>(state.range(0)));
    for (int i = 0; i < state.range(0); i += 7)
        controller.select(QString::number(i));
    InfiniteCanvas canvas(&controller);
    canvas.resize(1200, 800);
    controller.setViewportSize(QSizeF(1200, 800));
    controller.zoomReset();
    QImage target(1200, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        canvas.render(painter);
    }
}
BENCHMARK(BM_ViewPaint)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
