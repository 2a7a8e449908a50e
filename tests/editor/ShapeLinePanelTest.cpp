// The shape and line panels in the editor's property column: which rows a shape shows, writes into
// every selected element, the bounds of the number boxes, the units they show, a shape's corner
// radius and a line's length in the user's length unit within their limits, and a thickness that
// the line's box grows to hold.
#include "PanelViewFixture.h"

#include "LabelLocalizationsDelegate.h"
#include "custom/CustomDropdownButton.h"
#include "label/LabelDropdownButton.h"
#include "panels/EditDropdownButton.h"
#include "panels/EditLineType.h"
#include "panels/EditPanelFrame.h"
#include "utils/CvUtils.h"

#include <QLabel>

namespace {

// Puts four shapes and three lines on one canvas and keeps them as members, so that a test can
// type into the panel and then read the nodes directly. The tests select by key; which of the
// selected elements the panel shows follows from the order in SetUp.
struct ShapeLinePanelTest : PanelViewFixture
{
    std::shared_ptr<CvShapeNode> oval = panelShape("oval", 0, 2, LvShapeNodeType::Oval);
    std::shared_ptr<CvShapeNode> rectangle = panelShape("rect", 40, 1, LvShapeNodeType::Rectangle);
    std::shared_ptr<CvShapeNode> circle = panelShape("circle", 80, 1, LvShapeNodeType::Circular);
    std::shared_ptr<CvShapeNode> triangle = panelShape("triangle", 120, 1, LvShapeNodeType::Triangle);
    std::shared_ptr<CvLineNode> solid = panelLine("solid", 160, 1, LvLineType::SolidLine);
    std::shared_ptr<CvLineNode> dotted = panelLine("dotted", 200, 3, LvLineType::DottedLine);
    // At most 60 units long; drawn behind every other element.
    std::shared_ptr<CvLineNode> capped = [] {
        LineNode::Options options;
        options.node = panelNodePlace("capped", 240);
        // As the editor reads a capped line: its length within the cap.
        options.width = 60;
        options.maxSize = QSizeF(60, 60);
        return std::make_shared<CvLineNode>(options);
    }();

    void SetUp() override
    {
        // A named line shows its name as the panel's title; dotted stays unnamed to show the
        // default title.
        solid->setLabel(QStringLiteral("Rule"));
        // The order is the drawing order, back to front: rect lies over oval, circle over oval,
        // and dotted over solid. Moving an element changes which one a test with several selected
        // reads.
        showView({capped, oval, rectangle, circle, triangle, solid, dotted});
    }

    // fieldOf finds the box by its base type and the cast is unchecked, so the name must be that
    // of a box holding a double.
    EditNumberBox<double> *box(const char *name) const
    {
        return static_cast<EditNumberBox<double> *>(fieldOf<EditNumberBoxBase>(name));
    }
    QString title() const
    {
        auto *label = shownPanel()->findChild<QLabel *>(QStringLiteral("panelTitle"));
        return label && label->isVisible() ? label->text() : QString();
    }
};

} // namespace

TEST_F(ShapeLinePanelTest, OnlyRectanglesAndSquaresInFrontShowTheRadius)
{
    // Of several selected shapes the front one decides: oval with rect shows the radius because
    // rect is drawn later, circle with oval hides it because circle is.
    const struct
    {
        std::initializer_list<const char *> keys;
        bool radius;
    } cases[] = {
        {{"circle"}, false},      {{"triangle"}, false},       {{"rect"}, true},
        {{"oval", "rect"}, true}, {{"circle", "oval"}, false},
    };
    for (const auto &c : cases) {
        selectOnly(c.keys);
        ASSERT_EQ(shownPanel()->objectName(), QStringLiteral("ShapeView"));
        EXPECT_EQ(box("radius")->isVisible(), c.radius) << *c.keys.begin();
        auto *fill = fieldOf<EditDropdownButton>("fill");
        const int rowWidth = fill->parentWidget()->contentsRect().width() - 48;
        // With the radius beside it the fill drop-down gets at most half the row, rounded down:
        // for a row of 201 the bound is 101 and the comparison strict, so 100 passes and 101
        // fails.
        if (c.radius)
            EXPECT_LT(fill->width(), rowWidth / 2 + 1);
        else
            EXPECT_EQ(fill->width(), rowWidth) << "the fill drop-down spans the row";
    }
}

