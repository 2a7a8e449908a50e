/*
 * Keeps one current locale, United States English until updateLocal runs, and derives the locale
 * code, the service locale and the yes/no tests from it. A changed language setting therefore
 * shows only after the next updateLocal.
 */
#include "LocaleUtil.h"

namespace {

QLocale &current()
{
    static QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

std::function<QString()> &languageSource()
{
    static std::function<QString()> source;
    return source;
}

QLocale fromCode(const QString &code)
{
    if (code == u"zh_CN")
        return QLocale(QLocale::Chinese, QLocale::China);
    if (code == u"zh_TW")
        return QLocale(QLocale::Chinese, QLocale::Taiwan);
    // An unknown code also ends here, so a non-empty setting never falls through to the system
    // locale.
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace

QString LocaleUtil::changeCode(const QLocale &locale)
{
    // Qt keeps language codes in their canonical form: "iw" is read as Hebrew and written "he".
    return QLocale::languageToCode(locale.language()) + QLatin1Char('_') + QLocale::territoryToCode(locale.territory());
}

void LocaleUtil::setLanguageSource(std::function<QString()> source)
{
    languageSource() = std::move(source);
}

// The setting wins over the system. With an empty setting, a supported system locale is returned
// unchanged, and others map by language: zh_HK gives zh_CN, de_DE and en_GB give en_US.
QLocale LocaleUtil::decide(const QString &languageSetting, const QLocale &system)
{
    if (!languageSetting.isEmpty())
        return fromCode(languageSetting);
    const QString systemCode = changeCode(system);
    if (systemCode == u"zh_CN" || systemCode == u"zh_TW" || systemCode == u"en_US")
        return system;
    return fromCode(system.language() == QLocale::Chinese ? QStringLiteral("zh_CN") : QStringLiteral("en_US"));
}

QLocale LocaleUtil::updateLocal(const QLocale &system)
{
    current() = decide(languageSource() ? languageSource()() : QString(), system);
    return current();
}

QLocale LocaleUtil::currentLocale()
{
    return current();
}

QString LocaleUtil::getLocaleCode()
{
    return changeCode(current());
}

NetLocale LocaleUtil::getNetLocale()
{
    const QString code = getLocaleCode();
    if (code == u"zh_CN")
        return NetLocale::zh_CN;
    if (code == u"zh_TW")
        return NetLocale::zh_TW;
    return NetLocale::en_US;
}

bool LocaleUtil::isForeign()
{
    // Traditional Chinese counts as foreign too.
    return getLocaleCode() != u"zh_CN";
}

bool LocaleUtil::isEnUS()
{
    return getLocaleCode() == u"en_US";
}
