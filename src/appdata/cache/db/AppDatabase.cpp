/*
 * Builds and runs the SQL for two tables of one shape, with the record flag choosing between them.
 * Partial rows become column lists with a placeholder for each value, filters become a WHERE
 * clause, and result rows come back as Template values. The queries get their database from
 * connection(), which opens the file on first use. Failure comes back as an absent optional, which
 * differs from an empty list or a zero count. Placeholders are matched by position, so values must
 * be appended in the order of their question marks.
 */
#include "AppDatabase.h"

#include "ShownLength.h"

#include <QDateTime>
#include <QStringList>

namespace {

// rowOf() reads these columns by index, so their order must stay in step with it: id is 0, netId
// is 10.
const QString columns = QStringLiteral(
    "\"id\", \"title\", \"fileDir\", \"fileName\", \"fileInternal\", \"timestamp\", \"width\", \"height\", \"saveNet\", "
    "\"saveNetErrorTimes\", \"netId\"");

// No column but the id may be left out of an insert, because the others are NOT NULL without a
// default. AUTOINCREMENT keeps the id of a deleted row from being given out again.
QString createTable(const QString &name)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS \"") + name
           + QStringLiteral("\" (\"id\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, \"title\" TEXT NOT NULL, "
                            "\"fileDir\" TEXT NOT NULL, \"fileName\" TEXT NOT NULL, "
                            "\"fileInternal\" INTEGER NOT NULL CHECK (\"fileInternal\" IN (0, 1)), "
                            "\"timestamp\" INTEGER NOT NULL, \"width\" REAL NOT NULL, \"height\" REAL NOT NULL, "
                            "\"saveNet\" INTEGER NOT NULL, \"saveNetErrorTimes\" INTEGER NOT NULL, \"netId\" TEXT NOT NULL)");
}

Template rowOf(const SqliteRow &row)
{
    return Template{
        .id = row.integer(0),
        .title = row.text(1),
        .fileDir = row.text(2),
        .fileName = row.text(3),
        .fileInternal = row.integer(4) != 0,
        .timestamp = row.integer(5),
        .width = row.real(6),
        .height = row.real(7),
        .saveNet = int(row.integer(8)),
        .saveNetErrorTimes = int(row.integer(9)),
        .netId = row.text(10),
    };
}

// The present columns of a partial row, as quoted names and their values, id left out.
void presentColumns(const TemplatesCompanion &row, QStringList &names, QList<SqlValue> &values)
{
    const auto add = [&](const char *name, const auto &value) {
        // This tests whether the optional holds something, not what it holds: a false fileInternal
        // or a width of 0 is still written.
        if (value) {
            names.append(QLatin1Char('"') + QLatin1String(name) + QLatin1Char('"'));
            using T = std::decay_t<decltype(*value)>;
            // Whatever is neither text nor real is bound as an integer, so the bool of
            // fileInternal arrives as 0 or 1, which the table's CHECK demands.
            if constexpr (std::is_same_v<T, QString>)
                values.append(*value);
            else if constexpr (std::is_same_v<T, double>)
                values.append(*value);
            else
                values.append(qint64(*value));
        }
    };
    add("title", row.title);
    add("fileDir", row.fileDir);
    add("fileName", row.fileName);
    add("fileInternal", row.fileInternal);
    add("timestamp", row.timestamp);
    add("width", row.width);
    add("height", row.height);
    add("saveNet", row.saveNet);
    add("saveNetErrorTimes", row.saveNetErrorTimes);
    add("netId", row.netId);
}

