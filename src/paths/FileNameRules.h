#pragma once
// How the file system of a platform reads names. Windows takes names that differ only in letter
// case for one file, opens a device instead of a file for the names CON, PRN, AUX, NUL, COM1 to COM9
// and LPT1 to LPT9 whatever extension follows, and drops dots and blanks at the end of a name;
// other systems take every name as written. The application follows the platform it is built for;
// the rules of the other platform can be asked for by name.

#include <QString>
#include <QtGlobal>

enum class FileNamePlatform { posix, windows };

namespace FileNameRules {

#ifdef Q_OS_WIN
inline constexpr FileNamePlatform host = FileNamePlatform::windows;
#else
inline constexpr FileNamePlatform host = FileNamePlatform::posix;
#endif

// The two names (or paths) name the same file.
bool sameName(const QString &first, const QString &second, FileNamePlatform platform = host);

// `stem`, the part of a file name before its extension, as the platform keeps it: on Windows a
// device name gets "_" after it, and dots and blanks at its end become "_". Unchanged elsewhere.
QString keptStem(const QString &stem, FileNamePlatform platform = host);

} // namespace FileNameRules
