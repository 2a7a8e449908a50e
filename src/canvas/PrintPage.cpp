/*
 * Sizes a page image in whole printer dots, collects the areas to keep free of pattern while a
 * label is painted, and turns the result into the job's image. Every size is checked against the
 * shared image bound while still a floating-point number. Pictures take a separate way: they are
 * converted to ink at their final place on the page, before the page itself is converted.
 */
#include "PrintPage.h"

#include "BlackDots.h"
#include "ImageBound.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr double millimetresPerInch = 25.4;

// Rounded to whole dots but left as doubles, so that the bound is tested before narrowing to int:
// 50 mm at 304.8 dots per inch gives 600.
QSizeF exactDotsOf(QSizeF millimetres, const PrintRaster &raster)
{
    return QSizeF(std::round(millimetres.width() * raster.dotsPerInchX / millimetresPerInch),
                  std::round(millimetres.height() * raster.dotsPerInchY / millimetresPerInch));
}

} // namespace

// None for a label past the bound, whose size may not even fit in an int.
QSize PrintPage::dotsOf(QSizeF millimetres, const PrintRaster &raster)
{
    const QSizeF dots = exactDotsOf(millimetres, raster);
    if (!ImageBound::admits(dots))
        return {0, 0};
    return QSize(static_cast<int>(dots.width()), static_cast<int>(dots.height()));
}

// Negative sizes are raised to zero, which makes a null image.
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

void PrintPage::clear()
{
    fill(Qt::white);
    // Otherwise the next label would inherit the clear areas of this one.
    _clearOfPattern.clear();
}

PrintPage *PrintPage::of(const QPainter &painter)
{
    return dynamic_cast<PrintPage *>(painter.device());
}

void PrintPage::keepClearOfPattern(const QRect &dots)
{
    const QRect onPage = dots.intersected(rect());
    if (!onPage.isEmpty())
        _clearOfPattern.push_back(onPage);
}

QImage PrintPage::jobImage() const
{
    if (!_raster.monochrome || isNull())
        return *this;
    return BlackDots::ofPage(*this, _clearOfPattern);
}

bool PrintPage::drawInkDots(QPainter &painter, const QRectF &target, const QImage &picture)
{
    const QTransform toPage = painter.combinedTransform();
    // Rounded outwards, so partly covered edge dots are included: 10.2 to 20.1 becomes 10 to 21.
    const QRect dots = toPage.mapRect(target).toAlignedRect();
    // Past the bound the picture is thresholded instead, as it is painted.
    if (picture.isNull() || dots.isEmpty() || !ImageBound::admits(QSizeF(dots.size())))
        return false;
    QImage placed(dots.size(), QImage::Format_ARGB32_Premultiplied);
    if (placed.isNull())
        return false;
    placed.fill(Qt::transparent);
    {
        // The inner scope ends this painter before `placed` is read.
        QPainter onDots(&placed);
        onDots.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // The page transform applies first, then the shift that brings the top-left of `dots` to
        // the image's origin.
        onDots.setTransform(toPage * QTransform::fromTranslate(-dots.left(), -dots.top()));
        onDots.drawImage(target, picture);
    }
    const QImage ink = BlackDots::ofPicture(placed);
    if (ink.isNull())
        return false;
    painter.save();
    // One pixel a dot: the clip stays, the transform has been applied already.
    painter.resetTransform();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(dots.topLeft(), ink);
    painter.restore();
    return true;
}
