#pragma once
// The template file given on the command line, or by a second launch, waiting until the main window
// can open it in an editor tab.

#include "TemplateBean.h"

#include <QString>

#include <optional>

class ShareUtil
{
public:
    static void setPendingPath(const QString &path);
    static QString pendingPath();

    // Opens the pending ".vqz" file through the application host, which says so, naming the file,
    // when it is not there or cannot be read; clears the pending path either way. Any other path
    // opens nothing.
    static void push();

    // The record a template file opens as: with the database row of that file when there is one,
    // titled as that row, else named after the file; and nothing of the file's own local state (row, cloud id, print mark,
    // upload state, visibility), known by the path's resolved spelling. Nothing when the path is no
    // readable ".vqz" template.
    static std::optional<TemplateBean> readTemplateFile(const QString &path);
};
