// The label images of InfiniteCanvasController: the cover ("bg_image") and the print image
// ("bg_white"), rendered from the model through the canvas painter.

#include "CanvasPainter.h"
#include "InfiniteCanvasController.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Qt turns a higher PNG quality into a lighter zlib level: 70 encodes these flat images faster
// than the default (measured in bench/CanvasViewBench).
constexpr int pngQuality = 70;

QImage renderLabel(const InfiniteCanvasController &controller, bool withBackground)
{
    const double ratio = InfiniteCanvasController::imagePixelRatio;
    const QSizeF label = controller.labelSize();
    const QSize pixels(static_cast<int>(std::ceil(label.width() * ratio)),
                       static_cast<int>(std::ceil(label.height() * ratio)));
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {}; // could not be allocated
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.scale(ratio, ratio);
    if (withBackground)
        CanvasPainter::paintBackground(painter, controller);
    CanvasPainter::paintNodeLayer(painter, controller);
    return image;
}

QByteArray encodePng(const QImage &image)
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoded on every save and print: speed matters more than the last few bytes.
    if (!image.save(&buffer, "PNG", pngQuality))
        return {};
    return bytes;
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

QHash<QString, QByteArray> InfiniteCanvasController::screenshotToImage()
{
    setScreenshotting(true);
    _hovered.clear();
    _selected.clear();
    _selectedOrigins.clear();
    zoomReset();
    // The view repaints without marks even when it could not be fitted (no viewport yet).
    notifyListeners();
    // A capture needs no view: the nodes are brought up to date here, as a view would before it paints.
    buildNodes();

    const QImage cover = imageClip(renderLabel(*this, true), _circular);
    QImage print = imageClip(renderLabel(*this, false), _circular, QColor(Qt::white));
    if (_circular)
        print = imageClip(print, false, QColor(Qt::white)); // white corners as well
    QHash<QString, QByteArray> images;
    if (QByteArray bytes = encodePng(cover); !bytes.isEmpty())
        images.insert(QStringLiteral("bg_image"), bytes);
    if (QByteArray bytes = encodePng(print); !bytes.isEmpty())
        images.insert(QStringLiteral("bg_white"), bytes);
    setScreenshotting(false);
    return images;
}
