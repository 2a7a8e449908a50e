/*
 * Adds the editor's own entries to the shared label strings and registers the resulting English
 * and Chinese tables.
 */
#include "EditorStrings.h"

#include "LabelLocalizationsDelegate.h"

// `entries` is a view that owns nothing, so the array behind it must outlive the table.
EditorStringTable::EditorStringTable(QString language, QString country, std::span<const EditorText> entries)
    : _language(std::move(language)), _country(std::move(country)), _entries(entries)
{
}

StringTable EditorStringTable::toJson() const
{
    StringTable table = LabelLocalizationsString::toJson();
    for (const EditorText &entry : _entries)
        table.set(QString::fromUtf8(entry.key), QString::fromUtf8(entry.text));
    return table;
}

void registerEditorLanguages(const std::optional<QLocale> &locale)
{
    const EnUsString english;
    const ZhCnString simplified;
    const ZhTwString traditional;
    LabelLocalizationsDelegate &strings = LabelLocalizationsDelegate::instance();
    strings.registerCustomLanguage(QStringLiteral("en"), {&english});
    strings.registerCustomLanguage(QStringLiteral("zh"), {&simplified, &traditional});
    // Comes last, so that both languages are registered before the current one is chosen.
    strings.setCurrentString(std::nullopt, locale);
}
