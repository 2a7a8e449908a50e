// The editor's lines and shapes: reading key by key, and pasted copies.
#include "CvNodeTestSupport.h"
#include "views/nodes/CvLineNode.h"
#include "views/nodes/CvShapeNode.h"

namespace {

// A complete record that reads without error. Each case changes or removes one key in its own
// copy, so a failure points at that key. Any key left out here must be one the reader can do
// without, because every case that expects a successful read depends on that.
Json lineRecord()
{
    return Json{
        {"id", "line"},
        {"code", "line"},
        {"allow_resize", true},
        {"allow_move", true},
        {"offset", {{"x", 10.0}, {"y", 20.0}}},
        {"size", {{"width", 240.0}, {"height", 10.0}}},
        {"thickness", 1.0},
        {"type", "solidLine"},
        {"orientation", "horizontal"},
    };
}

// The stored thickness of 1.0 is not the 2.0 a shape falls back to, so removing the key tells the
// fallback from the stored value. The type, rectangle, is also the fallback, so it takes the
// "oval" case to show the stored word being used.
Json shapeRecord()
{
    return Json{
        {"id", "shape"},
        {"code", "path"},
        {"allow_resize", true},
        {"allow_move", true},
        {"offset", {{"x", 10.0}, {"y", 20.0}}},
        {"size", {{"width", 60.0}, {"height", 40.0}}},
        {"thickness", 1.0},
        {"type", "rectangle"},
    };
}

// The same style in two forms, the struct a node must return and the record it is read from; a
// change to one needs the same change to the other. The span is written 3.0 and not 3 because an
// integer is refused there, as the last case of each style key below shows.
const LvDottedLineStyle storedStyle{.span = 3.0, .step = 5.0, .pointCount = 2, .pointWidth = 1.5};
const Json storedStyleJson = {{"dotted_span", 3.0}, {"dotted_step", 5.0}, {"dotted_point_count", 2}, {"dotted_point_width", 1.5}};

// The cases both path kinds share: the maximum size and the four dash records.
template <typename Node>
std::vector<ReadCase<Node>> pathKeyCases()
{
    // Starts from the cases of every element, so the returned list already covers the common keys
    // and a test adds only what its own kind reads.
    std::vector<ReadCase<Node>> cases = elementKeyCases<Node>();
    // A missing or null maximum means no limit, while an object always gives one, each side it
    // lacks counting 100: {"width": 300.0} reads as 300 by 100. A zero or negative side and a bare
    // number fail with an error naming "max_size"; the integer width fails naming the inner key
    // "width".
    const std::vector<ReadCase<Node>> path = {
        absent<Node>("max_size", [](const Node &n) { EXPECT_EQ(n.maxSize(), std::nullopt); }),
        given<Node>("max_size", nullptr, [](const Node &n) { EXPECT_EQ(n.maxSize(), std::nullopt); }),
        given<Node>("max_size", Json::object(), [](const Node &n) { EXPECT_EQ(n.maxSize(), QSizeF(100, 100)); }),
        given<Node>("max_size", {{"width", 300.0}}, [](const Node &n) { EXPECT_EQ(n.maxSize(), QSizeF(300, 100)); }),
        failsNaming<Node>("max_size", {{"width", 300}}, "width"),
        given<Node>("max_size", {{"width", 0.0}}),
        given<Node>("max_size", {{"height", -5.0}}),
        given<Node>("max_size", 300.0),
    };
    cases.insert(cases.end(), path.begin(), path.end());
    using Member = std::optional<LvDottedLineStyle> LvDottedLineStyles::*;
    // Pairs each key with the member it must fill, so a reader that put one style into another's
    // place would fail on the wrong member.
    const std::pair<const char *, Member> styleKeys[] = {
        {"dotted_line_style", &LvDottedLineStyles::dottedLine},
        {"dotted_line_point_style", &LvDottedLineStyles::dottedLinePoint},
        {"dotted_line_one_point_style", &LvDottedLineStyles::dottedLineOnePoint},
        {"dotted_line_two_point_style", &LvDottedLineStyles::dottedLineTwoPoint},
    };
    for (const auto &[key, member] : styleKeys) {
        // Builds the check for one wanted value. The inner lambda copies both the member pointer
        // and the value because it runs later, in expectReads(), when this pass of the loop is
        // long over.
        const auto styleIs = [member](std::optional<LvDottedLineStyle> wanted) {
            return [member, wanted](const Node &n) { EXPECT_EQ(n.styles().*member, wanted); };
        };
        cases.push_back(absent<Node>(key, styleIs(std::nullopt)));
        cases.push_back(given<Node>(key, nullptr, styleIs(std::nullopt)));
        // An empty object is not the same as null: it gives a style made of the default values,
        // where null gives no style at all.
        cases.push_back(given<Node>(key, Json::object(), styleIs(LvDottedLineStyle{})));
        cases.push_back(given<Node>(key, storedStyleJson, styleIs(storedStyle)));
        cases.push_back(given<Node>(key, "dotted"));
        // The integer 3 is refused where 3.0 is read, and the error must name the inner key. The
        // plain text in the case before fails naming the outer key instead.
        cases.push_back(failsNaming<Node>(key, {{"dotted_span", 3}}, "dotted_span"));
    }
    return cases;
}

} // namespace

