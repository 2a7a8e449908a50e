#pragma once
// A local template or a print record listed with a file that could not be read, and a template
// file that cannot be opened. Only a file the file system says is not there is lost, and only its
// row may go. A file that is there but cannot be read (damaged, locked, not yet downloaded by a sync
// service, or holding no label the editor can read) is the user's: it is never offered for
// deletion, and never opened over.

#include "TemplateBean.h"

#include <QObject>
#include <QString>

#include <functional>

namespace TemplateFileError {

// False for a record whose file was read. Else answers true (the caller goes no further) after
// saying that the file cannot be read, or, when it is missing, asking whether to delete its row:
// on the positive answer, while `context` lives, the row goes unless a file is back at the path by
// then, and `answered` runs.
bool check(const TemplateBean &record, const QObject &context, std::function<void()> answered);

// True, after saying so, when `record` is a template of a local file that cannot open in an editor
// tab: its file was not read, or holds no label document the editor reads. False for every other
// record (a new label, a cloud template, a print record opened as a new label).
bool refusesToOpen(const TemplateBean &record);

// Says, naming the file, that the template file at `path` is not there or cannot be read.
void showUnopened(const QString &path);

} // namespace TemplateFileError