TEST_F(ShapeLinePanelTest, ARadiusTypedWithARectangleInFrontGoesIntoEveryShape)
{
    selectOnly({"oval", "rect"});
    EXPECT_EQ(title(), CvShapeNode::defLabel(LvShapeNodeType::Rectangle));
    type(box("radius"), QStringLiteral("12.5"));
    leave();
    // The oval takes the radius too, although an oval in front shows no radius box. The node
    // stores canvas units, so the typed millimetres are converted before comparing.
    EXPECT_EQ(oval->rounded(), CvUtils::toTemplate(12.5, *editor));
    EXPECT_EQ(rectangle->rounded(), CvUtils::toTemplate(12.5, *editor));
    EXPECT_EQ(undoSteps(), 1);
}

// The radius is a length: it shows the unit lengths are read in, never the degree sign.
TEST_F(ShapeLinePanelTest, EachBoxShowsItsOwnUnitAndTheRadiusFollowsTheLengthUnit)
{
    const auto unitOf = [this](const char *name) {
        return box(name)->field()->findChild<QLabel *>(QStringLiteral("unitText"))->text();
    };
    selectOnly({"rect"});
    EXPECT_EQ(unitOf("radius"), QStringLiteral("mm"));
    EXPECT_EQ(unitOf("thickness"), QStringLiteral("pt"));
    type(box("radius"), QStringLiteral("2.5"));
    leave();
    EXPECT_EQ(rectangle->rounded(), CvUtils::toTemplate(2.5, *editor));
    EXPECT_EQ(box("radius")->lineEdit()->text(), QStringLiteral("2.5"));

    editor->setLengthUnit(LengthUnit::inch);
    // The panel is already open when the unit changes; the notification is what lets it refresh
    // its boxes.
    editor->notifyListeners();
    EXPECT_EQ(unitOf("radius"), QStringLiteral("inch"));
    EXPECT_EQ(box("radius")->lineEdit()->text(), QStringLiteral("0.1"));
    // 2.5 mm is 0.0984 inch and shows as 0.1. Taken literally, 0.1 inch would be 2.54 mm, so
    // typing the shown text must leave the stored radius alone.
    type(box("radius"), QStringLiteral("0.1"));
    leave();
    EXPECT_EQ(rectangle->rounded(), CvUtils::toTemplate(2.5, *editor)) << "a radius left as shown stays exact";

    selectOnly({"solid"});
    EXPECT_EQ(unitOf("angle"), QStringLiteral("°"));
    EXPECT_EQ(unitOf("length"), QStringLiteral("inch"));
    EXPECT_EQ(unitOf("thickness"), QStringLiteral("pt"));
}

TEST_F(ShapeLinePanelTest, NumberBoxesKeepToTheirBounds)
{
    // Each value typed lies outside the box's range and must be written as the nearest bound. An
    // angle of 400 becomes 360, not the 40 that wrapping round would give. The read functions are
    // called after typing, so they see the new value.
    const struct
    {
        std::initializer_list<const char *> keys;
        const char *box;
        QString typed;
        double written;
        std::function<double()> read;
    } cases[] = {
        {{"rect"}, "thickness", QStringLiteral("0"), 0.1, [this] { return rectangle->thickness(); }},
        {{"rect"}, "thickness", QStringLiteral("9"), 5, [this] { return rectangle->thickness(); }},
        // 50 canvas units at most, typed in millimetres.
        {{"rect"}, "radius", QStringLiteral("80"), 50, [this] { return rectangle->rounded(); }},
        {{"solid"}, "thickness", QStringLiteral("0"), 0.1, [this] { return solid->thickness(); }},
        {{"solid"}, "angle", QStringLiteral("400"), 360, [this] { return solid->angle(); }},
    };
    for (const auto &c : cases) {
        selectOnly(c.keys);
        type(box(c.box), c.typed, true);
        EXPECT_EQ(c.read(), c.written) << c.box << " " << c.typed.toStdString();
        leave();
    }
}

