/*
 * Checks the small helpers behind label texts and sizes: joining, applying and parsing date
 * patterns, measuring sample text, fitting one size into another and finding an enumerator by
 * name. The helpers report bad input as an empty optional, and the tests fix where that applies
 * and where input is accepted leniently instead.
 */
#include "LabelEnums.h"
#include "LabelUtils.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

namespace {
// Makes an empty text distinct from an absent one, which the joining rules treat differently.
std::optional<QString> text(const char *value)
{
    return QString::fromUtf8(value);
}
} // namespace

// The two sides aren't symmetric. An absent or empty date drops the separating space, while for
// the time only an absent one does: an empty time leaves "yyyy-MM-dd " with its trailing space.
TEST(LabelUtils, DateFormatComposeJoinsTheTwoPatterns)
{
    const struct
    {
        std::optional<QString> date;
        std::optional<QString> time;
        const char *expected;
    } rows[] = {
        {text("yyyy-MM-dd"), text("HH:mm"), "yyyy-MM-dd HH:mm"},
        {std::nullopt, text("HH:mm"), "HH:mm"},
        {text(""), text("HH:mm"), "HH:mm"},
        {text("yyyy-MM-dd"), std::nullopt, "yyyy-MM-dd"},
        {text("yyyy-MM-dd"), text(""), "yyyy-MM-dd "},
        {std::nullopt, std::nullopt, ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(LabelUtils::dateFormatCompose(row.date, row.time), QString::fromUtf8(row.expected));
}

TEST(LabelUtils, DateTimeFormatUsesPatternLettersAndRejectsBadPatterns)
{
    const QDateTime moment(QDate(2024, 3, 7), QTime(9, 5, 30));
    EXPECT_EQ(LabelUtils::dateTimeFormat(QStringLiteral("yyyy年MM月dd日"), moment), QStringLiteral("2024年03月07日"));
    EXPECT_EQ(LabelUtils::dateTimeFormat(QStringLiteral("HH:mm:ss"), moment), QStringLiteral("09:05:30"));
    EXPECT_EQ(LabelUtils::dateTimeFormat(QStringLiteral("yy/M/d H:mm"), moment), QStringLiteral("24/3/7 9:05"));
    // D is the day of the year: 31 + 29 + 7 = 67, as 2024 is a leap year. Quoted text is copied
    // without its quotes.
    EXPECT_EQ(LabelUtils::dateTimeFormat(QStringLiteral("'day' D"), moment), QStringLiteral("day 67"));
    // Letters that are no field, and an unterminated quote, are errors rather than silently dropped.
    EXPECT_EQ(LabelUtils::dateTimeFormat(QStringLiteral("yyyy-MM-dd jj"), moment), std::nullopt);
    // The letter t is a time zone field in Qt's own formats, but not here.
    EXPECT_EQ(LabelUtils::dateTimeFormat(QStringLiteral("tt"), moment), std::nullopt);
    EXPECT_EQ(LabelUtils::dateTimeFormat(QStringLiteral("'open"), moment), std::nullopt);
}

TEST(LabelUtils, DateFormatParseIsLenientAndNeverFails)
{
    const std::optional<QDateTime> parsed = LabelUtils::dateFormatParse(QStringLiteral("2024-03-07 09:05"),
                                                                        QStringLiteral("yyyy-MM-dd HH:mm"));
    // Must hold before the optional is dereferenced below.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, QDateTime(QDate(2024, 3, 7), QTime(9, 5)));
    // Month 13 rolls over into the next year.
    const std::optional<QDateTime> rolled = LabelUtils::dateFormatParse(QStringLiteral("2024-13-05"),
                                                                        QStringLiteral("yyyy-MM-dd"));
    ASSERT_TRUE(rolled);
    // Month 13 of 2024 is January 2025, and the day stays 5.
    EXPECT_EQ(rolled->date(), QDate(2025, 1, 5));
    EXPECT_EQ(LabelUtils::dateFormatParse(QStringLiteral("hello"), QStringLiteral("yyyy-MM-dd")), std::nullopt);
    EXPECT_EQ(LabelUtils::dateFormatParse(QStringLiteral("2024"), QStringLiteral("jj")), std::nullopt);
}

// The date line sets the width, and the height must exceed two ascents because the sample has two
// lines. Both sides measure with the same font object, so the width check also holds if the family
// is missing and Qt substitutes another.
TEST(LabelUtils, TextSizeIsTheTwoLineSample)
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(20);
    const QSizeF size = LabelUtils::getTextSize(font);
    const QFontMetricsF metrics(font);
    EXPECT_DOUBLE_EQ(size.width(), metrics.horizontalAdvance(QStringLiteral("yyyy年MM月dd日")));
    EXPECT_GT(size.height(), 2 * metrics.ascent());
    font.setPixelSize(40);
    // Doubling the pixel size should about double the width; 1.8 leaves room for rounded glyph
    // widths.
    EXPECT_GT(LabelUtils::getTextSize(font).width(), size.width() * 1.8);
}

TEST(LabelUtils, SizeZoomFitsTheLargestSizeOfTheSameRatio)
{
    // The tolerance is needed because 200 / 3 is compared with the rounded 66.67.
    const auto near = [](QSizeF a, QSizeF b) {
        return std::abs(a.width() - b.width()) < 0.01 && std::abs(a.height() - b.height()) < 0.01;
    };
    // The smaller of the two ratios decides: 200 / 300 against 200 / 100 gives 2/3, hence 200 by
    // 66.67.
    EXPECT_TRUE(near(LabelUtils::sizeZoom({300, 100}, {200, 200}), {200, 66.67}));
    EXPECT_TRUE(near(LabelUtils::sizeZoom({100, 300}, {200, 200}), {66.67, 200}));
    // A size that already fits is left alone unless the last argument is true; then 50 by 50 grows
    // by the smaller of 4 and 2 to 100 by 100.
    EXPECT_EQ(LabelUtils::sizeZoom({50, 50}, {200, 100}), QSizeF(50, 50));
    EXPECT_EQ(LabelUtils::sizeZoom({50, 50}, {200, 100}, true), QSizeF(100, 100));
    EXPECT_EQ(LabelUtils::sizeZoom({400, 100}, {200, 100}), QSizeF(200, 50));
}

TEST(LabelUtils, EnumFromStringMatchesTheStoredNameExactly)
{
    EXPECT_EQ(LabelUtils::enumFromString<LvBarcodeTextAlign>(QStringLiteral("justify")), LvBarcodeTextAlign::Justify);
    EXPECT_EQ(LabelUtils::enumFromString<LvBarcodeTextAlign>(QStringLiteral("Justify")), std::nullopt);
    EXPECT_EQ(LabelUtils::enumFromString<LvBarcodeTextAlign>(std::nullopt), std::nullopt);
}
