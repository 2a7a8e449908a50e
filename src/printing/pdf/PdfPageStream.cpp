#include "PdfPageStream.h"

#include "PaperSettings.h"

#include <zlib.h>

#include <charconv>
#include <cstdio>
#include <limits>

namespace pixspool {
namespace {

constexpr std::size_t bufferSize = 64 * 1024;
// Objects 1 and 2 are the page tree and the catalogue; each page then takes four: the page, its
// content, its image and the image's length (known only once the image is written).
constexpr int pagesObject = 1;
constexpr int catalogObject = 2;
constexpr int objectsPerPage = 4;

bool isGrey(const PImage &image)
{
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t *pixel = rowOf(image, y);
        for (const std::uint8_t *end = pixel + packedRowBytes(image); pixel != end; pixel += 4)
            if (pixel[0] != pixel[1] || pixel[1] != pixel[2])
                return false;
    }
    return true;
}

// The colour space of a page's image and the bits of its samples. A Mono page is a stencil: its set
// bits paint the fill colour, black, and its clear ones leave the paper white. A reader draws a
// stencil dot for dot at the printer's resolution, where it smooths a grey image of one bit into
// shades at the edges of its dots.
std::string samplesOf(const PImage &image, bool grey)
{
    if (image.format == PixelFormat::Mono)
        return " /ImageMask true /BitsPerComponent 1 /Decode [1 0]";
    return grey ? " /ColorSpace /DeviceGray /BitsPerComponent 8" : " /ColorSpace /DeviceRGB /BitsPerComponent 8";
}

// PDF reads only a full stop as the decimal mark, whatever the locale the application runs in: a
// page size written "141,73" is no size at all, and the print system falls back to its default
// paper without the image.
std::string decimal(double value)
{
    // Room for the largest double's integer digits, its sign, the mark and two decimals.
    char text[std::numeric_limits<double>::max_exponent10 + 6];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return std::string(text, written.ptr);
}

} // namespace

