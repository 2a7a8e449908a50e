/*
 * Checks dash patterns, shapes and lines by their sizes, paths, JSON records and painted pixels.
 * The helpers build a node from a few options, `render` paints it straight into a white image, and
 * `dark` samples single pixels, so most checks need no label. Constructing a shape neither chooses
 * its pattern nor applies its size cap: both happen in `init()`, which the tests that depend on
 * them call before reading or painting. Only the test of the label's limit builds a node on a
 * canvas host.
 */
#include "ImageBound.h"
#include "LabelTestSupport.h"
#include "TemplateStorage.h"
#include "node/LineNode.h"
#include "node/ShapeNode.h"
#include "view/LabelCanvasHost.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

constexpr QRgb black = 0xFF000000;

// Paints `node` into an image with `margin` pixels around its box, one pixel per canvas unit.
QImage render(const InfiniteCanvasNode &node, int margin = 0)
{
    // A fraction of a unit would be cut off here, so the tests use whole sizes. With a margin of
    // 4, unit 0 of the box lands on pixel 4, and paint that falls outside the box can be seen.
    const QSizeF size = node.realSize();
    QImage image(int(size.width()) + 2 * margin, int(size.height()) + 2 * margin, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so without this fill the checks for light pixels would
    // mean nothing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(margin, margin);
    node.paint(painter);
    return image;
}

bool dark(const QImage &image, int x, int y)
{
    // The limit lies below middle grey, so a pixel only half covered by black, about 128, counts
    // as light.
    return qGray(image.pixel(x, y)) < 100;
}

std::shared_ptr<ShapeNode> shape(LvShapeNodeType type, double thickness, QSizeF size)
{
    ShapeNode::Options options;
    options.node.canvas.size = size;
    options.type = type;
    options.thickness = thickness;
    return std::make_shared<ShapeNode>(options);
}

std::shared_ptr<LineNode> line(LvLineOrientation orientation, double width, double height, double thickness)
{
    // Both sizes are passed as they are; the node itself raises the one across the line to the
    // thickness.
    LineNode::Options options;
    options.width = width;
    options.height = height;
    options.thickness = thickness;
    options.orientation = orientation;
    return std::make_shared<LineNode>(options);
}

} // namespace

TEST(DottedLineStyle, PresetsScaleWithTheThicknessRaisedToOne)
{
    // 0.5 is first raised to 1, which gives a span of 2 x 1 and a step of 4 x 1.
    EXPECT_EQ(LvDottedLineStyle::dotted(0.5), (LvDottedLineStyle{.span = 2, .step = 4, .pointCount = 0, .pointWidth = 0}));
    EXPECT_EQ(LvDottedLineStyle::continuousPoint(3), (LvDottedLineStyle{.span = 3, .step = 3, .pointCount = 0, .pointWidth = 0}));
    const LvDottedLineStyle onePoint = LvDottedLineStyle::onePoint(2);
    EXPECT_EQ(onePoint, (LvDottedLineStyle{.span = 4, .step = 8, .pointCount = 1, .pointWidth = 2}));
    // 18 is the dash of 8, the point of 2 and a gap of 4 after each of them.
    EXPECT_DOUBLE_EQ(onePoint.period(), 18);
    EXPECT_EQ(LvDottedLineStyle::twoPoint(1), (LvDottedLineStyle{.span = 2, .step = 4, .pointCount = 2, .pointWidth = 1}));
}

TEST(DottedLineStyle, RecordDefaultsAndOrder)
{
    const LvDottedLineStyle read = LvDottedLineStyle::fromJson(Json::object());
    EXPECT_EQ(read, LvDottedLineStyle{});
    // Comparing the encoded text, not the parsed values, also pins the order of the keys and that
    // the count is written as an integer, the lengths as reals.
    EXPECT_EQ(jsontext::encode(LvDottedLineStyle::onePoint(2).toJson()),
              R"({"dotted_span":4.0,"dotted_step":8.0,"dotted_point_count":1,"dotted_point_width":2.0})");
}

