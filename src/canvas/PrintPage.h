#pragma once
// The page of a print job as it is painted: white, one pixel a printer dot. Drawing code that must
// land on whole dots (the modules of a code) or must not leave grey (pictures on a printer of black
// dots) asks the painter's device whether it is such a page; on any other device it draws as on
// screen.

#include "PrintRaster.h"

#include <QImage>
#include <QRect>
#include <QSizeF>

#include <vector>

class QPainter;
class QRectF;

class PrintPage : public QImage
{
public:
    // A label of `millimetres` at the raster's resolution; null when that size is empty, past the
    // bound of every image made from a label, or cannot be allocated.
    PrintPage(QSizeF millimetres, const PrintRaster &raster);

    // Whether a label of `millimetres` is within the bound at the raster's resolution.
    static bool admits(QSizeF millimetres, const PrintRaster &raster);
    // The dots of the page a label of `millimetres` takes on `raster`; none past the bound.
    static QSize dotsOf(QSizeF millimetres, const PrintRaster &raster);

    const PrintRaster &raster() const { return _raster; }
    // Whether the page is the one a label of `millimetres` takes on `raster`.
    bool fits(QSizeF millimetres, const PrintRaster &raster) const;

    // White again, for the next label on the same raster.
    void clear();

    // The page `painter` draws on, or null when it draws on anything else.
    static PrintPage *of(const QPainter &painter);

    // Keeps `dots` of the page free of the pattern light tones print as on a printer of black dots
    // (BlackDots::ofPage): a code's quiet zone and ground, where a scanner would read dots as bars.
    void keepClearOfPattern(const QRect &dots);

    // What the job sends: for a printer of black dots, one bit a dot (colour index 1 black, 0
    // white), dark parts solid and light tones as a pattern of dots (BlackDots::ofPage);
    // otherwise the page itself.
    QImage jobImage() const;

    // Draws `picture` into `target` as `painter` places it on a page of black dots: turned and
    // scaled onto the page's dots first, then spread into black dots one pixel a dot, so that its
    // tones survive without the streaks and lost rows of a dithered picture scaled or turned
    // afterwards. False, having drawn nothing, when the picture on the dots would be past the bound
    // of every image made from a label.
    static bool drawInkDots(QPainter &painter, const QRectF &target, const QImage &picture);

private:
    PrintRaster _raster;
    std::vector<QRect> _clearOfPattern;
};
