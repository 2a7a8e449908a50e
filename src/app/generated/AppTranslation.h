#pragma once
// The application's text table: every text its own screens show, by key, in each interface locale,
// and the lookup the screens call at the moment they show a text.

#include <QHash>
#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>

using AppTextTable = QHash<QString, QString>;

class AppTranslation
{
public:
    // Locale name ("en_US", "ru_RU", "zh_CN", "zh_TW") to that locale's table.
    static const QMap<QString, AppTextTable> &translations();

    // The text of `key` for a locale name: its own table, else a table of the same language (the
    // later one by name where two share it), else en_US, else the key itself.
    static QString lookup(const QString &key, const QString &localeName);

    // Hands the control kit its texts: its dialogs then look their keys up here, in the current
    // interface locale.
    static void installInControlKit();

    // Makes `locale` the application's: formats follow it, and every open window receives a
    // LanguageChange, on which its screens show their texts anew (the current interface locale is
    // LocaleUtil's).
    static void takeLocale(const QLocale &locale);
};

// The text of `key` in the current interface locale (LocaleUtil).
QString translate(const QString &key);
QString translate(const char *key);
// The text of `key` with each "%s", from the start, replaced by the next argument.
QString translate(const QString &key, const QStringList &arguments);
