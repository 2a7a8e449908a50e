// The editor's three string tables: the same keys in each, Traditional characters in the
// Traditional Chinese table, editor texts over the engine's base texts, and the table a locale
// chooses once the editor has registered them.
#include "localizations/EditorStrings.h"

#include "LabelLocalizationsDelegate.h"

#include <gtest/gtest.h>

namespace {

// Every key the editor's tables carry, in the order they are written: the engine's base keys
// first, then the editor's own.
const char *const editorKeys[] = {
    "language_code", "country_code", "code123_hint_text", "code39_hint_text", "code93_hint_text",
    "codabar_hint_text", "ean13_hint_text", "ean8_hint_text", "upca_hint_text", "upce_hint_text",
    "itf_hint_text", "barcode_error", "tbar_file", "tbar_new", "tbar_open", "tbar_save", "tbar_print",
    "tbar_undo", "tbar_redo", "tbar_cut", "tbar_copy", "tbar_paste", "tbar_delete", "tbar_label_set",
    "tbar_label_rotate", "tbar_x_axis", "tbar_y_axis", "tbar_width", "tbar_height",
    "tbar_rotate_angle", "bbar_column", "bbar_columns", "bbar_location", "bbar_label", "bbar_printer_no_answer", "menu_new", "menu_opne",
    "menu_save", "menu_save_as", "menu_save_as_cloud", "menu_save_as_local", "menu_save_as_jpg",
    "menu_save_as_png", "menu_save_as_pdf", "menu_recently_opened", "menu_print", "menu_label_set",
    "menu_options", "menu_help", "menu_exit", "menu_all_select", "menu_adapt_window", "menu_unlock",
    "menu_lock", "menu_align", "menu_align_left", "menu_algin_horizontal_center", "menu_algin_right",
    "menu_algin_top", "menu_algin_vertical_center", "menu_algin_bottom",
    "menu_horizontal_distribution", "menu_vertical_distribution", "menu_layers",
    "menu_layers_bring_front", "menu_layers_send_back", "menu_layers_send_forward",
    "menu_layers_send_backward", "new_text", "new_barcode", "new_qrcode", "new_serial", "new_image",
    "new_shape", "new_shape_line", "new_shape_rectangle", "new_shape_circular", "new_shape_triangle",
    "new_time", "new_material", "new_symbol", "text_set", "text_double_input", "text_space_word",
    "text_space_line", "text_please_enter", "barcode_content", "barcode_time", "barcode_code",
    "barcode_zoom", "barcode_text_position", "barcode_set", "qrcode_set", "serial_initial",
    "serial_interval", "serial_prefix", "serial_suffix", "time_now", "time_change", "time_date_format",
    "time_time_format", "time_year", "time_month", "time_day", "time_hour", "time_minute",
    "time_second", "time_offset_year", "time_offset_month", "time_offset_day", "time_offset_hour",
    "time_offset_minute", "time_offset_second", "shape_angle", "shape_length", "shape_style",
    "shape_thickness", "shape_radian", "shape_fill", "label_rectangle", "label_circular",
    "label_custom", "label_size", "label_shape", "label_diameter", "label_width", "label_height",
    "label_size_max", "label_column", "label_column_max", "label_column_space", "label_print",
    "label_background_no_print", "label_note", "label_background_add", "image_source", "image_replace",
    "image_print_effect", "image_effect_original", "image_effect_black_White", "image_effect_Jitter",
    "image_crop", "image_zoom", "image_zoom_scale", "image_zoom_free", "image_threshold", "tip_new",
    "tip_open", "tip_save", "tip_print", "tip_undo", "tip_redo", "tip_cut", "tip_copy", "tip_paset",
    "tip_delete", "tip_label_set", "tip_label_rotate", "tip_bold", "tip_italic", "tip_underline",
    "tip_through", "tip_highlight_font", "tip_turn_right_90", "tip_turn_right_180", "tip_turn_left_90",
    "tip_text", "tip_barcode", "tip_qrcode", "tip_serial", "tip_image", "tip_shape", "tip_material",
    "tip_time", "tip_symbol", "tip_zoom_in", "tip_zoom_out", "tip_zoom_fit", "zoom_scale", "zoom_free",
    "fill_none", "fill_fill", "edit_none", "node_replica", "default_font", "printer",
};

// Converts the key list in its written order, which the order check below relies on. The keys are
// plain ASCII, so Latin-1 decoding loses nothing.
QStringList expectedKeys()
{
    QStringList keys;
    for (const char *key : editorKeys)
        keys.append(QString::fromLatin1(key));
    return keys;
}

// One language's table with the codes it should report. The table is held by value, so the
// temporary string object it came from may end with the expression that made the row.
struct TableRow
{
    const char *name;
    StringTable table;
    const char *language;
    const char *country;
};

// Builds the three tables anew on each call, so a test gets rows of its own. A fourth language
// added here joins both the key check and the Codabar check.
QList<TableRow> editorTables()
{
    return {{"en_US", EnUsString().toJson(), "en", "US"},
            {"zh_CN", ZhCnString().toJson(), "zh", "CN"},
            {"zh_TW", ZhTwString().toJson(), "zh", "TW"}};
}

// A key the table lacks gives the text "<missing>" instead of reading an empty optional, so a
// comparison fails with a readable message.
QString text(const StringTable &table, const char *key)
{
    return table.value(QString::fromLatin1(key)).value_or(QStringLiteral("<missing>"));
}

} // namespace