TEST(ShapeNode, RectangleStrokeStaysInsideTheBoxOvalStrokeStraddlesIt)
{
    const auto rectangle = shape(LvShapeNodeType::Rectangle, 4, QSizeF(200, 200));
    const QImage boxed = render(*rectangle, 4);
    EXPECT_TRUE(dark(boxed, 4, 100));  // first pixel inside the box
    EXPECT_TRUE(dark(boxed, 7, 100));  // last pixel of the 4-unit stroke
    EXPECT_FALSE(dark(boxed, 8, 100));
    EXPECT_FALSE(dark(boxed, 3, 100)); // nothing outside the box
    EXPECT_TRUE(dark(boxed, 203, 100));
    EXPECT_FALSE(dark(boxed, 204, 100));
    // The path is the middle of the stroke, so it is inset by half the thickness: 4 / 2 = 2 on
    // each side, leaving 200 - 4 = 196.
    EXPECT_EQ(rectangle->path().boundingRect(), QRectF(2, 2, 196, 196));

    const auto oval = shape(LvShapeNodeType::Oval, 4, QSizeF(200, 200));
    // The oval's path is the box itself, so its stroke reaches two units to either side of the
    // edge. With the box starting at pixel 4, that is pixels 2 to 5.
    const QImage round = render(*oval, 4);
    EXPECT_TRUE(dark(round, 2, 100)); // two units of the stroke fall outside the box
    EXPECT_TRUE(dark(round, 5, 100));
    EXPECT_FALSE(dark(round, 1, 100));
    EXPECT_FALSE(dark(round, 7, 100));
    EXPECT_EQ(oval->path().boundingRect(), QRectF(0, 0, 200, 200));
}

TEST(ShapeNode, TriangleRunsFromTheBottomCornersToTheTopMiddle)
{
    const auto triangle = shape(LvShapeNodeType::Triangle, 1, QSizeF(100, 50));
    render(*triangle);
    // `contains` looks for a point among the polygon's vertices, not within its area, so these
    // checks hold only for true corners.
    const QPolygonF outline = triangle->path().toFillPolygon();
    EXPECT_TRUE(outline.contains(QPointF(0, 50)));
    EXPECT_TRUE(outline.contains(QPointF(100, 50)));
    EXPECT_TRUE(outline.contains(QPointF(50, 0)));
}

TEST(ShapeNode, AFilledShapeIsDrawnSolidWhateverItsLineType)
{
    ShapeNode::Options options;
    options.node.canvas.size = QSizeF(40, 40);
    options.fill = true;
    options.lineType = LvLineType::DottedLine;
    ShapeNode filled(options);
    filled.init();
    const QImage image = render(filled);
    // Row 20 runs through the middle of the box, so away from its two ends only the fill can
    // darken it.
    for (int x = 1; x < 39; x += 3)
        EXPECT_TRUE(dark(image, x, 20)) << x;
}

TEST(ShapeNode, SizesAreCappedByMaxSizeAndTheLabel)
{
    ShapeNode::Options options;
    options.node.canvas.size = QSizeF(150, 120);
    options.maxSize = QSizeF(100, 100);
    ShapeNode capped(options);
    // The size is still the one asked for; the cap takes effect in `init()`.
    EXPECT_EQ(capped.realSize(), QSizeF(150, 120));
    capped.init();
    EXPECT_EQ(capped.realSize(), QSizeF(100, 100));

    EXPECT_EQ(ShapeNode(ShapeNode::Options{}).realSize(), QSizeF(200, 200));

    auto controller = makeController(nullptr, nullptr, QSizeF(50, 30));
    LabelCanvasHost host(*controller);
    auto onLabel = shape(LvShapeNodeType::Rectangle, 1, QSizeF(20, 20));
    EXPECT_EQ(onLabel->maxBundleSize().width(), ImageBound::maxStoredReal) << "off a label, what a file can hold";
    host.build(*onLabel);
    // Once built on the host, the limit is the label at three units a millimetre: 50 x 3 = 150 by
    // 30 x 3 = 90.
    EXPECT_EQ(onLabel->maxBundleSize(), QSizeF(150, 90));
    InfiniteCanvasNode::Update resize;
    resize.size = QSizeF(400, 50);
    onLabel->update(resize);
    // Each axis is limited on its own: 400 is cut to 150, while 50 is under 90 and stays.
    EXPECT_EQ(onLabel->realSize(), QSizeF(150, 50));
}

