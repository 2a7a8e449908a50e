#include "BlackDots.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace {

// The thresholds of an 8 x 8 ordered (Bayer) matrix: a tone that darkens k of a tile's 64 dots
// darkens those whose threshold is below k, spread over the tile as evenly as it allows, so that
// a tone reads as a fine, even grey and the strokes of light text keep their shape.
constexpr std::array<std::array<int, 8>, 8> thresholds{{
    {0, 32, 8, 40, 2, 34, 10, 42},
    {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},
    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},
    {63, 31, 55, 23, 61, 29, 53, 21},
}};

// How many of a tile's 64 dots each grey darkens: in proportion to its darkness.
constexpr std::array<int, 256> dotsOfGrey = [] {
    std::array<int, 256> dots{};
    for (int grey = 0; grey < 256; ++grey)
        dots[grey] = ((255 - grey) * 64 * 2 + 255) / (2 * 255);
    return dots;
}();

constexpr uchar white = 255;

// The greys of row `y`, one white pixel padding either end so that every pixel has neighbours;
// whether any of them is not white.
bool readGreys(const QImage &page, int y, std::vector<uchar> &greys)
{
    const auto *row = reinterpret_cast<const QRgb *>(page.constScanLine(y));
    bool ink = false;
    const int width = page.width();
    for (int x = 0; x < width; ++x) {
        // Most of a label is paper.
        const bool paper = row[x] == 0xFFFFFFFFu;
        greys[x + 1] = paper ? white : static_cast<uchar>(qGray(row[x]));
        ink = ink || !paper;
    }
    return ink;
}

// Marks the dots of row `y` inside any of `zones`; whether there are any.
bool markClear(const std::vector<QRect> &zones, int y, std::vector<uchar> &cleared)
{
    std::fill(cleared.begin(), cleared.end(), 0);
    bool any = false;
    const int width = static_cast<int>(cleared.size());
    for (const QRect &zone : zones) {
        if (y < zone.top() || y > zone.bottom())
            continue;
        const int from = std::max(0, zone.left());
        const int to = std::min(width - 1, zone.right());
        for (int x = from; x <= to; ++x)
            cleared[x] = 1;
        any = any || from <= to;
    }
    return any;
}

bool solid(uchar grey)
{
    return grey < BlackDots::solidBelow;
}

// Whether padded index `i` of the middle row touches a solid pixel, across or diagonally.
bool besideSolid(const std::vector<uchar> &above, const std::vector<uchar> &row, const std::vector<uchar> &below,
                 std::size_t i)
{
    return solid(above[i - 1]) || solid(above[i]) || solid(above[i + 1]) || solid(row[i - 1]) || solid(row[i + 1])
           || solid(below[i - 1]) || solid(below[i]) || solid(below[i + 1]);
}

} // namespace

QImage BlackDots::ofPage(const QImage &page, const std::vector<QRect> &clear)
{
    const QImage rgb = page.format() == QImage::Format_RGB32 ? page : page.convertToFormat(QImage::Format_RGB32);
    QImage bits(rgb.size(), QImage::Format_Mono);
    if (bits.isNull() || rgb.isNull())
        return {};
    bits.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    bits.fill(0);
    const int width = rgb.width();
    const int height = rgb.height();
    std::vector<uchar> above(width + 2, white), row(width + 2, white), below(width + 2, white);
    std::vector<uchar> cleared(width, 0);
    bool rowInk = height > 0 && readGreys(rgb, 0, row);
    for (int y = 0; y < height; ++y) {
        bool belowInk = false;
        if (y + 1 < height)
            belowInk = readGreys(rgb, y + 1, below);
        else
            std::fill(below.begin(), below.end(), white);
        if (!rowInk) {
            std::swap(above, row);
            std::swap(row, below);
            rowInk = belowInk;
            continue;
        }
        const bool anyCleared = markClear(clear, y, cleared);
        const std::array<int, 8> &tile = thresholds[y & 7];
        uchar *out = bits.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const uchar grey = row[x + 1];
            // Most of a label is paper; only light tones need their surroundings looked at.
            if (grey == white)
                continue;
            const bool black = solid(grey)
                               || (!(anyCleared && cleared[x]) && !besideSolid(above, row, below, x + 1)
                                   && tile[x & 7] < dotsOfGrey[grey]);
            if (black)
                out[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
        }
        std::swap(above, row);
        std::swap(row, below);
        rowInk = belowInk;
    }
    return bits;
}

QImage BlackDots::ofPicture(const QImage &placed)
{
    const QImage cover = placed.convertToFormat(QImage::Format_ARGB32);
    // The picture's tones as they would print on white paper.
    QImage onWhite(cover.size(), QImage::Format_RGB32);
    if (onWhite.isNull())
        return {};
    onWhite.fill(Qt::white);
    {
        QPainter painter(&onWhite);
        painter.drawImage(0, 0, cover);
    }
    const QImage spread = onWhite.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::DiffuseDither);
    QImage ink(cover.size(), QImage::Format_ARGB32);
    if (spread.isNull() || ink.isNull())
        return {};
    for (int y = 0; y < cover.height(); ++y) {
        const auto *covered = reinterpret_cast<const QRgb *>(cover.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(ink.scanLine(y));
        for (int x = 0; x < cover.width(); ++x) {
            if (qAlpha(covered[x]) < 128)
                out[x] = qRgba(0, 0, 0, 0);
            else
                out[x] = qGray(spread.pixel(x, y)) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    return ink;
}