// Compares each table with one fixed key list rather than with the other tables, so a key dropped
// from all three still fails. Adding a text means extending the three tables, the key list and
// both counts of 186.
TEST(EditorStringTables, EachTableHasTheSameKeysInTheSameOrderAndNoEmptyText)
{
    const QStringList keys = expectedKeys();
    ASSERT_EQ(keys.size(), 186);
    // The set drops duplicates: a key listed twice would leave the list at its length but bring
    // the set to 185.
    ASSERT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 186);
    for (const TableRow &row : editorTables()) {
        SCOPED_TRACE(row.name);
        // List equality covers missing keys, extra keys and order at once. The loop after it then
        // looks only for empty texts, and a missing key counts as empty there.
        EXPECT_EQ(row.table.keys(), keys);
        for (const QString &key : keys)
            EXPECT_FALSE(row.table.value(key).value_or(QString()).isEmpty()) << key.toStdString();
        EXPECT_EQ(text(row.table, "language_code"), QString::fromLatin1(row.language));
        EXPECT_EQ(text(row.table, "country_code"), QString::fromLatin1(row.country));
    }
    // The accessors are checked apart from the language_code and country_code entries, since the
    // codes can be read either way.
    EXPECT_EQ(ZhTwString().languageCode(), QStringLiteral("zh"));
    EXPECT_EQ(ZhTwString().countryCode(), QStringLiteral("TW"));
}

// Joins all texts of each script into one string and searches both for each listed character. For
// example, 数 has to occur somewhere in the Simplified texts and nowhere in the Traditional ones,
// where 數 is written.
TEST(EditorStringTables, TraditionalTextsUseNoSimplifiedOnlyCharacter)
{
    // Characters written differently in Traditional Chinese, each used somewhere in the Simplified
    // table (so the check covers real texts); characters shared by both scripts are left out.
    const QString simplifiedOnly = QStringLiteral(
        "数写开结统动长为条码规该据销复贴删标签设转轴宽图选项帮适应锁对齐顶层维号状线圆时间双击输请内"
        "缩缀当实类细径义来换阈创现将属编辑页视体单键弹择调无认机");
    const StringTable simplified = ZhCnString().toJson();
    const StringTable traditional = ZhTwString().toJson();
    QString simplifiedTexts;
    QString traditionalTexts;
    // The keys come from the Simplified table itself, so reading its value directly is sound. The
    // Traditional table may lack a key, which then adds nothing here; the key check above reports
    // that case.
    for (const QString &key : simplified.keys()) {
        simplifiedTexts += *simplified.value(key);
        traditionalTexts += traditional.value(key).value_or(QString());
    }
    // Each listed character fits one UTF-16 unit, so stepping by QChar compares whole characters.
    // A character outside that range would be split into two halves. Dropping a character's last
    // use from the Simplified table also fails here, and it must then leave the list.
    for (const QChar character : simplifiedOnly) {
        SCOPED_TRACE(QString(character).toStdString());
        EXPECT_TRUE(simplifiedTexts.contains(character));
        EXPECT_FALSE(traditionalTexts.contains(character));
    }
    // Converted texts, and a wording of Taiwan's own that is not a character conversion.
    EXPECT_EQ(text(traditional, "menu_layers"), QStringLiteral("圖層"));
    EXPECT_EQ(text(traditional, "tip_undo"), QStringLiteral("撤銷（Ctrl+Z）\n撤銷當前操作"));
    // Converting 文件 character by character would leave it unchanged, so this text has to be
    // written by hand.
    EXPECT_EQ(text(traditional, "tbar_file"), QStringLiteral("檔案"));
}

// Merges a two-entry table over the base texts to show each case: barcode_error exists in the base
// and is replaced, tbar_file is new and is added, and ean8_hint_text is not named and stays.
TEST(EditorStringTables, EditorEntriesReplaceBaseEntriesAndKeepTheRest)
{
    // Static because the local struct below uses it in its constructor, and a local class may not
    // use an automatic variable of the enclosing function that way.
    static const EditorText partialEntries[] = {{"barcode_error", "Unsupported"}, {"tbar_file", "File"}};
    struct Partial : EditorStringTable
    {
        Partial() : EditorStringTable(QStringLiteral("xx"), QStringLiteral("YY"), partialEntries) {}
    };
    // The qualified call bypasses the override and gives the base class's own table. A plain
    // toJson() would already hold the editor's entries, and tbar_file would not be new.
    const StringTable base = ZhCnString().LabelLocalizationsString::toJson();
    const StringTable partial = Partial().toJson();

    // The base keys keep their places; the editor's new key follows them.
    QStringList keys = base.keys();
    keys.append(QStringLiteral("tbar_file"));
    // barcode_error must not appear a second time at the end: replacing an entry changes its text
    // and not its position.
    EXPECT_EQ(partial.keys(), keys);
    EXPECT_EQ(text(partial, "barcode_error"), QStringLiteral("Unsupported"));
    EXPECT_EQ(text(partial, "ean8_hint_text"), text(base, "ean8_hint_text"));
    // YY comes from the constructor argument; the entries above have no row for country_code.
    EXPECT_EQ(text(partial, "country_code"), QStringLiteral("YY"));

    // The English table shows its own hints, not the base table's Chinese ones.
    const StringTable english = EnUsString().toJson();
    EXPECT_EQ(text(english, "ean8_hint_text"), QStringLiteral("Numbers limited to length 8"));
    EXPECT_EQ(text(english, "barcode_error"), QStringLiteral("The data format is not supported"));
}

