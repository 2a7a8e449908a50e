#pragma once
// The interface locale (Simplified Chinese, Traditional Chinese or English), decided from the
// language setting and the system, and the service locale derived from it.

#include "NetLocale.h"

#include <QLocale>
#include <QString>

#include <functional>

class LocaleUtil
{
public:
    static QString changeCode(const QLocale &locale);
    // Where the language setting is read (the settings store, installed as storage opens); without
    // it the setting is empty and the system decides.
    static void setLanguageSource(std::function<QString()> source);
    // Decides the locale from the language setting and the given system locale.
    static QLocale updateLocal(const QLocale &system = QLocale::system());
    static QLocale currentLocale();
    static QString getLocaleCode();
    static NetLocale getNetLocale();
    static bool isForeign();
    static bool isEnUS();

    // The decision alone, for a language setting and a system locale.
    static QLocale decide(const QString &languageSetting, const QLocale &system);
};
