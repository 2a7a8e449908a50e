// A page image's rows: how far apart they lie, which images hold every row, and a Mono row copied
// without the bits after its last pixel. Plain C++: the Windows build of the package runs these too.
#include "PixspoolTypes.h"

#include <gtest/gtest.h>

namespace {

using pixspool::PImage;
using pixspool::PixelFormat;

// The byte count is given apart from the dimensions, so a case can have a buffer too short or too
// long for its rows.
PImage blank(PixelFormat format, int width, int height, int bytesPerLine, std::size_t bytes)
{
    return {width, height, std::vector<std::uint8_t>(bytes), format, bytesPerLine};
}

TEST(PageImageTest, RowsLieBytesPerLineApartElsePacked)
{
    struct Case
    {
        PixelFormat format;
        int width, bytesPerLine;
        std::size_t packed, apart;
    };
    // Bgra32 takes four bytes a pixel, so 3 pixels pack into 12. Mono rounds up to whole bytes: 9
    // pixels need 2 and 203 need 26, which a distance of 28 pads to whole 32-bit words.
    const Case cases[] = {
        {PixelFormat::Bgra32, 3, 0, 12, 12}, {PixelFormat::Bgra32, 3, 16, 12, 16}, {PixelFormat::Mono, 8, 0, 1, 1},
        {PixelFormat::Mono, 9, 0, 2, 2},     {PixelFormat::Mono, 203, 0, 26, 26},  {PixelFormat::Mono, 203, 28, 26, 28},
    };
    for (const Case &row : cases) {
        const PImage image = blank(row.format, row.width, 1, row.bytesPerLine, 0);
        EXPECT_EQ(pixspool::packedRowBytes(image), row.packed) << row.width << " " << row.bytesPerLine;
        EXPECT_EQ(pixspool::rowBytes(image), row.apart) << row.width << " " << row.bytesPerLine;
    }
}

TEST(PageImageTest, OnlyAnImageWhoseBufferHoldsEveryRowWholeIsPrinted)
{
    // The bytes are height times row distance, 2 * 16 = 32 or 2 * 28 = 56; the last case needs
    // only 2 of its 3.
    const std::pair<const char *, PImage> whole[] = {
        {"packed colour", blank(PixelFormat::Bgra32, 3, 2, 0, 24)},
        {"colour with a gap after each row", blank(PixelFormat::Bgra32, 3, 2, 16, 32)},
        {"packed Mono", blank(PixelFormat::Mono, 9, 2, 0, 4)},
        {"Mono in whole words", blank(PixelFormat::Mono, 203, 2, 28, 56)},
        {"more bytes than rows", blank(PixelFormat::Mono, 8, 2, 0, 3)},
    };
    for (const auto &[what, image] : whole)
        EXPECT_TRUE(pixspool::holdsItsRows(image)) << what;
    // Where the buffer is not short, something else must refuse the image: 100 bytes would hold
    // two rows of 25, but 203 pixels need 26 a row. Without a width no bytes are needed at all, so
    // a check of the length alone would let it pass.
    const std::pair<const char *, PImage> refused[] = {
        {"colour a byte short", blank(PixelFormat::Bgra32, 3, 2, 0, 23)},
        {"Mono a byte short", blank(PixelFormat::Mono, 203, 2, 28, 55)},
        {"rows closer than their pixels", blank(PixelFormat::Mono, 203, 2, 25, 100)},
        {"rows a negative distance apart", blank(PixelFormat::Mono, 8, 1, -1, 10)},
        {"no width", blank(PixelFormat::Bgra32, 0, 2, 0, 0)},
        {"no height", blank(PixelFormat::Mono, 8, 0, 0, 0)},
        {"a negative size", blank(PixelFormat::Mono, -8, -1, 0, 8)},
    };
    for (const auto &[what, image] : refused)
        EXPECT_FALSE(pixspool::holdsItsRows(image)) << what;
}

TEST(PageImageTest, AMonoRowIsCopiedWithoutTheBitsAfterItsLastPixel)
{
    // Eleven pixels need 2 bytes but rows lie 3 apart, so row 1 starts at the fourth byte. Row 0
    // is all zeros, which would show if the wrong row were copied. Of the second byte 11 - 8 = 3
    // bits are pixels: 0xFF becomes 0xE0.
    const PImage elevenWide{11, 2, {0x00, 0x00, 0x00, 0xA5, 0xFF, 0xFF}, PixelFormat::Mono, 3};
    std::uint8_t row[2] = {};
    pixspool::copyMonoRow(elevenWide, 1, row);
    EXPECT_EQ(row[0], 0xA5);
    EXPECT_EQ(row[1], 0xE0) << "three pixels kept, five bits cleared";

    // Here 16 % 8 is 0, and a mask built from that remainder without care would clear the whole
    // last byte. The buffer still holds the row before, so both bytes must be written anew.
    const PImage sixteenWide{16, 1, {0x81, 0xFF}, PixelFormat::Mono, 0};
    pixspool::copyMonoRow(sixteenWide, 0, row);
    EXPECT_EQ(row[0], 0x81);
    EXPECT_EQ(row[1], 0xFF) << "a row that fills its bytes keeps them all";
}

} // namespace
