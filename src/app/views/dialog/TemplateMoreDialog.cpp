/*
 * Builds the menu of actions on one template and carries each out after the menu has closed. A
 * handler copies what it needs out of the members, dismisses the menu through afterMenu(), then
 * goes on to the next dialog or the work itself. Because the menu may be destroyed by then, these
 * later steps use captured copies and static functions, never `this`. Rename and delete look up
 * the local row first, then act on the cloud, the local copy or both. The shared record carries a
 * new title back to its other holders, and events announce what was renamed or deleted.
 */
#include "TemplateMoreDialog.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "CallbackFuture.h"
#include "DialogInfoCell.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "LaunchUtil.h"
#include "LoadingAnswer.h"
#include "MainLogic.h"
#include "NetClient.h"
#include "PickUtil.h"
#include "ServiceApi.h"
#include "TemplateFile.h"
#include "TemplateUtil.h"
#include "UserUtil.h"
#include "design/BWPalette.h"
#include "design/dialog/BWDialogHelper.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace {

void toast(const char *key)
{
    BWDialogHelper::showToast(translate(key));
}

// Runs `then` once the menu has gone: the next dialog opens after it.
void afterMenu(std::function<void()> then)
{
    dismissTemplateMoreDialog();
    BWDialogHelper::afterClosed(QCoreApplication::instance(), std::move(then));
}

// Runs `operation` under the loading view once the dialog that asked for it has gone, then `done`
// with its answer (false when it gave none).
void underLoading(std::function<QFuture<bool>()> operation, std::function<void(bool)> done, const QString &content = {})
{
    BWDialogHelper::afterClosed(QCoreApplication::instance(),
                                [operation = std::move(operation), done = std::move(done), content] {
                                    showLoading<bool>(operation, content)
                                        .then(QCoreApplication::instance(), [done](const BWLoadingResult<bool> &result) {
                                            done(result.value.value_or(false));
                                        });
                                });
}

// The local copy of a template: its own row, else the row of a local copy of the cloud template.
std::optional<TemplateBean> localRow(const TemplateBean &record)
{
    const QString cloudId = record.ownCloudId();
    // With neither id there is nothing to look up by.
    if (record.db_id.isEmpty() && cloudId.isEmpty())
        return std::nullopt;
    return CacheDBUtil::queryOneTemplate(cloudId, record.db_id);
}

// One request of the cloud template, whose refusal the service client shows. True when the
// service answered "err" 0.
void sendToCloud(const ServiceRequest &request, std::function<void(bool)> done)
{
    // Only whether a payload arrived is passed on; its content is dropped.
    netClient().post(
        request.path, request.fields, nullptr,
        [done = std::move(done)](std::optional<Json> payload) { done(payload.has_value()); }, request.showErrorToast);
}

QString replicaName(const TemplateBean &record)
{
    return record.title + u'-' + translate("generic_replica");
}

const QString extension = QLatin1String(TemplateFile::extension);

} // namespace

