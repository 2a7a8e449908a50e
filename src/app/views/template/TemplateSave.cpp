/*
 * Carries an editor label from the open tab to disk, and to the cloud first when a user is signed
 * in. onSave settles the row, the folder and a free title, then runs saveData under the loading
 * view; that takes a snapshot of the label, sends it if need be, and writes the file and then its
 * row. The steps are asynchronous and hold the host by reference, so their callbacks check a
 * QPointer to the host's context, or are bound to that context, before they touch the host.
 */
#include "TemplateSave.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "ShareUtil.h"
#include "TemplateFile.h"
#include "TemplateNetSave.h"
#include "TemplateUtil.h"
#include "UserUtil.h"
#include "WhenAnswered.h"
#include "design/dialog/BWDialogHelper.h"
#include "state/CorvanaController.h"

#include <QPointer>
#include <QPromise>

namespace {

const QString publicVisibility = QStringLiteral("PUBLIC");
const QString privateVisibility = QStringLiteral("PRIVATE");

// The file a save of the tab writes: the tab's own, else the title's file in the folder.
QString saveTarget(TemplateSaveHost &host, const QString &folder)
{
    return host.filePath().isEmpty() ? TemplateFile::pathIn(folder, host.record().title) : host.filePath();
}

// Writes the saved record's row: the tab's row when it has one (a row removed meanwhile is added
// anew), else a new row whose id the tab's record takes. The row takes the title the file now
// holds, a name set in the label settings included: the lists and every later opening show the
// row's title.
bool writeRow(TemplateBean &tabRecord, const TemplateBean &saved, const QString &writtenPath, int saveNet)
{
    if (const std::optional<qint64> rowId = tabRecord.rowId()) {
        const qint64 changed = CacheDBUtil::updateTemplate(*rowId, {.filePath = writtenPath,
                                                                    .title = saved.title,
                                                                    .width = saved.width,
                                                                    .height = saved.height,
                                                                    .saveNet = saveNet,
                                                                    .saveNetErrorTimes = 0,
                                                                    .netId = saved.id});
        // Below 0 the update failed; 0 means that no row has this id any more, and the code falls
        // through to the insert.
        if (changed < 0)
            return false;
        if (changed > 0)
            return true;
    }
    const qint64 added = CacheDBUtil::insertTemplate({.filePath = writtenPath,
                                                      .title = saved.title,
                                                      .width = saved.width,
                                                      .height = saved.height,
                                                      .netId = saved.id,
                                                      .saveNet = saveNet});
    if (added < 0)
        return false;
    // With the new id in the tab's record, the next save updates this row instead of adding a
    // second one.
    tabRecord.db_id = QString::number(added);
    return true;
}

} // namespace

void TemplateSave::onSave(TemplateSaveHost &host, Answer answer)
{
    // This comes before the title check, which compares row ids: without its row id, a private
    // cloud template would find its own local file claimed by a stranger.
    checkLocal(host.record());
    QString folder = host.filePath().isEmpty() ? host.record().db_fileDir() : CacheHelper::fileDirname(host.filePath());
    if (folder.isEmpty())
        folder = CacheDBUtil::templateFileDir();
    QPointer<QObject> alive(host.context());
    checkLocalTitleRepeat(host, folder, [&host, alive, folder, answer](bool stop) {
        // The order counts: alive comes first because checkSavingNet reads the host, and stop
        // comes before it so that a cancelled question shows no waiting toast.
        if (!alive || stop || checkSavingNet(host.record())) {
            answer(false);
            return;
        }
        // The path is built only now, as the title check may have changed the title and cleared
        // the path.
        if (host.filePath().isEmpty())
            host.filePath() = TemplateFile::pathIn(folder, host.record().title);
        const QString filePath = host.filePath();
        const QFuture<BWLoadingResult<bool>> saving = showLoading<bool>([&host, filePath] {
            // QPromise can only be moved while std::function needs a copyable target, so the
            // promise is shared with the callback.
            auto promise = std::make_shared<QPromise<bool>>();
            promise->start();
            saveData(host, filePath, [promise](bool saved) {
                promise->addResult(saved);
                promise->finish();
            });
            return promise->future();
        });
        whenAnswered(saving, *host.context(), [answer](BWLoadingResult<bool> result) {
            const bool saved = result.value.value_or(false);
            BWDialogHelper::showToast(translate(saved ? "success_save" : "failure_save"));
            answer(saved);
        });
    });
}

void TemplateSave::saveData(TemplateSaveHost &host, const QString &filePath, Answer answer)
{
    std::optional<TemplateBean> current = currentTemplate(host);
    if (!current) {
        answer(false);
        return;
    }
    TemplateBean copy = std::move(*current);
    // The document as exported now is what markSaved gets at the end, not what the label may hold
    // by the time the cloud answers.
    const QString json = *copy.editJsonString;

    QPointer<QObject> alive(host.context());
    auto writeLocal = [&host, alive, filePath, json, answer](TemplateBean saved, int saveNet) {
        if (!alive) {
            answer(false);
            return;
        }
        saved.db_saveNet = saveNet;
        // The file goes first, so a failed write leaves the row as it was; the record's path, the
        // saved mark and the refresh event wait until both have succeeded.
        if (!TemplateFile::write(filePath, saved) || !writeRow(host.record(), saved, filePath, saveNet)) {
            answer(false);
            return;
        }
        host.record().db_saveNet = saveNet;
        host.record().db_filePath = filePath;
        eventBus().fire(TemplateLocalRefreshEvent{});
        host.markSaved(json);
        answer(true);
    };
    if (!UserUtil::isLogin()) {
        writeLocal(std::move(copy), 0);
        return;
    }
    // Signed in, the cloud goes first: a template the cloud refused is not written at all.
    saveDataToNet(host, copy, false, [writeLocal, answer](std::optional<TemplateBean> stored) {
        if (!stored) {
            answer(false);
            return;
        }
        // The cloud holds the template from here on, so this event is fired whether or not the
        // local write succeeds.
        eventBus().fire(TemplateNetRefreshEvent{});
        writeLocal(std::move(*stored), 2);
    });
}

