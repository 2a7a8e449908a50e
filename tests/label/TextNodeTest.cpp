/*
 * Takes a text label node from its JSON record to painted pixels. The tests build a node from
 * options or a record, let init() measure the text and lay it out, and then compare sizes, the
 * minimum width, the wrapped pieces or the picture. Setters and update() change what the layout
 * depends on, so sizes that follow from the text are checked after another init(). Fonts given as
 * records are loaded before measuring, or by a build under a canvas host, which announces the
 * result later through a signal.
 */
#include "DebugCapture.h"
#include "LabelJsonError.h"
#include "LabelTestSupport.h"
#include "TextTestSupport.h"
#include "node/LabelNodeReader.h"
#include "view/LabelCanvasHost.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

std::shared_ptr<LvTextNode> textNode(const QString &text, std::optional<QSizeF> size = std::nullopt)
{
    return std::make_shared<LvTextNode>(textOptions(text, size));
}

// The node painted on white, on a picture two pixels wider and taller than the node.
QImage drawn(const LvTextNode &node)
{
    // toSize() rounds to the nearest whole pixel, so a width of 40.4 would give 40. The two extra
    // pixels keep the cut-off fraction on the picture, along with ink that runs slightly past the
    // node's edge.
    const QSize box = node.realSize().toSize() + QSize(2, 2);
    QImage image(box, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. White also makes every untouched pixel read as 255 when
    // ink is looked for.
    image.fill(Qt::white);
    QPainter painter(&image);
    node.paint(painter);
    // The painter has to let go of the image before it is returned, as its destructor would run
    // only after the return value is made.
    painter.end();
    return image;
}

// The columns that hold any pixel darker than mid-grey.
std::pair<int, int> inkColumns(const LvTextNode &node)
{
    const QImage image = drawn(node);
    // Start values outside the picture, so that the first ink pixel replaces both. A picture
    // without ink gives {width, -1}, where first is greater than last.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Grey runs from 0 for black to 255 for white, and everything below 200 counts, so the
            // paler edge pixels of smoothed letters are ink too: 180 counts, 200 does not.
            if (qGray(image.pixel(x, y)) < 200) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

} // namespace

TEST(TextNodeJson, WritesEveryKeyInOrderAndReadsDefaults)
{
    Json record = {{"code", "text"}, {"size", {{"width", 100.0}, {"height", 30.0}}}, {"offset", {{"x", 1.0}, {"y", 2.0}}}, {"text", "Hi"}};
    const auto node = std::dynamic_pointer_cast<LvTextNode>(LabelNodeReader::fromJson(record));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->fontSize(), 20.0);
    EXPECT_EQ(node->textAlign(), TextAlignment::Left);
    EXPECT_EQ(node->reverseTextColor(), 0xFFFFFFFFu);
    EXPECT_EQ(node->backgroundColor(), 0x00000000u);
    const Json json = node->toJson();
    std::vector<std::string> keys;
    // Walking from font_size to the end leaves out the keys written before it. Comparing the whole
    // list then fixes the order and also that nothing follows transform_scale.
    for (auto it = json.find("font_size"); it != json.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"font_size", "decoration", "italic", "bold", "text", "reverse", "text_color",
                                              "background_color", "decoration_color", "reverse_text_color",
                                              "reverse_background_color", "reverse_decoration_color", "text_align",
                                              "text_style_height", "text_style_letter_spacing", "lv_font_family",
                                              "text_axis", "transform_scale"}));
    // A whole number must keep its fraction in the text. Written as 1, it would come back as an
    // integer, and the next test shows that a number key such as font_size refuses those.
    EXPECT_EQ(jsontext::encode(json["transform_scale"]), "1.0");
    EXPECT_EQ(json["text_axis"], "horizontal");
    // A node without a font still writes the key, with null as its value.
    EXPECT_EQ(json["lv_font_family"], Json());

    // Written and read back, the node is the same node.
    const auto again = LabelNodeReader::fromJson(json);
    EXPECT_TRUE(again->isEqualJson(&json));
}