TemplateMoreDialog::TemplateMoreDialog(std::shared_ptr<TemplateBean> record, bool fromOpenDialog,
                                       TemplateMoreOptions options, QWidget *parent)
    : QWidget(parent)
    , m_record(std::move(record))
    , m_fromOpenDialog(fromOpenDialog)
{
    setFixedWidth(menuWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(0);
    // `key` serves twice: as the translation key of the text and as the cell's object name.
    // `handler` is copied into the click callback, which outlives this lambda.
    const auto row = [this, layout](const char *key, void (TemplateMoreDialog::*handler)(),
                                    std::optional<QColor> colour = {}) {
        auto *cell = new DialogInfoCell(translate(key), colour, [this, handler] { (this->*handler)(); });
        cell->setObjectName(QString::fromLatin1(key));
        layout->addWidget(cell);
    };
    row("generic_open", &TemplateMoreDialog::onOpen);
    row("generic_rename", &TemplateMoreDialog::onRename);
    row("generic_copy", &TemplateMoreDialog::onCopy);
    if (options.showOpenFilePath)
        row("template_open_file_path", &TemplateMoreDialog::onOpenPath);
    if (options.showDownload)
        row("generic_download", &TemplateMoreDialog::onDownload);
    row("generic_delete", &TemplateMoreDialog::onDelete, BWPalette::color(BWPalette::warning));
}

// Tells whether a change may go ahead: false, with a toast, while a widget exists for the
// template. Callers just stop on false.
bool TemplateMoreDialog::checkOpen(const TemplateBean &record)
{
    if (!MainLogic::getTemplateWidget(record))
        return true;
    toast("hint_template_open_close");
    return false;
}

bool TemplateMoreDialog::checkSavingNet(const TemplateBean &record)
{
    // The wait is looked up by the local id, so an entry without one passes.
    if (record.db_id.isEmpty() || !TemplateUtil::isWaiting(record.db_id))
        return true;
    toast("hint_template_net_saving");
    return false;
}

void TemplateMoreDialog::onOpen()
{
    afterMenu([record = m_record, fromOpenDialog = m_fromOpenDialog] {
        // When the menu came from the open dialog, that one has to go as well before the template
        // opens.
        if (fromOpenDialog)
            dismissTemplateOpenDialog();
        MainLogic::openTemplate(*record);
    });
}

void TemplateMoreDialog::onRename()
{
    afterMenu([record = m_record] {
        // `||` stops at the first refusal, so at most one toast is shown.
        if (!checkOpen(*record) || !checkSavingNet(*record))
            return;
        // The clash test looks where the file will be renamed: the folder of the local copy, also
        // for a cloud entry that has one.
        const std::optional<TemplateBean> local = localRow(*record);
        const QString filePath = local ? local->db_filePath : record->db_filePath;
        // An empty path is passed on as an empty folder instead of being taken apart.
        const QString folder = filePath.isEmpty() ? QString() : CacheHelper::fileDirname(filePath);
        showTemplateTitleDialog(folder, record->title)
            .then(QCoreApplication::instance(), [record](const std::optional<QString> &title) {
                if (!title)
                    return;
                // Only success is told here; updateTitle() shows its own toast when the name is
                // taken.
                underLoading([record, title] { return updateTitle(record, *title); },
                             [](bool renamed) {
                                 if (renamed)
                                     toast("success_change");
                             });
            });
    });
}

void TemplateMoreDialog::onCopy()
{
    afterMenu([record = m_record] {
        const auto told = [](bool copied) { toast(copied ? "success_copy" : "failure_copy"); };
        // `db_local` decides the road: any value but 1 goes through copyAsNet() without asking for
        // a path, while 1 first asks where to save and then hands the copy and the path to
        // copyAsLocal().
        if (record->db_local != 1) {
            underLoading(
                [record] { return callbackFuture<bool>([record](auto done) { TemplateUtil::copyAsNet(*record, nullptr, done); }); },
                told);
            return;
        }
        PickUtil::saveFilePath(
            translate("dialog_save_to"), extension, replicaName(*record) + extension, PickFileType::custom,
            {extension.mid(1)}, nullptr, [record, told](std::optional<QString> path) {
                if (!path)
                    return;
                // Made only now that a path is chosen; a cancelled picker ends above without a
                // toast.
                const TemplateBean copy = record->copyNew();
                // copyAsLocal() answers directly, so its result is wrapped in a finished future to
                // fit underLoading().
                underLoading([copy, path] { return QtFuture::makeReadyFuture(TemplateUtil::copyAsLocal(copy, *path)); },
                             told);
            });
    });
}

void TemplateMoreDialog::onOpenPath()
{
    afterMenu([path = m_record->db_filePath] { LaunchUtil::openFilePath(path); });
}

void TemplateMoreDialog::onDownload()
{
    afterMenu([record = m_record] {
        // The suggested name is the plain title, without the suffix that onCopy() adds. copyNew()
        // is called before the picker opens, so a later change to the shared record's title does
        // not reach this download.
        PickUtil::saveFilePath(
            translate("dialog_download_as"), extension, record->title + extension, PickFileType::custom,
            {extension.mid(1)}, nullptr, [copy = record->copyNew()](std::optional<QString> path) {
                if (!path)
                    return;
                underLoading(
                    [copy, path] {
                        return callbackFuture<bool>([&](auto done) { TemplateUtil::download(copy, *path, nullptr, done); });
                    },
                    [](bool downloaded) { toast(downloaded ? "success_download" : "failure_download"); },
                    translate("generic_downloading"));
            });
    });
}

void TemplateMoreDialog::onDelete()
{
    afterMenu([record = m_record] {
        if (!checkOpen(*record) || !checkSavingNet(*record))
            return;
        askDelete("template_delete", translate("dialog_delete_template")).then(QCoreApplication::instance(), [record](bool yes) {
            if (!yes)
                return;
            underLoading([record] { return deleteData(record); },
                         [](bool deleted) {
                             if (deleted)
                                 toast("success_delete");
                         });
        });
    });
}

// Takes one of three roads: without a local row it renames in the cloud only; with a row but no
// login or no cloud id, the local copy only; with all of them, the cloud first and the local copy
// after it succeeds. Each road calls `done` once, which gives the future its answer.
QFuture<bool> TemplateMoreDialog::updateTitle(std::shared_ptr<TemplateBean> record, const QString &title)
{
    return callbackFuture<bool>([record, title](std::function<void(bool)> done) {
        const std::optional<TemplateBean> row = localRow(*record);
        if (!row) {
            sendToCloud(ServiceApi::templateRename(record->id, title), [record, title, done](bool renamed) {
                // The title is set only when the service agrees, so a refusal leaves the shared
                // record as it was.
                if (renamed) {
                    record->title = title;
                    eventBus().fire(TemplateNetRefreshEvent{});
                }
                done(renamed);
            });
            return;
        }
        // The local file is renamed after the title and never over another file; a name that is
        // taken stops the rename before the cloud copy changes, so both keep their title.
        if (TemplateFile::titleFileTaken(CacheHelper::fileDirname(row->db_filePath), title,
                                         CacheHelper::fileBaseName(row->db_filePath))) {
            toast("hint_template_title_repeat");
            done(false);
            return;
        }
        // A lambda because two roads end in it: at once when there is no cloud template to rename,
        // or after the cloud rename. A negative result from the database means failure, and then
        // no local event is fired.
        const auto renameLocal = [record, title, row, done] {
            if (CacheDBUtil::updateTemplateTitle(row->db_id, row->db_filePath, title) < 0) {
                done(false);
                return;
            }
            record->title = title;
            eventBus().fire(TemplateLocalRefreshEvent{});
            done(true);
        };
        // A copy of a library template not yet in the account has no cloud template to rename.
        const QString cloudId = row->ownCloudId();
        // A cloud request needs both a login and an id to address. Someone logged out can still
        // rename the local copy.
        if (!UserUtil::isLogin() || cloudId.isEmpty()) {
            renameLocal();
            return;
        }
        // Cloud before local: after a refusal the file, its row and the record all keep the old
        // title.
        sendToCloud(ServiceApi::templateRename(cloudId, title), [record, title, renameLocal, done](bool renamed) {
            if (!renamed) {
                done(false);
                return;
            }
            // Set and announced here already, since the cloud has changed whatever the local step
            // then gives.
            record->title = title;
            eventBus().fire(TemplateNetRefreshEvent{});
            renameLocal();
        });
    });
}

// Splits like updateTitle(): cloud only, local only, or cloud and then local. `done` is called
// once on each road.
QFuture<bool> TemplateMoreDialog::deleteData(std::shared_ptr<TemplateBean> record)
{
    return callbackFuture<bool>([record](std::function<void(bool)> done) {
        const std::optional<TemplateBean> row = localRow(*record);
        if (!row) {
            sendToCloud(ServiceApi::templateRemove(record->id), [done](bool removed) {
                if (removed)
                    eventBus().fire(TemplateNetDeleteEvent{});
                done(removed);
            });
            return;
        }
        const auto deleteLocal = [row, done] {
            if (!CacheDBUtil::deleteTemplate(row->db_id, row->db_filePath)) {
                done(false);
                return;
            }
            eventBus().fire(TemplateLocalDeleteEvent{});
            done(true);
        };
        const QString cloudId = row->ownCloudId();
        if (!UserUtil::isLogin() || cloudId.isEmpty()) {
            deleteLocal();
            return;
        }
        // The local copy goes only after the service agreed, so a refusal leaves the template in
        // both places.
        sendToCloud(ServiceApi::templateRemove(cloudId), [deleteLocal, done](bool removed) {
            if (!removed) {
                done(false);
                return;
            }
            eventBus().fire(TemplateNetDeleteEvent{});
            deleteLocal();
        });
    });
}

QFuture<bool> TemplateMoreDialog::askDelete(const char *title, const QString &message)
{
    BWMessageAlertOptions options;
    options.negativeText = translate("generic_cancel");
    options.warning = true;
    // An empty optional compares unequal to `positive`, so only the delete button gives true. The
    // continuation merely compares values, so it may run on whichever thread finishes the future.
    return BWDialogHelper::showMessageAlertDialog(message, translate("generic_delete"), translate(title), options)
        .then(QtFuture::Launch::Sync,
              [](std::optional<BWDialogButtonType> button) { return button == BWDialogButtonType::positive; });
}
