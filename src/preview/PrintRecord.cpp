/*
 * Keeps a printed label as a print record, which is a template file plus a database row that
 * points to it. A new record writes the file first and then the row, while a rewrite changes the
 * row first and then the file; both pass the label through recordOf. The refresh event is fired
 * once the stored data may have changed, so that listeners can reload.
 */
#include "PrintRecord.h"

#include "AppEvents.h"
#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "EventBus.h"
#include "TemplateFile.h"
#include "TimeUtil.h"

#include <QDebug>

TemplateBean PrintRecord::recordOf(TemplateBean printed)
{
    printed.printRecord = true;
    printed.visibility = QStringLiteral("PRIVATE");
    // The argument is a copy, so the caller's label keeps its ids. They are cleared here so that
    // the record does not carry the identity of the template it was printed from.
    printed.db_id.clear();
    printed.id.clear();
    return printed;
}

PrintRecordOutcome PrintRecord::store(const TemplateBean &printed, Stored *where)
{
    const TemplateBean record = recordOf(printed);
    // One reading of the clock names the file and stamps the row.
    const qint64 timestamp = TimeUtil::now_timestamp();
    const QString path = CacheDBUtil::templateFilePath(QString::number(timestamp), true);
    if (!TemplateFile::write(path, record)) {
        qWarning().noquote() << "print record file not written:" << path;
        return PrintRecordOutcome::fileNotWritten;
    }
    DbTemplateInsert row;
    row.filePath = path;
    row.title = record.title;
    row.width = record.width;
    row.height = record.height;
    row.record = true;
    row.timestamp = timestamp;
    const qint64 rowId = CacheDBUtil::insertTemplate(row);
    // A negative id means that the row was not inserted. The file written just before is deleted
    // again, since no row would lead to it.
    if (rowId < 0) {
        qWarning().noquote() << "print record row not stored:" << path;
        CacheHelper::deleteFile(path);
        return PrintRecordOutcome::rowNotStored;
    }
    // Filled only on success and only when the caller asked for it; rewrite and remove need these
    // values to find the record again.
    if (where)
        *where = {QString::number(rowId), path, timestamp};
    eventBus().fire(PrintRecordRefreshEvent{});
    return PrintRecordOutcome::stored;
}

PrintRecordOutcome PrintRecord::rewrite(const Stored &stored, const TemplateBean &printed)
{
    bool numeric = false;
    const qint64 rowId = stored.db_id.toLongLong(&numeric);
    // An id that is not a number can match no row, so it is answered like a record the user
    // deleted, before anything is touched.
    if (!numeric)
        return PrintRecordOutcome::deleted;
    const TemplateBean record = recordOf(printed);
    // The row first: one the user deleted changes nothing, and no file is written for it.
    DbTemplateUpdate change;
    change.title = record.title;
    change.width = record.width;
    change.height = record.height;
    // The row keeps the timestamp it was stored with, which also named its file.
    change.timestamp = stored.timestamp;
    const qint64 changed = CacheDBUtil::updateTemplate(rowId, change, true);
    if (changed == 0)
        return PrintRecordOutcome::deleted;
    if (changed < 0) {
        qWarning().noquote() << "print record row not changed:" << stored.filePath;
        return PrintRecordOutcome::rowNotStored;
    }
    const bool written = TemplateFile::write(stored.filePath, record);
    if (!written)
        qWarning().noquote() << "print record file not written:" << stored.filePath;
    // Fired even when the file was not written, because the row has already changed by then; the
    // return value tells the two cases apart.
    eventBus().fire(PrintRecordRefreshEvent{});
    return written ? PrintRecordOutcome::stored : PrintRecordOutcome::fileNotWritten;
}

void PrintRecord::remove(const Stored &stored)
{
    // A failed delete is only logged, and the event still goes out so that listeners reload what
    // is really there.
    if (!CacheDBUtil::deleteTemplate(stored.db_id, stored.filePath, true))
        qWarning().noquote() << "print record row not removed:" << stored.filePath;
    eventBus().fire(PrintRecordRefreshEvent{});
}