TEST(TextNodeJson, WronglyTypedKeysThrowAndUnknownNamesFallBack)
{
    Json base = {{"code", "text"}, {"size", {{"width", 100.0}, {"height", 30.0}}}, {"offset", {{"x", 1.0}, {"y", 2.0}}}};
    // Each pair puts one value of the wrong JSON type into an otherwise good record. The 20 is
    // among them because it is an integer and font_size wants a floating-point number; 20.0 would
    // have the right type.
    for (const auto &[key, value] : std::vector<std::pair<const char *, Json>>{
             {"font_size", 20}, {"text", 3}, {"bold", "yes"}, {"lv_font_family", "Sans"}}) {
        Json bad = base;
        bad[key] = value;
        EXPECT_THROW(LabelNodeReader::fromJson(bad), LabelJsonError) << key;
    }
    Json odd = base;
    // A string that names no known value is not an error. "Justify" with a capital is not
    // recognised, so the alignment falls back to left, while the decoration's name is accepted in
    // capitals.
    odd["text_align"] = "Justify";
    odd["decoration"] = "UNDERLINE";
    const auto node = std::dynamic_pointer_cast<LvTextNode>(LabelNodeReader::fromJson(odd));
    EXPECT_EQ(node->textAlign(), TextAlignment::Left);
    EXPECT_EQ(node->decoration(), NodeTextDecoration::Underline);
}

