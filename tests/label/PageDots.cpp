/*
 * Both functions read colour indices dot by dot, so they need an indexed image, and `blackIn` adds
 * each index straight to its count.
 */
#include "PageDots.h"

QRect inkOf(const QImage &bits)
{
    QRect ink;
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            if (bits.pixelIndex(x, y) == 1)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

int blackIn(const QImage &bits, const QRect &dots)
{
    int black = 0;
    for (int y = dots.top(); y <= dots.bottom(); ++y)
        for (int x = dots.left(); x <= dots.right(); ++x)
            black += bits.pixelIndex(x, y);
    return black;
}
