/*
 * Shows and prints a stored label document without an editor. The JSON text is decoded into a
 * storage object whose schema configures an inner canvas controller and whose nodes are handed to
 * it. Later calls set the serial index on those nodes, build them, and then render either a
 * preview image fitted into a box or a page at printer dots. Preview size comes from the box
 * alone, print size from the label's millimetres and the raster. Barcodes are also tested against
 * the printer's dots, so that the caller learns which ones do not fit.
 */
#include "CorvanaPreviewController.h"

#include "JsonText.h"
#include "LabelJsonError.h"
#include "NodeFrame.h"
#include "PrintPage.h"
#include "WhenAnswered.h"
#include "node/BarcodeNode.h"
#include "node/LabelCanvasNode.h"
#include "node/LvSerialNode.h"
#include "state/LabelCanvasController.h"

#include <QDebug>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <map>

namespace {

// Throws when the text does not decode, with the decoder's reason in the message. It runs in the
// constructor's initializer list, so no controller comes into being for such a document.
LabelTemplateStorage readDocument(const QString &json)
{
    QString reason;
    const std::optional<Json> document = jsontext::decode(json, &reason);
    if (!document)
        throw LabelJsonError("the label document is " + reason.toStdString());
    return LabelTemplateStorage::fromJson(*document);
}

// Codes alike in kind, data and labels are told once: the user tells codes apart by those.
QList<UnfitCode> withoutRepeats(const QList<UnfitCode> &codes)
{
    QList<UnfitCode> once;
    for (const UnfitCode &code : codes) {
        if (!once.contains(code))
            once.append(code);
    }
    return once;
}

} // namespace

CorvanaPreviewController::CorvanaPreviewController(const QString &json, const QString &fontFolder, QObject *parent)
    : QObject(parent)
    , _storage(readDocument(json))
{
    const LabelTemplateSchema &schema = _storage.schema;
    LabelControllerSettings settings;
    settings.backgroundColor = schema.backgroundColor;
    settings.circular = schema.circular;
    // The schema holds the size in canvas units, so dividing by the scale gives millimetres: 120 x
    // 90 units at 3 units a millimetre is 40 x 30 mm.
    settings.sizeMm = schema.size / schema.scale;
    settings.fontFolder = fontFolder;
    // A preview opened beside an editor, or rendering on a worker thread, must not change the
    // language the labels show.
    settings.showsLocaleStrings = false;
    _label = std::make_unique<LabelCanvasController>(settings);
    _label->setUnitScale(schema.scale);
    _label->setLabelSize(schema.size);
    _label->setQuarterTurns(schema.quarterTurns);
    _label->setBackgroundPainter([this](QPainter &painter, const QRectF &rect) { paintBackground(painter, rect); });
    _label->addAll(_storage.templates, false);
    for (const CanvasNodePtr &node : _storage.templates) {
        if (auto *labelNode = dynamic_cast<LabelCanvasNode *>(node.get()))
            labelNode->setSerialIndex(0);
    }
    loadBackgroundImage();
}

CorvanaPreviewController::~CorvanaPreviewController()
{
    // Runs before the members are destroyed, so the storage and the background picture that the
    // painter callback reads still exist while the label is disposed.
    _label->dispose();
}

void CorvanaPreviewController::buildNodes()
{
    _label->buildNodes();
}

// Only hands the index on and signals the change; the nodes are not built here, which is why
// unfitCodes calls buildNodes after each index.
void CorvanaPreviewController::setSerialIndex(int index)
{
    _serialIndex = index;
    for (const CanvasNodePtr &node : _label->nodes()) {
        if (auto *labelNode = dynamic_cast<LabelCanvasNode *>(node.get()))
            labelNode->setSerialIndex(index);
    }
    emit changed();
}

