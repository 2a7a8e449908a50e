// A label read from a document and captured through screenshotToImage alone: every node is built
// by the capture itself, so both codes read back, the picture and the symbol show, the texts keep
// to their boxes; a turned code fills its node; the engine's texts never show as keys.
#include "BarcodeReadBack.h"
#include "ImageTestSupport.h"
#include "LabelLocalizationsDelegate.h"
#include "LabelTestSupport.h"
#include "TemplateStorage.h"
#include "node/BarcodeNode.h"
#include "node/ImageNode.h"
#include "node/LvDateTimeNode.h"
#include "node/LvMaterialNode.h"
#include "node/LvTextNode.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <functional>

namespace {

// The 150 x 90 unit label below is expected to come out as 600 x 360 pixels, so one canvas unit is
// 4 pixels. The node boxes are in units and are multiplied by this before they index the image.
constexpr double pixelsPerUnit = InfiniteCanvasController::imagePixelRatio;

LabelCanvasNode::Options at(const QString &key, QRectF box, std::optional<int> quarterTurns = std::nullopt)
{
    LabelCanvasNode::Options options;
    options.canvas.key = key;
    options.canvas.offset = box.topLeft();
    options.canvas.size = box.size();
    options.canvas.quarterTurns = quarterTurns;
    return options;
}

CanvasNodePtr barcode(const QString &key, QRectF box, BarcodeSymbology symbology, const QString &data,
                      std::optional<int> quarterTurns = std::nullopt)
{
    BarcodeNode::Options options;
    options.node = at(key, box, quarterTurns);
    // The node code only tells QR codes from the rest, and the exact symbology travels in
    // barcodeType. Any other symbology passed here is written as a Barcode node.
    options.code = symbology == BarcodeSymbology::QrCode ? NodeCode::Qrcode : NodeCode::Barcode;
    options.barcodeType = LvBarcodeType{symbology, storedName(symbology), std::nullopt, std::nullopt};
    options.content = data;
    options.fontHeight = 8;
    return std::make_shared<BarcodeNode>(options);
}

// The document text of `nodes` on a 50 x 30 mm label.
std::string documentOf(const QList<CanvasNodePtr> &nodes)
{
    TemplateSchema schema;
    // The canvas has 3 units to the millimetre: 50 x 3 = 150 and 30 x 3 = 90.
    schema.size = QSizeF(150, 90);
    return TemplateStorage{schema, nodes}.toText();
}

// The boxes are in canvas units and must not overlap, since the checks look at one box at a time.
// The title is stored down to y 14 and the date starts at y 34, which leaves the title 20 units to
// grow before the two would meet.
const QRectF titleBox(4, 2, 64, 12);
const QRectF dateBox(4, 34, 64, 10);
const QRectF code128Box(4, 50, 70, 36);
const QRectF qrBox(96, 2, 48, 48);
const QRectF pictureBox(80, 60, 30, 15);
const QRectF symbolBox(120, 58, 24, 24);

// One node of every drawn kind, as a designer saved it: a title whose text wraps to more lines than
// its stored height holds, a live date below it, two codes, a picture and a symbol.
std::string everyKindDocument()
{
    TextNode::Options title;
    title.node = at(QStringLiteral("title"), titleBox);
    title.text = QStringLiteral("Shelf label of the north warehouse aisle");
    title.fontSize = 8;

    LvDateTimeNode::Options date;
    date.text.node = at(QStringLiteral("date"), dateBox);
    date.text.fontSize = 8;
    date.dateFormat = QStringLiteral("yyyy-MM-dd");
    date.timeFormat = QStringLiteral("HH:mm:ss");
    date.dateType = DateType::Changes;
    date.time = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));

    ImageNode::Options picture;
    picture.node = at(QStringLiteral("picture"), pictureBox);
    // The 40 x 20 picture has the same 2:1 shape as its 30 x 15 box, so it can cover the box
    // without blank bands. The count of red pixels relies on that.
    picture.content = QString::fromLatin1(pngBytes(QSize(40, 20), Qt::red).toBase64());

    ImageNode::Options symbol;
    symbol.node = at(QStringLiteral("symbol"), symbolBox);
    symbol.type = NodeImageType::Svg;
    symbol.content = QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" )"
                                    R"(viewBox="0 0 24 24"><rect width="24" height="24" fill="#0000ff"/></svg>)");

    return documentOf({
        std::make_shared<LvTextNode>(title),
        std::make_shared<LvDateTimeNode>(date),
        barcode(QStringLiteral("code128"), code128Box, BarcodeSymbology::Code128, QStringLiteral("VEL-0042")),
        barcode(QStringLiteral("qr"), qrBox, BarcodeSymbology::QrCode, QStringLiteral("https://vellora.example/s/42")),
        std::make_shared<ImageNode>(picture),
        std::make_shared<LvMaterialNode>(symbol, LvMaterialNode::Place{QStringLiteral("shapes"), 1, 2}),
    });
}

