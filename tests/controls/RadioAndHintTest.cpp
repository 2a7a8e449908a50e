/*
 * Checks that a radio button only asks for a change and never makes it, how its ring looks in each
 * state, and how a text with a hint becomes rich text. The ring is tested twice, first from the
 * theme's functions and then on a button held down.
 */
#include "custom/CustomTextHint.h"
#include "label/LabelRadioButton.h"

#include <gtest/gtest.h>

#include <QTest>

TEST(RadioButtonTest, PressReportsTheOppositeAndLeavesTheStateToTheHost)
{
    for (const bool selected : {true, false}) {
        QList<bool> reports;
        LabelRadioButton button({selected, [&](bool wanted) { reports << wanted; }, QStringLiteral("Circle")});
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(8, button.height() / 2));
        EXPECT_EQ(reports, QList<bool>({!selected}));
        EXPECT_EQ(button.selected(), selected);
    }
}

TEST(RadioButtonTest, RingWidthsByState)
{
    const QColor blue = QColor::fromRgba(0xFF3370FF);
    const QColor grey = QColor::fromRgba(0xFF999999);
    const FluentRadioTheme theme = customRadioTheme(blue, grey);
    const struct
    {
        bool selected;
        // In this table the second flag outranks the first: a selected ring narrows to 3.4 with
        // the first alone and is back at 5 with both. Unselected, the second alone decides between
        // grey 1 and blue 4.5. The third stays false.
        RadioStates states;
        QColor color;
        double width;
    } cases[] = {
        {true, {false, false, false}, blue, 5},  {true, {true, false, false}, blue, 3.4},
        {true, {true, true, false}, blue, 5},    {true, {false, true, false}, blue, 5},
        {false, {false, false, false}, grey, 1}, {false, {true, false, false}, grey, 1},
        {false, {true, true, false}, blue, 4.5}, {false, {false, true, false}, blue, 4.5},
    };
    for (const auto &c : cases) {
        const auto decoration = (c.selected ? theme.checkedDecoration : theme.uncheckedDecoration)(c.states);
        ASSERT_TRUE(decoration.has_value());
        EXPECT_EQ(decoration->ringColor, c.color);
        EXPECT_EQ(decoration->ringWidth, c.width);
        EXPECT_EQ(decoration->fill.alpha(), 0);
    }
}

TEST(RadioButtonTest, HoldingAnUnchosenButtonShowsTheWideRing)
{
    CustomRadioButton button({false, [](bool) {}, QStringLiteral("Rectangle")});
    button.show();
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(8, button.height() / 2));
    EXPECT_EQ(button.resolvedDecoration().ringWidth, 4.5);
    EXPECT_EQ(button.resolvedDecoration().ringColor, QColor::fromRgba(0xFF3370FF));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(8, button.height() / 2));
    // The callback does nothing with the request, so the button is still unselected after the
    // release and returns to its thin ring.
    EXPECT_EQ(button.resolvedDecoration().ringWidth, 1);
}

TEST(TextHintTest, HintFollowsTheValueOnlyWhenPresent)
{
    CustomTextHintOptions options;
    options.text = QStringLiteral("Width <b>");
    options.hint = QStringLiteral("(mm)");
    const QString both = customTextHintMarkup(options);
    EXPECT_TRUE(both.contains(QStringLiteral("Width &lt;b&gt;")));
    EXPECT_TRUE(both.contains(QStringLiteral("(mm)")));
    EXPECT_TRUE(both.contains(QStringLiteral("font-size:12px")));
    EXPECT_TRUE(both.contains(QStringLiteral("rgba(187,187,187,1)")));
    options.hint.clear();
    const QString valueOnly = customTextHintMarkup(options);
    EXPECT_EQ(valueOnly.count(QStringLiteral("<span")), 1);
    CustomTextHint hint(options);
    // The label always reads its text as markup, so the escaping checked above is what keeps a tag
    // typed into the text visible as plain characters.
    EXPECT_EQ(hint.textFormat(), Qt::RichText);
}
