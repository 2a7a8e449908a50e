// A text's style in every place a label is drawn: on the canvas at zoom 1 and 2 and on a screen of
// two device pixels a pixel, on the print pages
// of a 203 dpi printer of black dots and of a 300 dpi colour printer, and in the label image the
// exports are made from, bold text holds clearly more ink than the same text regular, also beside
// a script no installed font covers, and a letter spacing of 8 widens the text clearly; zoomed in
// and out over many scales, a bold italic text's made glyphs stay within the bound of those a
// thread keeps; bold and italic text of any stored size draws in every output, the smallest zoom
// too, wherever the same text regular does; a justified right-to-left line shows the glyphs of the
// same line right aligned, in their order.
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

// From the leftmost dark dot to the rightmost.
int inkWidth(const QImage &image)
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
    return std::max(0, right - left + 1);
}

// The picture with every column that holds no ink taken out: the glyphs in their order, side by side.
QImage inkedColumns(const QImage &image)
{
    QList<int> inked;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                inked.append(x);
                break;
            }
        }
    }
    QImage columns(std::max(int(inked.size()), 1), image.height(), QImage::Format_RGB32);
    columns.fill(Qt::white);
    for (int x = 0; x < inked.size(); ++x) {
        for (int y = 0; y < image.height(); ++y)
            columns.setPixel(x, y, image.pixel(inked[x], y));
    }
    return columns;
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
    explicit ShownText(const TextNode::Options &options)
        : controller(makeController(nullptr, nullptr, labelMm))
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
QList<QImage> drawn(const TextNode::Options &options, std::span<const Output> in = outputs)
{
    ShownText shown(options);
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

TEST(TextStyleOutputsTest, AJustifiedRightToLeftLineShowsTheGlyphsOfTheLineRightAlignedInTheirOrder)
{
    const std::pair<const char *, QString> lines[] = {
        {"Hebrew", QStringLiteral(u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD")},
        {"Arabic", QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645")},
    };
    for (const auto &[script, words] : lines) {
        TextNode::Options right = text(words, 20, sansFontRecord());
        right.textAlign = TextAlignment::Right;
        TextNode::Options justified = right;
        justified.textAlign = TextAlignment::Justify;
        const QList<QImage> shown = drawn(right);
        const QList<QImage> spread = drawn(justified);
        for (qsizetype i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(std::string(script) + " in " + outputs[i].name);
            ASSERT_GT(darkDots(shown[i]), 0) << "the line shows";
            EXPECT_GT(inkWidth(spread[i]), 1.15 * inkWidth(shown[i])) << "the justified line fills its width";
            // With the space between them taken out, the same glyphs side by side, their edges a dot
            // apart here and there; the line read the other way round is about three quarters apart.
            const QImage glyphs = inkedColumns(shown[i]);
            EXPECT_LT(inkApart(inkedColumns(spread[i]), glyphs, glyphs.size()), 0.4);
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
