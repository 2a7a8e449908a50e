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
    TextRenderWrap wrap(pieces({10, 10, 10, 10, 10}));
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

    TextRenderWrap single(pieces({10, 10, 10}));
    single.performLayout(25);
    EXPECT_EQ(lefts(single), (QList<double>{0, 15, 0}));
}

TEST(TextWrapLayout, RightToLeftPlacesPiecesLeftwardsFromTheRightEdge)
{
    // Shown from the right in their stored order, as right-to-left letters are.
    QList<TextRenderWrap::Child> letters = pieces({10, 10, 5, 20});
    for (qsizetype i = 0; i < letters.size(); ++i) {
        letters[i].along = -double(i);
        letters[i].rightToLeft = true;
    }
    TextRenderWrap wrap(letters);
    wrap.performLayout(40);
    // The last letter alone on its line sits at the right edge, where the line starts.
    EXPECT_EQ(lefts(wrap), (QList<double>{30, 12.5, 0, 20}));
    EXPECT_FALSE(wrap.runMetrics()->at(0).fromRight);
    EXPECT_TRUE(wrap.runMetrics()->at(1).fromRight);
}

TEST(TextWrapLayout, LineBreaksStartRunsAndMeasuresAgreeWithTheLayout)
{
    QList<TextRenderWrap::Child> children = pieces({10, 10, 10});
    children[1].startsRun = true;
    TextRenderWrap wrap(children);
    EXPECT_EQ(wrap.computeDryLayout(100), QSizeF(20, 20));
    EXPECT_DOUBLE_EQ(wrap.intrinsicHeight(100), 20);
    EXPECT_DOUBLE_EQ(wrap.minIntrinsicWidth(), 10);
    EXPECT_DOUBLE_EQ(wrap.maxIntrinsicWidth(), 30);
    wrap.performLayout(100);
    EXPECT_EQ(wrap.runMetrics()->size(), 2);
    EXPECT_EQ(wrap.hitTest(QPointF(95, 15)), 2);
    EXPECT_EQ(wrap.hitTest(QPointF(50, 5)), std::nullopt);

    TextRenderWrap empty({});
    empty.performLayout(100);
    EXPECT_EQ(empty.size(), QSizeF(0, 0));
    EXPECT_TRUE(empty.runMetrics()->isEmpty());
}

TEST(TextWrapLayout, TextIsCutIntoCharactersKeepingSurrogatePairsAndBreakingAtNewlines)
{
    const TextStyle style;
    // A "\r\n" breaks as a "\n" does: its "\r" is no piece, and takes no gap at the line's end.
    for (const QString &text : {QStringLiteral("ab\n\nc😀\n"), QStringLiteral("ab\r\n\r\nc😀\r\n")}) {
        SCOPED_TRACE(text.toStdString());
        TextWrap wrap(text, style);
        wrap.layout(1000);
        QStringList texts;
        for (const TextRenderWrap::Child &child : wrap.renderObject().children())
            texts.append(child.text);
        EXPECT_EQ(texts, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c"),
                                      QStringLiteral("😀"), QString()}));
        EXPECT_EQ(wrap.renderObject().runMetrics()->size(), 4);
        EXPECT_DOUBLE_EQ(wrap.renderObject().size().height(), 4 * style.lineHeight());
        const TextRenderWrap::Child &b = wrap.renderObject().children()[1];
        EXPECT_NEAR(b.offset.x() + b.size.width(), 1000, 1e-9);
    }
}

TEST(TextWrapLayout, JoinedRightToLeftLettersStayOnePieceAndRightToLeftLettersShowFromTheRight)
{
    const TextStyle style;
    struct Case
    {
        const char *name;
        QString text;
        QStringList pieces;
    };
    const Case cases[] = {
        // Letters that connect are one piece, their marks too; alef, ra and the space part them.
        {"Arabic", QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645"),
         {QStringLiteral(u"\u0645\u0631"), QStringLiteral(u"\u062D\u0628\u0627"), QStringLiteral(u" "),
          QStringLiteral(u"\u0628\u0627"), QStringLiteral(u"\u0644\u0639\u0627"), QStringLiteral(u"\u0644\u0645")}},
        {"Arabic with marks", QStringLiteral(u"\u0628\u0650\u0633\u0652\u0645\u0650"),
         {QStringLiteral(u"\u0628\u0650\u0633\u0652\u0645\u0650")}},
        // Mongolian letters join where they are drawn too, but read left to right they stay one
        // piece each, as justified text has always cut them, alone or beside a right-to-left word.
        {"Mongolian", QStringLiteral(u"\u182E\u1823\u1829"),
         {QStringLiteral(u"\u182E"), QStringLiteral(u"\u1823"), QStringLiteral(u"\u1829")}},
        {"Mongolian beside Hebrew", QStringLiteral(u"\u182E\u1823 \u05E9\u05DC"),
         {QStringLiteral(u"\u182E"), QStringLiteral(u"\u1823"), QStringLiteral(u" "), QStringLiteral(u"\u05E9"),
          QStringLiteral(u"\u05DC")}},
    };
    for (const Case &row : cases) {
        const TextWrap wrap(row.text, style);
        QStringList pieces;
        for (const TextRenderWrap::Child &child : wrap.renderObject().children())
            pieces.append(child.text);
        EXPECT_EQ(pieces, row.pieces) << row.name;
    }

    // A Latin word, then a Hebrew one read from the right; a Hebrew letter alone on its line sits
    // at the right edge.
    TextWrap mixed(QStringLiteral(u"ab \u05E9\u05DC\u05D5\u05DD\n\u05DD"), style);
    mixed.layout(1000);
    const QList<TextRenderWrap::Child> &pieces = mixed.renderObject().children();
    ASSERT_EQ(pieces.size(), 8);
    EXPECT_EQ(pieces[0].offset.x(), 0);
    EXPECT_LT(pieces[1].offset.x(), pieces[2].offset.x());
    EXPECT_LT(pieces[2].offset.x(), pieces[6].offset.x());
    for (int i = 3; i < 6; ++i)
        EXPECT_GT(pieces[i].offset.x(), pieces[i + 1].offset.x()) << i;
    EXPECT_NEAR(pieces[3].offset.x() + pieces[3].size.width(), 1000, 1e-9);
    EXPECT_NEAR(pieces[7].offset.x() + pieces[7].size.width(), 1000, 1e-9);
    EXPECT_TRUE(mixed.renderObject().runMetrics()->at(1).fromRight);
}