TEST(CvLineNodeTest, ReadsEveryKeyByTheEditorsRules)
{
    using Node = CvLineNode;
    std::vector<ReadCase<Node>> cases = pathKeyCases<Node>();
    // Three outcomes are kept apart here. Thickness has no fallback for a line, so a missing,
    // null, integer or text value fails. An unknown word falls back, and case counts: "DottedLine"
    // reads as a solid line. A value of the wrong JSON kind, such as 1 for the type, fails even
    // though an unknown word does not.
    const std::vector<ReadCase<Node>> own = {
        // The length and the cross side come from "size"; the stored making size is not read.
        given<Node>("size", {{"width", 80.0}, {"height", 4.0}},
                    [](const Node &n) {
                        EXPECT_EQ(n.width(), 80.0);
                        EXPECT_EQ(n.height(), 4.0);
                        EXPECT_EQ(n.size(), QSizeF(80, 4));
                    }),
        given<Node>("width", 999.0, [](const Node &n) { EXPECT_EQ(n.width(), 240.0); }),
        given<Node>("height", "tall", [](const Node &n) { EXPECT_EQ(n.height(), 10.0); }),
        absent<Node>("thickness"),
        given<Node>("thickness", nullptr),
        given<Node>("thickness", 2),
        given<Node>("thickness", "2.0"),
        given<Node>("thickness", 2.5, [](const Node &n) { EXPECT_EQ(n.thickness(), 2.5); }),
        absent<Node>("type", [](const Node &n) { EXPECT_EQ(n.type(), LvLineType::SolidLine); }),
        given<Node>("type", nullptr, [](const Node &n) { EXPECT_EQ(n.type(), LvLineType::SolidLine); }),
        given<Node>("type", "DottedLine", [](const Node &n) { EXPECT_EQ(n.type(), LvLineType::SolidLine); }),
        given<Node>("type", "dottedLineTwoPoint", [](const Node &n) { EXPECT_EQ(n.type(), LvLineType::DottedLineTwoPoint); }),
        given<Node>("type", 1),
        absent<Node>("orientation", [](const Node &n) { EXPECT_EQ(n.orientation(), LvLineOrientation::Horizontal); }),
        given<Node>("orientation", nullptr, [](const Node &n) { EXPECT_EQ(n.orientation(), LvLineOrientation::Horizontal); }),
        given<Node>("orientation", "diagonal", [](const Node &n) { EXPECT_EQ(n.orientation(), LvLineOrientation::Horizontal); }),
        given<Node>("orientation", "vertical",
                    [](const Node &n) {
                        // Turning the line does not swap its sides: the width stays 240 and the
                        // height 10, so code that lays out a vertical line has to take the
                        // direction from the orientation.
                        EXPECT_EQ(n.orientation(), LvLineOrientation::Vertical);
                        EXPECT_EQ(n.width(), 240.0);
                        EXPECT_EQ(n.height(), 10.0);
                    }),
        given<Node>("orientation", false),
    };
    // Rows are a list and not a map by key, so "size" can stand in both the common and the own
    // cases and every row still runs.
    cases.insert(cases.end(), own.begin(), own.end());
    expectReads<Node>(lineRecord(), cases, &CvLineNode::fromJson);
}