// The first match in node order wins, be it a serial node or a barcode whose content is a number.
// Other barcodes are passed over, and a label with neither gives no value.
std::optional<QString> CorvanaPreviewController::serialValue() const
{
    for (const CanvasNodePtr &node : _label->nodes()) {
        if (const auto *serial = dynamic_cast<const LvSerialNode *>(node.get()))
            return serial->text();
        const auto *barcode = dynamic_cast<const BarcodeNode *>(node.get());
        if (barcode && barcode->contentType() == NodeContentType::Number)
            return barcode->dataText();
    }
    return std::nullopt;
}

void CorvanaPreviewController::setBox(std::optional<QSizeF> box)
{
    // An unchanged box signals nothing, so repeated layout passes cause no repaint.
    if (box == _box)
        return;
    _box = box;
    emit changed();
}

std::optional<double> CorvanaPreviewController::fitScale() const
{
    const QSizeF label = _label->labelSize();
    if (!_box || _box->isEmpty() || label.isEmpty())
        return std::nullopt;
    // The smaller ratio keeps the whole label inside the box: a 120 x 80 label in a 240 x 200 box
    // gives min(2, 2.5) = 2.
    return std::min(_box->width() / label.width(), _box->height() / label.height());
}

std::optional<QRectF> CorvanaPreviewController::labelRect() const
{
    const std::optional<double> scale = fitScale();
    if (!scale)
        return std::nullopt;
    const QSizeF size = _label->labelSize() * *scale;
    // Centres the fitted label in the box: 120 x 80 at scale 2 is 240 x 160, which in a 240 x 200
    // box starts at (0, 20).
    return QRectF(QPointF((_box->width() - size.width()) / 2, (_box->height() - size.height()) / 2), size);
}

PreviewImages CorvanaPreviewController::screenshotToImage(InfiniteCanvasController::LabelImages wanted, double pixelRatio)
{
    const std::optional<double> scale = fitScale();
    return capture(wanted, scale ? std::optional(*scale * pixelRatio / InfiniteCanvasController::imagePixelRatio)
                                 : std::nullopt);
}

PrintJobPage CorvanaPreviewController::printPage(const PrintRaster &raster)
{
    QImage page = _label->printPage(raster);
    if (!page.isNull()) {
        QList<UnfitCode> unfit;
        for (const auto &[node, code] : unfitOnShown(raster))
            unfit.append(code);
        return {page, serialValue().value_or(QString()), false, withoutRepeats(unfit)};
    }
    // A null page has two causes. If the raster is admitted, the label had no size and an empty
    // result is returned; otherwise the page is too large, which the caller sees from the flag set
    // to true.
    if (_label->admitsPrintPage(raster)) {
        qWarning().noquote() << QStringLiteral("截图报错：the label has no size to print at");
        return {};
    }
    const QSizeF size = _label->labelSizeMm();
    qWarning().noquote() << QStringLiteral("截图报错：a label of %1 x %2 mm is too large to print at %3 x %4 dpi")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(raster.dotsPerInchX)
                                .arg(raster.dotsPerInchY);
    return {{}, {}, true};
}

// Steps the label through the serial indexes 0 to count - 1, building and testing it at each. A
// barcode unfit in the same way at indexes 2, 3 and 5 gives one entry: its first data from 2, its
// last from 5, and its label count raised twice.
QList<UnfitCode> CorvanaPreviewController::unfitCodes(int count, const PrintRaster &raster)
{
    const int shown = _serialIndex;
    QList<UnfitCode> found;
    // Where each code, unfit in its way, stands in the list: a serial code is named once over
    // the labels, from the first data it shows unfit to the last.
    std::map<std::pair<const BarcodeNode *, CodeFit>, qsizetype> named;
    for (int index = 0; index < count; ++index) {
        setSerialIndex(index);
        buildNodes();
        for (const auto &[node, code] : unfitOnShown(raster)) {
            // The list's size before the append is the position the new code will take. The fit is
            // part of the key, so a barcode that fails in two ways gets two entries.
            const auto [at, added] = named.try_emplace(std::pair(node, code.fit), found.size());
            if (added) {
                found.append(code);
            } else {
                found[at->second].last = code.last;
                ++found[at->second].labels;
            }
        }
    }
    // Puts back the index held on entry, since the loop changed it on the nodes and in the
    // controller.
    setSerialIndex(shown);
    // The map tells barcodes apart by node, so two nodes with equal codes still stand here as two
    // entries until they are merged.
    return withoutRepeats(found);
}

