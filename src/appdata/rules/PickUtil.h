#pragma once
// The image picker and the save-file dialog, with the rule that nothing is saved inside the
// application's own folder. The dialogs themselves are the platform's, installed as a FilePicker.

#include "CacheHelper.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

enum class PickFileType { any, custom };

struct SaveDialogRequest
{
    QString dialogTitle;
    QString fileName;
    PickFileType type = PickFileType::any;
    QStringList allowedExtensions; // without the dot: "png"
};

using PickedPath = std::function<void(std::optional<QString>)>;

// A picked file read whole, when it holds at most the bound it was read with.
struct PickedBytes
{
    enum class Outcome { read, unreadable, tooLarge };
    Outcome outcome = Outcome::unreadable;
    QByteArray bytes;
};

// The platform's dialogs; the application installs the desktop one, tests a scripted one.
class FilePicker
{
public:
    virtual ~FilePicker() = default;
    virtual void pickImage(PickedPath done) = 0;
    virtual void saveFile(const SaveDialogRequest &request, PickedPath done) = 0;
};

class PickUtil
{
public:
    // Not owned; nullptr uninstalls (every dialog then ends as cancelled).
    static void setPicker(FilePicker *picker);

    static void pickImage(const QObject *context, PickedPath done);
    // The file at `path` when it holds at most `maxBytes`; a file that grows past the bound while
    // it is read is too large as well. Only a regular file is read (CacheHelper::openRegularFile).
    static PickedBytes readBounded(const QString &path, qint64 maxBytes);
    // The chosen path with the extension (".png") added when missing; nothing when cancelled. A
    // path inside the application's folder asks the user to choose again.
    static void saveFilePath(const QString &dialogTitle, const QString &extension, const QString &fileName,
                             PickFileType type, const QStringList &allowedExtensions, const QObject *context, PickedPath done);
    // Asks for a path and writes the data there; `done` gets the written path, or nothing.
    static void saveFile(const QStringList &allowedExtensions, const FileContent &data, const QString &dialogTitle,
                         const QString &extension, const QString &fileName, const QObject *context, PickedPath done = {});
};
