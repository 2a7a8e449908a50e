/*
 * Joins the rows of the template database with the template files they name. init() makes the
 * folders and the one shared AppDatabase and must come before the first query; until then, and
 * after close(), operations warn and return without reaching a database. Paths are brought to one
 * resolved spelling before they are stored or looked up, so a file's row is found by plain text
 * comparison. Rows leave as TemplateBean values made by changeTemplate(), which reads the file
 * each time, so listing rows also costs file reads.
 */
#include "CacheDBUtil.h"

#include "CacheHelper.h"
#include "TemplateFile.h"
#include "TimeUtil.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<AppDatabase> &database()
{
    static std::unique_ptr<AppDatabase> instance;
    return instance;
}

TemplateFilter filterOf(const DbTemplateQuery &query)
{
    return TemplateFilter{.title = query.title, .shownUnit = query.shownUnit, .timestamp_start = query.timestamp_start, .timestamp_end = query.timestamp_end};
}

QString filePathOf(const Template &row)
{
    return row.fileDir + QLatin1Char('/') + row.fileName;
}

// Two rows for one file give nothing rather than an arbitrary one of them.
std::optional<TemplateBean> onlyTemplate(const std::optional<QList<Template>> &rows)
{
    if (!rows || rows->size() != 1)
        return std::nullopt;
    return CacheDBUtil::changeTemplate(rows->first());
}

// Strictly inside the application folder: a sibling folder whose name merely starts the same way
// is outside, so clearing the list can never reach into it.
bool insideApplicationFolder(const QString &path)
{
    // Cleaning removes .. steps before the comparison: with /data/app as the folder,
    // /data/app/../x becomes /data/x and is refused.
    const QString internal = QDir::cleanPath(CacheHelper::internalPath());
    return !internal.isEmpty() && QDir::cleanPath(path).startsWith(internal + QLatin1Char('/'));
}

} // namespace

// SQLite creates a missing database file but not a missing folder, so the folders come first.
void CacheDBUtil::init()
{
    CacheHelper::createDirectory(dbPath());
    CacheHelper::createDirectory(templateFileDir(false));
    CacheHelper::createDirectory(templateFileDir(true));
    database() = std::make_unique<AppDatabase>(databasePath());
}

void CacheDBUtil::close()
{
    database().reset();
}

// The pointer belongs to the shared holder and dies with close(), so it is fetched anew for each
// operation.
AppDatabase *CacheDBUtil::appDatabase()
{
    if (!database())
        qWarning() << "template database used before storage was opened";
    return database().get();
}

QString CacheDBUtil::dbPath()
{
    return CacheHelper::filePath() + QStringLiteral("/db");
}

QString CacheDBUtil::databasePath()
{
    return dbPath() + QStringLiteral("/UserDB.db");
}

QString CacheDBUtil::templateFileDir(bool record)
{
    return dbPath() + (record ? QStringLiteral("/record") : QStringLiteral("/template"));
}

QString CacheDBUtil::templateFilePath(const QString &title, bool record)
{
    return TemplateFile::pathIn(templateFileDir(record), title);
}

qint64 CacheDBUtil::insertTemplate(const DbTemplateInsert &row)
{
    AppDatabase *db = appDatabase();
    if (!db)
        return -1;
    // A row names its file by the one spelling of its path, so no second row is made for it.
    const QString path = CacheHelper::canonicalFilePath(row.filePath);
    // All columns but the id are filled, as the table accepts none of them missing.
    const TemplatesCompanion values{
        .title = row.title,
        .fileDir = CacheHelper::fileDirname(path),
        .fileName = CacheHelper::fileBaseName(path),
        .fileInternal = CacheHelper::internalFilePath(path),
        .timestamp = row.timestamp.value_or(TimeUtil::now_timestamp()),
        .width = row.width,
        .height = row.height,
        .saveNet = row.saveNet,
        .saveNetErrorTimes = 0,
        .netId = row.netId,
    };
    return db->insert(row.record, values).value_or(-1);
}

