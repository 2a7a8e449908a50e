#pragma once
// The kit's way to the application's translation table: the application installs its lookup at
// start-up, and the kit's views look their keys up when they are built.

#include <QString>

#include <functional>

namespace BWTranslation {

using Lookup = std::function<QString(const QString &key)>;

// Replaces the lookup for the whole process; an empty function removes it.
void install(Lookup lookup);
// The text of `key` in the current language; the key itself when nothing is installed or the
// table has no text for it.
QString text(const QString &key);

} // namespace BWTranslation
