#pragma once
// The process-wide register of fonts loaded from bytes. Each distinct font file gets one alias
// derived from its content, and the register maps the alias onto the families the file declares;
// a font built from `families(alias)` therefore finds that file, whatever family names it claims.

#include <QByteArray>
#include <QtGlobal>
#include <QString>
#include <QStringList>

#include <optional>

namespace FontRegistry {

// The alias under which `bytes` can be asked for, registering them the first time; nothing when
// the toolkit's loader rejects them (the reason goes to the debug console).
std::optional<QString> registerFont(const QByteArray &bytes);

// The alias of the font file at `path`, registering its bytes the first time. A file already
// registered under the same path, size and time of change is not read again: every text of a label
// names its own font record, and each would otherwise read and hash the whole file when the label
// opens. Nothing when the file cannot be read, is larger than `maxBytes`, or is rejected.
std::optional<QString> registerFile(const QString &path, qint64 maxBytes);

// The default family of the editor's text ("packages/corvanaview/NotoSansSC"), served by the font
// the application ships; registered on the first call. Like an alias, it names no family the
// toolkit knows: fonts are built from `families` of it.
QString defaultFamily();

// The families a font asks for to be drawn in `family`: those of the registered file when it is an
// alias or the default family, else the family itself. Safe on any thread, while others register.
QStringList families(const QString &family);

} // namespace FontRegistry