// The WHERE clause of the lists' filter ("" when there is none) and its values.
QString whereClause(const TemplateFilter &filter, QList<SqlValue> &values)
{
    QStringList parts;
    if (!filter.title.isEmpty()) {
        // The user's "%" and "_" stay wildcards: the search has always matched that way.
        QString title = QStringLiteral("\"title\" LIKE ?");
        values.append(QLatin1Char('%') + filter.title + QLatin1Char('%'));
        bool number = false;
        // A number is sought as a size as well as in the title. With a shown unit, the text 50
        // binds %50%, 50, 50, unit, 50, unit, 50: seven values for seven placeholders. The
        // conversion follows the C locale, so 2,5 stays a plain title search.
        const double size = filter.title.trimmed().toDouble(&number);
        if (number) {
            title += QStringLiteral(" OR \"width\" = ? OR \"height\" = ?");
            values.append(size);
            values.append(size);
            if (filter.shownUnit) {
                title += QStringLiteral(" OR shown_length(\"width\", ?) = ? OR shown_length(\"height\", ?) = ?");
                const qint64 unit = qint64(*filter.shownUnit);
                values << unit << size << unit << size;
            }
            // AND binds tighter than OR in SQL; without the parentheses a title match would pass
            // whatever its day.
            title = QLatin1Char('(') + title + QLatin1Char(')');
        }
        parts.append(title);
    }
    if (filter.timestamp_start) {
        parts.append(QStringLiteral("\"timestamp\" >= ?"));
        values.append(*filter.timestamp_start);
    }
    if (filter.timestamp_end) {
        parts.append(QStringLiteral("\"timestamp\" <= ?"));
        // The end stamp names a local day, which reaches to the next day's start: a day with a
        // clock change is 23 or 25 hours long.
        const QDate day = QDateTime::fromMSecsSinceEpoch(*filter.timestamp_end).date();
        // The comparison is inclusive, so the limit is the last millisecond of the day: an end
        // stamp at 15:00 becomes 23:59:59.999 of the same local day.
        values.append(day.addDays(1).startOfDay().toMSecsSinceEpoch() - 1);
    }
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

} // namespace

AppDatabase::AppDatabase(QString path) : m_path(std::move(path)) {}

QString AppDatabase::table(bool record)
{
    return record ? QStringLiteral("record") : QStringLiteral("template");
}

SqliteDatabase *AppDatabase::connection()
{
    if (m_database.isOpen())
        return &m_database;
    if (m_openFailed)
        return nullptr;
    // A write-ahead log with a full sync still makes every saved row durable, with one sync per
    // save instead of the rollback journal's several.
    if (!m_database.open(m_path) || !m_database.execute(QStringLiteral("PRAGMA journal_mode = WAL"))
        || !m_database.execute(QStringLiteral("PRAGMA synchronous = FULL")) || !createSchema()
        || !m_database.defineFunction("shown_length", [](double mm, qint64 unit) { return shownLength(mm, LengthUnit(unit)); })) {
        m_openFailed = true; // reported once; every later statement fails quietly
        return nullptr;
    }
    return &m_database;
}

// A new SQLite file reports user_version 0, which is what marks it as still without tables.
bool AppDatabase::createSchema()
{
    qint64 version = -1;
    if (!m_database.execute(QStringLiteral("PRAGMA user_version"), {}, [&](const SqliteRow &row) { version = row.integer(0); }))
        return false;
    // A file of another version is used as it is: there is no upgrade step.
    if (version != 0)
        return true;
    // The tables and the version number are committed together, so an interrupted creation leaves
    // version 0 and the next opening starts over.
    if (!m_database.execute(QStringLiteral("BEGIN")))
        return false;
    const bool created = m_database.execute(createTable(table(false))) && m_database.execute(createTable(table(true)))
                         && m_database.execute(QStringLiteral("PRAGMA user_version = ") + QString::number(schemaVersion))
                         && m_database.execute(QStringLiteral("COMMIT"));
    if (!created)
        m_database.execute(QStringLiteral("ROLLBACK"));
    return created;
}

// Copies each result row into the list while the statement is on it. If a step fails midway, the
// rows read so far are dropped, so a caller gets the full result or nothing.
std::optional<QList<Template>> AppDatabase::select(const QString &sql, const QList<SqlValue> &values)
{
    SqliteDatabase *database = connection();
    if (!database)
        return std::nullopt;
    QList<Template> rows;
    if (!database->execute(sql, values, [&rows](const SqliteRow &row) { rows.append(rowOf(row)); }))
        return std::nullopt;
    return rows;
}

std::optional<qint64> AppDatabase::insert(bool record, const TemplatesCompanion &row)
{
    SqliteDatabase *database = connection();
    if (!database)
        return std::nullopt;
    QStringList names;
    QList<SqlValue> values;
    // The id is not among the names, so SQLite assigns it even if row.id is set.
    presentColumns(row, names, values);
    const QString sql = QStringLiteral("INSERT INTO \"") + table(record) + QStringLiteral("\" (") + names.join(QStringLiteral(", "))
                        + QStringLiteral(") VALUES (") + QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))
                        + QLatin1Char(')');
    if (!database->execute(sql, values))
        return std::nullopt;
    return database->lastInsertRowId();
}

