#pragma once
// Bounds on what a picture from a document or the network may cost: decoded rasters larger than
// the limit are refused, SVG drawings are rasterised at most at the limit (their proportions kept),
// and a picture's bytes, downloaded or read from a picked file, stop at a byte limit.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

class QSvgRenderer;

namespace PictureLimits {

// Decoded raster pictures larger than this are refused.
inline constexpr qint64 maxPixels = 50'000'000;
inline constexpr int maxSide = 16'384;
// SVG drawings are rendered at most this large.
inline constexpr qint64 maxRenderPixels = 4096 * 4096;
inline constexpr qint64 maxPictureBytes = 32 * 1024 * 1024;

// `size` shrunk with its proportions kept until it is within the limits, then rounded by `rounding`
// (truncation or ceiling) unless rounding up would leave the limits again, when it is truncated; at
// least 1 x 1.
enum class Rounding { Truncate, Ceil };
QSize bounded(QSizeF size, Rounding rounding);

// The first frame of an image file; nothing, with the reason in `error`, when it cannot be read or
// is larger than the limits. Bytes decoded lately answer with the picture decoded then, its pixels
// shared (up to 64 MB of pictures are kept).
std::optional<QImage> decodeRaster(const QByteArray &bytes, QString *error = nullptr);

// The drawing rendered over a transparent image of `pixels`.
QImage renderSvg(QSvgRenderer &renderer, QSize pixels);

} // namespace PictureLimits
