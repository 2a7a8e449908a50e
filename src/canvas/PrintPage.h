#pragma once
// The page of a print job as it is painted: white, one pixel a printer dot. Drawing code that must
// land on whole dots (the modules of a code) or must not leave grey (pictures on a printer of black
// dots) asks the painter's device whether it is such a page; on any other device it draws as on
// screen.

#include "PrintRaster.h"

#include <QImage>
#include <QSizeF>

class QPainter;

class PrintPage : public QImage
{
public:
    // A label of `millimetres` at the raster's resolution; null when that size is empty, past the
    // bound of every image made from a label, or cannot be allocated.
    PrintPage(QSizeF millimetres, const PrintRaster &raster);

    // Whether a label of `millimetres` is within the bound at the raster's resolution.
    static bool admits(QSizeF millimetres, const PrintRaster &raster);

    const PrintRaster &raster() const { return _raster; }
    // Whether the page is the one a label of `millimetres` takes on `raster`.
    bool fits(QSizeF millimetres, const PrintRaster &raster) const;

    // The page `painter` draws on, or null when it draws on anything else.
    static const PrintPage *of(const QPainter &painter);

    // What the job sends: for a printer of black dots, one bit a dot (colour index 1 black, 0
    // white) with every pixel darker than middle grey black; otherwise the page itself.
    QImage jobImage() const;

    // `picture` scaled to `dots` and spread into black dots by error diffusion, so that its tones
    // survive a printer of black dots: black where ink falls, white where the picture covers and
    // prints none, transparent where it covers nothing.
    static QImage inkDots(const QImage &picture, QSize dots);

private:
    PrintRaster _raster;
};
