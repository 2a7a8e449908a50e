#pragma once
// The template database as the application sees it: its folders, the one AppDatabase, the
// conversion of rows to template records and the operations on its rows.

#include "AppDatabase.h"
#include "TemplateBean.h"

#include <QList>
#include <QString>

#include <optional>

struct DbTemplateInsert
{
    QString filePath;
    QString title;
    double width = 0.0;  // mm
    double height = 0.0; // mm
    QString netId;
    bool record = false;
    int saveNet = 0;
    std::optional<qint64> timestamp; // now when absent
};

// The columns to change; absent ones keep their value, except the timestamp, which becomes now.
struct DbTemplateUpdate
{
    std::optional<QString> filePath;
    std::optional<QString> title;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<int> saveNet;
    std::optional<int> saveNetErrorTimes;
    std::optional<QString> netId;
    std::optional<qint64> timestamp;
};

struct DbTemplateQuery
{
    bool record = false;
    QString title;
    // The unit the list shows sizes in (TemplateFilter::shownUnit).
    std::optional<LengthUnit> shownUnit;
    std::optional<qint64> timestamp_start;
    std::optional<qint64> timestamp_end;
};

class CacheDBUtil
{
public:
    // Creates "db" with "template" and "record" and sets up the database, opened at the first query.
    static void init();
    static void close();
    static AppDatabase *appDatabase();

    static QString dbPath();
    static QString databasePath();
    static QString templateFileDir(bool record = false);
    static QString templateFilePath(const QString &title, bool record = false);

    // The new row id, or -1. Rows keep the file's resolved path (CacheHelper::canonicalFilePath).
    static qint64 insertTemplate(const DbTemplateInsert &row);
    // The number of rows changed (of the record table with `record`), or -1.
    static qint64 updateTemplate(qint64 rowId, const DbTemplateUpdate &change, bool record = false);
    // Renames the file after the new title and updates the row; -1, with nothing moved, when the
    // row or the file is missing or the new name is taken.
    static qint64 updateTemplateTitle(const QString &db_id, const QString &filePath, const QString &title);
    static QList<TemplateBean> queryTemplates(qint64 offset, const DbTemplateQuery &query = {});
    static qint64 queryTemplateTotalPage(const DbTemplateQuery &query = {});
    static std::optional<TemplateBean> queryOneTemplate(const QString &netId, const QString &db_id = {});
    // The row of the file in `fileDir` however the folder is spelled (rows keep resolved paths).
    static std::optional<TemplateBean> queryOneTemplateFile(const QString &fileDir, bool fileInternal, const QString &fileName);
    // The row of the file at `filePath`, however the path is spelled.
    static std::optional<TemplateBean> queryTemplateOfFile(const QString &filePath);
    // Templates still to upload whose files can be read.
    static QList<TemplateBean> querySaveNetTemplates();
    static bool deleteTemplate(const QString &db_id, const QString &filePath, bool record = false);
    // Removes the rows of files kept in the application's folder, then empties the folder and
    // deletes those files; false, with nothing deleted, when the database refused.
    static bool deleteTemplates(bool record = false);
    // The templates still to upload whose rows deleteTemplates() would remove.
    static qint64 countDeletablePendingUploads();

    static TemplateBean changeTemplate(const Template &row, bool record = false);
    static QStringList stringToList(const QString &text);
};
