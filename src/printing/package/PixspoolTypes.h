#pragma once
// The small records that travel with a print job and with a printer's capabilities. Plain C++:
// the same files build for every backend, the Windows one included.

#include <cstdint>
#include <string>
#include <vector>

namespace pixspool {

// One page image: rows from top to bottom, 4 bytes a pixel in the order blue, green, red, alpha
// (the layout of a 32-bit top-down Windows bitmap). The alpha byte tells how much of the pixel
// covers the paper: what it leaves uncovered prints white.
struct PImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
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
