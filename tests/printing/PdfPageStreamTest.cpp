// The PDF a print job streams to the print system: the same bytes in every locale the application
// may run in, page sizes with a full stop, a page that a PDF reader places and rasterises, a Mono
// page that comes back pixel for pixel at the printer's resolution, and a document a strict reader
// accepts.
#include "CapturedJobs.h"
#include "MonoPages.h"
#include "PdfPageStream.h"
#include "ScopedLocale.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using pixspool::PImage;
using pixspool::PixelFormat;

// A 400 x 240 label (50 x 30 mm at 203 dpi): white, a black box in its middle.
pixspool::PImage boxLabel()
{
    pixspool::PImage image{400, 240, std::vector<std::uint8_t>(400 * 240 * 4, 255)};
    for (int y = 80; y < 160; ++y)
        for (int x = 100; x < 300; ++x)
            std::fill_n(image.pixels.begin() + (y * 400 + x) * 4, 3, std::uint8_t(0));
    return image;
}

struct Page
{
    PImage image;
    double widthPoints;
    double heightPoints;
};

QByteArray pdfOf(const std::vector<Page> &pages)
{
    QByteArray bytes;
    pixspool::PdfPageStream pdf([&bytes](const char *data, std::size_t size) {
        bytes.append(data, static_cast<qsizetype>(size));
        return true;
    });
    for (const Page &page : pages)
        EXPECT_TRUE(pdf.addPage(page.image, page.widthPoints, page.heightPoints));
    EXPECT_TRUE(pdf.finish());
    return bytes;
}