TEST(ShapeNode, TheCurrentPatternFollowsTheLineTypeAndIsWrittenWithTheRecord)
{
    ShapeNode::Options options;
    options.thickness = 2;
    options.lineType = LvLineType::DottedLineTwoPoint;
    // Chosen to differ from the preset for this thickness, whose span would be 4, so the later
    // checks show that the node's own style is used.
    options.styles.dottedLine = LvDottedLineStyle{.span = 1, .step = 1, .pointCount = 0, .pointWidth = 0};
    ShapeNode node(options);
    // The line type has not been applied yet: the two-point pattern for thickness 2 would give a
    // span of 4.
    EXPECT_EQ(node.toJson()["dotted_span"], 6.0); // none chosen before the first build
    node.init();
    EXPECT_EQ(node.currentPattern(), LvDottedLineStyle::twoPoint(2));
    // `init()` has to follow each change of type here, since that is where the current pattern is
    // picked.
    node.setLineType(LvLineType::DottedLine);
    node.init();
    EXPECT_EQ(node.currentPattern(), options.styles.dottedLine);
    node.setLineType(LvLineType::SolidLine);
    node.init();
    EXPECT_EQ(node.currentPattern(), options.styles.dottedLine); // solid keeps the last pattern
    // A solid line is told by `dotted` and `line_type`; the span written beside them is still that
    // of the kept pattern.
    const Json record = node.toJson();
    EXPECT_EQ(record["dotted"], false);
    EXPECT_EQ(record["dotted_span"], 1.0);
    EXPECT_EQ(record["line_type"], "solidLine");
    EXPECT_EQ(record["code"], "path");
}

TEST(ShapeNode, AStoredPatternWithTheLargestDotCountIsReadAndPaintedSolid)
{
    // The dot count at the top of the int range: the period and the dots of one period must neither
    // overflow nor stall the painting. Such a pattern cannot be told from a solid line.
    const char *styles[] = {
        R"({"dotted_span":6.0,"dotted_step":9.0,"dotted_point_count":2147483647,"dotted_point_width":0.0})",
        R"({"dotted_span":0.0,"dotted_step":0.5,"dotted_point_count":2147483647,"dotted_point_width":1e-9})",
    };
    // The two styles strain different things. Gaps of 6 make the first period about 12.9 thousand
    // million units, far past an int, while the second packs the same number of points into a
    // period of about 2.6 units.
    for (const char *style : styles) {
        SCOPED_TRACE(style);
        const std::string text = std::string(R"({"schema":{"size":{"width":50.0,"height":30.0}},"templates":[)")
                                 + R"({"code":"path","size":{"width":40.0,"height":20.0},"offset":{"x":0.0,"y":0.0},)"
                                 + R"("thickness":2.0,"line_type":"dottedLine","dotted_line_style":)" + style + "}]}";
        QString error;
        const std::optional<TemplateStorage> read = TemplateStorage::fromText(text, &error);
        ASSERT_TRUE(read) << error.toStdString();
        ASSERT_EQ(read->nodes.size(), 1);
        auto *path = dynamic_cast<ShapeNode *>(read->nodes.first().get());
        ASSERT_NE(path, nullptr);
        path->init();
        // Makes sure the count came through reading and `init()` unchanged, so that the painting
        // below really meets it.
        ASSERT_EQ(path->currentPattern()->pointCount, 2147483647);
        const QImage image = render(*path);
        // Row 1 lies in the 2-unit stroke along the top edge, and x from 2 to 37 leaves out the
        // corners.
        for (int x = 2; x < 38; ++x)
            EXPECT_TRUE(dark(image, x, 1)) << x;
    }
}

TEST(LineNode, NaturalSizeCapsOneAxisAndKeepsTheCrossAxisAtTheThickness)
{
    LineNode::Options options;
    options.width = 150;
    options.height = 50;
    options.maxSize = QSizeF(100, 10);
    // Only the length is capped, from 150 to 100. The height stays 50 although the cap's height is
    // 10.
    EXPECT_EQ(LineNode(options).bundleSize(), QSizeF(100, 50));

    // The size across the line is raised from 1 to the thickness of 3; a larger one, like the 50
    // above, is not cut down to it.
    EXPECT_EQ(line(LvLineOrientation::Horizontal, 80, 1, 3)->bundleSize(), QSizeF(80, 3));
    EXPECT_EQ(line(LvLineOrientation::Vertical, 1, 80, 3)->bundleSize(), QSizeF(3, 80));
}