std::optional<qint64> AppDatabase::update(const TemplatesCompanion &row, bool record)
{
    SqliteDatabase *database = connection();
    if (!database || !row.id)
        return std::nullopt;
    QStringList names;
    QList<SqlValue> values;
    presentColumns(row, names, values);
    // An UPDATE with nothing after SET is a syntax error, so a row with no present column is
    // answered as zero changes.
    if (names.isEmpty())
        return 0;
    for (QString &name : names)
        name += QStringLiteral(" = ?");
    values.append(*row.id);
    return database->execute(QStringLiteral("UPDATE \"") + table(record) + QStringLiteral("\" SET ")
                                 + names.join(QStringLiteral(", ")) + QStringLiteral(" WHERE \"id\" = ?"),
                             values);
}

// The offset counts rows, not pages: with eight rows a page, the third page starts at 16.
std::optional<QList<Template>> AppDatabase::page(bool record, const TemplateFilter &filter, qint64 offset)
{
    QList<SqlValue> values;
    const QString where = whereClause(filter, values);
    values.append(qint64(pageSize));
    values.append(offset);
    return select(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM \"") + table(record) + QLatin1Char('"') + where
                      + QStringLiteral(" ORDER BY \"timestamp\" DESC LIMIT ? OFFSET ?"),
                  values);
}

// Uses the same WHERE clause as page(), so the total fits the rows that paging can reach.
std::optional<qint64> AppDatabase::count(bool record, const TemplateFilter &filter)
{
    SqliteDatabase *database = connection();
    if (!database)
        return std::nullopt;
    QList<SqlValue> values;
    const QString where = whereClause(filter, values);
    qint64 rows = 0;
    if (!database->execute(QStringLiteral("SELECT count(*) FROM \"") + table(record) + QLatin1Char('"') + where, values,
                           [&rows](const SqliteRow &row) { rows = row.integer(0); }))
        return std::nullopt;
    return rows;
}

std::optional<QList<Template>> AppDatabase::templateById(qint64 id)
{
    return select(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM \"template\" WHERE \"id\" = ?"), {id});
}

std::optional<QList<Template>> AppDatabase::templatesByNetId(const QString &netId)
{
    return select(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM \"template\" WHERE \"netId\" = ?"), {netId});
}

// The folder and name are compared as plain text, so they must be spelled as the row was stored;
// CacheDBUtil resolves the path first.
std::optional<QList<Template>> AppDatabase::templatesByFile(const QString &fileDir, const QString &fileName, bool fileInternal)
{
    return select(QStringLiteral("SELECT ") + columns
                      + QStringLiteral(" FROM \"template\" WHERE \"fileDir\" = ? AND \"fileName\" = ? AND \"fileInternal\" = ?"),
                  {fileDir, fileName, qint64(fileInternal)});
}

std::optional<QList<Template>> AppDatabase::pendingUploads()
{
    return select(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM \"template\" WHERE \"saveNet\" != 2"), {});
}

std::optional<QList<Template>> AppDatabase::internalRows(bool record)
{
    return select(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM \"") + table(record)
                      + QStringLiteral("\" WHERE \"fileInternal\" = 1"),
                  {});
}

std::optional<qint64> AppDatabase::deleteRow(bool record, qint64 id)
{
    SqliteDatabase *database = connection();
    if (!database)
        return std::nullopt;
    return database->execute(QStringLiteral("DELETE FROM \"") + table(record) + QStringLiteral("\" WHERE \"id\" = ?"), {id});
}

// The condition must stay the same as in internalRows(): CacheDBUtil::deleteTemplates() lists the
// files with that one and removes the rows with this one.
std::optional<qint64> AppDatabase::deleteInternalRows(bool record)
{
    SqliteDatabase *database = connection();
    if (!database)
        return std::nullopt;
    return database->execute(QStringLiteral("DELETE FROM \"") + table(record) + QStringLiteral("\" WHERE \"fileInternal\" = 1"));
}
