// The dividers of the bars and panels: a border line on one side of a box, inside it, and the
// upright line between button groups.
#include "components/DividerBorder.h"
#include "components/LabelDivider.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// Opaque black, written as alpha, red, green, blue. The tests compare pixels with it exactly, so a
// line blended with the white ground would not match.
constexpr QRgb lineColor = 0xFF000000;

// Where a 1-pixel black line of `side` lands in a white 10 by 10 box.
QImage drawn(const DividerBorder &border)
{
    QImage image(10, 10, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the white fill must come first for the checks beside
    // the line to mean anything.
    image.fill(Qt::white);
    QPainter painter(&image);
    border.paint(painter, QRectF(image.rect()));
    return image;
}

} // namespace

TEST(DividerBorderTest, AOnePixelLineLiesInsideTheBoxAlongItsSide)
{
    struct Case
    {
        DividerBorderPosition side;
        QPoint onLine;
        QPoint besideLine;
        QMarginsF insets;
    };
    // QMarginsF takes left, top, right, bottom, so a bottom line of width 1 gives {0, 0, 0, 1}. In
    // a box 10 pixels high that line covers row 9 and leaves row 8 white.
    const Case cases[] = {
        {DividerBorderPosition::bottom, {5, 9}, {5, 8}, {0, 0, 0, 1}},
        {DividerBorderPosition::top, {5, 0}, {5, 1}, {0, 1, 0, 0}},
        {DividerBorderPosition::left, {0, 5}, {1, 5}, {1, 0, 0, 0}},
        {DividerBorderPosition::right, {9, 5}, {8, 5}, {0, 0, 1, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.side));
        const DividerBorder border{.width = 1, .color = QColor::fromRgba(lineColor), .side = c.side};
        const QImage image = drawn(border);
        EXPECT_EQ(image.pixel(c.onLine), lineColor);
        EXPECT_EQ(image.pixel(c.besideLine), 0xFFFFFFFFu);
        EXPECT_EQ(border.insets(), c.insets);
    }
}

TEST(DividerBorderTest, TheLineRunsTheFullLengthOfItsSide)
{
    // No side is given here, so the check of row 9 also pins the bottom as the default side.
    const QImage image = drawn({.width = 1, .color = QColor::fromRgba(lineColor)});
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(image.pixel(x, 9), lineColor) << x;
}

TEST(DividerBorderTest, AThickerLineKeepsItsWholeWidthInsideTheBox)
{
    const QImage image = drawn({.width = 2, .color = QColor::fromRgba(lineColor), .side = DividerBorderPosition::top});
    EXPECT_EQ(image.pixel(5, 0), lineColor);
    EXPECT_EQ(image.pixel(5, 1), lineColor);
    EXPECT_EQ(image.pixel(5, 2), 0xFFFFFFFFu);
}

TEST(LabelDividerTest, AnUprightLineAsTallAsItsHeightInsideItsMargin)
{
    // The margins add to the line on both axes: 8 + 1 + 8 gives the width 17, and 2 + 14 + 2 gives
    // the height 18.
    LabelDivider divider(14, QColor::fromRgba(lineColor), QMargins(8, 2, 8, 2));
    EXPECT_EQ(divider.size(), QSize(17, 18));
    const QImage image = divider.grab().toImage();
    // The line fills column 8 from row 2 to row 15, which is 2 + 14 - 1. The pixels around it need
    // only differ from black, so the background colour stays open.
    EXPECT_EQ(image.pixel(8, 2), lineColor);
    EXPECT_EQ(image.pixel(8, 15), lineColor);
    EXPECT_NE(image.pixel(7, 8), lineColor);
    EXPECT_NE(image.pixel(9, 8), lineColor);
    EXPECT_NE(image.pixel(8, 1), lineColor);
    EXPECT_NE(image.pixel(8, 16), lineColor);
}

TEST(LabelDividerTest, WithoutAColourItTakesTheBarsGrey)
{
    EXPECT_EQ(LabelDivider(36).color(), QColor::fromRgba(DividerBorder::barColor));
}
