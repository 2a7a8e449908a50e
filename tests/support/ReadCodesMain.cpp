// Reads every code on a page of black dots (a label rasterised at a printer's resolution, as
// pdftoppm -mono writes it) and prints each one's kind and text, one a line; exits 1 when none
// reads. The by-hand check of printed and exported labels; the tests read codes through
// BarcodeReadBack instead.
//
//   read_codes PAGE [LEFT TOP WIDTH HEIGHT]   (the part of the page to read, in dots)

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <cstdio>

// The decoded text as UTF-8.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2 && arguments.size() != 6) {
        std::fprintf(stderr, "usage: read_codes PAGE [LEFT TOP WIDTH HEIGHT]\n");
        return 2;
    }
    QImage page(arguments.at(1));
    if (page.isNull()) {
        std::fprintf(stderr, "read_codes: %s is not a picture\n", qPrintable(arguments.at(1)));
        return 2;
    }
    if (arguments.size() == 6)
        page = page.copy(arguments.at(2).toInt(), arguments.at(3).toInt(), arguments.at(4).toInt(),
                         arguments.at(5).toInt());
    // A scanner's camera sees several pixels to a dot, and white beyond the label: the reader finds
    // no code of modules one pixel wide.
    constexpr int pixelsADot = 4;
    constexpr int quiet = 8 * pixelsADot;
    const QImage seen = page.convertToFormat(QImage::Format_Grayscale8).scaled(page.size() * pixelsADot);
    QImage gray(seen.width() + 2 * quiet, seen.height() + 2 * quiet, QImage::Format_Grayscale8);
    gray.fill(Qt::white);
    QPainter(&gray).drawImage(quiet, quiet, seen);

    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    const ZXing::Results results = ZXing::ReadBarcodes(view, hints);
    int read = 0;
    for (const ZXing::Result &result : results) {
        if (!result.isValid())
            continue;
        std::printf("%s \"%s\"\n", ZXing::ToString(result.format()), result.text().c_str());
        ++read;
    }
    return read > 0 ? 0 : 1;
}
