/*
 * Makes and checks pages of one bit a pixel, where a set bit is ink and the leftmost pixel is the
 * highest bit of its byte. Both functions take the row distance from strideOf, so a page with gaps
 * after its rows is read as it was written.
 */
#include "MonoPages.h"

#include <random>

namespace {

// Worked out here rather than by the package, whose reading of the rows the tests check.
std::size_t strideOf(int width, int bytesPerLine)
{
    // Rounds up to whole bytes: 203 pixels take (203 + 7) / 8 = 26.
    return bytesPerLine > 0 ? static_cast<std::size_t>(bytesPerLine) : static_cast<std::size_t>(width + 7) / 8;
}

} // namespace

pixspool::PImage monoPage(int width, int height, int bytesPerLine)
{
    const std::size_t stride = strideOf(width, bytesPerLine);
    pixspool::PImage image{width, height, std::vector<std::uint8_t>(stride * static_cast<std::size_t>(height), 0xFF),
                           pixspool::PixelFormat::Mono, bytesPerLine};
    // The seed is fixed and the standard defines this generator's sequence, so each run gets the
    // same page.
    std::minstd_rand sequence(7);
    // Starting from all ones, only bits of real pixels are cleared, which leaves those past the
    // width set. Pixel 10 is bit 0x20 of byte 1.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (sequence() % 2 == 0)
                image.pixels[y * stride + x / 8] &= static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
    return image;
}

int pixelsUnlike(const QImage &page, const pixspool::PImage &image)
{
    if (page.size() != QSize(image.width, image.height))
        return image.width * image.height;
    int unlike = 0;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t *row = image.pixels.data() + y * strideOf(image.width, image.bytesPerLine);
        for (int x = 0; x < image.width; ++x) {
            const bool ink = (row[x / 8] & (0x80 >> (x % 8))) != 0;
            // The comparison adds 0 or 1, and a grey pixel counts as unlike whatever the bit says.
            unlike += page.pixel(x, y) != (ink ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    return unlike;
}
