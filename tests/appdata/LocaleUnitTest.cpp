// Locale decisions and unit formatting as tables.
#include "AppDataFixture.h"

#include "CacheUtil.h"
#include "LocaleTextUtil.h"
#include "LocaleUtil.h"
#include "UnitUtil.h"

// Checks how the stored language and the system locale settle on one supported locale, and how
// lengths are turned into text. The tests write their choice through CacheUtil or LocaleUtil first
// and read the results afterwards, because the utilities work from that shared state. Expected
// values stand in tables, so a new case is one more row.
TEST_F(AppDataTest, LocaleDecisionTable)
{
    // A stored language wins over the system and is itself mapped to a supported one: en_GB on a
    // zh_CN system gives en_US. Without a setting, zh_TW stays, zh_HK and zh_SG become zh_CN, and
    // fr_FR falls back to en_US.
    const struct
    {
        const char *setting;
        const char *system;
        const char *code;
        NetLocale net;
    } rows[] = {
        {"", "zh_HK", "zh_CN", NetLocale::zh_CN},  {"", "zh_SG", "zh_CN", NetLocale::zh_CN},
        {"", "fr_FR", "en_US", NetLocale::en_US},  {"", "zh_TW", "zh_TW", NetLocale::zh_TW},
        {"", "zh_CN", "zh_CN", NetLocale::zh_CN},  {"", "en_US", "en_US", NetLocale::en_US},
        {"", "en_GB", "en_US", NetLocale::en_US},  {"en_GB", "zh_CN", "en_US", NetLocale::en_US},
        {"zh_TW", "en_US", "zh_TW", NetLocale::zh_TW}, {"zh_CN", "fr_FR", "zh_CN", NetLocale::zh_CN},
        {"en_US", "zh_CN", "en_US", NetLocale::en_US},
    };
    for (const auto &row : rows) {
        // The setting is stored before updateLocal runs, so that the decision can take it into
        // account.
        CacheUtil::setLanguage(QString::fromLatin1(row.setting));
        LocaleUtil::updateLocal(QLocale(QString::fromLatin1(row.system)));
        EXPECT_EQ(LocaleUtil::getLocaleCode(), QString::fromLatin1(row.code)) << row.setting << " / " << row.system;
        EXPECT_EQ(LocaleUtil::getNetLocale(), row.net) << row.setting << " / " << row.system;
        EXPECT_EQ(LocaleUtil::isForeign(), LocaleUtil::getLocaleCode() != u"zh_CN");
        EXPECT_EQ(LocaleUtil::isEnUS(), LocaleUtil::getLocaleCode() == u"en_US");
    }
    // "iw" is the withdrawn language code for Hebrew, which is now "he".
    EXPECT_EQ(LocaleUtil::changeCode(QLocale(QStringLiteral("iw_IL"))), QStringLiteral("he_IL"));
}

TEST_F(AppDataTest, SignInCaptionsFollowTheLocale)
{
    LocaleUtil::updateLocal(QLocale(QStringLiteral("en_US")));
    LocaleTextUtil::loadData();
    EXPECT_EQ(LocaleTextUtil::codeLoginCaption(), QStringLiteral("Verification code"));
    EXPECT_EQ(LocaleTextUtil::passwordLoginCaption(), QStringLiteral("Password"));
    LocaleUtil::updateLocal(QLocale(QStringLiteral("zh_TW")));
    // The captions are loaded again after the locale changes, before they are read.
    LocaleTextUtil::loadData();
    EXPECT_EQ(LocaleTextUtil::codeLoginCaption(), QStringLiteral("[login_code_login]"));
    EXPECT_EQ(LocaleTextUtil::passwordLoginCaption(), QStringLiteral("[login_pwd_login]"));
}

TEST_F(AppDataTest, UnitConversionTable)
{
    // Inches are rounded to two decimals, so 1 / 25.4 = 0.03937 becomes 0.04. The other direction
    // multiplies by 25.4.
    const struct
    {
        double in;
        double inch;
        double mm;
    } conversions[] = {{25.4, 1.0, 645.16}, {1, 0.04, 25.4}, {100, 3.94, 2540}, {60, 2.36, 1524}, {0, 0, 0}, {-12.7, -0.5, -322.58}};
    for (const auto &row : conversions) {
        EXPECT_DOUBLE_EQ(UnitUtil::inch(row.in), row.inch) << row.in;
        EXPECT_DOUBLE_EQ(UnitUtil::mm(row.in), row.mm) << row.in;
    }
    // Whole numbers lose their ".0", while other values keep all the digits needed to read the
    // same double back.
    const struct
    {
        double value;
        const char *text;
    } decimals[] = {{10.0, "10"}, {3.5, "3.5"}, {0.39, "0.39"}, {1.0, "1"}, {100, "100"}, {0.1 + 0.2, "0.30000000000000004"}};
    for (const auto &row : decimals)
        EXPECT_EQ(UnitUtil::decimal0(row.value), QLatin1String(row.text)) << row.value;
}

TEST_F(AppDataTest, SizesInTheChosenUnit)
{
    // Millimetres are rounded to whole numbers with halves away from zero: 12.5 gives 13 and -12.5
    // gives -13. The unit text is ten millimetres in the chosen unit, hence 10 / 25.4 = 0.39inch.
    const struct
    {
        UnitType unit;
        double w;
        double h;
        const char *size;
        const char *unitText;
    } rows[] = {
        {UnitType::mm, 100, 60, "100*60mm", "10mm"},
        {UnitType::inch, 100, 60, "3.94*2.36inch", "0.39inch"},
        {UnitType::mm, 12.5, 12.4, "13*12mm", "10mm"},
        {UnitType::mm, -12.5, 0.5, "-13*1mm", "10mm"},
    };
    for (const auto &row : rows) {
        CacheUtil::setUnit(row.unit);
        EXPECT_EQ(UnitUtil::localSizeString(row.w, row.h), QLatin1String(row.size));
        EXPECT_EQ(UnitUtil::localUnitString(), QLatin1String(row.unitText));
        EXPECT_EQ(UnitUtil::isInch(), row.unit == UnitType::inch);
        EXPECT_EQ(UnitUtil::localName(), unitTypeName(row.unit));
    }
}
