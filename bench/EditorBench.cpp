// The editor's document operations on a label of 500 nodes, every kind alike: opening the document
// (reading every node by the editor's rules), one undo step (every node read again from the
// snapshot) and writing the document (every save and print). Each should take less than a frame.

#include "EveryKindDocument.h"
#include "state/CorvanaController.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QLoggingCategory>

namespace {

constexpr int nodeSets = 50; // ten kinds each: 500 nodes

std::unique_ptr<CorvanaController> makeEditor()
{
    return std::make_unique<CorvanaController>(CorvanaSettings{.size = QSizeF(40, 30)});
}

const QString &document()
{
    static const QString text = everyKindDocument(nodeSets);
    return text;
}

std::unique_ptr<CorvanaController> openedEditor(benchmark::State &state)
{
    auto editor = makeEditor();
    if (const std::optional<QString> failure = editor->importJson({}, {}, document()))
        state.SkipWithError(failure->toStdString().c_str());
    return editor;
}

void BM_ImportEveryKind(benchmark::State &state)
{
    const auto editor = makeEditor();
    for (auto _ : state) {
        const std::optional<QString> failure = editor->importJson({}, {}, document());
        if (failure)
            state.SkipWithError(failure->toStdString().c_str());
    }
    state.counters["nodes"] = static_cast<double>(editor->nodes().size());
}
BENCHMARK(BM_ImportEveryKind)->Unit(benchmark::kMillisecond);

void BM_UndoStepEveryKind(benchmark::State &state)
{
    const auto editor = openedEditor(state);
    const QString snapshot = editor->snapshotState();
    for (auto _ : state) {
        if (!editor->applyChangesStack(snapshot))
            state.SkipWithError("the snapshot was not read");
    }
    state.counters["nodes"] = static_cast<double>(editor->nodes().size());
}
BENCHMARK(BM_UndoStepEveryKind)->Unit(benchmark::kMillisecond);

void BM_ExportEveryKind(benchmark::State &state)
{
    const auto editor = openedEditor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(editor->exportJson());
    state.counters["nodes"] = static_cast<double>(editor->nodes().size());
}
BENCHMARK(BM_ExportEveryKind)->Unit(benchmark::kMillisecond);

} // namespace
