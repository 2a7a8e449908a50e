// How the editor's text-like elements show on the canvas: a text without a font record draws in
// the editor's own font, and texts and serial numbers are resized in width only.
#include "NodeFrame.h"
#include "NodeReadTable.h"
#include "font/FontRegistry.h"
#include "views/nodes/CvBarcodeNode.h"
#include "views/nodes/CvDateTimeNode.h"
#include "views/nodes/CvSerialNode.h"
#include "views/nodes/CvTextNode.h"

#include <gtest/gtest.h>

namespace {

Json textRecord()
{
    Json record = completeTextRecord("text");
    record["text"] = "Price";
    return record;
}

} // namespace

TEST(TextKindLookTest, ATextWithoutAFontRecordDrawsInTheEditorsFont)
{
    Json record = textRecord();
    record.erase("lv_font_family");
    const std::shared_ptr<CvTextNode> text = CvTextNode::formJson(record);
    EXPECT_EQ(text->textStyle().family, FontRegistry::defaultFamily());

    // A record naming a family keeps it; date elements without a record keep the toolkit's font.
    EXPECT_EQ(CvTextNode::formJson(textRecord())->textStyle().family, QStringLiteral("Stored Sans"));
    Json date = completeDateRecord();
    date.erase("lv_font_family");
    EXPECT_EQ(CvDateTimeNode::fromJson(date)->textStyle().family, std::nullopt);
}

TEST(TextKindLookTest, TextsAndSerialNumbersShowOnlyTheSideHandles)
{
    const NodeDesktopDragDecoration canvas; // every handle
    const std::vector<NodeDecorationPosition> sides = {NodeDecorationPosition::leftCenter,
                                                       NodeDecorationPosition::rightCenter};
    EXPECT_EQ(NodeFrame::decorationFor(*CvTextNode::formJson(textRecord()), canvas).shownHandles(), sides);
    EXPECT_EQ(NodeFrame::decorationFor(*CvSerialNode::fromJson(completeSerialRecord()), canvas).shownHandles(), sides);
    EXPECT_EQ(NodeFrame::decorationFor(*CvDateTimeNode::fromJson(completeDateRecord()), canvas).shownHandles().size(), 8u);
}
