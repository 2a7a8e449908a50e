#pragma once
// The background upload of templates saved while nobody was signed in: once a user is signed in
// and the internet is reachable, the waiting templates go to the user's cloud space one at a time,
// each at most twice per run. Also the template copies of the template menus: a cloud template
// downloaded to a file, a file registered in the database, a copy to a file, a copy in the cloud.

#include "ReachabilitySource.h"
#include "TemplateBean.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TemplateUtil
{
public:
    using Done = std::function<void(bool)>;

    // Starts the queue: loads the waiting templates, listens to the reachability source (the
    // system's when none is given) and reloads the waiting templates on every sign-in.
    static void init(std::unique_ptr<ReachabilitySource> reachability = {});
    // Ends both subscriptions and empties the list; the answer of an attempt in flight is ignored.
    static void dispose();
    // Replaces the list with the templates still to upload (when signed in) and starts a run.
    static void loadData();
    // Starts a run unless one is active; a run stops when the list is empty, nobody is signed in
    // or the internet is unreachable.
    static void saveData();

    // The templates still to upload in this run, in order; the one in flight first.
    static QList<TemplateBean> templates();
    // Whether the template of that row waits for its upload (or is being uploaded): saving,
    // renaming and deleting it must wait.
    static bool isWaiting(const QString &db_id);
    static bool isBusy();
    static bool isOnline();

    // Uploads one template: its background, cover and document, then the template itself. The
    // record takes its new cloud id; the upload succeeds only once its row is marked as uploaded.
    static void saveToNetData(const std::shared_ptr<TemplateBean> &record, const QObject *context, Done done);
    // Another record of the uploaded template's row (an open tab's, a listed one) takes what the
    // upload changed: the cloud id, the visibility (a library template is now the user's own copy)
    // and the upload state. The rest stays that record's own: an open tab may hold a title, label
    // settings and a document not saved yet. False, with nothing taken, for a record of another row.
    static bool takeUpload(TemplateBean &record, const TemplateBean &uploaded);

    // Fetches the label document and the cover of a cloud template, writes the template to the
    // path and registers that file.
    static void download(const TemplateBean &record, const QString &targetPath, const QObject *context, Done done);
    // Registers the file in the database as a local template not to upload (a row that exists
    // keeps its id and cloud id; an update that changes no row fails). The record takes the file's
    // name as its title and loses its row and cloud id.
    static bool saveAsLocal(TemplateBean &record, const QString &filePath);
    // Writes the template to the path (whole or not at all) and registers it.
    static bool copyAsLocal(const TemplateBean &record, const QString &targetPath);
    // A copy of a cloud template in the user's cloud space, titled after it.
    static void copyAsNet(const TemplateBean &record, const QObject *context, Done done);
};
