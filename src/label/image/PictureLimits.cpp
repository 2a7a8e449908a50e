#include "PictureLimits.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace PictureLimits {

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

std::optional<QImage> decodeRaster(const QByteArray &bytes, QString *error)
{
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
    return image;
}

QImage renderSvg(QSvgRenderer &renderer, QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

} // namespace PictureLimits
