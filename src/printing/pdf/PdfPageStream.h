#pragma once
// Writes a PDF of one image per page as it goes: each page is flattened onto white (a Mono page
// stays one bit a pixel), compressed row by row and handed to the sink in pieces of at most 64 KiB,
// so a job of any length holds one page's pieces at a time. The document ends with the page tree
// and the cross-reference table.

#include "PixspoolTypes.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct z_stream_s;

namespace pixspool {

class PdfPageStream
{
public:
    // False from the sink ends the document: every later call fails.
    using Sink = std::function<bool(const char *data, std::size_t size)>;

    // `level`: the zlib compression level of the page images.
    explicit PdfPageStream(Sink sink, int level = 1);
    ~PdfPageStream();
    PdfPageStream(const PdfPageStream &) = delete;
    PdfPageStream &operator=(const PdfPageStream &) = delete;

    // The image stretched over a page of the given size in points.
    bool addPage(const PImage &image, double widthPoints, double heightPoints);
    // Writes the page tree and the trailer; true when the whole document reached the sink.
    bool finish();

    int pageCount() const { return static_cast<int>(m_pages.size()); }

    // Points of a length in tenths of a millimetre.
    static double pointsOfTenths(int tenths) { return tenths * 72.0 / 254.0; }

private:
    bool write(const char *data, std::size_t size);
    bool write(const std::string &text) { return write(text.data(), text.size()); }
    bool flush();
    bool beginObject(int number);
    bool writeImage(const PImage &image, int number);
    // Compresses one row of the image; the last row ends the image's stream.
    bool deflateRow(std::size_t size, bool last, std::size_t &length);

    struct ZipEnd
    {
        void operator()(z_stream_s *zip) const;
    };

    Sink m_sink;
    bool m_ok = true;
    std::size_t m_offset = 0;
    std::vector<char> m_buffer;
    // Byte offset of each object, by number (0 unused).
    std::vector<std::size_t> m_objectOffsets;
    std::vector<int> m_pages;
    // The compressor, a row and the compressed bytes, kept from page to page.
    std::unique_ptr<z_stream_s, ZipEnd> m_zip;
    std::vector<unsigned char> m_row;
    std::vector<unsigned char> m_zipped;
};

} // namespace pixspool
