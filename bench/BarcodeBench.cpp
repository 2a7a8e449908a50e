// Serial printing speed of codes: 200 labels, each with a Code 128 barcode and a QR code whose
// data is the label's serial number, encoded and painted into a 600 x 360 label image.

#include "node/BarcodeNode.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

// Builds the node only. The serial index is left to the caller, which must set it and call init()
// before each paint.
std::shared_ptr<BarcodeNode> serialNode(BarcodeSymbology symbology, NodeCode code, QPointF offset, QSizeF size)
{
    BarcodeNode::Options options;
    options.code = code;
    options.barcodeType = LvBarcodeType{symbology, storedName(symbology), std::nullopt, std::nullopt};
    options.contentType = NodeContentType::Number;
    options.serial = QStringLiteral("000001");
    options.prefix = QStringLiteral("SN-");
    options.node.canvas.offset = offset;
    options.node.canvas.size = size;
    options.fontHeight = 16;
    return std::make_shared<BarcodeNode>(options);
}

void BM_SerialLabelsCode128AndQr(benchmark::State &state)
{
    const int labels = static_cast<int>(state.range(0));
    const auto barcode = serialNode(BarcodeSymbology::Code128, NodeCode::Barcode, QPointF(20, 20), QSizeF(360, 120));
    const auto qr = serialNode(BarcodeSymbology::QrCode, NodeCode::Qrcode, QPointF(420, 20), QSizeF(160, 160));
    QImage image(600, 360, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int label = 0; label < labels; ++label) {
            image.fill(Qt::white);
            // The painter lives for one label, so it has ended before the next fill() and before
            // the image's bits are read.
            QPainter painter(&image);
            for (const auto &node : {barcode, qr}) {
                // The index goes in before init(), so that the rebuild and the paint after it use
                // this label's serial. It restarts at 0 in each iteration, so every iteration
                // prints the same labels.
                node->setSerialIndex(label);
                node->init();
                // Keeps one node's shift from adding to the next: without the restore the QR code
                // would land at (440, 40), not (420, 20).
                painter.save();
                painter.translate(node->offset());
                node->paint(painter);
                painter.restore();
            }
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    // Counts labels, not codes: 10 iterations of 200 labels give 2000 items.
    state.SetItemsProcessed(state.iterations() * labels);
}
BENCHMARK(BM_SerialLabelsCode128AndQr)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
