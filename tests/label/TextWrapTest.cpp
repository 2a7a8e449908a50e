#include "text/TextWrap.h"

#include <gtest/gtest.h>

namespace {

// Pieces of the given widths, each 10 high.
QList<TextRenderWrap::Child> pieces(std::initializer_list<double> widths)
{
    QList<TextRenderWrap::Child> children;
    for (const double width : widths)
        children.append({QStringLiteral("x"), QSizeF(width, 10)});
    return children;
}

QList<double> lefts(const TextRenderWrap &wrap)
{
    QList<double> xs;
    for (const TextRenderWrap::Child &child : wrap.children())
        xs.append(child.offset.x());
    return xs;
}

} // namespace

TEST(TextWrapLayout, RunsAreSpreadOverTheWidthAndOnePieceStaysAtTheStart)
{
    TextRenderWrap wrap(pieces({10, 10, 10, 10, 10}), Qt::LeftToRight);
    EXPECT_FALSE(wrap.runMetrics().has_value());
    wrap.performLayout(35);
    ASSERT_TRUE(wrap.runMetrics());
    const QList<RunMetrics> &runs = *wrap.runMetrics();
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].childCount, 3);
    EXPECT_DOUBLE_EQ(runs[0].mainAxisExtent, 30);
    EXPECT_DOUBLE_EQ(runs[1].crossAxisExtent, 10);
    EXPECT_EQ(lefts(wrap), (QList<double>{0, 12.5, 25, 0, 25}));
    EXPECT_EQ(wrap.children()[4].offset.y(), 10);
    EXPECT_EQ(wrap.children()[4].run, 1);
    EXPECT_EQ(wrap.size(), QSizeF(35, 20));
    EXPECT_FALSE(wrap.hasVisualOverflow());

    TextRenderWrap single(pieces({10, 10, 10}), Qt::LeftToRight);
    single.performLayout(25);
    EXPECT_EQ(lefts(single), (QList<double>{0, 15, 0}));
}

TEST(TextWrapLayout, RightToLeftPlacesPiecesLeftwardsFromTheRightEdge)
{
    TextRenderWrap wrap(pieces({10, 10, 5}), Qt::RightToLeft);
    wrap.performLayout(40);
    EXPECT_EQ(lefts(wrap), (QList<double>{30, 12.5, 0}));
}

TEST(TextWrapLayout, LineBreaksStartRunsAndMeasuresAgreeWithTheLayout)
{
    QList<TextRenderWrap::Child> children = pieces({10, 10, 10});
    children[1].startsRun = true;
    TextRenderWrap wrap(children, Qt::LeftToRight);
    EXPECT_EQ(wrap.computeDryLayout(100), QSizeF(20, 20));
    EXPECT_DOUBLE_EQ(wrap.intrinsicHeight(100), 20);
    EXPECT_DOUBLE_EQ(wrap.minIntrinsicWidth(), 10);
    EXPECT_DOUBLE_EQ(wrap.maxIntrinsicWidth(), 30);
    wrap.performLayout(100);
    EXPECT_EQ(wrap.runMetrics()->size(), 2);
    EXPECT_EQ(wrap.hitTest(QPointF(95, 15)), 2);
    EXPECT_EQ(wrap.hitTest(QPointF(50, 5)), std::nullopt);

    TextRenderWrap empty({}, Qt::LeftToRight);
    empty.performLayout(100);
    EXPECT_EQ(empty.size(), QSizeF(0, 0));
    EXPECT_TRUE(empty.runMetrics()->isEmpty());
}

TEST(TextWrapLayout, TextIsCutIntoCharactersKeepingSurrogatePairsAndBreakingAtNewlines)
{
    const TextStyle style;
    TextWrap wrap(QStringLiteral("ab\n\nc😀\n"), style);
    wrap.layout(1000);
    QStringList texts;
    for (const TextRenderWrap::Child &child : wrap.renderObject().children())
        texts.append(child.text);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c"),
                                  QStringLiteral("😀"), QString()}));
    EXPECT_EQ(wrap.renderObject().runMetrics()->size(), 4);
    EXPECT_DOUBLE_EQ(wrap.renderObject().size().height(), 4 * style.lineHeight());
}
