#include "lv/DashedPath.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

QPainterPath horizontal(double length)
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(length, 0);
    return path;
}

// Each piece as (start x, end x) along a horizontal line.
std::vector<std::pair<double, double>> spans(const QList<QPolygonF> &pieces)
{
    std::vector<std::pair<double, double>> result;
    for (const QPolygonF &piece : pieces)
        result.emplace_back(piece.first().x(), piece.last().x());
    return result;
}

using Spans = std::vector<std::pair<double, double>>;

} // namespace

TEST(DashedPath, WholePeriodsAreDashedAndTheRemainderIsOneSolidPiece)
{
    const LvDottedLineStyle style{.span = 6, .step = 9, .pointCount = 0, .pointWidth = 0};
    EXPECT_EQ(spans(DashedPath::pieces(horizontal(100), style)),
              (Spans{{0, 9}, {15, 24}, {30, 39}, {45, 54}, {60, 69}, {75, 84}, {90, 100}}));
}

TEST(DashedPath, DotsFollowTheDashAfterEachGap)
{
    // Period 18: dash 0-8, gap 8-12, dot 12-14, gap 14-18.
    EXPECT_EQ(spans(DashedPath::pieces(horizontal(36), LvDottedLineStyle::onePoint(2))),
              (Spans{{0, 8}, {12, 14}, {18, 26}, {30, 32}}));
    // Two dots: dash 0-4, dot 6-7, dot 9-10, gap to 12.
    EXPECT_EQ(spans(DashedPath::pieces(horizontal(12), LvDottedLineStyle::twoPoint(1))), (Spans{{0, 4}, {6, 7}, {9, 10}}));
}

TEST(DashedPath, AContourShorterThanOnePeriodIsSolid)
{
    EXPECT_EQ(spans(DashedPath::pieces(horizontal(10), LvDottedLineStyle{})), (Spans{{0, 10}}));
}

TEST(DashedPath, PatternsTheRuleCannotDivideByAreDrawnSolid)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const LvDottedLineStyle rows[] = {
        {.span = 0, .step = 0, .pointCount = 0, .pointWidth = 0},
        {.span = -6, .step = 9, .pointCount = 0, .pointWidth = 0},
        {.span = 6, .step = -9, .pointCount = 0, .pointWidth = 0},
        {.span = 6, .step = 9, .pointCount = -1, .pointWidth = 0},
        {.span = 6, .step = 9, .pointCount = 1, .pointWidth = -3},
        {.span = nan, .step = 9, .pointCount = 0, .pointWidth = 0},
        {.span = 1e-9, .step = 1e-9, .pointCount = 0, .pointWidth = 0},
        // Longer than the contour, computed without overflowing the count.
        {.span = 6, .step = 9, .pointCount = std::numeric_limits<int>::max(), .pointWidth = 0},
        // A short period with more dots than could ever be drawn.
        {.span = 0, .step = 0.5, .pointCount = std::numeric_limits<int>::max(), .pointWidth = 1e-9},
        {.span = 0, .step = 1, .pointCount = 100000, .pointWidth = 0.00001},
    };
    for (const LvDottedLineStyle &style : rows) {
        SCOPED_TRACE(testing::Message() << style.span << " " << style.step << " " << style.pointCount << " "
                                        << style.pointWidth);
        EXPECT_EQ(spans(DashedPath::pieces(horizontal(100), style)), (Spans{{0, 100}}));
    }
}

TEST(DashedPath, EveryContourOfAClosedOutlineIsMeasuredOnItsOwn)
{
    QPainterPath path;
    path.addRect(0, 0, 32, 10); // perimeter 84
    path.addRect(100, 0, 3, 3); // perimeter 12: shorter than one period
    const QList<QPolygonF> pieces = DashedPath::pieces(path, LvDottedLineStyle{.span = 6, .step = 9, .pointCount = 0, .pointWidth = 0});
    // Five whole periods of 15 and a solid 9 on the first; one solid piece on the second.
    ASSERT_EQ(pieces.size(), 7);
    EXPECT_EQ(pieces[1].first(), QPointF(15, 0));
    EXPECT_EQ(pieces[1].last(), QPointF(24, 0));
    // The dash turning the top-right corner keeps the corner.
    EXPECT_EQ(pieces[2], QPolygonF({QPointF(30, 0), QPointF(32, 0), QPointF(32, 7)}));
    EXPECT_EQ(pieces[6].first(), pieces[6].last());
}
