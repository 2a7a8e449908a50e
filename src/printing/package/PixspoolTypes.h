#pragma once
// The small records that travel with a print job and with a printer's capabilities, and the one
// reading of a page image's rows that every backend shares. Plain C++: the same files build for
// every backend, the Windows one included.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pixspool {

enum class PixelFormat { Bgra32, Mono };

// One page image, rows from top to bottom, each row starting `bytesPerLine` bytes after the one
// before (0: rows packed without a gap).
// Bgra32: 4 bytes a pixel in the order blue, green, red, alpha (the layout of a 32-bit top-down
// Windows bitmap). The alpha byte tells how much of the pixel covers the paper: what it leaves
// uncovered prints white.
// Mono: 1 bit a pixel, the most significant bit first, a set bit printed black and a clear one
// left white; a row ends on a whole byte, and the bits after its last pixel mean nothing.
struct PImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    PixelFormat format = PixelFormat::Bgra32;
    int bytesPerLine = 0;
};

// The bytes that hold one row's pixels, without the gap to the next row.
std::size_t packedRowBytes(const PImage &image);
// The distance from one row to the next.
std::size_t rowBytes(const PImage &image);
// True when the image has a size, its rows do not overlap and its buffer holds every row whole:
// only such an image is printed.
bool holdsItsRows(const PImage &image);
// The first byte of row `y`.
inline const std::uint8_t *rowOf(const PImage &image, int y)
{
    return image.pixels.data() + static_cast<std::size_t>(y) * rowBytes(image);
}
// Copies row `y` of a Mono image into `out` (packedRowBytes long) with the bits after its last
// pixel cleared, so they print white whoever reads them.
void copyMonoRow(const PImage &image, int y, std::uint8_t *out);

// The resolution a printer prints at, in dots per inch across and along, and whether it prints
// colour.
struct PrintResolution
{
    int dotsPerInchX = 0;
    int dotsPerInchY = 0;
    bool colour = false;

    bool operator==(const PrintResolution &) const = default;
};

// One paper size of a printer, in tenths of a millimetre.
struct DcPaperSize
{
    int cx = 0;
    int cy = 0;

    // "{cx: 400, cy: 300}"
    std::string toString() const;
    bool operator==(const DcPaperSize &) const = default;
};

// The papers a printer offers, position for position: their names, ids and sizes. The lists may
// differ in length when the driver answered some queries only.
struct PaperTable
{
    std::vector<std::string> names;
    std::vector<int> ids;
    std::vector<DcPaperSize> sizes;
};

} // namespace pixspool
