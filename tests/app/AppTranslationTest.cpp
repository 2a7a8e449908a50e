// The application's text table: its lookup order, its placeholders and the rows the layout
// depends on.
#include "AppDataFixture.h"
#include "CacheUtil.h"
#include "AppTranslation.h"
#include "LocaleUtil.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWAlertDialog.h"
#include "design/dialog/BWDialogTitleBar.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSet>

// The rows cover the three outcomes of a lookup. No fr_FR table exists, so "app_name" in fr_FR is
// answered from the English one. "no_such_key" comes back as its own name in both locales.
// "generic_" shows that a key counts as found by being in the table, not by having text: it yields
// the empty string, not the key.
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

// The expected texts are English and the test sets no language itself, so it needs the process to
// be in English when it runs.
TEST(AppTranslationTest, ArgumentsFillThePlaceholdersInOrder)
{
    EXPECT_EQ(translate(QStringLiteral("failure_font_download"), {QStringLiteral("3")}),
              QStringLiteral("3 fonts failed to download"));
    // With no argument the placeholder stays visible in the text; it is neither blanked nor
    // treated as an error.
    EXPECT_EQ(translate(QStringLiteral("failure_font_download"), {}), QStringLiteral("%s fonts failed to download"));
    // An argument that itself holds "%s" is not filled again.
    EXPECT_EQ(translate(QStringLiteral("failure_font_download"), {QStringLiteral("%s"), QStringLiteral("x")}),
              QStringLiteral("%s fonts failed to download"));
}

// The English table is the reference: its size is pinned, and the other tables must match its key
// set. Adding or removing a text therefore means editing all four tables and the count together.
TEST(AppTranslationTest, EveryTableHoldsTheSameKeysAndGroupKeysCarryNoText)
{
    const QMap<QString, AppTextTable> &tables = AppTranslation::translations();
    // A QMap returns its keys sorted, so the expected locales have to be listed in that order.
    EXPECT_EQ(tables.keys(), (QStringList{QStringLiteral("en_US"), QStringLiteral("ru_RU"), QStringLiteral("zh_CN"), QStringLiteral("zh_TW")}));
    const AppTextTable &english = tables[QStringLiteral("en_US")];
    // These names are rows of the tables themselves, with empty text. A new group of keys needs
    // its name both here and in each table.
    const QStringList groups{QStringLiteral("app_"),      QStringLiteral("language_"), QStringLiteral("country_"),
                             QStringLiteral("generic_"),  QStringLiteral("mine_"),     QStringLiteral("template_"),
                             QStringLiteral("print_"),    QStringLiteral("hint_"),     QStringLiteral("dialog_"),
                             QStringLiteral("success_"),  QStringLiteral("failure_"),  QStringLiteral("empty_"),
                             QStringLiteral("refresh_"),  QStringLiteral("login_"),    QStringLiteral("weekday_"),
                             QStringLiteral("shortcut_key_")};
    // The count includes the group rows. As the key sets are compared below, it holds for the
    // other three tables too.
    EXPECT_EQ(english.size(), 538);
    for (auto table = tables.cbegin(); table != tables.cend(); ++table) {
        // Sets leave the order of the rows out of the comparison, so only a missing or an extra
        // key fails.
        const QSet<QString> keys(table->keyBegin(), table->keyEnd());
        EXPECT_EQ(keys, QSet<QString>(english.keyBegin(), english.keyEnd())) << table.key().toStdString();
        for (auto text = table->cbegin(); text != table->cend(); ++text) {
            // Comparing two truth values checks both directions at once. "generic_" must be empty
            // because it is a group, and "generic_tip" must not be, so a row left blank in one
            // language fails here under its key and locale.
            EXPECT_EQ(text->isEmpty(), groups.contains(text.key())) << text.key().toStdString() << " in " << table.key().toStdString();
            // Only the counts of failed font downloads, of record deletions and of templates not yet
            // uploaded, the printer's name in its settings' title, the limits of the new-template
            // dialog's inputs, and the file a template or a picture could not be read from take an
            // argument.
            EXPECT_EQ(text->contains(QLatin1String("%s")), text.key() == u"failure_font_download" ||
                                                               text.key() == u"failure_delete_records" ||
                                                               text.key() == u"dialog_sign_out_unsent" ||
                                                               text.key() == u"dialog_template_clear_unsent" ||
                                                               text.key() == u"print_preferences_title" ||
                                                               text.key() == u"hint_template_custom_column0" ||
                                                               text.key() == u"hint_template_custom_column_space" ||
                                                               text.key() == u"dialog_template_unreadable_tip" ||
                                                               text.key() == u"dialog_template_file_missing" ||
                                                               text.key() == u"hint_feedback_img_unreadable")
                << text.key().toStdString() << " in " << table.key().toStdString();
        }
    }
    // Each key belongs to its group: the group names come before every key of theirs.
    for (auto text = english.cbegin(); text != english.cend(); ++text) {
        // This is a plain prefix test: "hint_exit" passes through "hint_", and a group name passes
        // through itself. A key with a prefix outside the list fails.
        EXPECT_TRUE(std::any_of(groups.cbegin(), groups.cend(), [&](const QString &group) { return text.key().startsWith(group); }))
            << text.key().toStdString();
    }
}

