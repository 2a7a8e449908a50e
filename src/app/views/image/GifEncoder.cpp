/*
 * Encodes frames into a byte array through giflib's write callback. encode checks the sizes, opens
 * the file in memory and writes the screen description, the loop extension and then each frame
 * through putFrame. The order is that of the format, since giflib appends each part as it is put.
 * Any failed step gives up the whole result, and the smart pointers free what giflib allocated.
 */
#include "GifEncoder.h"

#include <gif_lib.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// Also the number of colours asked of the quantizer, which therefore uses indices 0 to 254 and
// leaves this one free.
constexpr int transparentIndex = 255;

// giflib's write callback: UserData is the array given to EGifOpen, and returning the full length
// reports success.
int appendBytes(GifFileType *file, const GifByteType *bytes, int length)
{
    static_cast<QByteArray *>(file->UserData)->append(reinterpret_cast<const char *>(bytes), length);
    return length;
}

// Closes the file on the early returns of encode; the normal path releases the pointer first, so
// the file is not closed twice.
struct GifCloser
{
    void operator()(GifFileType *file) const
    {
        int error = 0;
        EGifCloseFile(file, &error);
    }
};

struct MapDeleter
{
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

bool putLoopExtension(GifFileType *file, int loopCount)
{
    if (loopCount == 0)
        return true;
    const int repeats = loopCount < 0 ? 0 : qMin(loopCount, 0xFFFF); // 0 means for ever here
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // The count goes low byte first: 300 is stored as 0x2C, 0x01. The leading 1 marks the block as
    // the loop count.
    const GifByteType loop[] = {1, GifByteType(repeats & 0xFF), GifByteType(repeats >> 8)};
    return EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) == GIF_OK
           && EGifPutExtensionBlock(file, sizeof application, application) == GIF_OK
           && EGifPutExtensionBlock(file, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(file) == GIF_OK;
}

bool putFrame(GifFileType *file, const GifFrame &frame)
{
    // ARGB32 is not premultiplied, so the colours can be read straight from each line as QRgb.
    const QImage image = frame.image.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    const size_t count = size_t(width) * size_t(height);
    std::vector<GifByteType> red(count), green(count), blue(count), indices(count);
    bool transparent = false;
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            red[at] = GifByteType(qRed(line[x]));
            green[at] = GifByteType(qGreen(line[x]));
            blue[at] = GifByteType(qBlue(line[x]));
            // GIF pixels are either opaque or clear: alpha 127 becomes transparent, 128 stays
            // opaque.
            transparent = transparent || qAlpha(line[x]) < 128;
        }
    }
    int colours = transparentIndex;
    std::array<GifColorType, 256> palette{};
    if (GifQuantizeBuffer(unsigned(width), unsigned(height), &colours, red.data(), green.data(), blue.data(),
                          indices.data(), palette.data())
        != GIF_OK)
        return false;
    // Must follow the quantizer, which writes an index for every pixel, the transparent ones
    // included.
    if (transparent) {
        for (int y = 0; y < height; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (qAlpha(line[x]) < 128)
                    indices[size_t(y) * size_t(width) + size_t(x)] = transparentIndex;
            }
        }
    }
    // giflib accepts only powers of two as map sizes, hence 256 entries; those the quantizer left
    // unused stay black.
    const std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(256, palette.data()));
    if (!map)
        return false;

    GraphicsControlBlock control{};
    // The frames arrive whole (the reader drew each over the last), so each one replaces the last.
    control.DisposalMode = DISPOSE_BACKGROUND;
    control.UserInputFlag = false;
    // GIF counts in hundredths of a second: 45 ms becomes 4, and anything under 10 ms becomes 0.
    control.DelayTime = frame.delayMs / 10;
    control.TransparentColor = transparent ? transparentIndex : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t extensionLength = EGifGCBToExtension(&control, extension);
    // The control extension applies to the image that follows it, so it goes before the
    // descriptor.
    if (EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, int(extensionLength), extension) != GIF_OK
        || EGifPutImageDesc(file, 0, 0, width, height, false, map.get()) != GIF_OK)
        return false;
    for (int y = 0; y < height; ++y) {
        if (EGifPutLine(file, indices.data() + size_t(y) * size_t(width), width) != GIF_OK)
            return false;
    }
    return true;
}

} // namespace

std::optional<QByteArray> GifEncoder::encode(const QList<GifFrame> &frames, int loopCount)
{
    if (frames.isEmpty())
        return std::nullopt;
    const QSize size = frames.first().image.size();
    for (const GifFrame &frame : frames) {
        // The format stores width and height in 16 bits each.
        if (frame.image.size() != size || size.isEmpty() || size.width() > 0xFFFF || size.height() > 0xFFFF)
            return std::nullopt;
    }
    // Declared before the file so that it outlives it: closing still writes into this array.
    QByteArray bytes;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> file(EGifOpen(&bytes, appendBytes, &error));
    if (!file)
        return std::nullopt;
    // The header is written with the screen description, so the version has to be set before that.
    EGifSetGifVersion(file.get(), true);
    if (EGifPutScreenDesc(file.get(), size.width(), size.height(), 8, 0, nullptr) != GIF_OK
        || !putLoopExtension(file.get(), loopCount))
        return std::nullopt;
    for (const GifFrame &frame : frames) {
        if (!putFrame(file.get(), frame))
            return std::nullopt;
    }
    // Closing writes the trailer; the file is gone either way.
    GifFileType *written = file.release();
    if (EGifCloseFile(written, &error) != GIF_OK)
        return std::nullopt;
    return bytes;
}