std::vector<std::pair<const BarcodeNode *, UnfitCode>> CorvanaPreviewController::unfitOnShown(const PrintRaster &raster) const
{
    const std::optional<QTransform> toDots = _label->printPageTransform(raster);
    if (!toDots)
        return {};
    const QSize pageDots = PrintPage::dotsOf(_label->labelSizeMm(), raster);
    std::vector<std::pair<const BarcodeNode *, UnfitCode>> unfit;
    for (const CanvasNodePtr &node : _label->nodes()) {
        const auto *code = dynamic_cast<const BarcodeNode *>(node.get());
        if (code == nullptr)
            continue;
        // The left transform applies first: content to canvas, then canvas to printer dots.
        const CodeFit fit = code->fitOnDots(NodeFrame::contentToCanvas(*code) * *toDots, pageDots);
        // The data text is given twice, as the first and the last data shown unfit; unfitCodes
        // later moves the last one on.
        if (fit != CodeFit::inItsBox)
            unfit.emplace_back(code, UnfitCode{fit, code->barcodeType().name, code->dataText(), code->dataText()});
    }
    return unfit;
}

PreviewImages CorvanaPreviewController::capture(InfiniteCanvasController::LabelImages wanted, std::optional<double> scale)
{
    PreviewImages result;
    if (scale) {
        result.images = _label->screenshotToImage(wanted, *scale);
        using Image = InfiniteCanvasController::LabelImage;
        // Only images that were asked for count as missing.
        for (const auto &[image, key] : {std::pair(Image::Cover, "bg_image"), std::pair(Image::Print, "bg_white")}) {
            if (wanted.testFlag(image) && !result.images.contains(QLatin1String(key)))
                result.error = QStringLiteral("the label image \"%1\" could not be rendered").arg(QLatin1String(key));
        }
    } else {
        result.error = QStringLiteral("the preview has no size to render at");
    }
    if (!result.ok()) {
        // Nothing half made reaches the caller: a page without its print image must not be printed.
        result.images.clear();
        qWarning().noquote() << QStringLiteral("截图报错：") + result.error;
    }
    return result;
}

void CorvanaPreviewController::paintBackground(QPainter &painter, const QRectF &rect) const
{
    // The corners are rounded in the box's pixels whatever the label's scale in it.
    const double radius = cornerRadius / fitScale().value_or(1);
    QPainterPath box;
    box.addRoundedRect(rect, radius, radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(box, Qt::IntersectClip);
    painter.fillRect(rect, QColor::fromRgba(_storage.schema.backgroundColor));
    if (!_backgroundImage.isNull()) {
        // The picture keeps its proportions and is centred: 400 x 200 in a 120 x 90 label becomes
        // 120 x 60, with 15 units of background colour above and below.
        const QSizeF fitted = QSizeF(_backgroundImage.size()).scaled(rect.size(), Qt::KeepAspectRatio);
        const QRectF target(rect.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, _backgroundImage);
    }
    painter.restore();
}

void CorvanaPreviewController::loadBackgroundImage()
{
    const std::shared_ptr<LvImage> &image = _storage.schema.backgroundImage;
    if (!image)
        return;
    // Until the picture has loaded, the label is painted with its background colour alone; the
    // signal then lets views paint again.
    whenAnswered(
        image->loadImage(), *this,
        [this](const LvImageFrame &frame) {
            _backgroundImage = frame.image;
            emit changed();
        },
        [](const std::exception &error) {
            // The label is still shown and printed on its background colour.
            qWarning().noquote() << QStringLiteral("the label's background picture does not load:")
                                 << QString::fromUtf8(error.what());
        });
}