// The texts are compared character for character, including the spaces at the ends of the
// "hint_printing" and "hint_render" pieces. Trimming such a row in a table fails the test.
TEST(AppTranslationTest, TellingRowsOfTheChineseTablesAreExact)
{
    const struct
    {
        const char *key;
        const char *zhCN;
        const char *zhTW;
    } rows[] = {
        {"app_name", "Vellora", "Vellora"},
        {"failure_font_download", "%s 个字体下载失败", "%s 個字型下載失敗"},
        {"hint_printing0", "共 ", "共 "},
        {"hint_printing1", " 份,正在打印第 ", " 份,正在列印第 "},
        {"hint_printing2", " 份", " 份"},
        {"hint_render0", "共 ", "共 "},
        {"hint_render1", " 份,正在渲染第 ", " 份,正在渲染第 "},
        {"hint_render2", " 份", " 份"},
        {"dialog_save_template_rename", "模板名称已存在，是否重命名为 ", "模板名稱已存在，是否重新命名為 "},
        {"hint_exit", "是否退出", "是否退出"},
        {"generic_tip", "提示", "提示"},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(AppTranslation::lookup(QString::fromUtf8(row.key), QStringLiteral("zh_CN")), QString::fromUtf8(row.zhCN)) << row.key;
        EXPECT_EQ(AppTranslation::lookup(QString::fromUtf8(row.key), QStringLiteral("zh_TW")), QString::fromUtf8(row.zhTW)) << row.key;
    }
    // The Russian table is checked apart from the rows: its "generic_tip" has a wording of its
    // own, so a fall back to the English "Tip" would show.
    EXPECT_EQ(AppTranslation::lookup(QStringLiteral("app_name"), QStringLiteral("ru_RU")), QStringLiteral("Vellora"));
    EXPECT_EQ(AppTranslation::lookup(QStringLiteral("generic_tip"), QStringLiteral("ru_RU")), QStringLiteral("Действие"));
    // The Chinese texts of this key end with a space, as the rows above pin, while the English one
    // must not. The tables differ here on purpose, so do not align them.
    EXPECT_FALSE(AppTranslation::lookup(QStringLiteral("dialog_save_template_rename"), QStringLiteral("en_US")).endsWith(QLatin1Char(' ')));
}

