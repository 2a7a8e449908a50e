#include "PrintPage.h"

#include "ImageBound.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr double millimetresPerInch = 25.4;

QSizeF exactDotsOf(QSizeF millimetres, const PrintRaster &raster)
{
    return QSizeF(std::round(millimetres.width() * raster.dotsPerInchX / millimetresPerInch),
                  std::round(millimetres.height() * raster.dotsPerInchY / millimetresPerInch));
}

// The page's dots; none for a label past the bound, whose size may not even fit in an int.
QSize dotsOf(QSizeF millimetres, const PrintRaster &raster)
{
    const QSizeF dots = exactDotsOf(millimetres, raster);
    if (!ImageBound::admits(dots))
        return {0, 0};
    return QSize(static_cast<int>(dots.width()), static_cast<int>(dots.height()));
}

} // namespace

PrintPage::PrintPage(QSizeF millimetres, const PrintRaster &raster)
    : QImage(dotsOf(millimetres, raster).expandedTo(QSize(0, 0)), QImage::Format_RGB32)
    , _raster(raster)
{
    if (!isNull())
        fill(Qt::white);
}

bool PrintPage::admits(QSizeF millimetres, const PrintRaster &raster)
{
    return ImageBound::admits(exactDotsOf(millimetres, raster));
}

bool PrintPage::fits(QSizeF millimetres, const PrintRaster &raster) const
{
    return raster == _raster && size() == dotsOf(millimetres, raster);
}

const PrintPage *PrintPage::of(const QPainter &painter)
{
    return dynamic_cast<const PrintPage *>(painter.device());
}

QImage PrintPage::jobImage() const
{
    if (!_raster.monochrome || isNull())
        return *this;
    QImage bits(size(), QImage::Format_Mono);
    if (bits.isNull())
        return bits;
    bits.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    bits.fill(0);
    for (int y = 0; y < height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(constScanLine(y));
        uchar *out = bits.scanLine(y);
        for (int x = 0; x < width(); ++x) {
            if (qGray(row[x]) < 128)
                out[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
        }
    }
    return bits;
}

QImage PrintPage::inkDots(const QImage &picture, QSize dots)
{
    // Past the bound the picture is thresholded instead, as it is painted.
    if (picture.isNull() || dots.isEmpty() || !ImageBound::admits(dots))
        return {};
    const QImage scaled = picture.scaled(dots, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    // The picture's tones as they would print on white paper.
    QImage onWhite(dots, QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    {
        QPainter painter(&onWhite);
        painter.drawImage(0, 0, scaled);
    }
    const QImage spread = onWhite.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::DiffuseDither);
    QImage ink(dots, QImage::Format_ARGB32);
    for (int y = 0; y < dots.height(); ++y) {
        const auto *cover = reinterpret_cast<const QRgb *>(scaled.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(ink.scanLine(y));
        for (int x = 0; x < dots.width(); ++x) {
            if (qAlpha(cover[x]) < 128)
                out[x] = qRgba(0, 0, 0, 0);
            else
                out[x] = qGray(spread.pixel(x, y)) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    return ink;
}
