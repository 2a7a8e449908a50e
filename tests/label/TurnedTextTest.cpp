// Styled text keeps its italic and bold when it is turned: in the shipped font, which has neither
// an italic nor a bold face, the print of a text turned by an angle or by quarter turns, turned
// back, matches the print of the same text unturned.
#include "LabelTestSupport.h"
#include "font/FontRegistry.h"
#include "node/LvTextNode.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

constexpr PrintRaster colour300{300, 300, false};

struct Style
{
    const char *name;
    bool bold;
    bool italic;
};

struct Turn
{
    double angle;
    int quarterTurns;
};

struct Print
{
    QImage page;
    // The centre of the text's box, in dots: the text turns about it.
    QPointF centre;
};

Print printGamma(const Style &style, const Turn &turn)
{
    TextNode::Options options;
    options.node.canvas.key = QStringLiteral("gamma");
    options.node.canvas.offset = QPointF(50, 80);
    // The text runs along the box's width, which an odd number of quarter turns puts upright.
    options.node.canvas.size = turn.quarterTurns % 2 ? QSizeF(20, 80) : QSizeF(80, 20);
    options.node.canvas.angle = turn.angle;
    options.node.canvas.quarterTurns = turn.quarterTurns;
    options.text = QStringLiteral("Gamma");
    options.fontSize = 10;
    options.bold = style.bold;
    options.italic = style.italic;
    options.lvFontFamily = std::make_shared<LvFontFamily>(LvFontFamily::Fields{.fontFamily = FontRegistry::defaultFamily()});
    const auto node = std::make_shared<LvTextNode>(options);
    auto controller = makeController(nullptr, nullptr, QSizeF(60, 60));
    controller->addAll({node}, false);
    const QImage page = controller->printPage(colour300);
    return {page, node->box().center() * (colour300.dotsPerInchX / 25.4 / 3)};
}

// `turned` turned back about its text's centre by `degrees`, its text's centre moved onto `centre`.
QImage turnedBack(const Print &turned, QPointF centre, double degrees)
{
    QImage back(turned.page.size(), QImage::Format_RGB32);
    back.fill(Qt::white);
    QPainter painter(&back);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(centre);
    painter.rotate(-degrees);
    painter.translate(-turned.centre);
    painter.drawImage(0, 0, turned.page);
    return back;
}

// The dots that are dark in one image and light in the other.
int differingDots(const QImage &a, const QImage &b)
{
    int dots = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            dots += (qGray(a.pixel(x, y)) < 128) != (qGray(b.pixel(x, y)) < 128);
    }
    return dots;
}

TEST(TurnedTextTest, TurnedBackTheTurnedPrintMatchesTheUnturnedOneInEveryStyle)
{
    const Style styles[] = {{"italic", false, true}, {"bold", true, false}, {"bold italic", true, true}};
    const Turn turns[] = {{30, 0}, {45, 0}, {90, 0}, {135, 0}, {180, 0}, {270, 0}, {0, 1}, {0, 2}, {0, 3}, {30, 1}};
    // How far the italic moves the print from the regular text's: a turned print that lost its
    // style differs by about as much.
    const int italicDots = differingDots(printGamma({"regular", false, false}, {0, 0}).page,
                                         printGamma(styles[0], {0, 0}).page);
    for (const Style &style : styles) {
        const Print unturned = printGamma(style, {0, 0});
        for (const Turn &turn : turns) {
            const double degrees = turn.angle + 90 * turn.quarterTurns;
            SCOPED_TRACE(std::string(style.name) + " turned " + std::to_string(turn.angle) + " degrees and "
                         + std::to_string(turn.quarterTurns) + " quarter turns");
            const Print turned = printGamma(style, turn);
            EXPECT_LT(differingDots(unturned.page, turnedBack(turned, unturned.centre, degrees)), italicDots / 3);
        }
    }
}

} // namespace