// A language may have several tables, and the last one in key order answers for an unknown region:
// zh_HK gets the zh_TW text, not the zh_CN one. With a single table the region makes no
// difference, as en_GB and ru_UA show, and a language with no table ends at English.
TEST(AppTranslationTest, ALocaleWithoutItsOwnTableTakesItsLanguagesLaterTable)
{
    EXPECT_EQ(AppTranslation::lookup(QStringLiteral("generic_save"), QStringLiteral("zh_HK")), QStringLiteral("儲存"));
    EXPECT_EQ(AppTranslation::lookup(QStringLiteral("generic_save"), QStringLiteral("en_GB")), QStringLiteral("Save"));
    EXPECT_EQ(AppTranslation::lookup(QStringLiteral("generic_save"), QStringLiteral("ru_UA")), QStringLiteral("Сохранить"));
    EXPECT_EQ(AppTranslation::lookup(QStringLiteral("generic_save"), QStringLiteral("fr_FR")), QStringLiteral("Save"));
}

namespace {
class AppLocaleTest : public AppDataTest
{
protected:
    void TearDown() override
    {
        // The text source given to the control kit outlives a single test, so it is replaced by an
        // empty one here. Otherwise later tests in the process would still get the application's
        // texts.
        BWTranslation::install({});
        AppDataTest::TearDown();
    }
};
} // namespace

// A stored language wins over the system's. Without one the system's decides, but not by the plain
// table lookup: system zh_HK gives the zh_CN texts although a lookup in zh_HK gives those of
// zh_TW, and system ru_RU gives English although a Russian table exists.
TEST_F(AppLocaleTest, TheStoredLanguageOrTheSystemChoosesTheTexts)
{
    const struct
    {
        const char *stored;
        const char *system;
        const char *save;
        const char *fonts;
    } rows[] = {
        {"", "zh_CN", "保存", "3 个字体下载失败"},
        {"", "zh_HK", "保存", "3 个字体下载失败"},
        {"", "zh_TW", "儲存", "3 個字型下載失敗"},
        {"", "en_US", "Save", "3 fonts failed to download"},
        {"", "fr_FR", "Save", "3 fonts failed to download"},
        {"", "ru_RU", "Save", "3 fonts failed to download"},
        {"zh_TW", "en_US", "儲存", "3 個字型下載失敗"},
        {"en_US", "zh_CN", "Save", "3 fonts failed to download"},
        {"zh_CN", "fr_FR", "保存", "3 个字体下载失败"},
    };
    for (const auto &row : rows) {
        // The language is stored before updateLocal runs, so that both inputs of the row are in
        // place when the current language is settled. A failed write stops the test, as the texts
        // would then belong to another row.
        ASSERT_TRUE(CacheUtil::setLanguage(QString::fromUtf8(row.stored)));
        LocaleUtil::updateLocal(QLocale(QString::fromUtf8(row.system)));
        EXPECT_EQ(translate("generic_save"), QString::fromUtf8(row.save)) << row.stored << " / " << row.system;
        EXPECT_EQ(translate(QStringLiteral("failure_font_download"), {QStringLiteral("3")}), QString::fromUtf8(row.fonts))
            << row.stored << " / " << row.system;
    }
}

// The kit is connected once, before either language is set, and must still follow both changes.
// That shows it asks for the current language with each text and keeps no copy from the time of
// connecting.
TEST_F(AppLocaleTest, TheControlKitShowsItsTitleInTheCurrentLanguage)
{
    AppTranslation::installInControlKit();
    LocaleUtil::updateLocal(QLocale(QStringLiteral("zh_TW")));
    // No title is passed, so the title bar falls back to the kit's own "generic_tip" text. The
    // dialog is built after the language is set, so this check says nothing about dialogs already
    // open.
    const BWAlertDialog alert(new BWAlertMessageWidget(QStringLiteral("x")), {});
    EXPECT_EQ(alert.titleBar()->titleLabel()->text(), QStringLiteral("提示"));
    LocaleUtil::updateLocal(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(BWTranslation::text(QStringLiteral("generic_tip")), QStringLiteral("Tip"));
}
