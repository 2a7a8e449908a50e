// Reads the code on a page of black dots (a label rasterised at a printer's resolution, as
// pdftoppm -mono writes it), or on the part of it given, and prints its kind and text; exits 1
// when none reads. The by-hand check of printed and exported labels; the tests read codes through
// BarcodeReadBack too.
//
//   read_codes PAGE [LEFT TOP WIDTH HEIGHT]   (the part of the page to read, in dots)

#include "BarcodeReadBack.h"

#include <QCoreApplication>
#include <QImage>
#include <QStringList>

#include <cstdio>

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
    const std::optional<ReadCode> code = readPrintedDots(page);
    if (!code)
        return 1;
    std::printf("%s \"%s\"\n", qPrintable(code->kind), code->text.toUtf8().constData());
    return 0;
}
