// A text's style in every place a label is drawn: on the canvas at zoom 1 and 2 and on a screen of
// two device pixels a pixel, on the print pages
// of a 203 dpi printer of black dots and of a 300 dpi colour printer, and in the label image the
// exports are made from, bold text holds clearly more ink than the same text regular, also beside
// a script no installed font covers, and a letter spacing of 8 widens the text clearly; zoomed in
// and out over many scales, a bold italic text's made glyphs stay within the bound of those a
// thread keeps; bold and italic text of any stored size draws in every output, the smallest zoom
// too, wherever the same text regular does; each line of a justified right-to-left text shows the
// glyphs of the same line right aligned, in their order, brackets and quotation marks mirrored alike,
// and stored line breaks ending lines as they end them there.
#include "InkApart.h"
#include "LabelCanvas.h"
#include "LabelTestSupport.h"
#include "TextTestSupport.h"
#include "font/FontRegistry.h"
#include "node/LvTextNode.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTest>

#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's count of the bytes its allocator holds for the program.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

int darkDots(const QImage &image)
{
    int dots = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dots += qGray(image.pixel(x, y)) < 128;
    }
    return dots;
}

// The leftmost and the rightmost column that hold a dark dot; (width, -1) without any.
std::pair<int, int> inkedBetween(const QImage &image)
{
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

// From the leftmost dark dot to the rightmost.
int inkWidth(const QImage &image)
{
    const auto [left, right] = inkedBetween(image);
    return std::max(0, right - left + 1);
}

// The runs of columns that hold ink, from left to right, each cut out whole: a glyph, or glyphs
// drawn touching (joined letters). The faint dots at glyphs' edges do not count, so that glyphs a
// dot apart stay apart at every scale.
QList<QImage> inkedRuns(const QImage &image)
{
    QList<QImage> runs;
    int start = -1;
    for (int x = 0; x <= image.width(); ++x) {
        bool inked = false;
        for (int y = 0; x < image.width() && y < image.height() && !inked; ++y)
            inked = qGray(image.pixel(x, y)) < 96;
        if (inked && start < 0)
            start = x;
        if (!inked && start >= 0) {
            runs.append(image.copy(start, 0, x - start, image.height()));
            start = -1;
        }
    }
    return runs;
}

struct Output
{
    const char *name;
    std::function<QImage(LabelCanvasController &controller, LabelCanvas &view)> draw;
};

QImage canvasAtZoom(LabelCanvasController &controller, LabelCanvas &view, double zoom)
{
    controller.setTransform(QTransform::fromTranslate(20, 20).scale(zoom, zoom));
    const QRectF label = controller.transform().mapRect(QRectF(QPointF(), controller.labelSize()));
    return view.canvas()->grab(label.toAlignedRect()).toImage();
}

// The label on the canvas at zoom 1 on a screen of two device pixels a pixel, where made glyphs
// are placed on the device's own pixels; clear of the rulers along the canvas's edges.
QImage canvasOnDenseScreen(LabelCanvasController &controller, LabelCanvas &view)
{
    controller.setTransform(QTransform::fromTranslate(60, 60));
    const QRect label = controller.transform().mapRect(QRectF(QPointF(), controller.labelSize())).toAlignedRect();
    QImage image(label.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    view.canvas()->QWidget::render(&image, QPoint(), QRegion(label));
    return image;
}

const Output outputs[] = {
    {"the canvas at zoom 1", [](auto &controller, auto &view) { return canvasAtZoom(controller, view, 1); }},
    {"the canvas at zoom 2", [](auto &controller, auto &view) { return canvasAtZoom(controller, view, 2); }},
    {"the canvas on a screen of two pixels a pixel",
     [](auto &controller, auto &view) { return canvasOnDenseScreen(controller, view); }},
    {"the 203 dpi print of black dots", [](auto &controller, auto &) { return controller.printPage({203, 203, true}); }},
    {"the 300 dpi colour print", [](auto &controller, auto &) { return controller.printPage({300, 300, false}); }},
    {"the label image of the exports",
     [](auto &controller, auto &) {
         return QImage::fromData(controller.screenshotToImage().value(QStringLiteral("bg_image")));
     }},
};

struct StyleCase
{
    const char *name;
    TextNode::Options plain;
    TextNode::Options styled;
    std::function<int(const QImage &)> measure;
    double atLeast;
};

TextNode::Options text(const QString &words, double fontSize, LvFontFamilyPtr font)
{
    TextNode::Options options;
    options.node.canvas.key = QStringLiteral("text");
    options.node.canvas.offset = QPointF(10, 10);
    options.node.canvas.size = QSizeF(130, 20);
    options.text = words;
    options.fontSize = fontSize;
    options.lvFontFamily = std::move(font);
    return options;
}

TextNode::Options bold(TextNode::Options options)
{
    options.bold = true;
    return options;
}

TextNode::Options italic(TextNode::Options options)
{
    options.italic = true;
    return options;
}

TextNode::Options spaced(TextNode::Options options)
{
    options.textStyleLetterSpacing = 8;
    return options;
}

// Of the label each text is shown on, the size in millimetres and its width in canvas units, three a
// millimetre: every output pictures the whole label.
const QSizeF labelMm(50, 30);
const double labelUnitsWide = 3 * labelMm.width();

// The dark dots over `word` where the text of `options`, left aligned, starts with it.
std::function<int(const QImage &)> inkOfFirst(const QString &word, const TextNode::Options &options)
{
    const LvTextNode node(options);
    const TextStyle style = node.textStyle();
    // Bold ink reaches a little past the word's advance, less than a space does.
    const QRectF area = QRectF(options.node.canvas.offset,
                               QSizeF(QFontMetricsF(style.face().font()).horizontalAdvance(word), style.lineHeight()))
                            .adjusted(-1, 0, 1, 0);
    return [area](const QImage &image) {
        const double scale = image.width() / labelUnitsWide;
        const QRect dots = QRectF(area.topLeft() * scale, area.size() * scale).toAlignedRect().intersected(image.rect());
        return darkDots(image.copy(dots));
    };
}

// The text on a label of its own, shown in a canvas view.
struct ShownText
{
    explicit ShownText(const TextNode::Options &options, QSizeF sizeMm = labelMm)
        : controller(makeController(nullptr, nullptr, sizeMm))
    {
        controller->addAll({std::make_shared<LvTextNode>(options)}, false);
        view = std::make_unique<LabelCanvas>(*controller);
        view->resize(800, 500);
        view->show();
        exposed = QTest::qWaitForWindowExposed(view.get());
    }

    std::unique_ptr<LabelCanvasController> controller;
    std::unique_ptr<LabelCanvas> view;
    bool exposed = false;
};

// Draws the text on a label of its own, in every output.
QList<QImage> drawn(const TextNode::Options &options, std::span<const Output> in = outputs, QSizeF sizeMm = labelMm)
{
    ShownText shown(options, sizeMm);
    EXPECT_TRUE(shown.exposed);
    QList<QImage> images;
    for (const Output &output : in)
        images.append(output.draw(*shown.controller, *shown.view));
    return images;
}

TEST(TextStyleOutputsTest, BoldAndLetterSpacingShowInEveryOutput)
{
    // The shipped default font has a regular face only; the toolkit's default family has a bold one.
    const auto shipped = std::make_shared<LvFontFamily>(LvFontFamily::Fields{.fontFamily = FontRegistry::defaultFamily()});
    const auto price = text(QStringLiteral("2.49 / kg"), 14, shipped);
    const auto word = text(QStringLiteral("Spaced"), 10, shipped);
    const auto toolkit = text(QStringLiteral("Apples, Gala"), 11, nullptr);
    // No installed font covers Devanagari: the toolkit lays it out in its box font, without outlines.
    const auto mixed = text(QStringLiteral(u"Bold \u0939\u093F\u0928\u094D\u0926\u0940 text"), 8, shipped);
    const StyleCase cases[] = {
        {"bold in the shipped font", price, bold(price), darkDots, 1.3},
        {"bold beside a script no font covers", mixed, bold(mixed), inkOfFirst(QStringLiteral("Bold"), mixed), 1.3},
        {"bold in a family with a bold face", toolkit, bold(toolkit), darkDots, 1.3},
        {"letter spacing 8", word, spaced(word), inkWidth, 1.5},
        {"letter spacing 8 in bold", bold(word), spaced(bold(word)), inkWidth, 1.5},
    };
    for (const StyleCase &row : cases) {
        const QList<QImage> plain = drawn(row.plain);
        const QList<QImage> styled = drawn(row.styled);
        for (qsizetype i = 0; i < plain.size(); ++i) {
            SCOPED_TRACE(std::string(row.name) + " in " + outputs[i].name);
            ASSERT_GT(row.measure(plain[i]), 0) << "the text shows";
            EXPECT_GE(row.measure(styled[i]), row.atLeast * row.measure(plain[i]));
        }
    }
}

TEST(TextStyleOutputsTest, BoldAndItalicTextOfAnyStoredSizeDrawsInEveryOutputAsRegularTextDoes)
{
    const auto shipped = std::make_shared<LvFontFamily>(LvFontFamily::Fields{.fontFamily = FontRegistry::defaultFamily()});
    std::vector<Output> everywhere(std::begin(outputs), std::end(outputs));
    everywhere.push_back({"the canvas at the smallest zoom", [](auto &controller, auto &view) {
                              return canvasAtZoom(controller, view, LabelCanvasController::minScale);
                          }});
    const std::pair<const char *, std::function<TextNode::Options(TextNode::Options)>> styles[] = {
        {"bold", bold},
        {"italic", italic},
        {"bold italic", [](TextNode::Options options) { return bold(italic(std::move(options))); }},
    };
    const QList<QImage> ordinary = drawn(text(QStringLiteral("Hi"), 10, shipped), everywhere);
    int shown = 0;
    // Under half a pixel and past the largest size the font engine makes, the font has no outlines.
    for (const double size : {0.0, 1e-9, 0.01, 0.1, 0.5, 1000.0, 100000.0, 1e9}) {
        // Placed so that the stem of a large H covers the label.
        TextNode::Options regular = text(QStringLiteral("Hi"), size, shipped);
        regular.node.canvas.offset = QPointF(-0.12 * size, -0.72 * size);
        const QList<QImage> plain = drawn(regular, everywhere);
        for (const auto &[style, styled] : styles) {
            const QList<QImage> images = drawn(styled(regular), everywhere);
            for (qsizetype i = 0; i < images.size(); ++i) {
                SCOPED_TRACE(std::string(style) + " at " + std::to_string(size) + " in " + everywhere[i].name);
                EXPECT_EQ(plain[i].size(), ordinary[i].size());
                EXPECT_EQ(images[i].size(), ordinary[i].size());
                if (darkDots(plain[i]) > 0) {
                    ++shown;
                    EXPECT_GT(darkDots(images[i]), 0) << "the regular text shows";
                }
            }
        }
    }
    // The H of 1000 in every output but the smallest zoom's few pixels, in every style.
    EXPECT_GE(shown, 3 * std::ssize(outputs));
}

TEST(TextStyleOutputsTest, EachLineOfAJustifiedRightToLeftTextShowsTheGlyphsOfTheLineRightAlignedInTheirOrder)
{
    const std::pair<const char *, QString> texts[] = {
        {"Hebrew", QStringLiteral(u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD")},
        {"Arabic", QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645")},
        {"brackets", QStringLiteral(u"\u05E9\u05DC\u05D5\u05DD (\u05E2\u05D5\u05DC\u05DD) [\u05D8\u05E7\u05E1\u05D8] "
                                    u"{\u05D6\u05D4}")},
        {"quotation marks and brackets in Arabic",
         QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627 (\u0639\u0627\u0644\u0645) \u2039\u0646\u0635\u203A "
                        u"\u00AB\u0647\u0630\u0627\u00BB <\u0642>")},
        // A full stop and an exclamation mark end the first lines where they are read last; the
        // number that begins the last line is read first.
        {"three stored lines", QStringLiteral(u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD.\n"
                                              u"\u05D6\u05D4 \u05D8\u05E7\u05E1\u05D8!\r\n123 \u05D0\u05D1\u05D2")},
    };
    // A label wide enough for each line; lines apart, so that no glyph reaches into the next line.
    const QSizeF wideLabelMm(100, 40);
    const QRectF box(10, 10, 280, 20);
    const double fontSize = 20;
    const double lineHeight = 1.6 * fontSize;
    for (const auto &[name, words] : texts) {
        TextNode::Options right = text(words, fontSize, sansFontRecord());
        right.node.canvas.size = box.size();
        right.textStyleHeight = lineHeight / fontSize - 1;
        right.textAlign = TextAlignment::Right;
        TextNode::Options justified = right;
        justified.textAlign = TextAlignment::Justify;
        const QList<QImage> shown = drawn(right, outputs, wideLabelMm);
        const QList<QImage> spread = drawn(justified, outputs, wideLabelMm);
        const qsizetype lines = words.count(QLatin1Char('\n')) + 1;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const double scale = shown[i].width() / (3 * wideLabelMm.width());
            for (qsizetype line = 0; line < lines; ++line) {
                SCOPED_TRACE(std::string(name) + ", line " + std::to_string(line + 1) + " in " + outputs[i].name);
                const QRect stretch = QRectF(0, (box.top() + line * lineHeight) * scale, shown[i].width(), lineHeight * scale)
                                          .toAlignedRect();
                const QImage shownLine = shown[i].copy(stretch);
                const QImage spreadLine = spread[i].copy(stretch);
                ASSERT_GT(darkDots(shownLine), 0) << "the line shows";
                // Spread over the whole width: the first glyph read at the right edge, the last at the
                // left, within their side bearings.
                const auto [left, rightmost] = inkedBetween(spreadLine);
                EXPECT_LT(left, (box.left() + 0.25 * fontSize) * scale);
                EXPECT_GT(rightmost, (box.right() - 0.25 * fontSize) * scale);
                // Glyph by glyph, the same glyphs side by side; a glyph drawn otherwise (a bracket not
                // mirrored) or another glyph in its place is about nine tenths apart.
                const QList<QImage> glyphs = inkedRuns(shownLine);
                const QList<QImage> spreadGlyphs = inkedRuns(spreadLine);
                ASSERT_EQ(spreadGlyphs.size(), glyphs.size());
                for (qsizetype glyph = 0; glyph < glyphs.size(); ++glyph)
                    EXPECT_LT(inkApart(spreadGlyphs[glyph], glyphs[glyph], glyphs[glyph].size()), 0.6) << "glyph " << glyph;
            }
        }
    }
}

// The bytes the process's heap holds for it (under the address sanitizer, whose allocator the
// C library's account does not see, the sanitizer's own count, without its quarantine).
std::size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

TEST(TextStyleOutputsTest, ZoomingABoldItalicTextOverManyScalesKeepsItsMadeGlyphsWithinTheirBound)
{
    const auto shipped = std::make_shared<LvFontFamily>(LvFontFamily::Fields{.fontFamily = FontRegistry::defaultFamily()});
    ShownText shown(bold(italic(text(QStringLiteral("Apples 2.49 / kg"), 14, shipped))));
    ASSERT_TRUE(shown.exposed);
    ASSERT_GT(darkDots(canvasAtZoom(*shown.controller, *shown.view, 1)), 0) << "the text shows";
    const std::size_t before = heapInUse();
    // Every scale makes each glyph afresh: 300 scales of 15 glyphs, out to 3.5 and back.
    for (int step = 0; step < 300; ++step)
        canvasAtZoom(*shown.controller, *shown.view, 1 + 2.5 * (step < 150 ? step : 299 - step) / 150.0 + step * 1e-4);
    const double grownMiB = double(heapInUse()) / (1 << 20) - double(before) / (1 << 20);
    // The glyphs a thread keeps are bounded at 16 MB; some room for the toolkit's own caches.
    EXPECT_LT(grownMiB, 24);
}

} // namespace
