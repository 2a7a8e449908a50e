/*
 * Downloads the fonts as a chain: each answer is counted as succeeded or failed and starts the
 * next index, until both counts add up to the list's size and `finished` goes out. A failed font
 * does not stop the chain. One cancel token per font ties the running request to the state, so
 * that the cancel button and the destructor can stop it. downloadFont() is static and touches only
 * files, so it knows nothing of the counts.
 */
#include "MissingFontLogic.h"

#include "AppTranslation.h"
#include "CacheHelper.h"
#include "ContextGuard.h"
#include "NetClient.h"
#include "design/dialog/BWDialogHelper.h"
#include "font/FontRegistry.h"
#include "font/LvFontFamily.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace {

// The controller constructed last; QPointer turns null by itself when that one is destroyed.
QPointer<MissingFontLogic> openLogic;

// The downloaded file counts only when the font loader takes it.
bool isLoadableFont(const QString &path)
{
    QFile file(path);
    // The size is tested first, so an oversized file is never read into memory.
    if (file.size() > LvFontFamily::maxFontBytes || !file.open(QIODevice::ReadOnly))
        return false;
    return FontRegistry::registerFont(file.readAll()).has_value();
}

} // namespace

MissingFontLogic::MissingFontLogic(QList<std::shared_ptr<LvFontFamily>> fonts, QObject *parent)
    : QObject(parent)
{
    _state.fonts = std::move(fonts);
    openLogic = this;
}

MissingFontLogic::~MissingFontLogic()
{
    // A download still running ends with nothing delivered: its reply is stopped.
    if (_state.cancelToken)
        _state.cancelToken->cancel();
}

MissingFontLogic *MissingFontLogic::of()
{
    return openLogic;
}

double MissingFontLogic::progress() const
{
    return _state.fonts.isEmpty() ? 0.0 : double(_state.succeededCount) / double(_state.fonts.size());
}

void MissingFontLogic::onDownload()
{
    _state.downloading = true;
    emit updated();
    downloadNext(0);
}

void MissingFontLogic::downloadNext(int index)
{
    if (index >= _state.fonts.size())
        return;
    const std::shared_ptr<LvFontFamily> font = _state.fonts.at(index);
    auto *token = new NetCancelToken(this);
    _state.cancelToken = token;
    _state.currentFont = font;
    emit updated();
    const QString address = font->downloadURL().value_or(QString());
    downloadFont(address, CacheHelper::getFontFilePath(address), token, this, [this, index, token](bool succeeded) {
        // deleteLater() waits for the event loop, so the token can still be asked below. A
        // cancelled download counts for nothing and starts no next one; onDownloadCancel()
        // announces the end itself.
        token->deleteLater();
        if (token->isCancelled())
            return;
        ++(succeeded ? _state.succeededCount : _state.failedCount);
        emit updated();
        if (_state.succeededCount + _state.failedCount < _state.fonts.size()) {
            downloadNext(index + 1);
            return;
        }
        // Taken before the signal: its handler dismisses the dialog that owns this controller, so
        // `_state` may be gone afterwards.
        const int failed = _state.failedCount;
        emit finished(MissingFontDialogResult::download_done);
        if (failed > 0)
            BWDialogHelper::showToast(translate(QStringLiteral("failure_font_download"), {QString::number(failed)}));
    });
}

void MissingFontLogic::onCancel()
{
    emit finished(MissingFontDialogResult::cancel);
}

void MissingFontLogic::onDownloadCancel()
{
    // Cancel before the signal, so that the running answer finds its token cancelled and the chain
    // stops.
    if (_state.cancelToken)
        _state.cancelToken->cancel();
    emit finished(MissingFontDialogResult::download_cancel);
}

void MissingFontLogic::downloadFont(const QString &address, const QString &destination, NetCancelToken *token,
                                    const QObject *context, std::function<void(bool)> done)
{
    if (destination.isEmpty()) {
        done(false);
        return;
    }
    // A name of its own beside the destination, so the rename stays on one file system; the
    // reservation is released at once, the download writes the name anew.
    QString partial;
    {
        QTemporaryFile reserve(destination + QStringLiteral(".XXXXXX.part"));
        reserve.setAutoRemove(false);
        // open() creates the file, so its folder must exist by then.
        QFileInfo(destination).dir().mkpath(QStringLiteral("."));
        if (!reserve.open()) {
            done(false);
            return;
        }
        // The unique name is known only once the file is open.
        partial = reserve.fileName();
    }
    // The reserved name is removed whatever happens, also when the opener is gone by then.
    std::function<void(bool)> deliver = guardedBy(context, std::move(done));
    netClient().downloadSimple(QUrl(address), partial, nullptr,
                               [partial, destination, deliver](std::optional<QString> written) {
                                   std::error_code error;
                                   // Tested under the temporary name, so a refused file never
                                   // takes the place of a good one at the destination. The rename
                                   // replaces an existing file and reports failure through `error`
                                   // instead of throwing.
                                   const bool accepted = written && isLoadableFont(partial);
                                   if (accepted)
                                       std::filesystem::rename(std::filesystem::path(partial.toStdU16String()),
                                                               std::filesystem::path(destination.toStdU16String()), error);
                                   if (!accepted || error)
                                       QFile::remove(partial);
                                   deliver(accepted && !error);
                               },
                               token);
}
