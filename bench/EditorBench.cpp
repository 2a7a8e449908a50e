// The editor's document operations on a label of 500 nodes, every kind alike: opening the document
// (reading every node by the editor's rules), one recorded move of one node (the undo step a drag
// records, and the one a tool bar box records after comparing), one undo step (every node read again
// from the snapshot) and writing the document (every save and print). Each should take less than a
// frame. And the editor's own work for one zoom step of a shown editor whose 100 nodes are selected
// (the canvas's paint that follows is not counted). Opening is also measured with the texts' font
// file on disk, as a downloaded font is, and followed by the first capture of the label, where
// every node is painted (a code is encoded when it is first painted); and its first step alone,
// reading the text into a tree. Last, selecting and leaving one text of a megabyte, which should
// answer within a second.

#include "EveryKindDocument.h"
#include "FakeCorvanaHost.h"
#include "config/CorvanaConfig.h"
#include "state/CorvanaController.h"
#include "views/CorvanaView.h"
#include "views/nodes/CvTextNode.h"

#include <benchmark/benchmark.h>

#include "font/FontRegistry.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

namespace {

constexpr int nodeSets = 50; // ten kinds each: 500 nodes

std::unique_ptr<CorvanaController> makeEditor()
{
    return std::make_unique<CorvanaController>(CorvanaSettings{.size = QSizeF(40, 30)});
}

const QString &document(int sets = nodeSets)
{
    static QHash<int, QString> texts;
    if (!texts.contains(sets))
        texts.insert(sets, everyKindDocument(sets));
    return texts[sets];
}

std::unique_ptr<CorvanaController> openedEditor(benchmark::State &state, int sets = nodeSets)
{
    auto editor = makeEditor();
    if (const std::optional<QString> failure = editor->importJson({}, {}, document(sets)))
        state.SkipWithError(failure->toStdString().c_str());
    return editor;
}

// A folder holding the font file the document's texts name ("NotoSerif.ttf"): the application's own
// font, 5 MB.
const QString &fontFolderWithTheTextsFont()
{
    static QTemporaryDir folder;
    static const bool copied = [] {
        FontRegistry::defaultFamily(); // brings in the font resource
        return QFile::copy(QStringLiteral(":/fonts/wqy-microhei.ttc"), folder.filePath(QStringLiteral("NotoSerif.ttf")));
    }();
    static const QString path = copied ? folder.path() : QString();
    return path;
}

// Opening into a new editor, as a tab opens a label; making the editor and closing it are not
// counted. Argument 1: the texts' font file is in the editor's font folder.
void BM_ImportEveryKind(benchmark::State &state)
{
    CorvanaSettings settings{.size = QSizeF(40, 30)};
    if (state.range(0) == 1) {
        settings.fontDirPath = fontFolderWithTheTextsFont();
        if (settings.fontDirPath.isEmpty())
            state.SkipWithError("the font file could not be copied");
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<CorvanaController>(settings);
        state.ResumeTiming();
        const std::optional<QString> failure = editor->importJson({}, {}, document());
        if (failure)
            state.SkipWithError(failure->toStdString().c_str());
        state.PauseTiming();
        state.counters["nodes"] = static_cast<double>(editor->nodes().size());
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportEveryKind)->ArgName("font_on_disk")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first step of opening alone: the document's text read into its tree.
void BM_DecodeEveryKind(benchmark::State &state)
{
    const QString &text = document();
    for (auto _ : state) {
        std::optional<Json> tree = jsontext::decode(text);
        if (!tree)
            state.SkipWithError("the document was not read");
        benchmark::DoNotOptimize(tree);
    }
    state.counters["bytes"] = static_cast<double>(text.toUtf8().size());
}
BENCHMARK(BM_DecodeEveryKind)->Unit(benchmark::kMillisecond);

// Opening followed by the print image of the label, as printing from the list does.
void BM_ImportAndCaptureEveryKind(benchmark::State &state)
{
    const auto editor = makeEditor();
    for (auto _ : state) {
        const std::optional<QString> failure = editor->importJson({}, {}, document());
        if (failure)
            state.SkipWithError(failure->toStdString().c_str());
        if (editor->screenshotToImage(InfiniteCanvasController::LabelImage::Print).isEmpty())
            state.SkipWithError("no image was captured");
    }
}
BENCHMARK(BM_ImportAndCaptureEveryKind)->Unit(benchmark::kMillisecond);

// One node moved by a millimetre and back, one step each: forced as a drag's release records it
// (argument 1), or compared with the last step first as a tool bar box asks for it (argument 0),
// whose recording follows once the event has been handled.
void BM_RecordMoveEveryKind(benchmark::State &state)
{
    const bool forced = state.range(0) != 0;
    const auto editor = openedEditor(state);
    const CanvasNodePtr moved = editor->nodes().at(editor->nodes().size() / 2);
    const QPointF origin = moved->offset();
    int steps = 0;
    for (auto _ : state) {
        moved->update({.offset = origin + QPointF(steps % 2 == 0 ? 3 : 0, 0)});
        editor->addChangeStack(forced);
        if (!forced)
            QCoreApplication::sendPostedEvents(editor.get(), QEvent::MetaCall);
        ++steps;
    }
    if (!editor->canUndo())
        state.SkipWithError("no step was recorded");
    state.counters["nodes"] = static_cast<double>(editor->nodes().size());
}
BENCHMARK(BM_RecordMoveEveryKind)->ArgName("forced")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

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

// Shows `view` 1200 x 700 and waits until it is on screen; one that never shows fails the run.
void show(CorvanaView &view, benchmark::State &state)
{
    view.resize(1200, 700);
    view.show();
    for (int turn = 0; turn < 100 && !(view.windowHandle() && view.windowHandle()->isExposed()); ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!view.windowHandle() || !view.windowHandle()->isExposed())
        state.SkipWithError("the editor view was not shown");
}

// Zooms in and out by turns about the pointer, as Ctrl + and Ctrl - do, in a shown editor with
// every node of a 100-node label selected; the paint that follows each step is left out.
void BM_ZoomStepEditorView(benchmark::State &state)
{
    FakeCorvanaHost host;
    const CorvanaConfig config{host, host};
    const auto editor = openedEditor(state, 10);
    CorvanaView view(*editor, config);
    show(view, state);
    editor->selectAll();
    QCoreApplication::processEvents();
    int steps = 0;
    for (auto _ : state) {
        if (steps++ % 2 == 0)
            editor->zoomIn();
        else
            editor->zoomOut();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(editor->selectionLength());
}
BENCHMARK(BM_ZoomStepEditorView)->Unit(benchmark::kMillisecond);

// Selecting a text whose content is a megabyte and leaving it again, in a shown editor: the text
// panel takes the text into its field, and the canvas paints the label each time. Argument 1: the
// text is one word, without a space.
void BM_SelectAMegabyteText(benchmark::State &state)
{
    FakeCorvanaHost host;
    const CorvanaConfig config{host, host};
    const auto editor = makeEditor();
    QString text(1 << 20, u'A');
    for (qsizetype i = 7; state.range(0) == 0 && i < text.size(); i += 8)
        text[i] = u' ';
    const QString key = QStringLiteral("long");
    editor->addAll({std::make_shared<CvTextNode>(LvTextNode::Options{
                       .node = {.canvas = {.key = key, .size = QSizeF(100, 20), .offset = QPointF(10, 10)}},
                       .text = text})},
                   false);
    CorvanaView view(*editor, config);
    show(view, state);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        editor->select(key);
        QCoreApplication::processEvents();
        editor->deselectAll();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SelectAMegabyteText)->ArgName("one_word")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
