#pragma once
// A local template or a print record listed with a file that could not be read. Only a file the
// file system says is not there is lost, and only its row may go. A file that is there but cannot
// be read (damaged, locked, not yet downloaded by a sync service) is the user's: it is never
// offered for deletion.

#include "TemplateBean.h"

#include <QObject>

#include <functional>

namespace TemplateFileError {

// False for a record whose file was read. Else answers true (the caller goes no further) after
// saying that the file cannot be read, or, when it is missing, asking whether to delete its row:
// on the positive answer, while `context` lives, the row goes unless a file is back at the path by
// then, and `answered` runs.
bool check(const TemplateBean &record, const QObject &context, std::function<void()> answered);

} // namespace TemplateFileError
