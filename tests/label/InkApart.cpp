/*
 * Rates how much the ink of two pictures differs by turning both into grey images of one size and
 * counting the pixels where only one is dark.
 */
#include "InkApart.h"

#include <QPainter>

namespace {

QImage greyAt(const QImage &picture, QSize size)
{
    // Transparent pixels are the paper: the picture is laid on white first.
    QImage onWhite(picture.size(), QImage::Format_ARGB32_Premultiplied);
    onWhite.fill(Qt::white);
    {
        // The inner scope ends the painter before the image it draws on is read.
        QPainter painter(&onWhite);
        painter.drawImage(0, 0, picture);
    }
    // Ignoring the ratio gives both pictures exactly the requested size, which the loops in
    // inkApart rely on.
    return onWhite.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_Grayscale8);
}

} // namespace

double inkApart(const QImage &first, const QImage &second, QSize size)
{
    const QImage a = greyAt(first, size);
    const QImage b = greyAt(second, size);
    qint64 inked = 0;
    qint64 apart = 0;
    for (int y = 0; y < size.height(); ++y) {
        const uchar *rowA = a.constScanLine(y);
        const uchar *rowB = b.constScanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const bool inkA = rowA[x] < 128;
            const bool inkB = rowB[x] < 128;
            inked += inkA || inkB;
            apart += inkA != inkB;
        }
    }
    return inked == 0 ? 1.0 : double(apart) / double(inked);
}
