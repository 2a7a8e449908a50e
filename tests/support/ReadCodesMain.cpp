// Reads the code on a page of black dots (a label rasterised at a printer's resolution, as
// pdftoppm -mono writes it), or on the part of it given, and prints its kind and text; exits 1
// when none reads. The by-hand check of printed and exported labels; the tests read codes through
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
    const QImage seen = page.convertToFormat(QImage::Format_RGB32).scaled(page.size() * pixelsADot);
    QImage canvas(seen.width() + 2 * quiet, seen.height() + 2 * quiet, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter(&canvas).drawImage(quiet, quiet, seen);
    const QImage gray = canvas.convertToFormat(QImage::Format_Grayscale8);

    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return 1;
    std::printf("%s \"%s\"\n", ZXing::ToString(result.format()), result.text().c_str());
    return 0;
}
