#pragma once
// The editor's string tables. Each extends the engine's base table: its entries are set over the
// base entries, so an editor text replaces the engine's text of the same key. Every table lists
// the same keys, as key/text rows in UTF-8, one source file per language.

#include "LabelLocalizationsString.h"

#include <QLocale>

#include <optional>
#include <span>

struct EditorText
{
    const char *key;
    const char *text;
};

class EditorStringTable : public LabelLocalizationsString
{
public:
    QString languageCode() const override { return _language; }
    QString countryCode() const override { return _country; }
    StringTable toJson() const override;

protected:
    EditorStringTable(QString language, QString country, std::span<const EditorText> entries);

private:
    QString _language;
    QString _country;
    std::span<const EditorText> _entries;
};

class EnUsString : public EditorStringTable
{
public:
    EnUsString();
};

class ZhCnString : public EditorStringTable
{
public:
    ZhCnString();
};

class ZhTwString : public EditorStringTable
{
public:
    ZhTwString();
};

// Registers "en" with the English table and "zh" with the Simplified then the Traditional Chinese
// table, replacing what those languages held, and makes the table for `locale` current: within
// the language the table of the locale's country, else the language's first, else English.
void registerEditorLanguages(const std::optional<QLocale> &locale);
