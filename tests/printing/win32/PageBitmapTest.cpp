// A page image drawn by the graphics interface, read back from a bitmap in memory: a Mono page
// black where its bits are set and white elsewhere, whatever its rows' padding holds, and a colour
// page laid on white. Runs under Wine.
#include "PageBitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pixspool::PImage;
using pixspool::PixelFormat;

// A 32-bit top-down bitmap in memory with a device context drawing into it, filled with a colour
// that no page shows, so a pixel nothing was drawn on stands out.
class MemoryBitmap
{
public:
    MemoryBitmap(int width, int height)
        : m_width(width)
        , m_dc(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void **>(&m_bits), nullptr, 0);
        m_previous = SelectObject(m_dc, m_bitmap);
        std::fill_n(m_bits, static_cast<std::size_t>(width) * height, unfilled);
    }
    ~MemoryBitmap()
    {
        SelectObject(m_dc, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    MemoryBitmap(const MemoryBitmap &) = delete;
    MemoryBitmap &operator=(const MemoryBitmap &) = delete;

    bool ready() const { return m_dc != nullptr && m_bitmap != nullptr && m_bits != nullptr; }
    HDC dc() const { return m_dc; }
    // 0x00RRGGBB.
    std::uint32_t pixel(int x, int y) const
    {
        GdiFlush();
        return m_bits[static_cast<std::size_t>(y) * m_width + x] & 0xFFFFFF;
    }

    static constexpr std::uint32_t unfilled = 0x123456;

private:
    int m_width;
    HDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    std::uint32_t *m_bits = nullptr;
};

TEST(PageBitmapTest, AMonoPageIsBlackWhereItsBitsAreSet)
{
    // 11 pixels a row: 3 in the second byte, the other 5 bits set, and a word of padding after.
    const std::uint8_t rows[][4] = {
        {0x80, 0x3F, 0xFF, 0xFF},
        {0x5A, 0xC0, 0xFF, 0xFF},
        {0x00, 0x1F, 0xFF, 0xFF},
    };
    PImage image{11, 3, {}, PixelFormat::Mono, 4};
    for (const auto &row : rows)
        image.pixels.insert(image.pixels.end(), row, row + 4);
    MemoryBitmap bitmap(12, 3);
    ASSERT_TRUE(bitmap.ready());
    pixspool::drawPageImage(bitmap.dc(), image, RECT{0, 0, 11, 3});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 11; ++x) {
            const bool ink = (rows[y][x / 8] & (0x80 >> (x % 8))) != 0;
            EXPECT_EQ(bitmap.pixel(x, y), ink ? 0x000000u : 0xFFFFFFu) << x << "," << y;
        }
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(bitmap.pixel(11, y), MemoryBitmap::unfilled) << "nothing drawn beyond the area";
}

TEST(PageBitmapTest, AColourPageIsLaidOnWhite)
{
    // Blue, green, red, alpha: opaque red, transparent black, half-covering black; a gap of 4 bytes
    // after each row.
    PImage image{3, 2, {}, PixelFormat::Bgra32, 16};
    for (int y = 0; y < 2; ++y)
        image.pixels.insert(image.pixels.end(), {0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 0, 128, 9, 9, 9, 9});
    MemoryBitmap bitmap(3, 2);
    ASSERT_TRUE(bitmap.ready());
    pixspool::drawPageImage(bitmap.dc(), image, RECT{0, 0, 3, 2});
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(bitmap.pixel(0, y), 0xFF0000u);
        EXPECT_EQ(bitmap.pixel(1, y), 0xFFFFFFu);
        EXPECT_EQ(bitmap.pixel(2, y), 0x7F7F7Fu);
    }
}

} // namespace