std::unique_ptr<LabelCanvasController> controllerWith(const std::string &document)
{
    QString error;
    const std::optional<TemplateStorage> read = TemplateStorage::fromText(document, &error);
    // This is EXPECT because gtest's ASSERT needs a function returning void. After a failed read
    // the controller comes back without nodes.
    EXPECT_TRUE(read) << error.toStdString();
    auto controller = makeController(nullptr, nullptr, QSizeF(50, 30));
    if (read)
        controller->addAll(read->nodes, false);
    return controller;
}

QImage printImage(LabelCanvasController &controller)
{
    // A missing "bg_white" entry gives an empty byte array and so a null image, not an error.
    const QHash<QString, QByteArray> images = controller.screenshotToImage();
    return QImage::fromData(images.value(QStringLiteral("bg_white")), "PNG");
}

QImage crop(const QImage &image, QRectF box)
{
    // Offset and size are scaled alike, then rounded outwards to whole pixels: the picture's box
    // at (80, 60), 30 x 15, becomes (320, 240), 120 x 60. QImage::copy fills what lies beyond the
    // image with blank pixels, so a box has to lie within the label for its counts to mean
    // anything.
    const QRectF pixels(box.topLeft() * pixelsPerUnit, box.size() * pixelsPerUnit);
    return image.copy(pixels.toAlignedRect());
}

int countPixels(const QImage &image, const std::function<bool(QColor)> &wanted)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += wanted(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

bool isInk(QColor colour)
{
    // Lightness is halfway between the strongest and the weakest channel: white gives 255, black
    // 0, pure red or blue 127. So the picture and the symbol count as ink too, and so would a
    // fully transparent pixel with zero channels.
    return colour.lightness() < 160;
}

// Every text node shows ink inside its box, and no ink lies outside the nodes' boxes.
void expectTextsInTheirBoxes(const QImage &print, const LabelCanvasController &controller)
{
    const QRect checked = print.rect();
    // The boxes are read from the nodes after the capture, because building can enlarge a node.
    // Stored boxes would be too small for a wrapped title and its lower lines would count as
    // outside.
    QList<QRect> boxes;
    for (const CanvasNodePtr &node : controller.nodes()) {
        // Antialiased edges may spill half a unit.
        const QRectF box = LabelCanvasController::visualBounds(*node).adjusted(-0.5, -0.5, 0.5, 0.5);
        // At 4 pixels per unit the half unit allows 2 pixels on each side.
        const QRectF pixels(box.topLeft() * pixelsPerUnit, box.size() * pixelsPerUnit);
        boxes << pixels.toAlignedRect();
        if (dynamic_cast<const LvTextNode *>(node.get())) {
            EXPECT_GT(countPixels(crop(print, node->box()), isInk), 0) << node->key().toStdString() << " shows";
        }
    }
    int outside = 0;
    for (int y = checked.top(); y <= checked.bottom(); ++y) {
        for (int x = checked.left(); x <= checked.right(); ++x) {
            // The box of any node excuses a pixel, not just that of a text, as codes and pictures
            // are dark too. The total is compared once after the loops, so a misplaced text gives
            // one failure instead of thousands.
            const bool inBox = std::any_of(boxes.cbegin(), boxes.cend(), [&](const QRect &r) { return r.contains(x, y); });
            outside += !inBox && isInk(print.pixelColor(x, y)) ? 1 : 0;
        }
    }
    EXPECT_EQ(outside, 0) << "pixels of text drawn outside its node";
}

} // namespace

