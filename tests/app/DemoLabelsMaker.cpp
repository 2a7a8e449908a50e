// Writes the demo service's public library labels (tests/support/demo/labels/<name>.json) and their
// covers (covers/<name>.png) into the folder given, rendered through the print preview's renderer
// so that each cover is its label. Run by hand when the demo labels are to change:
//   build/test/bin/demo_labels tests/support/demo
// (the label names, titles, sizes and scenes are the demo service's table in FakeDemo.cpp).
#include "TemplateStorage.h"
#include "node/BarcodeNode.h"
#include "node/LvTextNode.h"
#include "node/ShapeNode.h"
#include "state/CorvanaPreviewController.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <functional>

namespace {

// The document's units: three a millimetre.
constexpr double unit = 3;
// One counter serves all labels, so no two nodes share a key. The keys depend only on the order in
// which nodes are made, so a rerun repeats them; a node inserted early shifts the keys of those
// after it.
int nextKey = 1;

// Takes the box in millimetres and converts it to document units. The box {4, 3, 42, 7} becomes an
// offset of (12, 9) and a size of 126 by 21. Each call uses up one key.
LabelCanvasNode::Options placed(QRectF millimetres)
{
    LabelCanvasNode::Options options;
    options.canvas.key = QString::number(1700000000000100LL + nextKey++);
    options.canvas.offset = millimetres.topLeft() * unit;
    options.canvas.size = millimetres.size() * unit;
    return options;
}

// Only the box is in millimetres; the font size goes into the node unscaled.
CanvasNodePtr text(const QString &value, QRectF box, double size, bool bold = false,
                   TextAlignment align = TextAlignment::Left)
{
    TextNode::Options options;
    options.node = placed(box);
    options.text = value;
    options.fontSize = size;
    options.bold = bold;
    options.textAlign = align;
    return std::make_shared<LvTextNode>(options);
}

// The node kind follows from the symbology, so callers cannot make the two disagree. A QR code
// gets no text line, while the linear codes keep the default text position.
CanvasNodePtr code(const QString &content, QRectF box, BarcodeSymbology symbology)
{
    BarcodeNode::Options options;
    options.node = placed(box);
    const bool square = symbology == BarcodeSymbology::QrCode;
    options.code = square ? NodeCode::Qrcode : NodeCode::Barcode;
    options.barcodeType = LvBarcodeType{symbology, storedName(symbology), std::nullopt, std::nullopt};
    options.content = content;
    options.fontHeight = 8;
    if (square)
        options.textPosition = LvBarcodeTextPosition::None;
    return std::make_shared<BarcodeNode>(options);
}

// The corner radius is given in millimetres and scaled, but the thickness is not: the defaults
// give a radius of 6 units and a line of 1.2.
CanvasNodePtr frame(QRectF box, double rounded = 2, double thickness = 1.2)
{
    ShapeNode::Options options;
    options.node = placed(box);
    options.thickness = thickness;
    options.rounded = rounded * unit;
    return std::make_shared<ShapeNode>(options);
}

struct DemoLabel
{
    const char *name;
    QSizeF size; // millimetres
    // Runs when the label is written, not when the table is built, so the node keys are handed out
    // in table order. It receives the size so that a frame can follow it.
    std::function<QList<CanvasNodePtr>(QSizeF size)> nodes;
};

// QSaveFile writes to a temporary file and replaces the target on commit. If opening, a short
// write or the commit fails, the file that was there before stays as it was.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

// Returns 0 when all files were written, 1 when any label failed and 2 when no folder was given.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // value(1) gives an empty string when the argument is missing, which the check below turns
    // into the usage message.
    const QString folder = application.arguments().value(1);
    if (folder.isEmpty()) {
        std::fprintf(stderr, "usage: demo_labels FOLDER (tests/support/demo)\n");
        return 2;
    }
    const DemoLabel labels[] = {
        {"price-apple",
         {50, 30},
         [](QSizeF s) {
             // The frame is inset by 1 mm on each side, hence the size less 2: 48 by 28 mm on this
             // label.
             return QList<CanvasNodePtr>{frame({1, 1, s.width() - 2, s.height() - 2}),
                                         text(QStringLiteral("Apples, Gala"), {4, 3, 42, 7}, 11, true),
                                         text(QStringLiteral("2.49 / kg"), {4, 10, 42, 8}, 14, true),
                                         code(QStringLiteral("4006381333931"), {4, 18, 42, 10},
                                              BarcodeSymbology::CodeEAN13)};
         }},
        {"price-sale",
         {40, 30},
         [](QSizeF s) {
             return QList<CanvasNodePtr>{frame({1, 1, s.width() - 2, s.height() - 2}, 4, 2),
                                         text(QStringLiteral("SALE"), {3, 4, 34, 10}, 20, true, TextAlignment::Center),
                                         text(QStringLiteral("-30 % on all shoes"), {3, 16, 34, 6}, 9, false,
                                              TextAlignment::Center),
                                         text(QStringLiteral("until Sunday"), {3, 22, 34, 5}, 8, false,
                                              TextAlignment::Center)};
         }},
        {"food-jam",
         {50, 30},
         [](QSizeF s) {
             return QList<CanvasNodePtr>{
                 frame({1, 1, s.width() - 2, s.height() - 2}, 6),
                 text(QStringLiteral("Strawberry jam"), {4, 4, 42, 7}, 12, true, TextAlignment::Center),
                 text(QStringLiteral("Home made, 250 g"), {4, 12, 42, 5}, 8, false, TextAlignment::Center),
                 text(QStringLiteral("Best before 2027-06-30"), {4, 20, 42, 5}, 8, false, TextAlignment::Center)};
         }},
        {"folder-spine",
         {60, 20},
         [](QSizeF s) {
             return QList<CanvasNodePtr>{frame({1, 1, s.width() - 2, s.height() - 2}, 1),
                                         text(QStringLiteral("Invoices 2026"), {4, 3, 52, 8}, 14, true),
                                         text(QStringLiteral("January - June"), {4, 12, 52, 5}, 9)};
         }},
        {"asset-laptop",
         {50, 25},
         [](QSizeF s) {
             return QList<CanvasNodePtr>{frame({1, 1, s.width() - 2, s.height() - 2}),
                                         text(QStringLiteral("Property of Vellora"), {4, 3, 28, 5}, 8, true),
                                         text(QStringLiteral("Asset 000123"), {4, 10, 28, 6}, 11, true),
                                         text(QStringLiteral("Laptop, room 2.14"), {4, 17, 28, 5}, 7),
                                         code(QStringLiteral("ASSET-000123"), {33, 4, 16, 16}, BarcodeSymbology::QrCode)};
         }},
        {"ship-box",
         {100, 60},
         [](QSizeF s) {
             return QList<CanvasNodePtr>{
                 frame({1, 1, s.width() - 2, s.height() - 2}, 2, 1.5), text(QStringLiteral("TO"), {5, 4, 20, 6}, 9, true),
                 text(QStringLiteral("Harbour Street 12\n8001 Seaview"), {5, 10, 60, 14}, 12),
                 code(QStringLiteral("PKG-2026-004711"), {5, 30, 62, 24}, BarcodeSymbology::Code128),
                 code(QStringLiteral("PKG-2026-004711"), {72, 30, 24, 24}, BarcodeSymbology::QrCode)};
         }},
    };
    // mkpath also succeeds when the folder exists, so the program can be run again over its own
    // output. A folder that cannot be made shows up as a write error below.
    QDir().mkpath(folder + QStringLiteral("/labels"));
    QDir().mkpath(folder + QStringLiteral("/covers"));
    bool ok = true;
    for (const DemoLabel &label : labels) {
        TemplateStorage storage;
        storage.schema.size = label.size * unit;
        storage.nodes = label.nodes(label.size);
        const QString document = QString::fromStdString(storage.toText());
        const QString name = QLatin1String(label.name);
        // The earlier result stands after the call, so that a previous failure does not skip this
        // write: one run reports every file that cannot be written.
        ok = writeFile(folder + QStringLiteral("/labels/") + name + QStringLiteral(".json"), document.toUtf8()) && ok;

        // Covers about 300 pixels wide: the preview renders four pixels a pixel of its box. The
        // demo labels use no downloaded font.
        CorvanaPreviewController preview(document, QString());
        // The box is 75 wide with the label's proportions. A 50 by 30 mm label gets 75 by 45 and
        // so a cover of 300 by 180 pixels; the 60 by 20 mm one gets 75 by 25 and 300 by 100.
        preview.setBox(QSizeF(75, 75 * label.size.height() / label.size.width()));
        // The preview was built from the serialized text and not from the nodes, so the cover
        // shows what the written document contains.
        const PreviewImages cover = preview.screenshotToImage({CorvanaPreviewController::LabelImage::Cover});
        if (!cover.ok()) {
            std::fprintf(stderr, "%s: %s\n", label.name, qPrintable(cover.error));
            ok = false;
            // Only the cover is skipped, since the label's document is already on disk. The run
            // goes on with the next label and ends with 1.
            continue;
        }
        ok = writeFile(folder + QStringLiteral("/covers/") + name + QStringLiteral(".png"),
                       cover.images.value(QStringLiteral("bg_image")))
             && ok;
    }
    return ok ? 0 : 1;
}
