#include "PngEncoder.h"

#include <QImage>

#include <png.h>

#include <csetjmp>
#include <vector>

namespace {

// Label images are large flat areas with sharp edges: a light zlib level with no row filter is
// several times faster than Qt's writer (adaptive row filters) at about the same size; levels 1 to 3
// take about the same time here, 3 gives the smallest files (measured on a 50 x 30 mm label).
constexpr int zlibLevel = 3;

// The fewest channels that keep every pixel: most labels are black on white, and a grey file has
// a third of the bytes of an RGB one to compress.
enum class PngColour { Grey, Rgb, RgbAlpha };

bool hasRgbLayout(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return true;
    default:
        return false;
    }
}

// Without early exits inside a row, so that the compiler can vectorise the scan.
PngColour colourOf(const QImage &argb)
{
    bool grey = true;
    const int width = argb.width();
    for (int y = 0; y < argb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uint alpha = 0xFF;
        uint colourDifference = 0;
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = row[x];
            alpha &= uint(qAlpha(pixel));
            colourDifference |= uint(qRed(pixel) ^ qGreen(pixel)) | uint(qGreen(pixel) ^ qBlue(pixel));
        }
        if (alpha != 0xFF)
            return PngColour::RgbAlpha;
        grey = grey && colourDifference == 0;
    }
    return grey ? PngColour::Grey : PngColour::Rgb;
}

// The rows of opaque images, made one at a time while it is written. Kept apart with their
// arguments in locals: byte stores may alias anything, which would otherwise reload the row's
// address and width at every pixel.
void greyRowOf(const QRgb *pixels, png_byte *grey, int width)
{
    for (int x = 0; x < width; ++x)
        grey[x] = static_cast<png_byte>(qBlue(pixels[x])); // red, green and blue are equal
}

void rgbRowOf(const QRgb *pixels, png_byte *rgb, int width)
{
    for (int x = 0; x < width; ++x) {
        rgb[3 * x] = static_cast<png_byte>(qRed(pixels[x]));
        rgb[3 * x + 1] = static_cast<png_byte>(qGreen(pixels[x]));
        rgb[3 * x + 2] = static_cast<png_byte>(qBlue(pixels[x]));
    }
}

void appendToBytes(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char *>(data), static_cast<qsizetype>(length));
}

void flushNothing(png_structp) {}

// Owns libpng's write state.
class PngWriteState
{
public:
    PngWriteState() : _png(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr))
    {
        if (_png)
            _info = png_create_info_struct(_png);
    }
    ~PngWriteState() { png_destroy_write_struct(&_png, &_info); }
    PngWriteState(const PngWriteState &) = delete;
    PngWriteState &operator=(const PngWriteState &) = delete;

    bool valid() const { return _png && _info; }
    png_structp png() const { return _png; }
    png_infop info() const { return _info; }

private:
    png_structp _png;
    png_infop _info = nullptr;
};

// libpng reports errors by longjmp back here: every object with a destructor lives in the caller.
template<typename RowOf>
bool write(PngWriteState &state, const QImage &image, int colourType, const RowOf &rowOf, QByteArray &out)
{
    const QSize size = image.size();
    png_structp png = state.png();
    png_infop info = state.info();
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &out, appendToBytes, flushNothing);
    png_set_compression_level(png, zlibLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(size.width()), static_cast<png_uint_32>(size.height()), 8,
                 colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    // The image's resolution, so that a file opened elsewhere shows the label at its size.
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, static_cast<png_uint_32>(image.dotsPerMeterX()),
                     static_cast<png_uint_32>(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < size.height(); ++y)
        png_write_row(png, rowOf(y));
    png_write_end(png, nullptr);
    return true;
}

} // namespace

QByteArray PngEncoder::encode(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage argb = hasRgbLayout(image) ? image : image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull())
        return {}; // could not be allocated
    const PngColour colour = colourOf(argb);
    // Translucent pixels are stored with straight alpha: Qt's conversion undoes the premultiplication,
    // into a byte-ordered format whose rows are PNG rows on any byte order.
    const QImage straight =
        colour == PngColour::RgbAlpha ? argb.convertToFormat(QImage::Format_RGBA8888) : QImage();
    if (colour == PngColour::RgbAlpha && straight.isNull())
        return {};
    const int width = argb.width();
    std::vector<png_byte> opaqueRow(colour == PngColour::Grey  ? static_cast<size_t>(width)
                                    : colour == PngColour::Rgb ? 3 * static_cast<size_t>(width)
                                                               : 0);
    png_byte *const row = opaqueRow.data();
    const auto rowOf = [&](int y) -> png_const_bytep {
        const auto *pixels = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        switch (colour) {
        case PngColour::Grey:
            greyRowOf(pixels, row, width);
            return row;
        case PngColour::Rgb:
            rgbRowOf(pixels, row, width);
            return row;
        case PngColour::RgbAlpha:
            break;
        }
        return straight.constScanLine(y);
    };
    const int colourType = colour == PngColour::Grey  ? PNG_COLOR_TYPE_GRAY
                           : colour == PngColour::Rgb ? PNG_COLOR_TYPE_RGB
                                                      : PNG_COLOR_TYPE_RGB_ALPHA;
    PngWriteState state;
    if (!state.valid())
        return {};
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(argb.width()) * argb.height() / 8);
    if (!write(state, argb, colourType, rowOf, bytes))
        return {};
    return bytes;
}
