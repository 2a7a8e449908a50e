/*
 * Finds the text for a key in tables built from the generated rows, and fills in arguments. The
 * free translate() functions look up under the current locale code at each call, so a changed
 * locale shows the next time a text is read; takeLocale() tells the open windows to do so.
 */
#include "AppTranslation.h"

#include "AppTexts.h"
#include "LocaleUtil.h"
#include "design/BWTranslation.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

AppTextTable tableOf(std::span<const AppText> texts)
{
    AppTextTable table;
    table.reserve(qsizetype(texts.size()));
    for (const AppText &text : texts)
        table.insert(QString::fromUtf8(text.key), QString::fromUtf8(text.text));
    return table;
}

QStringView languageOf(QStringView localeName)
{
    const qsizetype separator = localeName.indexOf(u'_');
    return separator < 0 ? localeName : localeName.left(separator);
}

} // namespace

const QMap<QString, AppTextTable> &AppTranslation::translations()
{
    // Built on the first call and kept from then on.
    static const QMap<QString, AppTextTable> tables{
        {QStringLiteral("en_US"), tableOf(enUsTexts())},
        {QStringLiteral("ru_RU"), tableOf(ruRuTexts())},
        {QStringLiteral("zh_CN"), tableOf(zhCnTexts())},
        {QStringLiteral("zh_TW"), tableOf(zhTwTexts())},
    };
    return tables;
}

QString AppTranslation::lookup(const QString &key, const QString &localeName)
{
    const QMap<QString, AppTextTable> &tables = translations();
    if (const auto own = tables.constFind(localeName); own != tables.cend() && own->contains(key))
        return own->value(key);
    const QStringView language = languageOf(localeName);
    // Walks the sorted locale names from the end, so "zh_HK" tries zh_TW before zh_CN.
    for (auto table = tables.cend(); table != tables.cbegin();) {
        --table;
        if (languageOf(table.key()) == language && table->contains(key))
            return table->value(key);
    }
    // Last resort is English, then the key itself, so a missing text still shows something.
    return tables.value(QStringLiteral("en_US")).value(key, key);
}

void AppTranslation::installInControlKit()
{
    BWTranslation::install([](const QString &key) { return translate(key); });
}

void AppTranslation::takeLocale(const QLocale &locale)
{
    // Set before the events go out, since they are handled at once and handlers may read the
    // default locale.
    QLocale::setDefault(locale);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window, &change);
    }
}

QString translate(const QString &key)
{
    return AppTranslation::lookup(key, LocaleUtil::getLocaleCode());
}

QString translate(const char *key)
{
    return translate(QString::fromUtf8(key));
}

QString translate(const QString &key, const QStringList &arguments)
{
    QString text = translate(key);
    qsizetype from = 0;
    for (const QString &argument : arguments) {
        const qsizetype at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        text.replace(at, 2, argument);
        // Continues behind the inserted text, so a "%s" inside an argument is not filled: "%s of
        // %s" with "%s" and "3" gives "%s of 3".
        from = at + argument.size();
    }
    return text;
}
