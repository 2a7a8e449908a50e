// The template copies of TemplateUtil: a cloud template downloaded to a file, a file registered in
// the database, a copy to a file and a copy inside the cloud.
#include "TemplateUtil.h"

#include "AppEvents.h"
#include "AppHost.h"
#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "EventBus.h"
#include "NetClient.h"
#include "ServiceApi.h"
#include "TemplateFile.h"

#include <QFile>
#include <QTemporaryFile>
#include <QUrl>

namespace {

// Every download gets a cover file of its own: two downloads of one template at the same time
// must not read each other's picture. The file goes away with its owner.
std::shared_ptr<QTemporaryFile> newCoverFile()
{
    // Without a cache folder the template below would name a file in the root folder. The null
    // result makes download fail.
    if (CacheHelper::cachePath().isEmpty())
        return nullptr;
    // Qt replaces the six X characters with a unique part, and the object deletes the file when
    // its last shared pointer goes.
    auto file = std::make_shared<QTemporaryFile>(CacheHelper::cachePath() + QStringLiteral("/coverXXXXXX.png"));
    if (!file->open())
        return nullptr;
    // Closing keeps the file and its name, so the download can write to that path.
    file->close();
    return file;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened and an empty one give the same empty result, and download
    // treats both as a failure.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TemplateUtil::download(const TemplateBean &source, const QString &targetPath, const QObject *context, Done done)
{
    // The answers arrive after this call has returned, so the steps work on a copy of their own
    // rather than on the caller's reference.
    auto record = std::make_shared<TemplateBean>(source);
    netClient().getSimple(QUrl(record->link), context, [record, targetPath, context, done](std::optional<QString> text) {
        std::shared_ptr<QTemporaryFile> cover = text && !text->isEmpty() ? newCoverFile() : nullptr;
        if (!cover) {
            done(false);
            return;
        }
        record->editJsonString = *text;
        // The callback holds the cover pointer, which keeps the temporary file in place until the
        // picture has been read.
        netClient().downloadSimple(QUrl(record->cover), cover->fileName(), context,
                                   [record, targetPath, cover, done](std::optional<QString> downloaded) {
                                       record->editCoverData = downloaded ? readBytes(*downloaded) : QByteArray();
                                       cover->remove();
                                       // The cover is tested first, so a download without a
                                       // picture writes nothing to the target path.
                                       if (record->editCoverData.isEmpty() || !TemplateFile::write(targetPath, *record)) {
                                           done(false);
                                           return;
                                       }
                                       done(saveAsLocal(*record, targetPath));
                                   });
    });
}

bool TemplateUtil::saveAsLocal(TemplateBean &record, const QString &filePath)
{
    // Title and ids change before the database is asked, so the record has lost its old ids even
    // when the result is false.
    record.title = CacheHelper::fileBaseNameWithoutExtension(filePath);
    record.db_id.clear();
    record.id.clear();
    record.db_local = 1;
    // The row is found by the file's path, not by the record's former db_id, so registering one
    // path twice updates one row instead of adding another.
    const std::optional<TemplateBean> row = CacheDBUtil::queryTemplateOfFile(filePath);
    bool saved = false;
    // An update that changed no row registered nothing (the row went away meanwhile).
    if (!row) {
        saved = CacheDBUtil::insertTemplate(
                    {.filePath = filePath, .title = record.title, .width = record.width, .height = record.height, .saveNet = 2}) >= 0;
    } else {
        // The size comes from the file as it now stands, and from the record only if the file
        // cannot be read. The update names no title and no cloud id.
        const TemplateBean written = TemplateFile::read(filePath).value_or(record);
        saved = CacheDBUtil::updateTemplate(row->rowId().value_or(-1), {.filePath = filePath,
                                                                        .width = written.width,
                                                                        .height = written.height,
                                                                        .saveNet = 2,
                                                                        .saveNetErrorTimes = 0}) > 0;
    }
    // Fired only after the row is written, so a listener that queries the database finds it.
    if (saved)
        eventBus().fire(TemplateLocalRefreshEvent{});
    return saved;
}

bool TemplateUtil::copyAsLocal(const TemplateBean &source, const QString &targetPath)
{
    // saveAsLocal retitles its record and clears the ids, so it gets a copy and the caller's
    // template stays as it was. The file is written before that happens.
    TemplateBean record = source;
    return TemplateFile::write(targetPath, record) && saveAsLocal(record, targetPath);
}

void TemplateUtil::copyAsNet(const TemplateBean &record, const QObject *context, Done done)
{
    const QString title = record.title + u'-' + AppHost::tr(QStringLiteral("generic_replica"));
    netClient().send<TemplateBean>(ServiceApi::templateCopy(record.id, title), &TemplateBean::fromServiceJson, context,
                                   [done = std::move(done)](std::optional<TemplateBean> copy) {
                                       // A reply without a cloud id counts as a failure, and no
                                       // refresh is announced for it.
                                       if (!copy || copy->id.isEmpty()) {
                                           done(false);
                                           return;
                                       }
                                       eventBus().fire(TemplateNetRefreshEvent{});
                                       done(true);
                                   });
}
