#pragma once
// The raw means of local storage: the preferences store, the second store of structured lists, the
// application's folders and the file operations. Settings go through CacheUtil, the lists
// through CachedLists; files through here.

#include "JsonText.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

using FileContent = std::variant<QString, QByteArray>;

class CacheHelper
{
public:
    // The reverse-domain identifier under which the application's folders are filed.
    static QString defaultIdentifier();

    // Opens both stores and creates "pdfs", "logs" and "beans". False (and nothing changed) when
    // storage is already open.
    static bool init(const QString &identifier = defaultIdentifier());
    // Closes the stores (at exit, and to reopen them in tests).
    static void close();
    static bool isOpen();

    static std::optional<QString> getString(const char *key);
    static bool setString(const char *key, const QString &value);
    static std::optional<bool> getBool(const char *key);
    static bool setBool(const char *key, bool value);
    static std::optional<qint64> getInt(const char *key);
    static bool setInt(const char *key, qint64 value);
    static std::optional<QStringList> getStringList(const char *key);
    static bool setStringList(const char *key, const QStringList &value);
    // A record stored as JSON text; nothing when absent, empty or not a JSON object.
    static std::optional<Json> getObject(const char *key);
    static bool putObject(const char *key, const Json &object);
    // Records stored as a list of JSON texts; elements that are not JSON objects are skipped.
    static std::optional<std::vector<Json>> getObjectList(const char *key);
    static bool putObjectList(const char *key, const std::vector<Json> &objects);

    static std::optional<Json> read(const char *key);
    static bool write(const char *key, const Json &value);
    static bool deleteAll();

    static QString createDirectory(const QString &path);
    static bool createFile(const QString &path);
    static std::optional<QString> writeFile(const QString &path, const QByteArray &bytes);
    static std::optional<QString> writeFile(const QString &path, const QString &text);
    // Text for ".json", ".txt" and ".vqz" files, bytes otherwise; nothing when missing, unreadable
    // or not a regular file.
    static std::optional<FileContent> readFile(const QString &path);
    // Opens `file` (named) for reading when it is a regular file. A named pipe or a device is not:
    // reading one waits for a writer, or never ends, and holds the whole program while it does.
    static bool openRegularFile(QFile &file);
    static bool findFile(const QString &path);
    // True only when the file system says nothing is at the path. A file that is there but cannot
    // be read, or a folder that cannot be looked into, is not missing.
    static bool fileMissing(const QString &path);
    static void deleteFile(const QString &path);
    // Never overwrites: nothing when the old file is missing or the new path is taken.
    static std::optional<QString> renameFile(const QString &newPath, const QString &oldPath);
    static void deleteDataDirectory(const QString &folder);

    // The one spelling of a file's path: absolute, with "." and ".." and every symbolic link
    // resolved, so two spellings of one file compare equal. A file not yet written takes its
    // folder's resolved path; empty text for empty text.
    static QString canonicalFilePath(const QString &path);
    static bool sameFile(const QString &a, const QString &b);

    static QString fileBaseName(const QString &path);
    static QString fileDirname(const QString &path);
    static QString fileBaseNameWithoutExtension(const QString &path);

    static QString cachePath();
    static QString filePath();
    static QString internalPath();
    // The file, however its path is spelled, lies under internalPath().
    static bool internalFilePath(const QString &path);
    static QString getCacheFilePath(const QString &name);
    static QString fontsPath();
    static QString logsPath();
    static QString pdfsPath();
    static QString beansPath();
    // The fonts folder joined with the address's last segment; empty when that segment is not a
    // plain file name.
    static QString getFontFilePath(const QString &downloadAddress);
};
