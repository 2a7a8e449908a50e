/*
 * Puts the installed FilePicker's dialogs behind callbacks that receive a path or nothing. A save
 * runs from saveFile through saveFilePath to askForPath, which shows the dialog again as long as
 * the user picks an internal path and agrees to reselect. The accepted path passes the guard on
 * the caller's context before the data is written. With no picker installed the callback gets
 * std::nullopt at once.
 */
#include "PickUtil.h"

#include "AppHost.h"
#include "CacheHelper.h"

#include <QFile>
#include <QPointer>

namespace {

FilePicker *installedPicker = nullptr;

// Drops the answer when the context object was destroyed in the meantime. A null QPointer alone
// cannot tell a destroyed context from one never given, so hasContext records which it was. An
// empty `done` is accepted.
PickedPath guarded(const QObject *context, PickedPath done)
{
    return [watched = QPointer<const QObject>(context), hasContext = context != nullptr, done = std::move(done)](std::optional<QString> path) {
        if (done && (!hasContext || watched))
            done(std::move(path));
    };
}

// Calls `done` without testing it, which works because saveFilePath passes the wrapper made by
// guarded, never an empty function.
void askForPath(SaveDialogRequest request, QString extension, PickedPath done)
{
    if (!installedPicker) {
        done(std::nullopt);
        return;
    }
    installedPicker->saveFile(request, [request, extension, done = std::move(done)](std::optional<QString> path) {
        if (!path || path->isEmpty()) {
            done(std::nullopt);
            return;
        }
        if (CacheHelper::internalFilePath(*path)) {
            const AlertRequest alert{QStringLiteral("generic_tip"), QStringLiteral("dialog_file_choose_internal"),
                                     QStringLiteral("dialog_reselect"), QStringLiteral("generic_cancel")};
            AppHost::alert(alert, [request, extension, done](bool reselect) {
                if (reselect)
                    askForPath(request, extension, done);
                else
                    done(std::nullopt);
            });
            return;
        }
        // With the extension ".png", "label" becomes "label.png" and "label.png" stays as it is.
        done(path->endsWith(extension) ? *path : *path + extension);
    });
}

} // namespace

PickedBytes PickUtil::readBounded(const QString &path, qint64 maxBytes)
{
    QFile file(path);
    if (!CacheHelper::openRegularFile(file))
        return {};
    // Asked before reading, so a file already over the bound is refused without being loaded.
    if (file.size() > maxBytes)
        return {PickedBytes::Outcome::tooLarge, {}};
    // One byte past the bound: a file that grew since its size was asked is refused too.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return {PickedBytes::Outcome::tooLarge, {}};
    return {PickedBytes::Outcome::read, std::move(bytes)};
}

void PickUtil::setPicker(FilePicker *picker)
{
    installedPicker = picker;
}

void PickUtil::pickImage(const QObject *context, PickedPath done)
{
    PickedPath deliver = guarded(context, std::move(done));
    if (!installedPicker) {
        deliver(std::nullopt);
        return;
    }
    installedPicker->pickImage(std::move(deliver));
}

void PickUtil::saveFilePath(const QString &dialogTitle, const QString &extension, const QString &fileName, PickFileType type,
                            const QStringList &allowedExtensions, const QObject *context, PickedPath done)
{
    askForPath(SaveDialogRequest{dialogTitle, fileName, type, allowedExtensions}, extension, guarded(context, std::move(done)));
}

void PickUtil::saveFile(const QStringList &allowedExtensions, const FileContent &data, const QString &dialogTitle,
                        const QString &extension, const QString &fileName, const QObject *context, PickedPath done)
{
    // The write sits inside the guarded callback, so nothing is written once the context is gone.
    // A cancelled dialog skips the write and `done` gets nothing.
    saveFilePath(dialogTitle, extension, fileName, PickFileType::custom, allowedExtensions, context,
                 [data, done = std::move(done)](std::optional<QString> path) {
                     std::optional<QString> written;
                     if (path)
                         written = std::visit([&path](const auto &content) { return CacheHelper::writeFile(*path, content); }, data);
                     if (done)
                         done(written);
                 });
}
