#include "TemplateFile.h"

#include "CacheHelper.h"
#include "ShareUtil.h"

#include <QDebug>

QString TemplateFile::pathIn(const QString &folder, const QString &title)
{
    return folder + QLatin1Char('/') + ShareUtil::db_template_fileName(title);
}

bool TemplateFile::write(const QString &path, const TemplateBean &bean)
{
    return CacheHelper::writeFile(path, jsontext::encodeToString(bean.toJson())).has_value();
}

std::optional<TemplateBean> TemplateFile::read(const QString &path)
{
    const std::optional<FileContent> content = CacheHelper::readFile(path);
    if (!content || !std::holds_alternative<QString>(*content))
        return std::nullopt;
    QString reason = QStringLiteral("not a JSON object");
    const std::optional<Json> json = jsontext::decode(std::get<QString>(*content), &reason);
    if (!json || !json->is_object()) {
        qWarning().noquote() << "template file is" << reason + QLatin1Char(':') << path;
        return std::nullopt;
    }
    try {
        return TemplateBean::fromFileJson(*json);
    } catch (const BeanReadError &error) {
        qWarning().noquote() << "template file cannot be read:" << path << error.what();
        return std::nullopt;
    }
}
