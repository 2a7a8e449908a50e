// A serial print job as a user runs it: a 50 x 30 mm label (a border, a title, a serial number
// text, a Code 128 and a QR code of the serial) is read from its document, then for each of 200
// labels the serial index steps, the nodes are rebuilt, the label is captured and its print image
// written to a file. Reported per job and per label; and both images of one capture of that label.

#include "SerialLabelDocument.h"
#include "TemplateStorage.h"
#include "node/LabelCanvasNode.h"
#include "state/LabelCanvasController.h"
#include "view/LabelInherited.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

constexpr int labelsPerJob = 200;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("could not write %s", qPrintable(path));
}

struct ReadLabel
{
    TemplateStorage storage;
    std::unique_ptr<LabelCanvasController> controller;
};

ReadLabel readLabel(const std::string &document)
{
    QString error;
    std::optional<TemplateStorage> storage = TemplateStorage::fromText(document, &error);
    if (!storage)
        qFatal("the label does not read back: %s", qPrintable(error));
    LabelControllerSettings settings;
    settings.sizeMm = storage->schema.size / storage->schema.scale;
    settings.backgroundColor = storage->schema.backgroundColor;
    auto controller = std::make_unique<LabelCanvasController>(settings);
    controller->addAll(storage->nodes, false);
    return {std::move(*storage), std::move(controller)};
}

void buildLabel(const ReadLabel &label, int serialIndex)
{
    const LabelInherited host(label.controller.get());
    for (const CanvasNodePtr &node : label.storage.nodes) {
        auto &labelNode = static_cast<LabelCanvasNode &>(*node);
        labelNode.setSerialIndex(serialIndex);
        labelNode.build(host);
    }
}

void BM_SerialJob(benchmark::State &state)
{
    const std::string document = serialLabelDocument();
    QTemporaryDir folder;
    for (auto _ : state) {
        const ReadLabel label = readLabel(document);
        for (int index = 0; index < labelsPerJob; ++index) {
            buildLabel(label, index);
            const QHash<QString, QByteArray> images =
                label.controller->screenshotToImage(InfiniteCanvasController::LabelImage::Print);
            writeFile(folder.filePath(QStringLiteral("label-%1.png").arg(index)),
                      images.value(QStringLiteral("bg_white")));
        }
    }
    state.counters[QStringLiteral("per_label").toStdString()] =
        benchmark::Counter(labelsPerJob, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Qt converts large images on its thread pool: the CPU time counts every thread.
BENCHMARK(BM_SerialJob)->Unit(benchmark::kMillisecond)->MinTime(2)->MeasureProcessCPUTime();

// Both images of one capture of the same label, as a save takes them (cover and print image).
void BM_LabelImagesOfTheSerialLabel(benchmark::State &state)
{
    const ReadLabel label = readLabel(serialLabelDocument());
    buildLabel(label, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(label.controller->screenshotToImage());
}
BENCHMARK(BM_LabelImagesOfTheSerialLabel)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