TEST(CvShapeNodeTest, ReadsEveryKeyByTheEditorsRules)
{
    using Node = CvShapeNode;
    std::vector<ReadCase<Node>> cases = pathKeyCases<Node>();
    // Unlike a line, a shape reads a missing or null thickness as 2.0. Numbers stay strict all the
    // same: the integers 3 and 4 are refused for thickness and rounding where 3.0 and 4.5 are
    // read, and the text "true" is no substitute for a boolean fill.
    const std::vector<ReadCase<Node>> own = {
        absent<Node>("thickness", [](const Node &n) { EXPECT_EQ(n.thickness(), 2.0); }),
        given<Node>("thickness", nullptr, [](const Node &n) { EXPECT_EQ(n.thickness(), 2.0); }),
        given<Node>("thickness", 3),
        given<Node>("thickness", 3.0, [](const Node &n) { EXPECT_EQ(n.thickness(), 3.0); }),
        absent<Node>("type", [](const Node &n) { EXPECT_EQ(n.type(), LvShapeNodeType::Rectangle); }),
        given<Node>("type", nullptr, [](const Node &n) { EXPECT_EQ(n.type(), LvShapeNodeType::Rectangle); }),
        given<Node>("type", "star", [](const Node &n) { EXPECT_EQ(n.type(), LvShapeNodeType::Rectangle); }),
        given<Node>("type", "oval", [](const Node &n) { EXPECT_EQ(n.type(), LvShapeNodeType::Oval); }),
        given<Node>("type", 3),
        absent<Node>("line_type", [](const Node &n) { EXPECT_EQ(n.lineType(), LvLineType::SolidLine); }),
        given<Node>("line_type", nullptr, [](const Node &n) { EXPECT_EQ(n.lineType(), LvLineType::SolidLine); }),
        given<Node>("line_type", "dashed", [](const Node &n) { EXPECT_EQ(n.lineType(), LvLineType::SolidLine); }),
        given<Node>("line_type", "dottedLine", [](const Node &n) { EXPECT_EQ(n.lineType(), LvLineType::DottedLine); }),
        given<Node>("line_type", Json::array()),
        absent<Node>("fill", [](const Node &n) { EXPECT_FALSE(n.fill()); }),
        given<Node>("fill", nullptr, [](const Node &n) { EXPECT_FALSE(n.fill()); }),
        given<Node>("fill", "true"),
        given<Node>("fill", true, [](const Node &n) { EXPECT_TRUE(n.fill()); }),
        absent<Node>("rounded", [](const Node &n) { EXPECT_EQ(n.rounded(), 0.0); }),
        given<Node>("rounded", nullptr, [](const Node &n) { EXPECT_EQ(n.rounded(), 0.0); }),
        given<Node>("rounded", 4),
        given<Node>("rounded", 4.5, [](const Node &n) { EXPECT_EQ(n.rounded(), 4.5); }),
    };
    cases.insert(cases.end(), own.begin(), own.end());
    expectReads<Node>(shapeRecord(), cases, &CvShapeNode::fromJson);
}

using CvLineShapeCopyTest = CvNodeFixture;

TEST_F(CvLineShapeCopyTest, APastedLineJoinsItsCopyWordWithAnUnderscoreAndKeepsItsLength)
{
    // Type, orientation and thickness are set to values other than those of the plain record, so a
    // copy that lost one of them and fell back to a default would be noticed.
    Json record = lineRecord();
    record["type"] = "dottedLine";
    record["dotted_line_style"] = storedStyleJson;
    record["orientation"] = "vertical";
    record["thickness"] = 2.0;
    const auto line = CvLineNode::fromJson(record);
    controller->addAll({line}, false);
    // Made 240 long, then stretched by the user.
    line->update({.size = QSizeF(260, 10)});

    const auto copy = std::dynamic_pointer_cast<CvLineNode>(pasteCopyOf(line));
    ASSERT_TRUE(copy);
    // The record has no label, so the name is put together from the fixture's English texts:
    // "Shape", "Line" and "Copy". A line joins the last word with an underscore, a shape with a
    // hyphen.
    EXPECT_EQ(copy->label(), QStringLiteral("Shape-Line_Copy"));
    EXPECT_NE(copy->key(), line->key());
    EXPECT_EQ(copy->offset(), line->offset() + QPointF(10, 10));
    // The copy takes the stretched length of 260, not the 240 the record was made with.
    EXPECT_EQ(copy->size(), QSizeF(260, 10));
    EXPECT_EQ(copy->thickness(), 2.0);
    EXPECT_EQ(copy->type(), LvLineType::DottedLine);
    EXPECT_EQ(copy->orientation(), LvLineOrientation::Vertical);
    EXPECT_EQ(copy->styles().dottedLine, storedStyle);

    // The first copy is still on the label, so the second takes the number 1. Once the original
    // has a label of its own the copy is built on that, and "Rule_Copy" is free again.
    EXPECT_EQ(pasteCopyOf(line)->label(), QStringLiteral("Shape-Line_Copy1"));
    line->setLabel(QStringLiteral("Rule"));
    EXPECT_EQ(pasteCopyOf(line)->label(), QStringLiteral("Rule_Copy"));
}