// Absent fields stay absent down to the SQL, which then leaves those columns alone. As the
// timestamp is always set, the statement is never without a column. An unknown rowId gives 0,
// while -1 means the database failed or was not open.
qint64 CacheDBUtil::updateTemplate(qint64 rowId, const DbTemplateUpdate &change, bool record)
{
    AppDatabase *db = appDatabase();
    if (!db)
        return -1;
    TemplatesCompanion values{
        .id = rowId,
        .title = change.title,
        .timestamp = change.timestamp.value_or(TimeUtil::now_timestamp()),
        .width = change.width,
        .height = change.height,
        .saveNet = change.saveNet,
        .saveNetErrorTimes = change.saveNetErrorTimes,
        .netId = change.netId,
    };
    if (change.filePath) {
        const QString path = CacheHelper::canonicalFilePath(*change.filePath);
        values.fileDir = CacheHelper::fileDirname(path);
        values.fileName = CacheHelper::fileBaseName(path);
    }
    return db->update(values, record).value_or(-1);
}

// Moves the file first and then updates the row, so that a taken name or a missing file stops it
// before the database changes. It works on the template table only, since templateById() reads
// that table and update() defaults to it.
qint64 CacheDBUtil::updateTemplateTitle(const QString &db_id, const QString &givenPath, const QString &title)
{
    AppDatabase *db = appDatabase();
    bool numeric = false;
    const qint64 rowId = db_id.toLongLong(&numeric);
    if (!db || !numeric)
        return -1;
    const std::optional<QList<Template>> rows = db->templateById(rowId);
    // The path must belong to the row, or an outdated id from the caller would put one template's
    // file under another's row.
    if (!rows || rows->size() != 1 || !CacheHelper::sameFile(filePathOf(rows->first()), givenPath)) {
        qWarning().noquote() << "no template row" << db_id << "for" << givenPath;
        return -1;
    }
    const QString filePath = CacheHelper::canonicalFilePath(givenPath);
    const QString newPath = TemplateFile::pathIn(CacheHelper::fileDirname(filePath), title);
    const bool sameFile = newPath == filePath;
    if (!sameFile && !CacheHelper::renameFile(newPath, filePath))
        return -1;
    TemplatesCompanion values{
        .id = rowId,
        .title = title,
        .fileDir = CacheHelper::fileDirname(newPath),
        .fileName = CacheHelper::fileBaseName(newPath),
        .timestamp = TimeUtil::now_timestamp(),
    };
    const std::optional<qint64> changed = db->update(values);
    // Zero changes means the row disappeared since it was read; the move is undone then too.
    if (!changed || *changed != 1) {
        if (!sameFile)
            CacheHelper::renameFile(filePath, newPath); // the row still names the old file
        return -1;
    }
    return *changed;
}

// A failed query looks like an empty page here; queryTemplateTotalPage() tells the two apart with
// -1.
QList<TemplateBean> CacheDBUtil::queryTemplates(qint64 offset, const DbTemplateQuery &query)
{
    AppDatabase *db = appDatabase();
    if (!db)
        return {};
    QList<TemplateBean> templates;
    for (const Template &row : db->page(query.record, filterOf(query), offset).value_or(QList<Template>()))
        templates.append(changeTemplate(row, query.record));
    return templates;
}

qint64 CacheDBUtil::queryTemplateTotalPage(const DbTemplateQuery &query)
{
    AppDatabase *db = appDatabase();
    const std::optional<qint64> rows = db ? db->count(query.record, filterOf(query)) : std::nullopt;
    if (!rows)
        return -1;
    // Rounds up to whole pages of eight: 8 rows give 7 / 8 + 1 = 1, and 9 rows give 8 / 8 + 1 = 2.
    // With no rows, -1 / 8 truncates to 0, so an empty list still has one page.
    return (*rows - 1) / AppDatabase::pageSize + 1;
}

// db_id takes precedence: when it is given and finds nothing, netId is not tried. Several rows may
// share a netId, and the first one returned is used.
std::optional<TemplateBean> CacheDBUtil::queryOneTemplate(const QString &netId, const QString &db_id)
{
    AppDatabase *db = appDatabase();
    if (!db)
        return std::nullopt;
    if (!db_id.isEmpty())
        return onlyTemplate(db->templateById(db_id.toLongLong())); // a non-numeric id looks for row 0
    if (!netId.isEmpty()) {
        const std::optional<QList<Template>> rows = db->templatesByNetId(netId);
        if (!rows || rows->isEmpty())
            return std::nullopt;
        return changeTemplate(rows->first());
    }
    return std::nullopt;
}

