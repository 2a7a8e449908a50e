// The editor's small shared operations: colour text, address test, asset paths, rounding, search.
#include "state/CorvanaController.h"
#include "utils/CvUtils.h"

#include <gtest/gtest.h>

#include <QList>

TEST(CvUtilsTest, ColourTextIsAlphaRedGreenBlueInUpperCase)
{
    // QColor::fromRgba() takes its number as alpha, red, green, blue, so the text repeats the
    // digits in the same order. In 0x01020304 all four channels differ and need a leading zero,
    // which shows up a swapped channel or a dropped digit.
    EXPECT_EQ(CvUtils::colorToHex(QColor(Qt::white)), QStringLiteral("#FFFFFFFF"));
    EXPECT_EQ(CvUtils::colorToHex(QColor::fromRgba(0x803370FF)), QStringLiteral("#803370FF"));
    EXPECT_EQ(CvUtils::colorToHex(QColor::fromRgba(0x00000000)), QStringLiteral("#00000000"));
    EXPECT_EQ(CvUtils::colorToHex(QColor::fromRgba(0x01020304)), QStringLiteral("#01020304"));
}

TEST(CvUtilsTest, OnlyWebAddressesAreUrls)
{
    // The scheme is matched without regard to case but must open the text: a leading space or the
    // longer "httpx" is enough to refuse it.
    const std::pair<const char *, bool> rows[] = {
        {"https://a.example", true}, {"HTTP://A.EXAMPLE", true}, {"http://x", true},
        {"ftp://a.example", false},  {" http://a.example", false}, {"", false}, {"httpx://a", false},
    };
    for (const auto &[text, url] : rows)
        EXPECT_EQ(CvUtils::isUrl(QString::fromLatin1(text)), url) << text;
}

TEST(CvUtilsTest, AssetNamesWithoutADotArePictures)
{
    // Any dot counts, not just an extension: "v1.2_icon" is left as it is, while "ic_file" gains
    // ".png".
    EXPECT_TRUE(CvUtils::imgPath(QStringLiteral("menu_copy.png")).endsWith(QLatin1String("images/menu_copy.png")));
    EXPECT_TRUE(CvUtils::imgPath(QStringLiteral("ic_file")).endsWith(QLatin1String("images/ic_file.png")));
    EXPECT_TRUE(CvUtils::imgPath(QStringLiteral("v1.2_icon")).endsWith(QLatin1String("images/v1.2_icon")));
}

TEST(CvUtilsTest, RoundingToTwoDecimalsTakesHalvesAwayFromZero)
{
    // 0.125 has an exact binary form, so it is a true half at the third decimal and tests the
    // rounding direction itself.
    const std::pair<double, double> rows[] = {
        {150.0 / 3.0, 50.0}, {100.0 / 3.0, 33.33}, {33.33 * 3.0, 99.99}, {0.125, 0.13}, {-0.125, -0.13}, {0.0, 0.0},
    };
    for (const auto &[value, rounded] : rows)
        EXPECT_DOUBLE_EQ(CvUtils::roundTwoDecimals(value), rounded) << value;
}

TEST(CvUtilsTest, FirstWhereOrNullFindsTheFirstMatchInOrder)
{
    const QList<int> numbers = {1, 4, 6, 8};
    EXPECT_EQ(CvUtils::firstWhereOrNull(numbers, [](int n) { return n % 2 == 0; }), 4);
    EXPECT_EQ(CvUtils::firstWhereOrNull(numbers, [](int n) { return n > 10; }), std::nullopt);
}

TEST(CvUtilsTest, MillimetresAndCanvasUnitsConvertAtTheControllersScale)
{
    CorvanaController editor(CorvanaSettings{.size = QSizeF(40, 30)});
    // The starting scale is 3 units to the millimetre. Rounding makes the way back inexact: 100
    // units give 33.33 mm, and those give 99.99 units.
    EXPECT_DOUBLE_EQ(CvUtils::toMM(150.0, editor), 50.0);
    EXPECT_DOUBLE_EQ(CvUtils::toMM(100.0, editor), 33.33);
    EXPECT_DOUBLE_EQ(CvUtils::toTemplate(33.33, editor), 99.99) << "not 100.0";
    EXPECT_DOUBLE_EQ(CvUtils::toTemplate(40.0, editor), 120.0);

    // At scale 1 the number passes through unchanged, leaving only the rounding to be seen.
    editor.setTemplateScale(1.0);
    EXPECT_DOUBLE_EQ(CvUtils::toMM(0.125, editor), 0.13);
    EXPECT_DOUBLE_EQ(CvUtils::toMM(-0.125, editor), -0.13);
    EXPECT_DOUBLE_EQ(CvUtils::toTemplate(2.5, editor), 2.5);
}
