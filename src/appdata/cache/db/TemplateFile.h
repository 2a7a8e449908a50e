#pragma once
// The local template file (".vqz"): the UTF-8 JSON text of TemplateBean::toJson, written whole or
// not at all.

#include "FileNameRules.h"
#include "TemplateBean.h"

#include <QString>

#include <optional>

class TemplateFile
{
public:
    static constexpr const char *extension = ".vqz";

    // The file name of a saved template: the title as one plain file-name component, whatever the
    // title holds, + ".vqz". Every place that writes, renames or looks for a template file by its
    // title goes through this one rule, so a check finds the file a save would write.
    static QString fileName(const QString &title, FileNamePlatform platform = FileNameRules::host);
    // The same rule for any other file named after a title (the exports): `fileExtension` with its dot.
    // The name is one the platform keeps as written (no device name, no end the system drops).
    static QString titleFileName(const QString &title, const QString &fileExtension,
                                 FileNamePlatform platform = FileNameRules::host);
    // The folder joined with fileName(title).
    static QString pathIn(const QString &folder, const QString &title);
    // A file named `fileName` is in `folder` (never in the empty folder).
    static bool findFileDirName(const QString &folder, const QString &fileName);
    // A template titled `title` in `folder` would take another file: a file of its name is there
    // and is not `ownFileName` (the renamed template's own file, empty for none) as the platform
    // compares names, so a change of letter case only is no clash on Windows.
    static bool titleFileTaken(const QString &folder, const QString &title, const QString &ownFileName,
                               FileNamePlatform platform = FileNameRules::host);

    // Written atomically: a failed write leaves the previous file as it was.
    static bool write(const QString &path, const TemplateBean &bean);
    // Nothing when the file is missing or unreadable, is not a JSON object or holds a value the
    // record cannot be read from. The label settings written from the record win over the file's
    // metadata (TemplateBean::fromFileJson).
    static std::optional<TemplateBean> read(const QString &path);
};
