/*
 * Checks how the label's texts are chosen for a locale and looked up by key. Small string tables
 * are registered per language, the delegate picks one by language and then by country, and
 * translate reads from the table that is current. That current table is kept between lookups:
 * registering languages later doesn't change it until setCurrentString is called.
 */
#include "LabelLocalizationsDelegate.h"

#include <gtest/gtest.h>

namespace {

// A string table with a chosen language and country, and optionally its own text for barcode_error
// laid over the base entries.
class Table : public LabelLocalizationsString
{
public:
    Table(const char *language, const char *country, const char *greeting = nullptr)
        : _language(QString::fromLatin1(language)), _country(QString::fromLatin1(country)), _greeting(greeting)
    {
    }
    QString languageCode() const override { return _language; }
    QString countryCode() const override { return _country; }
    StringTable toJson() const override
    {
        StringTable table = LabelLocalizationsString::toJson();
        // Without a greeting the base class's text for the key stays.
        if (_greeting)
            table.set(QStringLiteral("barcode_error"), QString::fromUtf8(_greeting));
        return table;
    }

private:
    QString _language;
    QString _country;
    // Holds the pointer and not a copy, so the text must outlive the table; string literals do.
    const char *_greeting;
};

// The delegate is handed the addresses of these tables, so they are static and outlast each test.
const Table english("en", "US", "Unsupported data");
const Table simplified("zh", "CN");
const Table traditional("zh", "TW", "不支援該資料格式");

// Names the table that was picked by its country; "empty" stands for a table without that entry.
QString countryOf(const StringTable &table)
{
    return table.value(QStringLiteral("country_code")).value_or(QStringLiteral("empty"));
}

struct StringsFixture : testing::Test
{
    LabelLocalizationsDelegate strings;

    void SetUp() override
    {
        strings.registerCustomLanguage(QStringLiteral("en"), {&english});
        strings.registerCustomLanguage(QStringLiteral("zh"), {&simplified, &traditional});
    }
};

} // namespace

// With these tables zh_HK has no country match and gets CN, the first Chinese table registered. A
// language without tables, or no locale at all, ends at the English one.
TEST_F(StringsFixture, LocalesResolveByLanguageThenCountry)
{
    const struct
    {
        std::optional<QLocale> locale;
        const char *country;
    } rows[] = {
        {QLocale(QStringLiteral("zh_TW")), "TW"}, {QLocale(QStringLiteral("zh_HK")), "CN"},
        {QLocale(QStringLiteral("zh")), "CN"},    {QLocale(QStringLiteral("en_GB")), "US"},
        {QLocale(QStringLiteral("fr_FR")), "US"}, {std::nullopt, "US"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.locale ? row.locale->name().toStdString() : std::string("no locale"));
        EXPECT_EQ(countryOf(strings.stringFromLocale(row.locale)), QString::fromLatin1(row.country));
    }
}

TEST_F(StringsFixture, SubclassEntriesReplaceBaseEntriesInPlace)
{
    const StringTable table = traditional.toJson();
    EXPECT_EQ(table.keys().first(), QStringLiteral("language_code"));
    EXPECT_EQ(table.keys().last(), QStringLiteral("barcode_error"));
    // Twelve entries in all, with the overridden barcode_error counted once.
    EXPECT_EQ(table.size(), 12);
    EXPECT_EQ(table.value(QStringLiteral("barcode_error")), QStringLiteral("不支援該資料格式"));
    EXPECT_EQ(simplified.toJson().value(QStringLiteral("ean8_hint_text")), QStringLiteral("限定长度为 8 的数字"));
}

TEST_F(StringsFixture, LookupUsesTheCurrentTableAndFallsBackToTheKey)
{
    strings.setCurrentString(std::nullopt, QLocale(QStringLiteral("zh_TW")));
    EXPECT_EQ(strings.translate(QStringLiteral("barcode_error")), QStringLiteral("不支援該資料格式"));
    EXPECT_EQ(strings.translate(QStringLiteral("no_such_key")), QStringLiteral("no_such_key"));

    // Registering again replaces the tables but not the current one until it is set again.
    const Table replacement("zh", "TW", "替换");
    strings.registerCustomLanguage(QStringLiteral("zh"), {&replacement});
    EXPECT_EQ(strings.translate(QStringLiteral("barcode_error")), QStringLiteral("不支援該資料格式"));
    // The second registration left TW as the sole Chinese table, so zh_CN finds no country match
    // and falls back to it.
    strings.setCurrentString(std::nullopt, QLocale(QStringLiteral("zh_CN")));
    EXPECT_EQ(strings.translate(QStringLiteral("barcode_error")), QStringLiteral("替换"));
}

// The locale alone would lead to "Unsupported data" from the English table.
TEST_F(StringsFixture, AGivenTableWinsOverTheLocale)
{
    StringTable custom;
    custom.set(QStringLiteral("barcode_error"), QStringLiteral("custom"));
    strings.setCurrentString(custom, QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(strings.translate(QStringLiteral("barcode_error")), QStringLiteral("custom"));
}

TEST(LabelStrings, BeforeAnyRegistrationKeysTranslateToThemselves)
{
    LabelLocalizationsDelegate fresh;
    EXPECT_EQ(fresh.translate(QStringLiteral("barcode_error")), QStringLiteral("barcode_error"));
    // The current table was computed at that first read and stays until it is set again.
    fresh.registerCustomLanguage(QStringLiteral("en"), {&english});
    EXPECT_EQ(fresh.translate(QStringLiteral("barcode_error")), QStringLiteral("barcode_error"));
    // Given neither a table nor a locale, the delegate chooses afresh and now finds English.
    fresh.setCurrentString(std::nullopt, std::nullopt);
    EXPECT_EQ(fresh.translate(QStringLiteral("barcode_error")), QStringLiteral("Unsupported data"));
}

// English is the fallback language, and the Chinese table is not used in its place when English is
// missing.
TEST(LabelStrings, AnUnregisteredLanguageWithoutEnglishGivesTheEmptyTable)
{
    LabelLocalizationsDelegate only;
    only.registerCustomLanguage(QStringLiteral("zh"), {&simplified});
    EXPECT_TRUE(only.stringFromLocale(QLocale(QStringLiteral("fr_FR"))).isEmpty());
    EXPECT_TRUE(only.stringFromLocale(std::nullopt).isEmpty());
    // Language codes are matched in lower case.
    EXPECT_EQ(countryOf(only.stringFromLocale(QLocale(QStringLiteral("ZH_cn")))), QStringLiteral("CN"));
}
