// Hit testing, marquee selection and the snapshot comparison over large canvases.
#include "BoxNode.h"
#include "InfiniteCanvasController.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

// A grid of boxes, every third one turned, so the hit test exercises the rotated path too.
void fill(InfiniteCanvasController &controller, int count)
{
    QList<CanvasNodePtr> nodes;
    nodes.reserve(count);
    for (int i = 0; i < count; ++i) {
        // A hundred boxes a row, 30 units apart; the integer division picks the row. Box 250 lands
        // at (1500, 60), and 10,000 boxes span about 3000 x 3000.
        const double x = (i % 100) * 30.0;
        const double y = (i / 100) * 30.0;
        nodes << BoxNode::make(QString::number(i), QRectF(x, y, 20, 12), i % 3 == 0 ? 30.0 : 0.0);
    }
    controller.addAll(nodes, false);
    controller.updateHandleMetrics();
}

void BM_HitTest(benchmark::State &state)
{
    InfiniteCanvasController controller(false, QSizeF(1000, 1000));
    fill(controller, static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        // The remainders keep the points within the span of 10,000 boxes: step 100 probes (700,
        // 2300). Neither factor shares a divisor with 3000, so 3000 points pass before one
        // repeats.
        const QPointF point((i * 37) % 3000, (i * 53) % 3000);
        benchmark::DoNotOptimize(controller.checkLocalPosition(point));
        ++i;
    }
}
BENCHMARK(BM_HitTest)->Arg(10000);

void BM_MarqueeSelection(benchmark::State &state)
{
    InfiniteCanvasController controller(false, QSizeF(1000, 1000));
    fill(controller, static_cast<int>(state.range(0)));
    // Set once, outside the timed loop. Nothing here clears the selection between iterations, so
    // later passes start from what the first one left.
    controller.setMarquee(QPointF(100, 100), QPointF(1600, 1600));
    for (auto _ : state) {
        controller.checkMarqueeSelection();
        benchmark::DoNotOptimize(controller.selectionLength());
    }
}
BENCHMARK(BM_MarqueeSelection)->Arg(10000);

void BM_IsEqualNodes(benchmark::State &state)
{
    InfiniteCanvasController controller(false, QSizeF(1000, 1000));
    fill(controller, static_cast<int>(state.range(0)));
    // Taken from the controller's own nodes, which then stay unchanged, since an early mismatch
    // could cut the measured comparison short.
    const Json records = *jsontext::decode(controller.nodesJsonText());
    for (auto _ : state)
        benchmark::DoNotOptimize(controller.isEqualNodes(records));
}
BENCHMARK(BM_IsEqualNodes)->Arg(1000);

void BM_SnapshotText(benchmark::State &state)
{
    InfiniteCanvasController controller(false, QSizeF(1000, 1000));
    fill(controller, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(controller.nodesJsonText());
}
BENCHMARK(BM_SnapshotText)->Arg(1000);

} // namespace

int main(int argc, char **argv)
{
    // Made before any benchmark runs and destroyed after the last, so the controllers live within
    // the application's lifetime.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
