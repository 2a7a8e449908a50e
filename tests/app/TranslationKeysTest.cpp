// Every text key the code names exists in the tables that can be shown, so no screen shows a bare
// key: a scan of the sources for literals shaped like keys.
#include "AppTranslation.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// Literals of these shapes that name record fields of the service or of stored files, not texts.
const QSet<QString> recordFields{
    QStringLiteral("app_version"),     QStringLiteral("country_code"),     QStringLiteral("language_code"),
    QStringLiteral("template_id"),     QStringLiteral("template_shape_id"), QStringLiteral("print_time"),
    QStringLiteral("print_after"),     QStringLiteral("print_after_dot"),  QStringLiteral("print_after_list"),
    QStringLiteral("print_density_value"), QStringLiteral("print_margin"), QStringLiteral("print_method"),
    QStringLiteral("print_method_list"), QStringLiteral("print_offset"),   QStringLiteral("print_offset_x"),
    QStringLiteral("print_offset_y"),  QStringLiteral("print_speed_value"),
};

struct KeyUse
{
    QString key;
    QString file;
};

QList<KeyUse> scan(const QString &folder, const QRegularExpression &pattern)
{
    QList<KeyUse> uses;
    QDirIterator files(folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(u"/generated/"))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = pattern.globalMatch(text); match.hasNext();) {
            const QString key = match.next().captured(1);
            if (!recordFields.contains(key))
                uses.append({key, path});
        }
    }
    return uses;
}

const QString sources = QStringLiteral(VELLORA_SOURCE_DIR "/src");

} // namespace

TEST(TranslationKeysTest, EveryKeyTheCodeNamesHasItsTextInEveryShownLocale)
{
    // The application's own screens, the data layer and printing name keys as literals wherever
    // they pass them (lookups, alerts, menus); the control kit and the editor only through their
    // lookup calls.
    const QRegularExpression anyKeyLiteral(QStringLiteral(
        R"re("((?:app|language|country|generic|mine|template|print|hint|dialog|success|failure|empty|refresh|login|weekday|shortcut_key)_[A-Za-z0-9_]*)")re"));
    const QRegularExpression lookupCall(QStringLiteral(
        R"re((?:(?<![\w:])translate|AppHost::tr|BWTranslation::text)\(\s*(?:QStringLiteral\(|QLatin1String\(|u)?"([A-Za-z0-9_]+)")re"));
    QList<KeyUse> uses;
    for (const char *folder : {"app", "appdata", "platform", "preview", "printing"})
        uses += scan(sources + QLatin1Char('/') + QLatin1String(folder), anyKeyLiteral);
    for (const char *folder : {"controls", "editor"})
        uses += scan(sources + QLatin1Char('/') + QLatin1String(folder), lookupCall);
    // The scan reaches the kit, the data layer and the screens.
    QSet<QString> found;
    for (const KeyUse &use : uses)
        found.insert(use.key);
    for (const char *known : {"generic_tip", "weekday_monday", "dialog_net_error", "mine_change_language", "generic_sure"})
        ASSERT_TRUE(found.contains(QLatin1String(known))) << known;

    const QMap<QString, AppTextTable> &tables = AppTranslation::translations();
    for (const KeyUse &use : uses) {
        for (const char *locale : {"zh_CN", "zh_TW", "en_US"}) {
            const AppTextTable table = tables.value(QLatin1String(locale));
            EXPECT_TRUE(table.contains(use.key)) << use.key.toStdString() << " (" << use.file.toStdString() << ") in " << locale;
            // Group keys alone carry no text; every other key shows one.
            if (!use.key.endsWith(QLatin1Char('_'))) {
                EXPECT_FALSE(table.value(use.key).isEmpty()) << use.key.toStdString() << " in " << locale;
            }
        }
    }
}

TEST(TranslationKeysTest, EditorFontGroupsFindTheirLanguageNames)
{
    // The editor's font list titles each group by "language_" and the group's locale.
    for (const char *locale : {"zh_CN", "zh_TW", "en_US", "ru_RU"}) {
        const QString key = QStringLiteral("language_") + QLatin1String(locale);
        for (const AppTextTable &table : AppTranslation::translations())
            EXPECT_FALSE(table.value(key).isEmpty()) << locale;
    }
}
