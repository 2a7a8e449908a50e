/*
 * Keeps the registered string tables by language and one current table, and answers text lookups
 * from the latter. Tables go in through registerCustomLanguage, setCurrentString picks one, and
 * translate reads it; one mutex guards both the tables and the choice. Registering does not touch
 * a current table already chosen, so new tables show only after the next setCurrentString.
 */
#include "LabelLocalizationsDelegate.h"

namespace {
const QString countryKey = QStringLiteral("country_code");

// The base entries as the engine writes them, in Simplified Chinese.
class EngineStrings : public LabelLocalizationsString
{
public:
    QString languageCode() const override { return QStringLiteral("zh"); }
    QString countryCode() const override { return QStringLiteral("CN"); }
};

const StringTable &engineTable()
{
    // Built once, on first use, and independent of the delegate, so engineTr has a text even when
    // no table is registered.
    static const StringTable table = EngineStrings().toJson();
    return table;
}
} // namespace

LabelLocalizationsDelegate &LabelLocalizationsDelegate::instance()
{
    static LabelLocalizationsDelegate delegate;
    return delegate;
}

StringTable LabelLocalizationsDelegate::stringFromLocale(const std::optional<QLocale> &locale) const
{
    const QMutexLocker lock(&_mutex);
    return stringFromLocaleLocked(locale);
}

// The caller must hold _mutex. It is not recursive, so members that already hold it call this
// form; stringFromLocale would deadlock there.
StringTable LabelLocalizationsDelegate::stringFromLocaleLocked(const std::optional<QLocale> &locale) const
{
    const auto english = [this] {
        const QList<StringTable> tables = _languages.value(QStringLiteral("en"));
        return tables.isEmpty() ? StringTable() : tables.first();
    };
    if (!locale)
        return english();
    // QLocale already reports deprecated language and region codes by their current ones.
    const QString language = QLocale::languageToCode(locale->language()).toLower();
    const QString country = locale->territory() == QLocale::AnyTerritory
                                ? QString()
                                : QLocale::territoryToCode(locale->territory());
    const auto found = _languages.constFind(language);
    if (found == _languages.constEnd() || found->isEmpty())
        return english();
    // With "en" tables for US and GB in that order, en_GB gets the second, while en_AU matches
    // neither and gets the first.
    if (!country.isEmpty()) {
        for (const StringTable &table : *found) {
            if (table.value(countryKey) == country)
                return table;
        }
    }
    return found->first();
}

void LabelLocalizationsDelegate::registerCustomLanguage(const QString &languageCode,
                                                        const QList<const LabelLocalizationsString *> &tables)
{
    // The maps are built before locking because toJson is virtual: an override that looked up a
    // text here would otherwise wait on its own lock.
    QList<StringTable> maps;
    for (const LabelLocalizationsString *table : tables)
        maps.append(table->toJson());
    const QMutexLocker lock(&_mutex);
    // Lookups use the lower-case language code, so a table registered under "EN" would not be
    // found.
    _languages.insert(languageCode, maps);
}

void LabelLocalizationsDelegate::setCurrentString(const std::optional<StringTable> &json,
                                                  const std::optional<QLocale> &locale)
{
    const QMutexLocker lock(&_mutex);
    _current = json ? *json : stringFromLocaleLocked(locale);
}

StringTable LabelLocalizationsDelegate::currentString()
{
    const QMutexLocker lock(&_mutex);
    return currentStringLocked();
}

const StringTable &LabelLocalizationsDelegate::currentStringLocked()
{
    // An empty table counts as set too, so the default is worked out once and not again on later
    // reads.
    if (!_current)
        _current = stringFromLocaleLocked(std::nullopt);
    return *_current;
}

QString LabelLocalizationsDelegate::translate(const QString &key)
{
    const QMutexLocker lock(&_mutex);
    return currentStringLocked().value(key).value_or(key);
}

QString vlTr(const QString &key)
{
    return LabelLocalizationsDelegate::instance().translate(key);
}

QString engineTr(const QString &key)
{
    // The table is asked directly because vlTr returns the key for a missing text, which could not
    // be told from a real one.
    if (const std::optional<QString> text = LabelLocalizationsDelegate::instance().currentString().value(key))
        return *text;
    return engineTable().value(key).value_or(key);
}