TEST(LineNode, ResizingKeepsTheCrossAxisAtTheThicknessAndIgnoresAllowResize)
{
    auto horizontal = line(LvLineOrientation::Horizontal, 100, 3, 3);
    horizontal->setAllowResize(false);
    InfiniteCanvasNode::Update resize;
    resize.size = QSizeF(5, 1);
    // The new length is taken although resizing is switched off, and the height of 1 is raised to
    // 3 again.
    horizontal->update(resize);
    EXPECT_EQ(horizontal->realSize(), QSizeF(5, 3)); // below the minimum size too

    auto vertical = line(LvLineOrientation::Vertical, 3, 100, 3);
    resize.size = QSizeF(1, 60);
    vertical->update(resize);
    EXPECT_EQ(vertical->realSize(), QSizeF(3, 60));

    InfiniteCanvasNode::Update move;
    move.offset = QPointF(7, 7);
    // One update carries both a move and a lock: the move is refused, yet the lock still takes
    // effect, so a refused part does not discard the rest.
    move.lock = true;
    vertical->setAllowMove(false);
    vertical->update(move);
    EXPECT_EQ(vertical->offset(), QPointF(0, 0));
    EXPECT_TRUE(vertical->lock());
}

TEST(LineNode, RecordHasNoPatternKeysAndKeepsAngleInPlace)
{
    auto node = line(LvLineOrientation::Vertical, 3, 90, 1);
    node->update([] {
        InfiniteCanvasNode::Update turn;
        turn.angle = 30.0;
        return turn;
    }());
    const Json record = node->toJson();
    EXPECT_EQ(record["code"], "line");
    EXPECT_FALSE(record.contains("dotted"));
    EXPECT_FALSE(record.contains("dotted_span"));
    EXPECT_EQ(record["angle"], 30.0);
    // The keys are gathered in the record's own order, which is not alphabetical, so moving a
    // field in the written record fails this test.
    std::vector<std::string> keys;
    for (auto it = record.begin(); it != record.end(); ++it)
        keys.push_back(it.key());
    // Stepping back ten from the end needs a record of at least ten keys.
    const std::vector<std::string> tail(keys.end() - 10, keys.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"width", "height", "thickness", "type", "dotted_line_style",
                                               "dotted_line_point_style", "dotted_line_one_point_style",
                                               "dotted_line_two_point_style", "max_size", "orientation"}));
    EXPECT_EQ(keys[11], "angle");
}

TEST(LineNode, DashedHorizontalLineIsDarkAndLightWhereTheRuleSaysAndSolidOverItsRemainder)
{
    LineNode::Options options;
    options.width = 100;
    options.height = 4;
    options.thickness = 4;
    options.type = LvLineType::DottedLine;
    // `step` is the dark part and `span` the gap: 9 dark and 6 light make a period of 15.
    options.styles.dottedLine = LvDottedLineStyle{.span = 6, .step = 9, .pointCount = 0, .pointWidth = 0};
    LineNode node(options);
    node.init();
    const QImage image = render(node);
    // Six periods fill 90 of the 100 units and the last 10 are solid. Pixel 99 shows it: 99 % 15
    // is 9, which would be light if the pattern simply went on.
    const auto expectedDark = [](int x) {
        if (x >= 90)
            return true; // the remainder after six whole periods of 15
        return x % 15 < 9;
    };
    // The thickness equals the height, so row 2 lies well inside the stroke.
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(dark(image, x, 2), expectedDark(x)) << "x = " << x;
}

TEST(LineNode, VerticalLineRunsDownTheMiddle)
{
    // An odd width puts the 1-unit stroke on one whole pixel: the middle is 4.5, so it covers 4 to
    // 5, which is pixel 4.
    auto node = line(LvLineOrientation::Vertical, 9, 40, 1);
    const QImage image = render(*node);
    EXPECT_TRUE(dark(image, 4, 20));
    EXPECT_FALSE(dark(image, 1, 20));
    EXPECT_FALSE(dark(image, 7, 20));
}
