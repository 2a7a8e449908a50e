// The application's text table: its lookup order, its placeholders and the rows the layout
// depends on.
#include "AppTranslation.h"

#include <gtest/gtest.h>

TEST(AppTranslationTest, LookupFallsBackToEnglishThenToTheKey)
{
    const struct
    {
        const char *key;
        const char *locale;
        const char *text;
    } rows[] = {
        {"hint_exit", "en_US", "Whether to exit"},
        {"generic_tip", "en_US", "Tip"},
        {"app_name", "fr_FR", "Vellora"},
        {"dialog_new_version_update_content", "en_US", "New Version\nUpdates"},
        {"hint_register_user", "en_US", "4-12 digits (letters, numbers, \"_\", \"-\")"},
        {"generic_", "en_US", ""},
        {"no_such_key", "en_US", "no_such_key"},
        {"no_such_key", "zh_CN", "no_such_key"},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(AppTranslation::lookup(QString::fromUtf8(row.key), QString::fromUtf8(row.locale)),
                  QString::fromUtf8(row.text))
            << row.key << " in " << row.locale;
    }
}

TEST(AppTranslationTest, ArgumentsFillThePlaceholdersInOrder)
{
    EXPECT_EQ(translate(QStringLiteral("failure_font_download"), {QStringLiteral("3")}),
              QStringLiteral("3 fonts failed to download"));
    EXPECT_EQ(translate(QStringLiteral("failure_font_download"), {}), QStringLiteral("%s fonts failed to download"));
    // An argument that itself holds "%s" is not filled again.
    EXPECT_EQ(translate(QStringLiteral("failure_font_download"), {QStringLiteral("%s"), QStringLiteral("x")}),
              QStringLiteral("%s fonts failed to download"));
}
