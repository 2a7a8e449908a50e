#pragma once
// The local template file (".vqz"): the UTF-8 JSON text of TemplateBean::toJson, written whole or
// not at all.

#include "TemplateBean.h"

#include <QString>

#include <optional>

class TemplateFile
{
public:
    static constexpr const char *extension = ".vqz";

    // The folder joined with ShareUtil::db_template_fileName(title).
    static QString pathIn(const QString &folder, const QString &title);

    // Written atomically: a failed write leaves the previous file as it was.
    static bool write(const QString &path, const TemplateBean &bean);
    // Nothing when the file is missing or unreadable, is not a JSON object or holds a value the
    // record cannot be read from. The label settings written from the record win over the file's
    // metadata (TemplateBean::fromFileJson).
    static std::optional<TemplateBean> read(const QString &path);
};
