/*
 * Fits a drawing's size into the pixel limits, decodes raster bytes and paints SVG drawings. A
 * raster is looked up by its bytes in a process-wide cache first; on a miss, the size its header
 * gives is checked before any pixels are decoded, and only a successful decode is kept. The SVG
 * painter applies no limit itself, so the size it is given has to be bounded beforehand.
 */
#include "PictureLimits.h"

#include <QBuffer>
#include <QCache>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace PictureLimits {

// One factor shrinks both sides, which keeps the proportions. For 20000 x 10000 the side limit
// gives 0.8192, then the pixel limit lowers it to about 0.2896, or 5792.6 x 2896.3. Ceil makes
// 5793 x 2897, just over the limit, so 5792 x 2896 is returned.
QSize bounded(QSizeF size, Rounding rounding)
{
    double width = std::max(size.width(), 0.0);
    double height = std::max(size.height(), 0.0);
    double shrink = 1;
    if (width > maxSide || height > maxSide)
        shrink = std::min(maxSide / std::max(width, 1.0), maxSide / std::max(height, 1.0));
    if (width * height * shrink * shrink > static_cast<double>(maxRenderPixels))
        shrink = std::min(shrink, std::sqrt(static_cast<double>(maxRenderPixels) / (width * height)));
    width *= shrink;
    height *= shrink;
    const auto rounded = [width, height](bool up) {
        const auto round = [up](double value) {
            // The small slack keeps floating-point noise just above a whole number from adding a
            // pixel. The clamp turns an empty side into 1.
            return std::clamp(static_cast<int>(up ? std::ceil(value - 1e-9) : std::floor(value)), 1, maxSide);
        };
        return QSize(round(width), round(height));
    };
    const QSize result = rounded(rounding == Rounding::Ceil);
    // Rounding a shrunk size up can step over the pixel limit (4096.02 x 4095.98 gives 4097 x 4096);
    // rounding down never does.
    if (static_cast<qint64>(result.width()) * result.height() > maxRenderPixels)
        return rounded(false);
    return result;
}

namespace {

// Pictures decoded lately, by their file's bytes: a label's undo step reads every node again, and a
// label often shows one logo many times. Pixels are shared until a holder changes its copy.
class DecodedPictures
{
public:
    std::optional<QImage> find(const QByteArray &bytes)
    {
        // Even a lookup needs the lock, because QCache reorders its entries when one is used.
        const QMutexLocker lock(&_mutex);
        if (const QImage *image = _pictures.object(bytes))
            return *image;
        return std::nullopt;
    }

    void keep(const QByteArray &bytes, const QImage &image)
    {
        const QMutexLocker lock(&_mutex);
        _pictures.insert(bytes, new QImage(image), costOf(bytes, image));
    }

private:
    static qsizetype costOf(const QByteArray &bytes, const QImage &image)
    {
        // The key's bytes count too, since the cache holds them as well; adding 1 keeps tiny
        // pictures from costing nothing.
        return (bytes.size() + image.sizeInBytes()) / 1024 + 1;
    }

    QMutex _mutex;
    QCache<QByteArray, QImage> _pictures{64 * 1024}; // kilobytes
};

DecodedPictures &decodedPictures()
{
    static DecodedPictures pictures;
    return pictures;
}

} // namespace

std::optional<QImage> decodeRaster(const QByteArray &bytes, QString *error)
{
    if (std::optional<QImage> known = decodedPictures().find(bytes))
        return known;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maxSide || size.height() > maxSide
                           || static_cast<qint64>(size.width()) * size.height() > maxPixels)) {
        if (error)
            *error = QStringLiteral("the picture is larger than %1 pixels").arg(maxPixels);
        return std::nullopt;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = reader.errorString();
        return std::nullopt;
    }
    decodedPictures().keep(bytes, image);
    return image;
}

QImage renderSvg(QSvgRenderer &renderer, QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

} // namespace PictureLimits
