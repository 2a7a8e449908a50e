// The label images of InfiniteCanvasController: the cover ("bg_image") and the print image
// ("bg_white"), rendered from the model through the canvas painter, and the page of a print job.

#include "CanvasPainter.h"
#include "ImageBound.h"
#include "InfiniteCanvasController.h"
#include "PngEncoder.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <future>

namespace {

// A transparent image of the label at `ratio` pixels a canvas unit, stating its resolution in
// pixels a metre of the label, or a null one when the label is empty or the image could not be
// allocated.
QImage blankLabelImage(const InfiniteCanvasController &controller, double ratio)
{
    const QSizeF label = controller.labelSize();
    const QSize pixels(static_cast<int>(std::ceil(label.width() * ratio)),
                       static_cast<int>(std::ceil(label.height() * ratio)));
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    const int perMetre = static_cast<int>(std::lround(ratio * controller.unitScale() * 1000));
    image.setDotsPerMeterX(perMetre);
    image.setDotsPerMeterY(perMetre);
    return image;
}

void prepare(QPainter &painter, double ratio)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.scale(ratio, ratio);
}

QImage renderNodeLayer(const InfiniteCanvasController &controller, double ratio)
{
    QImage image = blankLabelImage(controller, ratio);
    if (image.isNull())
        return {};
    QPainter painter(&image);
    prepare(painter, ratio);
    CanvasPainter::paintNodeLayer(painter, controller);
    return image;
}

// The label's background with the node layer laid over it, as the canvas composes its two layers:
// both images share one painting of the nodes.
QImage renderCover(const InfiniteCanvasController &controller, const QImage &nodeLayer, double ratio)
{
    QImage image = blankLabelImage(controller, ratio);
    if (image.isNull() || nodeLayer.isNull())
        return {};
    QPainter painter(&image);
    prepare(painter, ratio);
    CanvasPainter::paintBackground(painter, controller);
    painter.resetTransform();
    painter.drawImage(QPoint(), nodeLayer);
    return image;
}

} // namespace

QImage InfiniteCanvasController::imageClip(const QImage &image, bool circular, std::optional<QColor> colour)
{
    if (!circular && !colour)
        return image;
    QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return {};
    result.fill(Qt::transparent);
    result.setDotsPerMeterX(image.dotsPerMeterX());
    result.setDotsPerMeterY(image.dotsPerMeterY());
    QPainter painter(&result);
    const QRectF rect(QPointF(), image.size());
    if (circular) {
        QPainterPath oval;
        oval.addEllipse(rect);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(oval);
    }
    if (colour)
        painter.fillRect(rect, *colour);
    painter.drawImage(QPointF(), image);
    return result;
}

void InfiniteCanvasController::beginCapture()
{
    setScreenshotting(true);
    // The images are painted from the nodes alone, never with the view's marks: the selection and
    // the hover stay as the user left them, and with them the panel and the box being typed in.
    zoomReset();
    // A capture needs no view: the nodes are brought up to date here, as a view would before it paints.
    buildNodes();
}

bool InfiniteCanvasController::admitsPrintPage(const PrintRaster &raster) const
{
    return PrintPage::admits(labelSizeMm(), raster);
}

std::optional<QTransform> InfiniteCanvasController::printPageTransform(const PrintRaster &raster) const
{
    const QSize dots = PrintPage::dotsOf(labelSizeMm(), raster);
    const QSizeF label = labelSize();
    if (dots.isEmpty() || label.isEmpty())
        return std::nullopt;
    // Each axis on its own: the page's dots, not the label's millimetres, span the label.
    return QTransform::fromScale(dots.width() / label.width(), dots.height() / label.height());
}

QImage InfiniteCanvasController::printPage(const PrintRaster &raster)
{
    // The label's own millimetres: the job's paper is the label's size, whatever scale its
    // document was made at.
    const QSizeF millimetres = labelSizeMm();
    if (!PrintPage::admits(millimetres, raster))
        return {};
    beginCapture();
    const QSizeF label = labelSize();
    if (_printPage && _printPage->fits(millimetres, raster))
        _printPage->clear();
    else
        _printPage = std::make_unique<PrintPage>(millimetres, raster);
    PrintPage &page = *_printPage;
    if (const std::optional<QTransform> toDots = printPageTransform(raster); toDots && !page.isNull()) {
        QPainter painter(&page);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        painter.setTransform(*toDots);
        if (_circular) {
            QPainterPath oval;
            oval.addEllipse(QRectF(QPointF(), label));
            painter.setClipPath(oval);
        }
        CanvasPainter::paintNodeLayer(painter, *this);
    }
    setScreenshotting(false);
    return page.jobImage();
}

double InfiniteCanvasController::labelImageScale() const
{
    const QSizeF pixels = labelSize() * imagePixelRatio;
    return ImageBound::admits(pixels) ? 1 : ImageBound::fittingScale(pixels, ImageBound::standInPixels);
}

QHash<QString, QByteArray> InfiniteCanvasController::screenshotToImage(LabelImages wanted, double scale)
{
    const double ratio = imagePixelRatio * scale;
    if (!ImageBound::admits(labelSize() * ratio))
        return {};
    beginCapture();

    const QImage nodeLayer = renderNodeLayer(*this, ratio);
    const bool circular = _circular;
    const auto encodePrint = [nodeLayer, circular] {
        QImage print = imageClip(nodeLayer, circular, QColor(Qt::white));
        if (circular)
            print = imageClip(print, false, QColor(Qt::white)); // white corners as well
        return PngEncoder::encode(print);
    };
    // Encoding is most of a capture: with both images asked for, the print image is clipped and
    // encoded on a thread of its own while this one composes and encodes the cover. Neither
    // touches the nodes, only the painted layer.
    std::future<QByteArray> print;
    if (wanted.testFlag(LabelImage::Print))
        print = std::async(wanted.testFlag(LabelImage::Cover) ? std::launch::async : std::launch::deferred, encodePrint);

    QHash<QString, QByteArray> images;
    if (wanted.testFlag(LabelImage::Cover)) {
        const QImage cover = imageClip(renderCover(*this, nodeLayer, ratio), _circular);
        if (QByteArray bytes = PngEncoder::encode(cover); !bytes.isEmpty())
            images.insert(QStringLiteral("bg_image"), bytes);
    }
    if (print.valid()) {
        if (QByteArray bytes = print.get(); !bytes.isEmpty())
            images.insert(QStringLiteral("bg_white"), bytes);
    }
    setScreenshotting(false);
    return images;
}
