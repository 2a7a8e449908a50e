#include "PageBitmap.h"

#include "PaperSettings.h"

#include <vector>

namespace pixspool {
namespace {

// A bitmap's header followed by the colours of a Mono page's bits: 0 white, 1 black. A 32-bit
// bitmap has no colours: they are ignored.
struct BitmapInfo
{
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
};

BITMAPINFOHEADER headerOf(const PImage &image, WORD bitCount, DWORD colours)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = image.width;
    // Negative: the rows run from top to bottom.
    header.biHeight = -image.height;
    header.biPlanes = 1;
    header.biBitCount = bitCount;
    header.biCompression = BI_RGB;
    header.biClrUsed = colours;
    return header;
}

// The rows of a bitmap of `bitCount` bits a pixel start on 4-byte boundaries.
std::size_t bitmapRowBytes(const PImage &image, std::size_t bitCount)
{
    return (static_cast<std::size_t>(image.width) * bitCount + 31) / 32 * 4;
}

std::vector<std::uint8_t> colourRows(const PImage &image)
{
    const std::size_t stride = bitmapRowBytes(image, 32);
    std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t *source = rowOf(image, y);
        std::uint8_t *target = pixels.data() + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < image.width; ++x, source += 4, target += 4) {
            target[0] = onWhite(source[0], source[3]);
            target[1] = onWhite(source[1], source[3]);
            target[2] = onWhite(source[2], source[3]);
            target[3] = 255;
        }
    }
    return pixels;
}

std::vector<std::uint8_t> monoRows(const PImage &image)
{
    const std::size_t stride = bitmapRowBytes(image, 1);
    std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(image.height), 0);
    for (int y = 0; y < image.height; ++y)
        copyMonoRow(image, y, pixels.data() + static_cast<std::size_t>(y) * stride);
    return pixels;
}

} // namespace

void drawPageImage(HDC dc, const PImage &image, const RECT &area)
{
    const bool mono = image.format == PixelFormat::Mono;
    BitmapInfo info{headerOf(image, mono ? 1 : 32, mono ? 2 : 0), {{255, 255, 255, 0}, {0, 0, 0, 0}}};
    const std::vector<std::uint8_t> pixels = mono ? monoRows(image) : colourRows(image);
    StretchDIBits(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, 0, 0, image.width,
                  image.height, pixels.data(), reinterpret_cast<const BITMAPINFO *>(&info), DIB_RGB_COLORS, SRCCOPY);
}

} // namespace pixspool