TEST_F(ShapeLinePanelTest, TheAngleStepsByATenthAndPageUpByOne)
{
    selectOnly({"solid"});
    step(box("angle"), "arrowUp");
    // From 0 an arrow step gives 0.1 and Page Up adds 1. Tenths have no exact binary form, hence
    // the tolerant comparison.
    EXPECT_DOUBLE_EQ(solid->angle(), 0.1);
    QTest::keyClick(box("angle")->lineEdit(), Qt::Key_PageUp);
    EXPECT_DOUBLE_EQ(solid->angle(), 1.1);
    leave();
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(ShapeLinePanelTest, ALengthInMillimetresSetsEveryLinesWidthAndKeepsItsHeight)
{
    solid->update({.size = QSizeF(30, 12)});
    selectOnly({"solid", "dotted"});
    EXPECT_EQ(title(), QStringLiteral("Shape-Line")) << "the front line has no name";
    EXPECT_EQ(box("length")->lineEdit()->text(), QStringLiteral("10.0"));
    type(box("length"), QStringLiteral("25"));
    leave();
    const double width = CvUtils::toTemplate(25, *editor);
    EXPECT_EQ(solid->realSize(), QSizeF(width, 12));
    EXPECT_EQ(dotted->realSize(), QSizeF(width, 20));
    EXPECT_EQ(undoSteps(), 1);
}

TEST_F(ShapeLinePanelTest, InInchesTheLengthShowsAndTakesHundredthsOfAnInch)
{
    // Set before anything is selected, so the panel opens in inches and needs no notification.
    editor->setLengthUnit(LengthUnit::inch);
    solid->update({.size = QSizeF(60, 12)});
    selectOnly({"solid", "dotted"});
    // The front line, "dotted": 10 mm.
    EXPECT_EQ(box("length")->lineEdit()->text(), QStringLiteral("0.39"));
    EXPECT_EQ(box("length")->field()->findChild<QLabel *>(QStringLiteral("unitText"))->text(), QStringLiteral("inch"));
    type(box("length"), QStringLiteral("1.25"));
    leave();
    // 1.25 inch * 25.4 = 31.75 mm, which the millimetre display below rounds to 31.8.
    const double width = CvUtils::toTemplate(31.75, *editor);
    EXPECT_EQ(solid->realSize(), QSizeF(width, 12));
    EXPECT_EQ(dotted->realSize(), QSizeF(width, 20));
    EXPECT_EQ(box("length")->lineEdit()->text(), QStringLiteral("1.25"));

    editor->setLengthUnit(LengthUnit::mm);
    editor->notifyListeners();
    EXPECT_EQ(box("length")->lineEdit()->text(), QStringLiteral("31.8")) << "back to tenths of a millimetre";
    EXPECT_EQ(box("length")->field()->findChild<QLabel *>(QStringLiteral("unitText"))->text(), QStringLiteral("mm"));
}

TEST_F(ShapeLinePanelTest, ALengthStaysWithinTheLinesOwnLimits)
{
    selectOnly({"solid"});
    EXPECT_EQ(title(), QStringLiteral("Rule"));
    type(box("length"), QStringLiteral("0"), true);
    // Zero is raised to the line's own minimum, which is asked of the node rather than written
    // here as a number.
    EXPECT_EQ(solid->realSize().width(), solid->minBundleSize().width()) << "no line shorter than a line may be";
    leave();

    // solid is in front and has no cap, so the box accepts 50 mm; the cap of 60 units holds for
    // the one line that has it.
    selectOnly({"capped", "solid"});
    type(box("length"), QStringLiteral("50"));
    leave();
    EXPECT_EQ(capped->realSize().width(), 60) << "its own cap";
    EXPECT_EQ(solid->realSize().width(), CvUtils::toTemplate(50, *editor)) << "the shown line has none";
}

TEST_F(ShapeLinePanelTest, AThickerStrokeWidensTheLinesBoxToHoldIt)
{
    // A box 2 high cannot hold a stroke of 4.5, so writing the thickness must also change the
    // height.
    solid->update({.size = QSizeF(60, 2)});
    selectOnly({"solid"});
    type(box("thickness"), QStringLiteral("4.5"));
    leave();
    EXPECT_EQ(solid->thickness(), 4.5);
    EXPECT_GE(solid->realSize().height(), 4.5);
    EXPECT_EQ(solid->realSize().width(), 60);
}

TEST_F(ShapeLinePanelTest, LineTypeAndFillChoicesTakeAnEntryEvenWhenUnchanged)
{
    selectOnly({"solid"});
    auto *lineType = fieldOf<EditLineType>("lineType");
    EXPECT_EQ(lineType->index(), 0);
    choose(lineType->dropdown(), 0);
    EXPECT_EQ(undoSteps(), 1) << "the solid picture chosen again";

    selectOnly({"oval", "rect"});
    auto *fill = fieldOf<EditDropdownButton>("fill");
    EXPECT_EQ(fill->value(), vlTr(QStringLiteral("fill_none")));
    choose(fill->dropdown(), 1);
    EXPECT_TRUE(nodeOf<CvShapeNode>("oval")->fill());
    EXPECT_TRUE(nodeOf<CvShapeNode>("rect")->fill());
    EXPECT_EQ(fill->value(), vlTr(QStringLiteral("fill_fill")));
    // The same choice again: it changes neither shape but counts, which makes two entries for the
    // two fill choices. The line type's entry, counted above, is not among them.
    choose(fill->dropdown(), 1);
    EXPECT_EQ(undoSteps(), 2);
}
