// Filters that reshape typed text: digits only, upper case, the leading match of a pattern.
#include "design/BWTextFilters.h"

#include <gtest/gtest.h>

namespace {

// One row: the text and caret an edit leaves behind, then the text and caret the filter should
// make of them.
struct FilterCase
{
    QString typed;
    int caret;
    QString kept;
    int keptCaret;
};

// Passes an empty value as the state before the edit, so the outcome rests on the new text and
// caret alone. The trace names the typed text when a row fails.
void expectKeeps(const BWInputFormatter &filter, const QList<FilterCase> &cases)
{
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const BWEditValue kept = filter.formatEditUpdate({}, BWEditValue::collapsed(c.typed, c.caret));
        EXPECT_EQ(kept, BWEditValue::collapsed(c.kept, c.keptCaret));
    }
}

} // namespace

TEST(TextFiltersTest, DigitsOnlyDropsEveryOtherCharacterAndKeepsTheCaretAfterWhatWasTyped)
{
    // The caret moves back by the characters dropped before it. In "1a2" with the caret at 2, only
    // the "1" of "1a" survives, so it lands at 1, not at the end of "12".
    expectKeeps(BWDigitsOnlyFormatter(), {
                                             {QStringLiteral("12a"), 3, QStringLiteral("12"), 2},
                                             {QStringLiteral("1a2"), 2, QStringLiteral("12"), 1},
                                             {QStringLiteral("-5"), 2, QStringLiteral("5"), 1},
                                             {QStringLiteral("2.5"), 3, QStringLiteral("25"), 2},
                                             {QStringLiteral("\u0663"), 1, QString(), 0}, // an Arabic-Indic three
                                             {QString(), 0, QString(), 0},
                                         });
}

TEST(TextFiltersTest, UpperCaseTurnsLettersOnly)
{
    expectKeeps(BWUpperCaseFormatter(), {
                                            {QStringLiteral("abc"), 3, QStringLiteral("ABC"), 3},
                                            {QStringLiteral("#a1f"), 2, QStringLiteral("#A1F"), 2},
                                        });
}

TEST(TextFiltersTest, LeadingMatchDropsTheBreakingCharacterAndEverythingAfterIt)
{
    // The number sign counts only in front: "AB#C" stops at "AB", and the caret at 3 is pulled
    // back to the new end, 2. A lone "#" lacks the one digit the pattern demands, so nothing
    // matches and the text becomes empty. Of nine digits the ninth goes.
    expectKeeps(BWLeadingMatchFormatter(QStringLiteral("^#?[0-9a-fA-F]{1,8}")),
                {
                    {QStringLiteral("ABC"), 3, QStringLiteral("ABC"), 3},
                    {QStringLiteral("#ABC"), 4, QStringLiteral("#ABC"), 4},
                    {QStringLiteral("ABG12"), 3, QStringLiteral("AB"), 2},
                    {QStringLiteral("AB#C"), 3, QStringLiteral("AB"), 2},
                    {QStringLiteral("#"), 1, QString(), 0},
                    {QStringLiteral("G"), 1, QString(), 0},
                    {QStringLiteral("123456789"), 9, QStringLiteral("12345678"), 8},
                });
}