QString savedPdf(const QTemporaryDir &folder, const QByteArray &bytes)
{
    QFile file(folder.filePath(QStringLiteral("pages.pdf")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

QByteArray fiftyByThirtyPdf()
{
    return pdfOf(
        {{boxLabel(), pixspool::PdfPageStream::pointsOfTenths(500), pixspool::PdfPageStream::pointsOfTenths(300)}});
}

TEST(PdfPageStreamTest, TheSamePageInEveryLocaleWithAFullStopInItsSizes)
{
    QByteArray inC;
    {
        const ScopedLocale locale("C");
        inC = fiftyByThirtyPdf();
    }
    EXPECT_TRUE(inC.contains("/MediaBox [0 0 141.73 85.04]"));
    EXPECT_TRUE(inC.contains("q 141.73 0 0 85.04 0 0 cm /Im Do Q"));
    // Both write a decimal comma through the C library.
    for (const char *name : {"de_DE.UTF-8", "ru_RU.UTF-8"}) {
        const ScopedLocale locale(name);
        ASSERT_TRUE(locale.active()) << name << " is not installed (scripts/deps.sh installs it)";
        ASSERT_EQ(ScopedLocale::decimalPoint(), ",") << name;
        EXPECT_EQ(fiftyByThirtyPdf(), inC) << name;
    }

    QTemporaryDir folder;
    const QString file = savedPdf(folder, inC);
    const PdfFacts facts = pdfFacts(file);
    EXPECT_EQ(facts.pages, 1);
    EXPECT_EQ(facts.pageSize.toStdString(), "141.73 x 85.04");
    const QImage page = rasterised(file, 1);
    ASSERT_EQ(page.size(), QSize(400, 240));
    EXPECT_EQ(page.pixel(200, 120), qRgb(0, 0, 0)) << "the label is placed on the page";
    EXPECT_EQ(page.pixel(50, 40), qRgb(255, 255, 255));
}

TEST(PdfPageStreamTest, AMonoPageComesBackPixelForPixelAtThePrintersResolution)
{
    struct Case
    {
        int dotsPerInch, width, height, bytesPerLine;
    };
    // Rows padded as a 1-bit QImage pads them, to whole 4-byte words, with 3 pixels in their last
    // byte; rows packed and filling their bytes; rows padded further, with 5 pixels in their last
    // byte. Each page the size of its pixels at the resolution, which a reader checks dot by dot.
    const Case cases[] = {{203, 203, 203, 28}, {300, 240, 120, 0}, {300, 101, 50, 16}};
    for (const Case &row : cases) {
        const PImage image = monoPage(row.width, row.height, row.bytesPerLine);
        const double inch = 72.0 / row.dotsPerInch;
        QTemporaryDir folder;
        const QString file = savedPdf(folder, pdfOf({{image, row.width * inch, row.height * inch}}));
        // A printer of black and white only, and one of shades.
        for (const bool mono : {true, false}) {
            const QImage page = rasterised(file, 1, row.dotsPerInch, mono);
            ASSERT_EQ(page.size(), QSize(row.width, row.height)) << row.width << " mono " << mono;
            EXPECT_EQ(pixelsUnlike(page, image), 0) << row.width << "x" << row.height << " mono " << mono;
        }
    }
}

TEST(PdfPageStreamTest, WhatFollowsARowsLastPixelNeverReachesThePage)
{
    // A Mono row's bits after its last pixel and the bytes up to the next row, all set, against
    // the same pixels packed with those bits clear.
    const PImage dirtyMono = monoPage(203, 20, 28);
    PImage cleanMono{203, 20, {}, PixelFormat::Mono, 0};
    for (int y = 0; y < 20; ++y) {
        const std::uint8_t *row = dirtyMono.pixels.data() + y * 28;
        cleanMono.pixels.insert(cleanMono.pixels.end(), row, row + 26);
        cleanMono.pixels.back() &= 0xE0;
    }
    // A colour row followed by bytes that are no pixels of it.
    const PImage cleanColour = boxLabel();
    PImage dirtyColour = cleanColour;
    dirtyColour.bytesPerLine = 400 * 4 + 12;
    dirtyColour.pixels.clear();
    for (int y = 0; y < 240; ++y) {
        const std::uint8_t *row = cleanColour.pixels.data() + y * 400 * 4;
        dirtyColour.pixels.insert(dirtyColour.pixels.end(), row, row + 400 * 4);
        dirtyColour.pixels.insert(dirtyColour.pixels.end(), 12, std::uint8_t(y % 2 == 0 ? 0x00 : 0x7F));
    }
    const std::pair<const PImage &, const PImage &> cases[] = {{dirtyMono, cleanMono}, {dirtyColour, cleanColour}};
    for (const auto &[dirty, clean] : cases)
        EXPECT_EQ(pdfOf({{dirty, 72, 72}}), pdfOf({{clean, 72, 72}})) << dirty.width;
}

TEST(PdfPageStreamTest, PagesOfEveryKindMakeADocumentAStrictReaderAccepts)
{
    PImage colour = boxLabel();
    for (std::size_t at = 0; at < colour.pixels.size(); at += 4)
        colour.pixels[at] = 0;
    QTemporaryDir folder;
    const QString file = savedPdf(folder, pdfOf({{boxLabel(), 141.73, 85.04},
                                                 {monoPage(203, 203, 28), 72, 72},
                                                 {colour, 141.73, 85.04},
                                                 {monoPage(101, 50, 0), 24.24, 12}}));
    const std::optional<QString> checked = runProgram(QStringLiteral("qpdf"), {QStringLiteral("--check"), file});
    ASSERT_TRUE(checked.has_value()) << "qpdf --check finds a fault or a warning";
    EXPECT_TRUE(checked->contains(QStringLiteral("No syntax or stream encoding errors found"))) << checked->toStdString();
    EXPECT_EQ(pdfFacts(file).pages, 4);
    const QImage third = rasterised(file, 3);
    ASSERT_EQ(third.size(), QSize(400, 240));
    EXPECT_EQ(third.pixel(200, 120), qRgb(0, 0, 0)) << "the colour page after a Mono one";
    EXPECT_EQ(third.pixel(20, 20), qRgb(255, 255, 0));
}

} // namespace
