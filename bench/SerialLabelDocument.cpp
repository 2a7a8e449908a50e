/*
 * Builds the benchmark label in memory as five nodes and returns the storage's text form, which
 * the serial job reads back with TemplateStorage::fromText. One helper gives every node its key
 * and box; the other builds on it for the two codes. Each node has its own key.
 */
#include "SerialLabelDocument.h"

#include "TemplateStorage.h"
#include "node/BarcodeNode.h"
#include "node/LvSerialNode.h"
#include "node/LvTextNode.h"
#include "node/ShapeNode.h"

namespace {

LabelCanvasNode::Options placed(const QString &key, QRectF box)
{
    LabelCanvasNode::Options options;
    options.canvas.key = key;
    options.canvas.offset = box.topLeft();
    options.canvas.size = box.size();
    return options;
}

BarcodeNode::Options serialCode(const QString &key, QRectF box, BarcodeSymbology symbology, NodeCode code)
{
    BarcodeNode::Options options;
    options.node = placed(key, box);
    options.code = code;
    options.barcodeType = LvBarcodeType{symbology, storedName(symbology), std::nullopt, std::nullopt};
    options.contentType = NodeContentType::Number;
    // Serial and prefix repeat those of the number text below; change both places together, or the
    // codes and the text differ.
    options.serial = QStringLiteral("000100");
    options.prefix = QStringLiteral("SN");
    options.fontHeight = 9;
    return options;
}

} // namespace

std::string serialLabelDocument()
{
    TemplateStorage storage;
    // Three units to the millimetre: 150 / 3 = 50 and 90 / 3 = 30. The node boxes use the same
    // units, so the border (2 + 146 = 148) leaves 2 units free on either side.
    storage.schema.size = QSizeF(150, 90); // 50 x 30 mm

    ShapeNode::Options border;
    border.node = placed(QStringLiteral("1700000000000001"), QRectF(2, 2, 146, 86));
    border.thickness = 1.5;
    border.rounded = 4;

    TextNode::Options title;
    title.node = placed(QStringLiteral("1700000000000002"), QRectF(8, 6, 134, 16));
    title.text = QStringLiteral("Vellora parts – bin 14");
    title.fontSize = 11;
    title.bold = true;

    LvSerialNode::Options number;
    number.text.node = placed(QStringLiteral("1700000000000003"), QRectF(92, 30, 52, 14));
    number.text.fontSize = 9;
    number.serial = QStringLiteral("000100");
    number.prefix = QStringLiteral("SN");

    // The serial job casts each node to LabelCanvasNode unchecked, so any node added here must
    // derive from it.
    storage.nodes = {
        std::make_shared<ShapeNode>(border),
        std::make_shared<LvTextNode>(title),
        std::make_shared<LvSerialNode>(number),
        std::make_shared<BarcodeNode>(serialCode(QStringLiteral("1700000000000004"), QRectF(8, 26, 80, 56),
                                                 BarcodeSymbology::Code128, NodeCode::Barcode)),
        std::make_shared<BarcodeNode>(serialCode(QStringLiteral("1700000000000005"), QRectF(100, 46, 36, 36),
                                                 BarcodeSymbology::QrCode, NodeCode::Qrcode)),
    };
    return storage.toText();
}
