#pragma once
// The statements of the template database "UserDB.db": two tables of the same shape, "template"
// (saved templates with their upload state) and "record" (print records). The file is opened, and
// the schema created, at the first statement.

#include "LengthUnit.h"
#include "SqliteDatabase.h"
#include "TemplateRow.h"

#include <QList>
#include <QString>

#include <optional>

// The lists' filter: a title part (LIKE, or the size when the text is a number) and a day range.
struct TemplateFilter
{
    QString title;
    // The unit the list shows sizes in: a number also finds the sizes shown as that number.
    std::optional<LengthUnit> shownUnit;
    std::optional<qint64> timestamp_start; // ms
    std::optional<qint64> timestamp_end;   // ms; the whole day it falls on counts
};

class AppDatabase
{
public:
    explicit AppDatabase(QString path);

    static QString table(bool record);
    static constexpr int schemaVersion = 1;
    static constexpr int pageSize = 8;

    QString path() const { return m_path; }

    // The new row id, or nothing when the statement failed.
    std::optional<qint64> insert(bool record, const TemplatesCompanion &row);
    // Updates the row whose id is row.id, of "template" or "record"; the number of rows changed.
    std::optional<qint64> update(const TemplatesCompanion &row, bool record = false);
    std::optional<QList<Template>> page(bool record, const TemplateFilter &filter, qint64 offset);
    std::optional<qint64> count(bool record, const TemplateFilter &filter);
    std::optional<QList<Template>> templateById(qint64 id);
    std::optional<QList<Template>> templatesByNetId(const QString &netId);
    std::optional<QList<Template>> templatesByFile(const QString &fileDir, const QString &fileName, bool fileInternal);
    // "template" rows not yet uploaded, in the table's natural order.
    std::optional<QList<Template>> pendingUploads();
    std::optional<QList<Template>> internalRows(bool record);
    std::optional<qint64> deleteRow(bool record, qint64 id);
    std::optional<qint64> deleteInternalRows(bool record);

private:
    SqliteDatabase *connection();
    bool createSchema();
    std::optional<QList<Template>> select(const QString &sql, const QList<SqlValue> &values);

    QString m_path;
    SqliteDatabase m_database;
    bool m_openFailed = false;
};
