// The PDF a print job streams to the print system: the same bytes in every locale the application
// may run in, page sizes with a full stop, and a page that a PDF reader places and rasterises.
#include "CapturedJobs.h"
#include "PdfPageStream.h"
#include "ScopedLocale.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A 400 x 240 label (50 x 30 mm at 203 dpi): white, a black box in its middle.
pixspool::PImage boxLabel()
{
    pixspool::PImage image{400, 240, std::vector<std::uint8_t>(400 * 240 * 4, 255)};
    for (int y = 80; y < 160; ++y)
        for (int x = 100; x < 300; ++x)
            std::fill_n(image.pixels.begin() + (y * 400 + x) * 4, 3, std::uint8_t(0));
    return image;
}

QByteArray fiftyByThirtyPdf()
{
    QByteArray bytes;
    pixspool::PdfPageStream pdf([&bytes](const char *data, std::size_t size) {
        bytes.append(data, static_cast<qsizetype>(size));
        return true;
    });
    EXPECT_TRUE(pdf.addPage(boxLabel(), pixspool::PdfPageStream::pointsOfTenths(500),
                            pixspool::PdfPageStream::pointsOfTenths(300)));
    EXPECT_TRUE(pdf.finish());
    return bytes;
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
    QFile file(folder.filePath(QStringLiteral("page.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(inC);
    file.close();
    const PdfFacts facts = pdfFacts(file.fileName());
    EXPECT_EQ(facts.pages, 1);
    EXPECT_EQ(facts.pageSize.toStdString(), "141.73 x 85.04");
    const QImage page = rasterised(file.fileName(), 1);
    ASSERT_EQ(page.size(), QSize(400, 240));
    EXPECT_EQ(page.pixel(200, 120), qRgb(0, 0, 0)) << "the label is placed on the page";
    EXPECT_EQ(page.pixel(50, 40), qRgb(255, 255, 255));
}

} // namespace
