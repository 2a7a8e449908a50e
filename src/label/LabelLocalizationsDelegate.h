#pragma once
// The label engine's string tables: the tables registered per language, the current table that
// every label shows, and the lookup vlTr. One process-wide instance serves every open label; other
// instances exist only to exercise the rules in isolation. Labels rendered on worker threads read
// it too: every member may be called from any thread.

#include "LabelLocalizationsString.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QMutex>

#include <optional>

class LabelLocalizationsDelegate
{
public:
    static LabelLocalizationsDelegate &instance();

    // The table for a locale: the language's table of the same country, else its first table; an
    // unregistered language or no locale gives the first "en" table, else an empty one.
    StringTable stringFromLocale(const std::optional<QLocale> &locale) const;
    // Replaces whatever the language held, with the tables' maps taken now, in the given order.
    void registerCustomLanguage(const QString &languageCode, const QList<const LabelLocalizationsString *> &tables);
    // The current table becomes `json` when given, else the table for `locale`.
    void setCurrentString(const std::optional<StringTable> &json, const std::optional<QLocale> &locale);
    // Computed on the first read when nothing has set it. A copy: another thread may replace the
    // table meanwhile.
    StringTable currentString();
    // The current table's text for the key, or the key itself.
    QString translate(const QString &key);

private:
    StringTable stringFromLocaleLocked(const std::optional<QLocale> &locale) const;
    const StringTable &currentStringLocked();

    mutable QMutex _mutex;
    QHash<QString, QList<StringTable>> _languages;
    std::optional<StringTable> _current;
};

// The process-wide lookup every label text goes through.
QString vlTr(const QString &key);

// A text the engine itself shows (a key of the base table): vlTr, falling back to the engine's own
// text where the current table has none (no table registered for the language yet), so the label
// never shows a key.
QString engineTr(const QString &key);