PdfPageStream::PdfPageStream(Sink sink, int level)
    : m_sink(std::move(sink))
    , m_zip(new z_stream{})
    , m_zipped(bufferSize)
{
    m_ok = deflateInit(m_zip.get(), level) == Z_OK;
    m_buffer.reserve(bufferSize);
    m_objectOffsets.assign(catalogObject + 1, 0);
    // The second line's high bytes mark the file as binary to programs that guess.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

PdfPageStream::~PdfPageStream() = default;

void PdfPageStream::ZipEnd::operator()(z_stream_s *zip) const
{
    deflateEnd(zip);
    delete zip;
}

bool PdfPageStream::addPage(const PImage &image, double widthPoints, double heightPoints)
{
    if (!holdsItsRows(image))
        return m_ok = false;
    const int page = catalogObject + 1 + static_cast<int>(m_pages.size()) * objectsPerPage;
    m_objectOffsets.resize(page + objectsPerPage, 0);
    m_pages.push_back(page);
    const std::string w = decimal(widthPoints), h = decimal(heightPoints);
    const std::string content = "q " + w + " 0 0 " + h + " 0 0 cm /Im Do Q\n";

    beginObject(page);
    write("<< /Type /Page /Parent 1 0 R /MediaBox [0 0 " + w + " " + h + "] /Resources << /XObject << /Im "
          + std::to_string(page + 2) + " 0 R >> >> /Contents " + std::to_string(page + 1) + " 0 R >>\nendobj\n");
    beginObject(page + 1);
    write("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream\nendobj\n");
    writeImage(image, page + 2);
    return m_ok;
}

bool PdfPageStream::writeImage(const PImage &image, int object)
{
    // Label pages are mostly black on white: a page without colour goes as grey, a third of the
    // bytes to compress and send.
    const bool mono = image.format == PixelFormat::Mono;
    const bool grey = !mono && isGrey(image);
    beginObject(object);
    write("<< /Type /XObject /Subtype /Image /Width " + std::to_string(image.width) + " /Height "
          + std::to_string(image.height) + samplesOf(image, grey) + " /Filter /FlateDecode /Length "
          + std::to_string(object + 1) + " 0 R >>\nstream\n");
    if (deflateReset(m_zip.get()) != Z_OK)
        return m_ok = false;
    const std::size_t size = mono ? packedRowBytes(image) : static_cast<std::size_t>(image.width) * (grey ? 1 : 3);
    m_row.resize(size);
    std::size_t length = 0;
    for (int y = 0; y < image.height && m_ok; ++y) {
        const std::uint8_t *source = rowOf(image, y);
        if (mono) {
            copyMonoRow(image, y, m_row.data());
        } else if (grey) {
            for (int x = 0; x < image.width; ++x, source += 4)
                m_row[x] = onWhite(source[0], source[3]);
        } else {
            for (int x = 0; x < image.width; ++x, source += 4) {
                m_row[x * 3] = onWhite(source[2], source[3]);
                m_row[x * 3 + 1] = onWhite(source[1], source[3]);
                m_row[x * 3 + 2] = onWhite(source[0], source[3]);
            }
        }
        deflateRow(size, y + 1 == image.height, length);
    }
    write("\nendstream\nendobj\n");
    beginObject(object + 1);
    write(std::to_string(length) + "\nendobj\n");
    return m_ok;
}

bool PdfPageStream::deflateRow(std::size_t size, bool last, std::size_t &length)
{
    z_stream &zip = *m_zip;
    zip.next_in = m_row.data();
    zip.avail_in = static_cast<uInt>(size);
    const int flush = last ? Z_FINISH : Z_NO_FLUSH;
    int status = Z_OK;
    do {
        zip.next_out = m_zipped.data();
        zip.avail_out = static_cast<uInt>(m_zipped.size());
        status = deflate(&zip, flush);
        const std::size_t produced = m_zipped.size() - zip.avail_out;
        length += produced;
        write(reinterpret_cast<const char *>(m_zipped.data()), produced);
    } while (m_ok && (zip.avail_out == 0 || (last && status != Z_STREAM_END)));
    return m_ok;
}

bool PdfPageStream::finish()
{
    beginObject(pagesObject);
    std::string kids;
    for (const int page : m_pages)
        kids += std::to_string(page) + " 0 R ";
    write("<< /Type /Pages /Count " + std::to_string(m_pages.size()) + " /Kids [ " + kids + "] >>\nendobj\n");
    beginObject(catalogObject);
    write("<< /Type /Catalog /Pages 1 0 R >>\nendobj\n");
    const std::size_t xref = m_offset;
    std::string table = "xref\n0 " + std::to_string(m_objectOffsets.size()) + "\n0000000000 65535 f \n";
    for (std::size_t object = 1; object < m_objectOffsets.size(); ++object) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", m_objectOffsets[object]);
        table += entry;
    }
    write(table);
    write("trailer\n<< /Size " + std::to_string(m_objectOffsets.size()) + " /Root 2 0 R >>\nstartxref\n"
          + std::to_string(xref) + "\n%%EOF\n");
    return flush() && m_ok;
}

bool PdfPageStream::beginObject(int object)
{
    m_objectOffsets[static_cast<std::size_t>(object)] = m_offset;
    return write(std::to_string(object) + " 0 obj\n");
}

bool PdfPageStream::write(const char *data, std::size_t size)
{
    if (!m_ok)
        return false;
    m_offset += size;
    if (m_buffer.size() + size > bufferSize && !flush())
        return false;
    if (size >= bufferSize)
        return m_ok = m_sink(data, size);
    m_buffer.insert(m_buffer.end(), data, data + size);
    return true;
}

bool PdfPageStream::flush()
{
    if (!m_ok)
        return false;
    if (!m_buffer.empty()) {
        m_ok = m_sink(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
    }
    return m_ok;
}

} // namespace pixspool
