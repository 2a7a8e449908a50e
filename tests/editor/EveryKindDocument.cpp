/*
 * Builds a label document holding ten kinds of node, repeated as many times as the caller asks,
 * and returns it as JSON. Small helpers make the shared picture and the common node options; one
 * set is assembled from them, and a temporary controller takes all sets and exports them. The
 * values are fixed, so what a test expects can be worked out from the set number and the node's
 * slot.
 */
#include "EveryKindDocument.h"

#include "node/BarcodeNode.h"
#include "node/ImageNode.h"
#include "node/LineNode.h"
#include "node/LvDateTimeNode.h"
#include "node/LvMaterialNode.h"
#include "node/LvSerialNode.h"
#include "node/LvTextNode.h"
#include "node/ShapeNode.h"
#include "state/CorvanaController.h"

#include <QBuffer>
#include <QImage>

namespace {

// Encodes the picture in memory, so no image file is needed. The buffer writes straight into the
// byte array, and has to be open before the image is saved to it. Base64 is ASCII, so the Latin-1
// conversion is exact.
QString pngBase64()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    // Opaque red, as alpha, red, green and blue bytes.
    image.fill(0xFFFF0000);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}

// Gives a node a key and position of its own. The set number ends the key and sets the vertical
// offset; the slot sets the angle and the horizontal offset. For example, "barcode" in set 1 at
// slot 3 gets key barcode1, angle 45 and offset (10.5, 1.5). Two nodes of one set need different
// key words, or their keys collide.
LabelCanvasNode::Options place(const QString &key, int set, int slot)
{
    return {.canvas = {.key = key + QString::number(set),
                       .size = QSizeF(30.5, 12.5),
                       .label = key,
                       .angle = 15.0 * slot,
                       .offset = QPointF(3.5 * slot, 1.5 * set)},
            .color = 0xFF102030};
}

// Shared by the image, material and symbol nodes, which differ in placement and, for the last two,
// in their Place.
ImageNode::Options picture(const LabelCanvasNode::Options &node, const QString &content)
{
    return {.node = node, .type = NodeImageType::Binary, .content = content, .fill = ImageFill::Origin,
            .effectValue = 128};
}

// Slots run from 0 to 9 in list order. A new kind should take the next free slot and a new key
// word, so that the existing nodes keep their values.
QList<CanvasNodePtr> oneSet(int set, const QString &png)
{
    const auto font = std::make_shared<LvFontFamily>(LvFontFamily::Fields{.fontFamily = QStringLiteral("Noto Serif"),
                                                                          .fileName = QStringLiteral("NotoSerif.ttf")});
    const TextNode::Options text{.node = place(QStringLiteral("text"), set, 0),
                                 .text = QStringLiteral("Jam\nStrawberry"),
                                 .fontSize = 14.5,
                                 .italic = true,
                                 .textAlign = TextAlignment::Center,
                                 .lvFontFamily = font};
    // Serial and date copy the text options and replace only the placement, so font, size and
    // alignment are the same in all three. Without a new placement they would repeat the text
    // node's key.
    TextNode::Options serialText = text;
    serialText.node = place(QStringLiteral("serial"), set, 1);
    TextNode::Options dateText = text;
    dateText.node = place(QStringLiteral("date"), set, 2);
    return {
        std::make_shared<LvTextNode>(text),
        std::make_shared<LvSerialNode>(LvSerialNode::Options{.text = serialText, .serial = QStringLiteral("0042")}),
        std::make_shared<LvDateTimeNode>(LvDateTimeNode::Options{
            .text = dateText,
            .dateFormat = QStringLiteral("yyyy/MM/dd"),
            .timeFormat = QStringLiteral("HH:mm"),
            .dateType = DateType::Changes,
            .time = QDateTime(QDate(2023, 1, 31), QTime(8, 0))}),
        std::make_shared<BarcodeNode>(BarcodeNode::Options{.node = place(QStringLiteral("barcode"), set, 3),
                                                           .content = QStringLiteral("12345670"),
                                                           .fontHeight = 9.5,
                                                           .textPosition = LvBarcodeTextPosition::Top}),
        std::make_shared<BarcodeNode>(BarcodeNode::Options{.node = place(QStringLiteral("qrcode"), set, 4),
                                                           .code = NodeCode::Qrcode,
                                                           .content = QStringLiteral("https://example.com/jam"),
                                                           .barcodeType = LvBarcodeType::defQrcodeTypes().front()}),
        std::make_shared<ImageNode>(picture(place(QStringLiteral("image"), set, 5), png)),
        std::make_shared<LvMaterialNode>(picture(place(QStringLiteral("material"), set, 6), png),
                                         LvMaterialNode::Place{QStringLiteral("Arrows"), 2, 5}),
        std::make_shared<LvMaterialNode>(picture(place(QStringLiteral("symbol"), set, 7), png),
                                         LvMaterialNode::Place{QStringLiteral("Food"), 1, 3}, NodeCode::Symbol),
        std::make_shared<LineNode>(LineNode::Options{.node = place(QStringLiteral("line"), set, 8),
                                                     .width = 60.5,
                                                     .height = 1.5,
                                                     .type = LvLineType::DottedLine,
                                                     .thickness = 1.5}),
        std::make_shared<ShapeNode>(ShapeNode::Options{.node = place(QStringLiteral("shape"), set, 9),
                                                       .type = LvShapeNodeType::Oval,
                                                       .fill = true,
                                                       .rounded = 2.5,
                                                       .thickness = 2.5}),
    };
}

} // namespace

// Returns ten nodes per set: 2 gives twenty, from text0 to shape1, and 0 gives a document with its
// label settings and no nodes.
QString everyKindDocument(int sets)
{
    CorvanaController writer(CorvanaSettings{.columnCount = 3,
                                             .columnSpacing = 2.5,
                                             .templateShapeId = QStringLiteral("spec-40x30"),
                                             .size = QSizeF(40, 30),
                                             .title = QStringLiteral("Jams")});
    // Encoded once and passed to each set, since the picture does not depend on the set number.
    const QString png = pngBase64();
    QList<CanvasNodePtr> nodes;
    for (int set = 0; set < sets; ++set)
        nodes += oneSet(set, png);
    // All sets go in with one call, in set order, before the export reads them.
    writer.addAll(nodes, false);
    return writer.exportJson();
}