std::optional<TemplateBean> CacheDBUtil::queryOneTemplateFile(const QString &fileDir, bool fileInternal, const QString &fileName)
{
    AppDatabase *db = appDatabase();
    if (!db)
        return std::nullopt;
    // The folder and name are joined, resolved and split the same way as in insertTemplate(), so
    // the text matches what the row holds.
    const QString path = CacheHelper::canonicalFilePath(fileDir + QLatin1Char('/') + fileName);
    return onlyTemplate(db->templatesByFile(CacheHelper::fileDirname(path), CacheHelper::fileBaseName(path), fileInternal));
}

std::optional<TemplateBean> CacheDBUtil::queryTemplateOfFile(const QString &filePath)
{
    const QString path = CacheHelper::canonicalFilePath(filePath);
    return queryOneTemplateFile(CacheHelper::fileDirname(path), CacheHelper::internalFilePath(path), CacheHelper::fileBaseName(path));
}

QList<TemplateBean> CacheDBUtil::querySaveNetTemplates()
{
    AppDatabase *db = appDatabase();
    QList<TemplateBean> templates;
    if (!db)
        return templates;
    for (const Template &row : db->pendingUploads().value_or(QList<Template>())) {
        TemplateBean bean = changeTemplate(row);
        if (!bean.localFileError)
            templates.append(std::move(bean));
    }
    return templates;
}

bool CacheDBUtil::deleteTemplate(const QString &db_id, const QString &filePath, bool record)
{
    CacheHelper::deleteFile(filePath);
    AppDatabase *db = appDatabase();
    if (db_id.isEmpty() || !db)
        return false;
    // The result speaks of the row only. A text that is no number becomes id 0, which
    // AUTOINCREMENT does not assign.
    return db->deleteRow(record, db_id.toLongLong()).value_or(0) > 0;
}

bool CacheDBUtil::deleteTemplates(bool record)
{
    // The rows go first: when the database refuses, every file is still there for the rows that
    // stay, and the caller hears of it.
    AppDatabase *db = appDatabase();
    if (!db)
        return false;
    // The paths are read while the rows still exist; after the deletion nothing would name the
    // files.
    const std::optional<QList<Template>> rows = db->internalRows(record);
    // This asks whether the statement ran, not how many rows it removed, so an already empty table
    // counts as success.
    if (!rows || !db->deleteInternalRows(record))
        return false;
    CacheHelper::deleteDataDirectory(templateFileDir(record));
    // Internal rows may name files outside the emptied folder, so their paths are gone through as
    // well.
    for (const Template &row : *rows) {
        const QString path = filePathOf(row);
        if (insideApplicationFolder(path))
            CacheHelper::deleteFile(path);
    }
    return true;
}

qint64 CacheDBUtil::countDeletablePendingUploads()
{
    AppDatabase *db = appDatabase();
    if (!db)
        return 0;
    const QList<Template> pending = db->pendingUploads().value_or(QList<Template>());
    return std::count_if(pending.begin(), pending.end(), [](const Template &row) { return row.fileInternal; });
}

// The file supplies the content, and the row then overwrites the identity, title, time and upload
// fields. Width and height come from the row only when the file cannot be read, and localFileError
// tells callers so.
TemplateBean CacheDBUtil::changeTemplate(const Template &row, bool record)
{
    const QString path = filePathOf(row);
    std::optional<TemplateBean> read = TemplateFile::read(path);
    TemplateBean bean;
    if (read) {
        bean = std::move(*read);
    } else {
        bean.width = row.width;
        bean.height = row.height;
        bean.localFileError = true;
    }
    bean.db_local = 1;
    bean.db_id = QString::number(row.id);
    bean.db_ctimestamp = row.timestamp;
    bean.db_filePath = path;
    bean.displayTime = TimeUtil::time_yyyy_MM_dd_HH_mm_ss(row.timestamp);
    bean.id = row.netId;
    bean.title = row.title;
    bean.printRecord = record;
    // The row is the truth about uploading: an edit saved while signed out resets the row, not
    // the file, and must still be uploaded later.
    bean.db_saveNet = row.saveNet;
    bean.db_saveNetErrorTimes = row.saveNetErrorTimes;
    return bean;
}

QStringList CacheDBUtil::stringToList(const QString &text)
{
    return beanfields::stringToList(text);
}
