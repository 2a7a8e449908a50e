/*
 * Turns a template title into a file name, and reads and writes the template stored under it.
 * Saving paths and the clash check both get their name from fileName, which passes through
 * titleFileName, so they agree on the file meant. Disk access goes through CacheHelper, and read
 * turns unusable content into an empty result.
 */
#include "TemplateFile.h"

#include "CacheHelper.h"
#include "SafeFileName.h"

#include <QDebug>

QString TemplateFile::fileName(const QString &title, FileNamePlatform platform)
{
    return titleFileName(title, QLatin1String(extension), platform);
}

QString TemplateFile::titleFileName(const QString &title, const QString &fileExtension, FileNamePlatform platform)
{
    // Separators and the characters Windows refuses in names become "_", so the title can never
    // reach another folder and the same name works on every platform.
    static const QString reserved = QStringLiteral("/\\:*?\"<>|");
    QString name = title;
    for (QChar &c : name) {
        // Different titles can end up with one name: "a/b" and "a:b" both become "a_b". Clashes
        // must therefore be looked for by file name, not by title.
        if (c.unicode() < 0x20 || reserved.contains(c))
            c = QLatin1Char('_');
    }
    return FileNameRules::keptStem(name, platform) + fileExtension;
}

QString TemplateFile::pathIn(const QString &folder, const QString &title)
{
    return folder + QLatin1Char('/') + fileName(title);
}

bool TemplateFile::findFileDirName(const QString &folder, const QString &fileName)
{
    if (folder.isEmpty())
        return false;
    const std::optional<QString> path = SafeFileName::join(folder, fileName);
    return path && CacheHelper::findFile(*path);
}

bool TemplateFile::titleFileTaken(const QString &folder, const QString &title, const QString &ownFileName,
                                  FileNamePlatform platform)
{
    const QString name = fileName(title, platform);
    // The own name is compared first, so a template that keeps its name does not clash with itself
    // and the folder is not searched.
    return !FileNameRules::sameName(name, ownFileName, platform) && findFileDirName(folder, name);
}

bool TemplateFile::write(const QString &path, const TemplateBean &bean)
{
    return CacheHelper::writeFile(path, jsontext::encodeToString(bean.toJson())).has_value();
}

std::optional<TemplateBean> TemplateFile::read(const QString &path)
{
    const std::optional<FileContent> content = CacheHelper::readFile(path);
    // Content held as anything but text counts as no template, without a log line here.
    if (!content || !std::holds_alternative<QString>(*content))
        return std::nullopt;
    QString reason = QStringLiteral("not a JSON object");
    const std::optional<Json> json = jsontext::decode(std::get<QString>(*content), &reason);
    if (!json || !json->is_object()) {
        qWarning().noquote() << "template file is" << reason + QLatin1Char(':') << path;
        return std::nullopt;
    }
    try {
        // Only BeanReadError becomes an empty result; another exception would pass on to the
        // caller.
        return TemplateBean::fromFileJson(*json);
    } catch (const BeanReadError &error) {
        qWarning().noquote() << "template file cannot be read:" << path << error.what();
        return std::nullopt;
    }
}
