/*
 * Turns one template into one JSON text file and back, with the title giving the file name. Both
 * directions report failure through the return value, and reading also logs the cause when there
 * was text but it could not be used.
 */
#include "TemplateFile.h"

#include "CacheHelper.h"

#include <QDebug>

QString TemplateFile::fileName(const QString &title)
{
    // Separators and the characters Windows refuses in names become "_", so the title can never
    // reach another folder and the same name works on every platform.
    static const QString reserved = QStringLiteral("/\\:*?\"<>|");
    // Works on a copy. "a/b:c" becomes "a_b_c", and different titles can meet in one name: "a/b"
    // and "a:b" both give "a_b".
    QString name = title;
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || reserved.contains(c))
            c = QLatin1Char('_');
    }
    return name + QLatin1String(extension);
}

QString TemplateFile::pathIn(const QString &folder, const QString &title)
{
    return folder + QLatin1Char('/') + fileName(title);
}

bool TemplateFile::write(const QString &path, const TemplateBean &bean)
{
    return CacheHelper::writeFile(path, jsontext::encodeToString(bean.toJson())).has_value();
}

std::optional<TemplateBean> TemplateFile::read(const QString &path)
{
    const std::optional<FileContent> content = CacheHelper::readFile(path);
    // An unreadable file and one whose content is not text both end here, without a log line.
    if (!content || !std::holds_alternative<QString>(*content))
        return std::nullopt;
    // This wording stays for text that parses but is no object, such as [1].
    QString reason = QStringLiteral("not a JSON object");
    const std::optional<Json> json = jsontext::decode(std::get<QString>(*content), &reason);
    if (!json || !json->is_object()) {
        qWarning().noquote() << "template file is" << reason + QLatin1Char(':') << path;
        return std::nullopt;
    }
    // Only BeanReadError becomes an empty result; another exception would pass on to the caller.
    try {
        return TemplateBean::fromJson(*json);
    } catch (const BeanReadError &error) {
        qWarning().noquote() << "template file cannot be read:" << path << error.what();
        return std::nullopt;
    }
}
