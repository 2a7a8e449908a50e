/*
 * Works out how a page image's rows lie in its buffer. holdsItsRows has to pass before rows are
 * read, since copyMonoRow checks no bounds.
 */
#include "PixspoolTypes.h"

#include <algorithm>

namespace pixspool {

std::size_t packedRowBytes(const PImage &image)
{
    const auto width = static_cast<std::size_t>(std::max(image.width, 0));
    return image.format == PixelFormat::Mono ? (width + 7) / 8 : width * 4;
}

std::size_t rowBytes(const PImage &image)
{
    return image.bytesPerLine > 0 ? static_cast<std::size_t>(image.bytesPerLine) : packedRowBytes(image);
}

bool holdsItsRows(const PImage &image)
{
    if (image.width <= 0 || image.height <= 0 || image.bytesPerLine < 0 || rowBytes(image) < packedRowBytes(image))
        return false;
    // Dividing the buffer size avoids a product of height and row distance that could overflow;
    // the checks above keep the divisor above zero.
    return image.pixels.size() / rowBytes(image) >= static_cast<std::size_t>(image.height);
}

void copyMonoRow(const PImage &image, int y, std::uint8_t *out)
{
    const std::size_t bytes = packedRowBytes(image);
    std::copy_n(rowOf(image, y), bytes, out);
    // A width of 10 takes 2 bytes with 2 bits used in the last, so the mask is 0xC0.
    if (const int used = image.width % 8; used != 0)
        out[bytes - 1] &= static_cast<std::uint8_t>(0xFF << (8 - used));
}

std::string DcPaperSize::toString() const
{
    return "{cx: " + std::to_string(cx) + ", cy: " + std::to_string(cy) + "}";
}

} // namespace pixspool