TEST(TextNodeStyle, ReverseColoursAndTheLineHeightFactor)
{
    TextNode::Options options = textOptions(QStringLiteral("x"), QSizeF(50, 20));
    // With reverse set, the style takes its colours from the reverse set, whose defaults are white
    // text and decoration on opaque black. The plain text and background colours are not used.
    options.reverse = true;
    options.textStyleHeight = -1;
    options.bold = true;
    const LvTextNode node(options);
    const TextStyle style = node.textStyle();
    EXPECT_EQ(style.color.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(style.backgroundColor.rgba(), 0xFF000000u);
    EXPECT_EQ(style.decorationColor.rgba(), 0xFFFFFFFFu);
    // The -1 given above comes out as 0.01: a factor that is not positive is replaced by a small
    // positive one, so a line never gets a zero or negative height.
    EXPECT_DOUBLE_EQ(style.heightFactor, 0.01);
    EXPECT_EQ(style.font().weight(), QFont::Bold);
    EXPECT_EQ(style.family, std::nullopt);
}

TEST(TextNodeLayout, DefaultSizeIsOneLineCappedAt200)
{
    const auto shortNode = textNode(QStringLiteral("ab"));
    ASSERT_TRUE(shortNode->size());
    EXPECT_GT(shortNode->size()->width(), 20);
    EXPECT_LT(shortNode->size()->width(), 60);
    // One line at the default font size of 20 is 20 high.
    EXPECT_DOUBLE_EQ(shortNode->size()->height(), 20);
    // Two hundred wide letters at size 20 would need far more than 200, so the cap decides the
    // width.
    EXPECT_DOUBLE_EQ(textNode(QString(200, QLatin1Char('w')))->size()->width(), 200);
}

TEST(TextNodeLayout, TextDecidesTheHeightAndWidensToTheWidestWord)
{
    const auto node = textNode(QStringLiteral("short extraordinarily"), QSizeF(30, 5));
    // Before the first init() nothing has been measured, so the smallest size is a fixed 10 by 10.
    // After it, the smallest size is the widest word by one line, as checked below.
    EXPECT_EQ(node->minBundleSize(), QSizeF(10, 10));
    node->init();
    const double widest = *node->minWidth();
    // The given width of 30 cannot hold "extraordinarily", so the node is widened to that word. At
    // that width both words do not fit side by side, which gives two lines. The given height of 5
    // plays no part in the result.
    EXPECT_GT(widest, 30);
    EXPECT_DOUBLE_EQ(node->realSize().width(), widest);
    EXPECT_DOUBLE_EQ(node->realSize().height(), 40); // two lines of 20
    EXPECT_EQ(node->minBundleSize(), QSizeF(widest, 20));

    // Wider than the text: the width stays the user's.
    node->update({.size = QSizeF(500, 1)});
    node->init();
    EXPECT_EQ(node->realSize(), QSizeF(500, 20));
}

TEST(TextNodeLayout, OddQuarterTurnsGrowInHeightAndTakeTheTextHeightAsWidth)
{
    TextNode::Options options = textOptions(QStringLiteral("short extraordinarily"), QSizeF(5, 30));
    // After an odd number of quarter turns the text runs along the node's height. The roles of the
    // sides swap: the height of 30 grows to the widest word, and the width of 5 becomes the text
    // height, two lines of 20.
    options.node.canvas.quarterTurns = 1;
    LvTextNode node(options);
    node.init();
    EXPECT_DOUBLE_EQ(node.realSize().height(), *node.minWidth());
    EXPECT_DOUBLE_EQ(node.realSize().width(), 40);
    EXPECT_EQ(node.minBundleSize(), QSizeF(20, *node.minWidth()));

    // Painted at the width it was measured at: the two lines run down the node, one per column.
    node.update({.size = QSizeF(5, 400)});
    node.init();
    EXPECT_EQ(node.realSize(), QSizeF(20, 400));
    EXPECT_DOUBLE_EQ(node.layoutWidth(), 400);
    const auto [first, last] = inkColumns(node);
    EXPECT_GE(first, 0);
    EXPECT_LE(last, 21);
}

TEST(TextNodeLayout, MinimumWidthIsMeasuredOnlyWhenALayoutKeyChanged)
{
    const auto node = textNode(QStringLiteral("alpha beta"), QSizeF(10, 10));
    EXPECT_TRUE(node->isComputeMinWidth());
    node->init();
    EXPECT_FALSE(node->isComputeMinWidth());
    node->setBold(true);
    node->setTextAlign(TextAlignment::Center);
    node->setDecoration(NodeTextDecoration::Underline);
    EXPECT_FALSE(node->isComputeMinWidth());
    // Each of these changes must raise the flag by itself. The init() at the end of each round in
    // the loop clears it again, so the next change starts from a measured node.
    const std::function<void(LvTextNode &)> changes[] = {
        [](LvTextNode &n) { n.setText(QStringLiteral("alphabet")); },
        [](LvTextNode &n) { n.setFontSize(30); },
        [](LvTextNode &n) { n.setTextStyleHeight(0.5); },
        [](LvTextNode &n) { n.setTextStyleLetterSpacing(2); },
        [](LvTextNode &n) { n.setLvFontFamily(monoFontRecord()); },
    };
    for (const auto &change : changes) {
        change(*node);
        EXPECT_TRUE(node->isComputeMinWidth());
        node->init();
        EXPECT_FALSE(node->isComputeMinWidth());
    }
}

TEST(TextNodeLayout, ABuildLaysTheTextOutAgainWhenWhatItDependsOnChangedAndKeepsItElse)
{
    const auto node = textNode(QStringLiteral("alpha beta gamma"), QSizeF(60, 10));
    node->init();
    // The address stands for the layout: if it is the same after further builds, the laid-out text
    // was kept and not made anew. The label, the offset and the angle have no influence on how
    // lines break, so changing them must not replace it.
    const TextPainter *laidOut = node->textPainter();
    node->init();
    node->setLabel(QStringLiteral("name"));
    node->update({.offset = QPointF(5, 5), .angle = 30});
    node->init();
    EXPECT_EQ(node->textPainter(), laidOut) << "nothing the layout depends on changed";

    // The changes pile up on one node, each row starting from what the previous one left. The
    // order matters at the end: the height of 400 is set before the quarter turn, so after the
    // turn it becomes the length the lines may run.
    const std::pair<const char *, std::function<void(LvTextNode &)>> changes[] = {
        {"text", [](LvTextNode &n) { n.setText(QStringLiteral("alpha beta gamma delta epsilon")); }},
        {"font size", [](LvTextNode &n) { n.setFontSize(30); }},
        {"line height", [](LvTextNode &n) { n.setTextStyleHeight(0.5); }},
        {"letter spacing", [](LvTextNode &n) { n.setTextStyleLetterSpacing(2); }},
        {"font", [](LvTextNode &n) { n.setLvFontFamily(monoFontRecord()); }},
        {"alignment", [](LvTextNode &n) { n.setTextAlign(TextAlignment::Justify); }},
        {"width", [](LvTextNode &n) { n.update({.size = QSizeF(35, 10)}); }},
        {"height", [](LvTextNode &n) { n.update({.size = QSizeF(35, 400)}); }},
        {"quarter turns", [](LvTextNode &n) { n.setQuarterTurns(1); }},
    };
    for (const auto &[what, change] : changes) {
        SCOPED_TRACE(what);
        change(*node);
        node->init();
        // As a node read from the same record and built once.
        const auto fresh = LvTextNode::fromJson(node->toJson());
        // The fresh node has no earlier layout to fall back on. If a change failed to trigger a
        // new layout on the old node, its size, text height or minimum width would differ from the
        // fresh one's.
        fresh->init();
        EXPECT_EQ(node->realSize(), fresh->realSize());
        EXPECT_EQ(node->textHeight(), fresh->textHeight());
        EXPECT_EQ(node->minWidth(), fresh->minWidth());
    }
}

TEST(TextNodeLayout, UpdateRaisesSidesToOneAndObeysPermissions)
{
    const auto node = textNode(QStringLiteral("x"), QSizeF(50, 20));
    // Both sides are raised to 1 straight away, without an init(): 0.2 is below the limit and -3
    // is no size at all.
    node->update({.size = QSizeF(0.2, -3)});
    EXPECT_EQ(node->realSize(), QSizeF(1, 1));
    node->setAllowResize(false);
    // When resizing is not allowed, only the size is dropped from the update. The offset and angle
    // in the same call still take effect.
    node->update({.offset = QPointF(5, 5), .size = QSizeF(80, 80), .angle = 30});
    EXPECT_EQ(node->realSize(), QSizeF(1, 1));
    EXPECT_EQ(node->offset(), QPointF(5, 5));
    EXPECT_EQ(node->angle(), 30);
    // The lock applies to later updates: the new offset in the next call is ignored and the old
    // one stays.
    node->update({.lock = true});
    node->update({.offset = QPointF(9, 9)});
    EXPECT_EQ(node->offset(), QPointF(5, 5));
}

TEST(TextNodeLayout, ChangeTestIgnoresHeightEverywhere)
{
    const auto node = textNode(QStringLiteral("x"), QSizeF(50, 20));
    Json stored = node->toJson();
    // The height appears in two places here, inside size and as a key of its own, and neither may
    // count as a change. It follows from the text, whereas the width is the user's choice and does
    // count, as the second half shows.
    stored["size"]["height"] = 99.0;
    stored["height"] = 1.0;
    EXPECT_TRUE(node->isEqualJson(&stored));
    stored["size"]["width"] = 99.0;
    DebugCapture quiet;
    EXPECT_FALSE(node->isEqualJson(&stored));
}

// A painter that clips, as the canvas and the label images do (to the label), gets the lines that
// show through its clip and no others: the picture is the one an unclipped painter makes, also
// where the clip cuts through a line, left-aligned and justified alike.
TEST(TextNodeLayout, APainterThatClipsGetsTheSameLinesWhereItShows)
{
    QString text;
    for (int line = 0; line < 120; ++line)
        text += QStringLiteral("line %1 of words\n").arg(line);
    for (const TextAlignment align : {TextAlignment::Left, TextAlignment::Justify}) {
        SCOPED_TRACE(align == TextAlignment::Left ? "left" : "justified");
        TextNode::Options options = textOptions(text);
        options.textAlign = align;
        LvTextNode node(options);
        node.init();
        const double lineHeight = node.textPainter()->preferredLineHeight();
        ASSERT_GT(node.realSize().height(), 100 * lineHeight);
        // Ten lines from the middle of line 50.
        const QRectF window(0, 50.5 * lineHeight, node.realSize().width(), 10 * lineHeight);
        const auto painted = [&](bool clipped) {
            QImage image(window.size().toSize(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            // Moves the window's corner to the picture's origin. The clip has to be set after
            // this, since it is given in the node's coordinates; set before, it would lie far
            // below the picture and hide everything.
            painter.translate(-window.topLeft());
            if (clipped)
                painter.setClipRect(window);
            node.paint(painter);
            return image;
        };
        const QImage whole = painted(false);
        EXPECT_EQ(painted(true), whole);
        // Two blank pictures would also be equal, so the unclipped one is searched for dark
        // pixels. Both loops stop at the first one found.
        bool inked = false;
        for (int y = 0; y < whole.height() && !inked; ++y) {
            for (int x = 0; x < whole.width() && !inked; ++x)
                inked = qGray(whole.pixel(x, y)) < 128;
        }
        EXPECT_TRUE(inked) << "the window shows text";
    }
}

TEST(TextNodeFont, MonospacedIsClearlyWiderThanProportional)
{
    // The letter i is narrow in a proportional face but takes a full cell in a monospaced one,
    // which makes the widths easy to tell apart. A size of 1 by 1 leaves the width to the text.
    TextNode::Options mono = textOptions(QStringLiteral("iiii"), QSizeF(1, 1));
    mono.lvFontFamily = monoFontRecord();
    TextNode::Options sans = textOptions(QStringLiteral("iiii"), QSizeF(1, 1));
    sans.lvFontFamily = sansFontRecord();
    LvTextNode monoNode(mono);
    LvTextNode sansNode(sans);
    // The fonts must be loaded before init(), or the minimum widths would be measured in some
    // fallback face.
    ASSERT_TRUE(monoNode.lvFontFamily()->loadFont());
    ASSERT_TRUE(sansNode.lvFontFamily()->loadFont());
    monoNode.init();
    sansNode.init();
    EXPECT_GT(*monoNode.minWidth(), *sansNode.minWidth() * 1.5);
    // The style does not carry this plain name. The next test shows that it carries the alias that
    // styleFamily() gives.
    EXPECT_NE(monoNode.textStyle().family, QStringLiteral("Fixture Mono"));
}

TEST(TextNodeFont, ARecordsAliasIsDrawnInItsFilesFaceWithoutTheToolkitsSubstitutions)
{
    TextNode::Options aliased = textOptions(QStringLiteral("Wide iiii"), QSizeF(1, 1));
    aliased.lvFontFamily = monoFontRecord();
    TextNode::Options named = textOptions(QStringLiteral("Wide iiii"), QSizeF(1, 1));
    // This node asks for the installed family by its own name and loads no file. It serves as the
    // reference: the aliased node must match it in width and in every pixel.
    named.lvFontFamily = std::make_shared<LvFontFamily>(LvFontFamily::Fields{.fontFamily = QStringLiteral("DejaVu Sans Mono")});
    LvTextNode aliasedNode(aliased);
    LvTextNode namedNode(named);
    ASSERT_TRUE(aliasedNode.lvFontFamily()->loadFont());
    aliasedNode.init();
    namedNode.init();

    const QString alias = aliasedNode.lvFontFamily()->styleFamily();
    EXPECT_EQ(aliasedNode.textStyle().family, alias);
    // Every thread reads the toolkit's substitution table when it resolves a font: none writes it.
    EXPECT_EQ(QFont::substitutes(alias).join(u',').toStdString(), "");
    // QFontInfo reports the face that was really chosen, not the one asked for, so a silent
    // fallback to another font would show here.
    EXPECT_EQ(QFontInfo(aliasedNode.textStyle().font()).family().toStdString(), "DejaVu Sans Mono");
    EXPECT_DOUBLE_EQ(*aliasedNode.minWidth(), *namedNode.minWidth());
    EXPECT_EQ(drawn(aliasedNode), drawn(namedNode));
}

TEST(TextNodeFont, BuildUnderALabelLoadsTheFontAndBuildsAgain)
{
    const auto controller = makeController();
    LabelCanvasHost host(*controller);
    TextNode::Options options = textOptions(QStringLiteral("iiii"), QSizeF(1, 1));
    options.lvFontFamily = monoFontRecord();
    LvTextNode node(options);
    QSignalSpy changed(&node, &InfiniteCanvasNode::changed);
    host.build(node);
    EXPECT_TRUE(node.lvFontFamily()->loaded());
    EXPECT_EQ(node.lvFontFamily()->fontFolder(), controller->fontFolder());
    // The signal must not come from inside build(). It arrives once the event loop runs, which the
    // wait on the next line allows, and the wait needs the count to be exactly one.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changed.count() == 1; }));
    const double width = *node.minWidth();
    // The font is loaded by now, so a further build must measure the same width as the one already
    // there.
    host.build(node);
    EXPECT_DOUBLE_EQ(*node.minWidth(), width);
}

TEST(TextNodeJustify, EveryRunIsSpreadToTheRightEdgeAndOneCharacterStaysLeft)
{
    TextNode::Options options = textOptions(QStringLiteral("abcdefgh ijk l"), QSizeF(200, 10));
    options.textAlign = TextAlignment::Justify;
    options.backgroundColor = 0xFFFF0000;
    LvTextNode node(options);
    node.init();
    const double width = node.realSize().width();
    // Narrow the node so that the text wraps, the last run holding one character.
    const TextStyle style = node.textStyle();
    // The advance of everything before the last letter, with its trailing space. One pixel more
    // than this is too little for the "l", so the text breaks into "abcdefgh ijk " and "l".
    const double piece = QFontMetricsF(style.font()).horizontalAdvance(QStringLiteral("abcdefgh ijk "));
    node.update({.size = QSizeF(piece + 1, 10)});
    node.init();
    QImage image(node.realSize().toSize(), QImage::Format_ARGB32);
    QPainter painter(&image);
    node.paint(painter);
    painter.end();

    const TextRenderWrap &wrap = node.lastTextWrap()->renderObject();
    ASSERT_TRUE(wrap.runMetrics());
    ASSERT_EQ(wrap.runMetrics()->size(), 2);
    EXPECT_DOUBLE_EQ(node.realSize().height(), 40);
    const auto &children = wrap.children();
    // The pieces are listed in reading order. The last one is the lone "l" on the second line, so
    // the one before it closes the first line and must end at the right edge.
    const TextRenderWrap::Child &lastOfFirst = children[children.size() - 2];
    EXPECT_NEAR(lastOfFirst.offset.x() + lastOfFirst.size.width(), node.realSize().width(), 1e-9);
    EXPECT_EQ(children.constLast().text, QStringLiteral("l"));
    EXPECT_EQ(children.constLast().offset, QPointF(0, 20));
    // The one-character run's background is a font size wide.
    EXPECT_EQ(image.pixel(int(style.fontSize) - 1, 30), 0xFFFF0000u);
    EXPECT_NE(image.pixel(int(node.realSize().width()) - 1, 30), 0xFFFF0000u);
    EXPECT_GT(width, 0);
}

TEST(TextNodeJustify, TheLastRunWithSeveralCharactersTouchesTheRightEdge)
{
    TextNode::Options options = textOptions(QStringLiteral("ab"), QSizeF(120, 10));
    options.textAlign = TextAlignment::Justify;
    LvTextNode node(options);
    node.init();
    QImage image(node.realSize().toSize(), QImage::Format_ARGB32);
    QPainter painter(&image);
    node.paint(painter);
    painter.end();
    const auto &children = node.lastTextWrap()->renderObject().children();
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children[0].offset.x(), 0);
    EXPECT_NEAR(children[1].offset.x() + children[1].size.width(), 120, 1e-9);
    const auto [first, last] = inkColumns(node);
    EXPECT_LE(first, 2);
    // A letter's ink does not fill its whole advance, so the outlines may stay a little inside the
    // box: up to column 2 on the left and 8 pixels short of 120 on the right.
    EXPECT_GE(last, 112);
}

TEST(TextNodeJustify, ARightToLeftLetterAloneOnItsLineStaysRightWithItsBackground)
{
    // Four Hebrew letters, a line break and one more letter. The break itself is no piece, hence
    // five children below.
    TextNode::Options options = textOptions(QStringLiteral(u"\u05E9\u05DC\u05D5\u05DD\n\u05DD"), QSizeF(200, 10));
    options.textAlign = TextAlignment::Justify;
    options.backgroundColor = 0xFFFF0000;
    options.decoration = NodeTextDecoration::Underline;
    options.decorationColor = 0xFF0000FF;
    LvTextNode node(options);
    node.init();
    QImage image(node.realSize().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    node.paint(painter);
    painter.end();

    const auto &children = node.lastTextWrap()->renderObject().children();
    ASSERT_EQ(children.size(), 5);
    // The first letter read starts the line at the right edge; the last sits there alone.
    EXPECT_NEAR(children[0].offset.x() + children[0].size.width(), 200, 1e-9);
    // Read from right to left, the fourth letter ends the first line, so it touches the left edge.
    EXPECT_EQ(children[3].offset.x(), 0);
    EXPECT_NEAR(children[4].offset.x() + children[4].size.width(), 200, 1e-9);
    // Its background is a font size wide from the right edge, its underline under it only.
    const int fontSize = int(node.textStyle().fontSize);
    // At font size 20 the background covers columns 180 to 199: column 181 is red and column 178
    // is not. Row 21 is near the top of the second line, away from the underline.
    EXPECT_EQ(image.pixel(200 - fontSize + 1, 21), 0xFFFF0000u);
    EXPECT_NE(image.pixel(200 - fontSize - 2, 21), 0xFFFF0000u);
    // Looks for the underline in the second line only, which starts at row 20. The limit on red
    // rules out both the white ground and the red background, which are at full red.
    const auto blueIn = [&](int from, int to) {
        for (int y = 20; y < image.height(); ++y) {
            for (int x = from; x < to; ++x) {
                if (qBlue(image.pixel(x, y)) > 200 && qRed(image.pixel(x, y)) < 50)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(blueIn(200 - int(children[4].size.width()), 200));
    EXPECT_FALSE(blueIn(0, 200 - fontSize - 2));
}

// A justified text spreads the characters as they are read: a letter and the combining marks typed
// after it are one piece, drawn together, so each mark lands on its letter as in the precomposed
// letter, also through a painter that clips to the label; a soft hyphen inside a line draws
// nothing, as a zero-width space does.
TEST(TextNodeJustify, EachLetterIsDrawnWithItsCombiningMarksOnIt)
{
    struct Case
    {
        const char *name;
        QString written;
        // Drawn the same: the precomposed letters, or what draws as nothing.
        QString alike;
    };
    // Each accent is typed as a separate mark after its letter, and two of the letters carry two
    // marks. In the last word the circumflex comes before the dot below, the reverse of the
    // normalised order, yet normalising still joins both with the e into one character.
    const QString decomposed = QStringLiteral(
        u"Cafe\u0301 re\u0301sume\u0301 nai\u0308ve Tie\u0302\u0301ng Vie\u0302\u0323t");
    const Case cases[] = {
        {"combining marks", decomposed, decomposed.normalized(QString::NormalizationForm_C)},
        {"a soft hyphen", QStringLiteral(u"Etiket\u00ADten"), QStringLiteral(u"Etiket\u200Bten")},
    };
    // Wider than either text: every gap is spread.
    const QSizeF box(640, 10);
    const auto painted = [&](const QString &text, bool clipped) {
        TextNode::Options options = textOptions(text, box);
        options.textAlign = TextAlignment::Justify;
        LvTextNode node(options);
        node.init();
        QImage image(node.realSize().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The clip is the node's own box and so hides nothing that belongs to the label. The
        // picture must therefore equal the unclipped one.
        if (clipped)
            painter.setClipRect(QRectF(QPointF(0, 0), node.realSize()));
        node.paint(painter);
        return image;
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // If normalising had changed nothing, the text would be compared with itself and the case
        // would prove nothing.
        ASSERT_NE(row.written, row.alike);
        const QImage alike = painted(row.alike, false);
        EXPECT_EQ(painted(row.written, false), alike);
        EXPECT_EQ(painted(row.written, true), alike);
    }

    // Thai vowel and tone marks and Devanagari vowel signs stay with their letters too.
    TextNode::Options options =
        textOptions(QStringLiteral(u"\u0E17\u0E35\u0E48\u0E19\u0E35\u0E48 \u0915\u093F\u0924\u093E\u092C"), box);
    options.textAlign = TextAlignment::Justify;
    LvTextNode node(options);
    node.init();
    QStringList pieces;
    for (const TextRenderWrap::Child &child : node.lastTextWrap()->renderObject().children())
        pieces.append(child.text);
    // Twelve characters make six pieces, each letter taking its marks along, and the space is a
    // piece of its own. The vowel sign in the fourth piece is stored after its consonant but drawn
    // to the left of it, so the two could not be placed one by one in reading order.
    EXPECT_EQ(pieces, QStringList({QStringLiteral(u"\u0E17\u0E35\u0E48"), QStringLiteral(u"\u0E19\u0E35\u0E48"),
                                   QStringLiteral(u" "), QStringLiteral(u"\u0915\u093F"),
                                   QStringLiteral(u"\u0924\u093E"), QStringLiteral(u"\u092C")}));
}