TEST_F(CvLineShapeCopyTest, APastedShapeIsNamedByItsKindUniqueAmongShapes)
{
    struct Row
    {
        const char *type;
        const char *label;
    };
    // Several types share a name: a square is called a rectangle, and both round kinds are called
    // "Round".
    const Row rows[] = {
        {"rectangle", "Shape-Rectangle-Copy"},
        {"square", "Shape-Rectangle-Copy"},
        {"circular", "Shape-Round-Copy"},
        {"oval", "Shape-Round-Copy"},
        {"triangle", "Shape-Triangle-Copy"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.type);
        // Removes the previous row's shape and copy. Otherwise the square would find
        // "Shape-Rectangle-Copy" taken by the rectangle's copy and get a number.
        controller->replaceNodes({});
        Json record = shapeRecord();
        record["type"] = row.type;
        const auto shape = CvShapeNode::fromJson(record);
        controller->addAll({shape}, false);
        EXPECT_EQ(pasteCopyOf(shape)->label(), QString::fromLatin1(row.label));
    }

    controller->replaceNodes({});
    Json record = shapeRecord();
    record["label"] = "Box";
    record["fill"] = true;
    record["rounded"] = 4.0;
    record["line_type"] = "dottedLinePoint";
    record["dotted_line_point_style"] = storedStyleJson;
    record["max_size"] = {{"width", 200.0}, {"height", 150.0}};
    const auto shape = CvShapeNode::fromJson(record);
    // A line already named like the copy does not count: names are unique within a kind.
    Json line = lineRecord();
    line["label"] = "Box-Copy";
    // Both plain records have the offset (10, 20). Moving the line away leaves the shape's place
    // free for the cut and paste at the end.
    line["offset"] = {{"x", 100.0}, {"y", 100.0}};
    controller->addAll({shape, CvLineNode::fromJson(line)}, false);

    const auto copy = std::dynamic_pointer_cast<CvShapeNode>(pasteCopyOf(shape));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->label(), QStringLiteral("Box-Copy"));
    EXPECT_EQ(copy->size(), QSizeF(60, 40));
    EXPECT_TRUE(copy->fill());
    EXPECT_EQ(copy->rounded(), 4.0);
    EXPECT_EQ(copy->lineType(), LvLineType::DottedLinePoint);
    EXPECT_EQ(copy->styles().dottedLinePoint, storedStyle);
    EXPECT_EQ(copy->maxSize(), QSizeF(200, 150));
    // The first copy now holds "Box-Copy" among the shapes, so this one is numbered.
    EXPECT_EQ(pasteCopyOf(shape)->label(), QStringLiteral("Box-Copy1"));

    // Cut and pasted, the shape comes back where it was: nothing else sits at its place.
    controller->cut({shape});
    EXPECT_EQ(controller->paste(), std::nullopt);
    // The pasted shape is expected at the end of the list. Its label is made like any copy's, and
    // as the two earlier copies remain, the next free name is "Box-Copy2", not the old "Box".
    const CanvasNodePtr pasted = controller->nodes().constLast();
    EXPECT_EQ(pasted->label(), QStringLiteral("Box-Copy2"));
    EXPECT_EQ(pasted->offset(), shape->offset());
}