void TemplateSave::saveDataToNet(TemplateSaveHost &host, const TemplateBean &record, bool saveAs, Stored stored)
{
    auto sent = std::make_shared<TemplateBean>(record);
    QPointer<QObject> alive(host.context());
    // A public template with a cloud id is copied on its first plain save; the copy turns the
    // tab's record PRIVATE, so the next plain save skips the copy even though the tab was opened
    // as PUBLIC. With saveAs the record's own visibility does not matter.
    TemplateNetSaveSteps steps{
        // A template with no cloud id has nothing to copy: its store request creates it.
        .copyPublic = host.openedVisibility() == publicVisibility && (saveAs || sent->visibility == publicVisibility)
                      && !sent->id.isEmpty(),
        .keepCopy =
            [&host, alive, saveAs](const QString &copyId) {
                // The copy's id is taken as soon as the copy exists: if a later step fails, the
                // next save goes on with this copy instead of making another.
                if (!saveAs && alive) {
                    host.record().id = copyId;
                    host.record().visibility = privateVisibility;
                }
                return true;
            },
        // Background bytes that did not go up leave the template without its background rather
        // than unsaved.
        .backgroundRequired = false,
    };
    TemplateNetSave::run(sent, std::move(steps), host.context(),
                         [&host, alive, saveAs, sent, stored](std::optional<QString> cloudId) {
                             if (!cloudId || !alive) {
                                 stored(std::nullopt);
                                 return;
                             }
                             if (!saveAs)
                                 host.record().id = *cloudId;
                             stored(*sent);
                         });
}

void TemplateSave::checkLocalTitleRepeat(TemplateSaveHost &host, const QString &folder, Answer stop)
{
    const QString target = saveTarget(host, folder);
    const std::optional<TemplateBean> owner = CacheDBUtil::queryTemplateOfFile(target);
    // A row for the target is ours if it has the tab's row id. With no row, a tab without a file
    // needs the place on disk to be free, so a stray file there also brings the question, while a
    // tab that has a file keeps writing to it.
    const bool ours = owner                       ? owner->db_id == host.record().db_id
                      : host.filePath().isEmpty() ? !CacheHelper::findFile(target)
                                                  : true;
    if (ours) {
        stop(false);
        return;
    }
    const QString newTitle = renameTitle(host.record().title, folder);
    BWMessageAlertOptions options;
    options.negativeText = translate("generic_cancel");
    const QString message = translate("dialog_save_template_rename") + QStringLiteral("“") + newTitle
                            + QStringLiteral("?”");
    QObject *context = host.context();
    const QFuture<std::optional<BWDialogButtonType>> chosen = BWDialogHelper::showMessageAlertDialog(
        message, translate("dialog_modify_save"), translate("generic_tip"), options);
    whenAnswered(chosen, *context, [&host, context, newTitle, stop](std::optional<BWDialogButtonType> button) {
        if (button != BWDialogButtonType::positive) {
            stop(true);
            return;
        }
        // The save goes on, under the loading view, once the question has gone.
        BWDialogHelper::afterClosed(context, [&host, newTitle, stop] {
            // The tab's row, if any, follows the template to its new file: the file it named
            // belongs to another template.
            host.record().title = newTitle;
            // With the path empty, onSave builds a new one from the new title in the same folder.
            host.filePath().clear();
            host.titleChanged();
            stop(false);
        });
    });
}

QString TemplateSave::renameTitle(const QString &title, const QString &folder)
{
    // One "(2)" is added before the first check: "Label" gives "Label(2)" and, if that file
    // exists, "Label(2)(2)".
    QString candidate = title + QStringLiteral("(2)");
    while (TemplateFile::findFileDirName(folder, TemplateFile::fileName(candidate)))
        candidate += QStringLiteral("(2)");
    return candidate;
}

bool TemplateSave::checkSavingNet(const TemplateBean &record)
{
    if (record.db_id.isEmpty() || !TemplateUtil::isWaiting(record.db_id))
        return false;
    BWDialogHelper::showToast(translate("hint_template_net_saving"));
    return true;
}

std::optional<TemplateBean> TemplateSave::currentTemplate(TemplateSaveHost &host)
{
    const QByteArray cover = renderCover(host.controller());
    // No cover skips the export, so either failure ends in an empty text and one return, with the
    // tab's record untouched.
    const QString json = cover.isEmpty() ? QString() : host.controller().exportJson();
    if (json.isEmpty())
        return std::nullopt;
    TemplateBean copy = host.record().copyNew();
    copy.editJsonString = json;
    copy.editCoverData = cover;
    return copy;
}

QByteArray TemplateSave::renderCover(CorvanaController &controller)
{
    return controller.screenshotToImage(InfiniteCanvasController::LabelImage::Cover, controller.labelImageScale())
        .value(QStringLiteral("bg_image"));
}

void TemplateSave::checkLocal(TemplateBean &record)
{
    const QString cloudId = record.ownCloudId();
    // A row id already known is kept. Only the id is taken from the row found; with none found the
    // record stays without one and writeRow adds a row.
    if (cloudId.isEmpty() || !record.db_id.isEmpty())
        return;
    if (const std::optional<TemplateBean> row = CacheDBUtil::queryOneTemplate(cloudId))
        record.db_id = row->db_id;
}
