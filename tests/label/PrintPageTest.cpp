// The page of a print job made for a printer's dot grid: its size in dots, codes whose modules take
// whole dots and print at the width of their box or at least on the label (read back by zxing-cpp), one bit a
// dot for a printer of black dots with pictures spread into dots, and grey kept for a colour
// printer.
#include "BarcodeReadBack.h"
#include "CodeOnDots.h"
#include "ImageTestSupport.h"
#include "LabelTestSupport.h"
#include "PageDots.h"
#include "PrintedCode.h"
#include "node/ImageNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

using namespace Qt::StringLiterals;

namespace {

int dotsOf(double millimetres, double dotsPerInch)
{
    return static_cast<int>(std::lround(millimetres * dotsPerInch / 25.4));
}

struct CodeCase
{
    const char *symbology;
    const char *data;
    int dotsPerInch;
    int dots;
};

TEST(PrintPageTest, EveryModuleOfACodeTakesWholeDotsOfThePrinterAndReadsBack)
{
    const CodeCase cases[] = {
        {"CODE128", "VEL-2026-0042", 203, 1}, {"CODE128", "VEL-2026-0042", 203, 2},
        {"CODE128", "VEL-2026-0042", 300, 3}, {"EAN13", "4006381333931", 203, 2},
        {"EAN13", "4006381333931", 300, 1},   {"QR-CODE", "https://vellora.example/VEL-2026-0042", 203, 2},
        {"QR-CODE", "VEL-2026-0042", 300, 1}, {"DATA_MATRIX", "VEL-2026-0042", 203, 1},
    };
    for (const CodeCase &row : cases) {
        SCOPED_TRACE(std::string(row.symbology) + " at " + std::to_string(row.dotsPerInch) + " dpi, "
                     + std::to_string(row.dots) + " dots a module");
        const CodeOnDots label = codeOnDots(QString::fromLatin1(row.symbology), QString::fromLatin1(row.data),
                                            row.dotsPerInch, row.dots);
        auto controller = makeController(nullptr, nullptr, label.labelMm);
        controller->addAll({std::make_shared<BarcodeNode>(label.code)}, false);

        const QImage page =
            controller->printPage(PrintRaster{double(row.dotsPerInch), double(row.dotsPerInch), true});
        ASSERT_EQ(page.format(), QImage::Format_Mono);
        EXPECT_EQ(page.size(), QSize(dotsOf(label.labelMm.width(), row.dotsPerInch),
                                     dotsOf(label.labelMm.height(), row.dotsPerInch)));
        EXPECT_EQ(qGray(page.color(1)), 0) << "a set bit is a black dot";

        const QImage dots = page.convertToFormat(QImage::Format_RGB32);
        const std::vector<int> runs = runsAcross(dots);
        ASSERT_FALSE(runs.empty());
        std::set<int> lengths(runs.begin(), runs.end());
        EXPECT_EQ(*lengths.begin(), row.dots) << "the narrowest element is one module";
        for (const int length : lengths)
            EXPECT_EQ(length % row.dots, 0) << "a bar or space of " << length << " dots";
        EXPECT_EQ(decodePrintedDots(dots), QString::fromLatin1(row.data));
    }
}

struct EdgeCase
{
    const char *symbology;
    const char *data;
    // Canvas units (three a millimetre) on a label of 50 x 30 mm: 2 mm from one of its edges.
    QRectF box;
};

TEST(PrintPageTest, ACodeBesideTheLabelsEdgeStaysNearItsBoxOnTheLabelAndReadsBackAtEveryResolution)
{
    const EdgeCase cases[] = {
        {"CODE128", "VEL-12345", QRectF(6, 6, 120, 36)},
        {"EAN13", "4006381333931", QRectF(24, 45, 120, 39)},
        {"QR-CODE", "https://vellora.example/VEL-12345", QRectF(84, 6, 60, 60)},
    };
    for (const EdgeCase &row : cases) {
        for (const int dotsPerInch : {203, 300, 600}) {
            SCOPED_TRACE(std::string(row.symbology) + " at " + std::to_string(dotsPerInch) + " dpi");
            auto controller = makeController(nullptr, nullptr, QSizeF(50, 30));
            controller->addAll({std::make_shared<BarcodeNode>(codeIn(row.symbology, row.data, row.box))}, false);
            const QImage bits = controller->printPage(PrintRaster{double(dotsPerInch), double(dotsPerInch), true});
            ASSERT_EQ(bits.format(), QImage::Format_Mono);
            const auto dot = [dotsPerInch](double units) { return static_cast<int>(std::lround(units * dotsPerInch / 76.2)); };
            const QRect box(QPoint(dot(row.box.left()), dot(row.box.top())),
                            QPoint(dot(row.box.right()) - 1, dot(row.box.bottom()) - 1));
            const QRect ink = inkOf(bits);
            // Whole dots a module may take the code to 105 % of its box, centred on it, and to the
            // dot its edges fall between; never off the label.
            const int aside = static_cast<int>(std::ceil(0.025 * box.width())) + 1;
            const int above = static_cast<int>(std::ceil(0.025 * box.height())) + 1;
            EXPECT_TRUE(bits.rect().contains(ink));
            EXPECT_TRUE(box.adjusted(-aside, -above, aside, above).contains(ink)) << "ink " << ink.left() << ".." << ink.right() << " x " << ink.top() << ".."
                                           << ink.bottom() << " in the box " << box.left() << ".." << box.right()
                                           << " x " << box.top() << ".." << box.bottom();
            EXPECT_EQ(decodePrintedDots(bits.convertToFormat(QImage::Format_RGB32)), QString::fromLatin1(row.data));
        }
    }
}

TEST(PrintPageTest, ACodeTooDenseForThePrinterKeepsOneDotAModuleOnTheLabel)
{
    // About 300 modules in 20 mm, 160 dots at 203 dpi, 1 mm from the label's left edge.
    const char *data = "VEL-2026-0042-ABCDEFGH-IJKLMNOP";
    auto controller = makeController(nullptr, nullptr, QSizeF(50, 30));
    controller->addAll({std::make_shared<BarcodeNode>(codeIn("CODE128", data, QRectF(3, 15, 60, 45)))}, false);
    const QImage dots = controller->printPage(PrintRaster{203, 203, true}).convertToFormat(QImage::Format_RGB32);
    const std::vector<int> runs = runsAcross(dots);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(*std::min_element(runs.begin(), runs.end()), 1);
    EXPECT_GT(std::accumulate(runs.begin(), runs.end(), 0), 160) << "wider than its box";
    EXPECT_EQ(decodePrintedDots(dots), QString::fromLatin1(data)) << "whole on the label";
}

TEST(PrintPageTest, AQuarterTurnedCodeLandsOnWholeDotsToo)
{
    CodeOnDots label = codeOnDots(u"CODE128"_s, u"VEL-2026-0042"_s, 203, 2);
    // A turned code is encoded at its box's size turned: the box is laid out across.
    label.code.node.canvas.quarterTurns = 1;
    label.code.node.canvas.size = label.code.node.canvas.size->transposed();
    auto controller = makeController(nullptr, nullptr, label.labelMm.transposed());
    controller->addAll({std::make_shared<BarcodeNode>(label.code)}, false);

    QTransform turn;
    turn.rotate(-90);
    const QImage dots = controller->printPage(PrintRaster{203, 203, true})
                            .convertToFormat(QImage::Format_RGB32)
                            .transformed(turn);
    const std::vector<int> runs = runsAcross(dots);
    ASSERT_FALSE(runs.empty());
    for (const int length : runs)
        EXPECT_EQ(length % 2, 0) << "a bar or space of " << length << " dots";
    EXPECT_EQ(decodePrintedDots(dots), u"VEL-2026-0042"_s);
}

TEST(PrintPageTest, APictureIsSpreadIntoDotsForBlackDotsAndKeptGreyForColour)
{
    ImageNode::Options picture;
    picture.node.canvas.offset = QPointF(15, 15);
    picture.node.canvas.size = QSizeF(60, 60);
    picture.content = QString::fromLatin1(pngBytes(QSize(32, 32), QColor(128, 128, 128)).toBase64());
    picture.ratioBox = false;
    auto controller = makeController(nullptr, nullptr, QSizeF(30, 30));
    controller->addAll({std::make_shared<ImageNode>(picture)}, false);
    // The picture's box in dots at 203 dpi, a few dots inside its edges.
    const QRect inside = QRect(QPoint(dotsOf(5, 203), dotsOf(5, 203)), QPoint(dotsOf(25, 203), dotsOf(25, 203)))
                             .adjusted(4, 4, -4, -4);

    const QImage bits = controller->printPage(PrintRaster{203, 203, true});
    ASSERT_EQ(bits.format(), QImage::Format_Mono);
    int black = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            black += bits.pixelIndex(x, y);
    const double share = double(black) / (inside.width() * inside.height());
    EXPECT_GT(share, 0.4) << "middle grey prints about half its dots";
    EXPECT_LT(share, 0.6);

    const QImage colour = controller->printPage(PrintRaster{203, 203, false});
    ASSERT_NE(colour.format(), QImage::Format_Mono);
    EXPECT_NEAR(qGray(colour.pixel(inside.center())), 128, 3);
}

} // namespace
