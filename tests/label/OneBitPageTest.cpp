// A label printed one bit a dot for a printer of black dots: every colour that shows on screen
// leaves dots in proportion to its darkness (dark ones solid), a code over a light fill stays solid
// and reads back (zxing-cpp), a light code prints as a black one does, its text included, and a
// turned picture keeps the tones of the unturned one.
#include "BarcodeReadBack.h"
#include "CodeOnDots.h"
#include "LabelTestSupport.h"
#include "PageDots.h"
#include "TextTestSupport.h"
#include "node/ImageNode.h"
#include "node/LineNode.h"
#include "node/ShapeNode.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTransform>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr PrintRaster blackDots{203, 203, true};

QImage printedOneBit(const QList<CanvasNodePtr> &nodes, QSizeF labelMm = QSizeF(40, 30))
{
    auto controller = makeController(nullptr, nullptr, labelMm);
    controller->addAll(nodes, false);
    const QImage bits = controller->printPage(blackDots);
    EXPECT_EQ(bits.format(), QImage::Format_Mono);
    return bits;
}

// The share of the dots a colour darkens on screen: dark colours are solid.
double toneOf(QRgb colour)
{
    const int grey = qGray(colour);
    return grey < 128 ? 1.0 : (255 - grey) / 255.0;
}

LabelCanvasNode::Options placedAt(QRectF box, QRgb colour)
{
    return {.canvas = {.size = box.size(), .offset = box.topLeft()}, .color = colour};
}

CanvasNodePtr filledBox(QRgb colour)
{
    return std::make_shared<ShapeNode>(ShapeNode::Options{.node = placedAt(QRectF(9, 9, 102, 72), colour), .fill = true});
}

CanvasNodePtr lineAcross(QRgb colour)
{
    return std::make_shared<LineNode>(
        LineNode::Options{.node = placedAt(QRectF(9, 40, 102, 6), colour), .width = 102, .height = 6, .thickness = 2});
}

CanvasNodePtr textInColour(QRgb colour)
{
    TextNode::Options options = textOptions(u"Tone 42"_s, QSizeF(102, 40));
    options.node = placedAt(QRectF(9, 20, 102, 40), colour);
    options.textColor = colour;
    options.fontSize = 24;
    options.lvFontFamily = sansFontRecord();
    return std::make_shared<LvTextNode>(options);
}

struct NodeKind
{
    const char *name;
    CanvasNodePtr (*make)(QRgb);
};

// From black on the left to a grey of 0xA0 on the right.
QByteArray gradientPng(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int x = 0; x < size.width(); ++x) {
        const int grey = 0xA0 * x / (size.width() - 1);
        for (int y = 0; y < size.height(); ++y)
            image.setPixel(x, y, qRgb(grey, grey, grey));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The darkness (0 to 1) of each band of `band` columns of `rect`, over its full height.
std::vector<double> columnTones(const QImage &bits, const QRect &rect, int band)
{
    std::vector<double> tones;
    for (int x = rect.left(); x + band <= rect.right() + 1; x += band)
        tones.push_back(double(blackIn(bits, QRect(x, rect.top(), band, rect.height()))) / (band * rect.height()));
    return tones;
}

// The share of neighbouring dots of `rect` that are alike, across (x) and down (y): a picture
// stretched after it was spread into dots has dashes of alike dots along the stretch.
QPointF alikeNeighbours(const QImage &bits, const QRect &rect)
{
    int acrossAlike = 0, downAlike = 0, pairs = 0;
    for (int y = rect.top(); y < rect.bottom(); ++y) {
        for (int x = rect.left(); x < rect.right(); ++x) {
            acrossAlike += bits.pixelIndex(x, y) == bits.pixelIndex(x + 1, y);
            downAlike += bits.pixelIndex(x, y) == bits.pixelIndex(x, y + 1);
            ++pairs;
        }
    }
    return {double(acrossAlike) / pairs, double(downAlike) / pairs};
}

} // namespace

TEST(OneBitPageTest, EveryColourLeavesDotsInProportionToItsToneAndDarkOnesStaySolid)
{
    const QRgb colours[] = {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFF8080, 0xFFFFFF00};
    const NodeKind kinds[] = {{"fill", filledBox}, {"line", lineAcross}, {"text", textInColour}};
    for (const NodeKind &kind : kinds) {
        const int blackDotsOfKind = blackIn(printedOneBit({kind.make(0xFF000000)}), QRect(0, 0, 320, 240));
        ASSERT_GT(blackDotsOfKind, 0) << kind.name;
        for (const QRgb colour : colours) {
            SCOPED_TRACE(std::string(kind.name) + " in " + QString::number(colour & 0xFFFFFF, 16).toStdString());
            const QImage bits = printedOneBit({kind.make(colour)});
            const double tone = toneOf(colour);
            const double share = double(blackIn(bits, bits.rect())) / blackDotsOfKind;
            if (tone == 1.0) {
                // Solid as black, but for the grey edge dots that black prints and a dark grey's
                // lighter edge does not.
                EXPECT_LE(share, 1.0);
                EXPECT_GT(share, 0.85) << "a dark colour prints as black does";
            } else {
                EXPECT_GT(share, 0.5 * tone);
                EXPECT_LT(share, 1.5 * tone);
            }
        }
    }
    // Well inside a fill, the pattern gives the tone to a few hundredths.
    const QRect inside(QPoint(32, 32), QPoint(140, 100));
    const QImage lightGrey = printedOneBit({filledBox(0xFFAAAAAA)});
    EXPECT_NEAR(double(blackIn(lightGrey, inside)) / (inside.width() * inside.height()), 1.0 / 3, 0.03);
    EXPECT_EQ(blackIn(printedOneBit({filledBox(0xFF000000)}), inside), inside.width() * inside.height());
}