TEST(LabelCapture, EveryNodeOfADocumentIsBuiltByTheCaptureAlone)
{
    auto controller = controllerWith(everyKindDocument());
    const QImage print = printImage(*controller);
    // ASSERT stops the test here, since the crops below would be cut at the wrong scale from an
    // image of another size.
    ASSERT_EQ(print.size(), QSize(600, 360));

    // The crop ends where the node does, so a blank margin is put round it first; barcode readers
    // need one to find the edges of a code.
    EXPECT_EQ(decodeBarcode(withQuietZone(crop(print, code128Box))), QStringLiteral("VEL-0042"));
    EXPECT_EQ(decodeBarcode(withQuietZone(crop(print, qrBox))), QStringLiteral("https://vellora.example/s/42"));

    const auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    const auto blue = [](QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
    const QImage picture = crop(print, pictureBox);
    // The crop has 120 x 60 = 7200 pixels, of which more than 6480 must be red. The remaining
    // tenth leaves room for smoothed edges.
    EXPECT_GT(countPixels(picture, red), picture.width() * picture.height() * 9 / 10) << "the picture fills its box";
    const QImage symbol = crop(print, symbolBox);
    EXPECT_GT(countPixels(symbol, blue), symbol.width() * symbol.height() * 9 / 10) << "the symbol fills its box";

    // The title took the height of the lines its text wraps to, and each text keeps to its box.
    const CanvasNodePtr title = controller->getNode(QStringLiteral("title"));
    // The stored height of 12 must have been replaced during the capture, and the next check shows
    // that the growth stopped short of the date.
    EXPECT_GT(title->realSize().height(), titleBox.height());
    EXPECT_FALSE(title->box().intersects(controller->getNode(QStringLiteral("date"))->box()));
    // The Code 128's own text is centred under its bars, inside its node.
    expectTextsInTheirBoxes(print, *controller);
}

TEST(LabelCapture, AWrappedTextKeepsToItsBoxAtEveryQuarterTurn)
{
    for (int turns = 0; turns < 4; ++turns) {
        SCOPED_TRACE(turns);
        TextNode::Options title;
        // Stored too short for its lines: the build takes the height (the width when turned) they need.
        title.node = at(QStringLiteral("title"), turns % 2 ? QRectF(10, 4, 12, 64) : QRectF(10, 4, 64, 12), turns);
        title.text = QStringLiteral("Shelf label of the north warehouse aisle");
        title.fontSize = 8;
        LvDateTimeNode::Options date;
        // The date stands clear of the title whichever way that grows: unturned, the title ends at
        // x 74 and gets taller; turned, it is stored from x 10 to 22 and gets wider.
        date.text.node = at(QStringLiteral("date"), QRectF(90, 4, 50, 20));
        date.text.fontSize = 8;
        date.dateFormat = QStringLiteral("yyyy-MM-dd");
        date.time = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
        auto controller = controllerWith(
            documentOf({std::make_shared<LvTextNode>(title), std::make_shared<LvDateTimeNode>(date)}));
        const QImage print = printImage(*controller);
        expectTextsInTheirBoxes(print, *controller);
    }
}

TEST(LabelCapture, TurnedCodesFillTheirNodesAndReadBack)
{
    const QRectF linearBox(20, 20, 200, 80);
    const QRectF squareBox(20, 130, 150, 150);
    for (int turns = 0; turns < 4; ++turns) {
        SCOPED_TRACE(turns);
        auto controller = controllerWith(documentOf({
            barcode(QStringLiteral("c"), linearBox, BarcodeSymbology::Code128, QStringLiteral("VEL-0042"), turns),
            barcode(QStringLiteral("q"), squareBox, BarcodeSymbology::QrCode, QStringLiteral("VEL-QR-7"), turns),
        }));
        // The boxes reach x 220 and y 280, past the document's 150 x 90 label. Without the larger
        // label the codes would be cut off in the capture.
        controller->setLabelSize(QSizeF(300, 300));
        const QImage print = printImage(*controller);
        for (const auto &[box, data] : {std::pair{linearBox, QStringLiteral("VEL-0042")},
                                        std::pair{squareBox, QStringLiteral("VEL-QR-7")}}) {
            const QImage drawn = crop(print, box);
            EXPECT_EQ(decodeBarcode(withQuietZone(drawn)), data);
            // The ink spans the node as an unturned code's does, not a corner of it.
            QRect ink;
            // Uniting the ink pixels gives their bounding rectangle. It starts null, which a QRect
            // union ignores, so a blank crop leaves width and height at 0 and fails below.
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    if (isInk(drawn.pixelColor(x, y)))
                        ink |= QRect(x, y, 1, 1);
                }
            }
            // For the linear code the crop is 800 x 320 pixels, so the ink must be wider than 640
            // and taller than 256. Both sides are checked because a code squeezed into part of its
            // node could still decode.
            EXPECT_GT(ink.width(), drawn.width() * 8 / 10) << data.toStdString();
            EXPECT_GT(ink.height(), drawn.height() * 8 / 10) << data.toStdString();
        }
    }
}

TEST(LabelCapture, EngineTextsShowTranslatedInEveryLocale)
{
    auto controller = makeController();
    const QList<QString> engineKeys = {QStringLiteral("barcode_error"), QStringLiteral("code123_hint_text"),
                                       QStringLiteral("ean13_hint_text"), QStringLiteral("itf_hint_text")};
    for (const QString &name : {QStringLiteral("en_US"), QStringLiteral("zh_CN"), QStringLiteral("zh_TW"),
                                QStringLiteral("fr_FR"), QStringLiteral("ja_JP"), QStringLiteral("C")}) {
        controller->setLocale(QLocale(name));
        for (const QString &key : engineKeys) {
            const QString shown = engineTr(key);
            EXPECT_FALSE(shown.isEmpty()) << name.toStdString() << " " << key.toStdString();
            // A lookup that finds no translation may hand back the key, so a text that is merely
            // not empty would prove too little.
            EXPECT_NE(shown, key) << name.toStdString();
        }
    }
    // A table that has the key keeps its own text.
    StringTable own;
    own.set(QStringLiteral("barcode_error"), QStringLiteral("Unsupported data"));
    LabelLocalizationsDelegate::instance().setCurrentString(own, std::nullopt);
    EXPECT_EQ(engineTr(QStringLiteral("barcode_error")), QStringLiteral("Unsupported data"));
    // The delegate is a single shared instance. Choosing a locale again replaces the table set
    // above, which would otherwise stay current for tests that run later in the same process.
    controller->setLocale(QLocale(QStringLiteral("zh_CN")));
}