// Checks the wording in all three languages through substrings that translation leaves alone.
TEST(EditorStringTables, CodabarHintAsksForTheDataWithoutStartAndStop)
{
    // The barcode adds its own start and stop characters and refuses A to D in the data.
    for (const TableRow &row : editorTables()) {
        SCOPED_TRACE(row.name);
        const QString hint = text(row.table, "codabar_hint_text");
        EXPECT_TRUE(hint.contains(QStringLiteral("0-9"))) << hint.toStdString();
        // The symbols must stand together in exactly this order, so a hint that lists them
        // differently fails even if it names them all.
        EXPECT_TRUE(hint.contains(QStringLiteral("-$:/.+"))) << hint.toStdString();
        EXPECT_FALSE(hint.contains(QStringLiteral("ABCD"))) << hint.toStdString();
    }
}

// For tests that change the current language. GoogleTest runs TearDown after a failed assertion
// too, so a failing row cannot leave its language behind for later tests.
struct EditorLanguagesFixture : testing::Test
{
    // Other tests of this executable read the process-wide table: leave the default one current.
    void TearDown() override { LabelLocalizationsDelegate::instance().setCurrentString(std::nullopt, std::nullopt); }
};

// Walks the fallback steps: zh_TW matches by country, zh_SG has no table of its own and takes the
// Simplified one by language, en_GB likewise takes English, and fr_FR or no locale ends at
// English.
TEST_F(EditorLanguagesFixture, TheLocaleChoosesCountryThenLanguageThenEnglish)
{
    const struct
    {
        std::optional<QLocale> locale;
        const char *file;
        const char *printer;
    } rows[] = {
        {QLocale(QStringLiteral("zh_TW")), "檔案", "印表機"}, {QLocale(QStringLiteral("zh_CN")), "文件", "打印机"},
        {QLocale(QStringLiteral("zh")), "文件", "打印机"},    {QLocale(QStringLiteral("zh_SG")), "文件", "打印机"},
        {QLocale(QStringLiteral("en_US")), "File", "Printer"}, {QLocale(QStringLiteral("en_GB")), "File", "Printer"},
        {QLocale(QStringLiteral("fr_FR")), "File", "Printer"}, {std::nullopt, "File", "Printer"},
    };
    for (const auto &row : rows) {
        // Names the row in a failure message. QLocale completes a bare language, so the row "zh"
        // may be reported with a country.
        SCOPED_TRACE(row.locale ? row.locale->name().toStdString() : std::string("no locale"));
        // Registers again on top of what the previous row left, so the rows also show that an
        // earlier choice does not linger: zh_CN must not keep the texts of zh_TW.
        registerEditorLanguages(row.locale);
        EXPECT_EQ(vlTr(QStringLiteral("tbar_file")), QString::fromUtf8(row.file));
        EXPECT_EQ(vlTr(QStringLiteral("printer")), QString::fromUtf8(row.printer));
    }
}

// Puts a stale table in the place of the Traditional one first, then expects the editor's
// registration to win over it.
TEST_F(EditorLanguagesFixture, RegistrationReplacesTheLanguagesTablesAndUnknownKeysShowThemselves)
{
    static const EditorText stale[] = {{"tbar_file", "stale"}};
    struct Stale : EditorStringTable
    {
        Stale() : EditorStringTable(QStringLiteral("zh"), QStringLiteral("TW"), stale) {}
    };
    const Stale before;
    LabelLocalizationsDelegate::instance().registerCustomLanguage(QStringLiteral("zh"), {&before});

    registerEditorLanguages(QLocale(QStringLiteral("zh_TW")));
    EXPECT_EQ(vlTr(QStringLiteral("tbar_file")), QStringLiteral("檔案"));
    // The stale table has no barcode_error entry of its own, so this shows that the whole table
    // was replaced and not just the one key it set.
    EXPECT_EQ(vlTr(QStringLiteral("barcode_error")), QStringLiteral("不支援該資料格式"));
    EXPECT_EQ(vlTr(QStringLiteral("no_such_key")), QStringLiteral("no_such_key"));
    // A second registration in the same process has to switch the current table from Traditional
    // Chinese to English.
    registerEditorLanguages(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(vlTr(QStringLiteral("code39_hint_text")),
              QStringLiteral("Limited to 80 characters, only numbers, capital letters and +-*/%$. are accepted"));
}