TEST(OneBitPageTest, ACodeOverALightFillStaysSolidAndReadsBack)
{
    for (const char *symbology : {"CODE128", "QR-CODE"}) {
        SCOPED_TRACE(symbology);
        CodeOnDots label = codeOnDots(QString::fromLatin1(symbology), u"VEL-2026-0042"_s, 203, 2);
        const QSizeF labelUnits = label.labelMm * 3;
        const auto ground = std::make_shared<ShapeNode>(
            ShapeNode::Options{.node = placedAt(QRectF(QPointF(), labelUnits), 0xFFAAAAAA), .fill = true});
        const QImage inBlack = printedOneBit({ground, std::make_shared<BarcodeNode>(label.code)}, label.labelMm);
        // In a light colour too: on a printer of black dots a code prints solid black, its
        // human-readable text included, which would otherwise vanish in the cleared quiet zone.
        label.code.node.color = 0xFFAAAAAA;
        const QImage bits = printedOneBit({ground, std::make_shared<BarcodeNode>(label.code)}, label.labelMm);
        EXPECT_EQ(bits, inBlack);
        EXPECT_EQ(decodePrintedDots(bits.convertToFormat(QImage::Format_RGB32)), u"VEL-2026-0042"_s);
        // Away from the code the fill keeps its pattern.
        const QRect corner(4, 4, 16, 16);
        EXPECT_NEAR(double(blackIn(bits, corner)) / (16 * 16), 1.0 / 3, 0.05);
    }
}

TEST(OneBitPageTest, ATurnedPictureKeepsTheTonesOfTheUnturnedOne)
{
    // 24 x 12 mm, from black on the left to grey on the right: every dot of it leaves some ink, so
    // its box is where the ink is.
    ImageNode::Options picture;
    picture.content = QString::fromLatin1(gradientPng(QSize(96, 48)).toBase64());
    picture.ratioBox = false;
    picture.node = placedAt(QRectF(30, 30, 72, 36), 0xFF000000);
    // Turned a quarter clockwise about its middle.
    ImageNode::Options turned = picture;
    turned.node.canvas.quarterTurns = 1;

    const QSizeF labelMm(45, 45);
    const QImage flat = printedOneBit({std::make_shared<ImageNode>(picture)}, labelMm);
    QTransform back;
    back.rotate(-90);
    const QImage turnedBack = printedOneBit({std::make_shared<ImageNode>(turned)}, labelMm)
                                  .convertToFormat(QImage::Format_RGB32)
                                  .transformed(back)
                                  .convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    // A dot inside the edges of each picture's ink.
    const QRect box = inkOf(flat).adjusted(1, 1, -1, -1);
    const QRect backBox = inkOf(turnedBack).adjusted(1, 1, -1, -1);
    EXPECT_NEAR(box.width(), 190, 2);
    EXPECT_NEAR(box.height(), 94, 2);
    ASSERT_NEAR(backBox.width(), box.width(), 1);
    ASSERT_NEAR(backBox.height(), box.height(), 1);

    const std::vector<double> expected = columnTones(flat, box, 8);
    const std::vector<double> actual = columnTones(turnedBack, backBox, 8);
    ASSERT_GE(std::min(actual.size(), expected.size()), 23u);
    for (std::size_t band = 0; band < 23; ++band)
        EXPECT_NEAR(actual[band], expected[band], 0.05) << "columns " << band * 8 << " to " << band * 8 + 7;
    EXPECT_GT(expected.front(), 0.9);
    EXPECT_LT(expected.back(), 0.5);

    const QPointF flatAlike = alikeNeighbours(flat, box);
    const QPointF turnedAlike = alikeNeighbours(turnedBack, backBox);
    // Error diffusion runs along the page's rows, so its dots are a little more alike down than
    // across; a picture stretched after it was spread into dots has far more alike in one direction.
    EXPECT_LT(std::max(turnedAlike.x(), turnedAlike.y()), std::max(flatAlike.x(), flatAlike.y()) + 0.05)
        << "dashes: " << turnedAlike.x() << " alike across, " << turnedAlike.y() << " down, against "
        << flatAlike.x() << " and " << flatAlike.y() << " unturned";
}
