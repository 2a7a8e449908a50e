/*
 * Wraps one SQLite connection. execute() prepares a statement, binds the values in order, hands
 * each result row to the caller's handler and finalises the statement however it ends; an absent
 * result means failure. open() must succeed before statements can run, and a function added by
 * defineFunction() belongs to that connection.
 */
#include "SqliteDatabase.h"

#include <QDebug>

#include <sqlite3.h>

namespace {

struct StatementFinaliser
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinaliser>;

int bind(sqlite3_stmt *statement, int index, const SqlValue &value)
{
    if (const auto *integer = std::get_if<qint64>(&value))
        return sqlite3_bind_int64(statement, index, *integer);
    if (const auto *real = std::get_if<double>(&value))
        return sqlite3_bind_double(statement, index, *real);
    if (const auto *text = std::get_if<QString>(&value)) {
        const QByteArray utf8 = text->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is gone when
        // this returns, before the statement runs.
        return sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    return sqlite3_bind_null(statement, index);
}

void callRealFunction(sqlite3_context *context, int, sqlite3_value **arguments)
{
    const auto function = *static_cast<SqliteDatabase::RealFunction *>(sqlite3_user_data(context));
    sqlite3_result_double(context, function(sqlite3_value_double(arguments[0]), sqlite3_value_int64(arguments[1])));
}

} // namespace

qint64 SqliteRow::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double SqliteRow::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

QString SqliteRow::text(int column) const
{
    // The text must be fetched before its length: the first call may convert the column to UTF-8,
    // and the second then counts those bytes.
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(m_statement, column));
}

void SqliteDatabase::Closer::operator()(sqlite3 *connection) const
{
    sqlite3_close_v2(connection);
}

SqliteDatabase::SqliteDatabase() = default;
SqliteDatabase::~SqliteDatabase() = default;

bool SqliteDatabase::open(const QString &path)
{
    sqlite3 *connection = nullptr;
    const int result = sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    m_connection.reset(connection); // a failed open still hands back a handle to release
    if (result != SQLITE_OK) {
        qWarning().noquote() << "cannot open database" << path << sqlite3_errstr(result);
        m_connection.reset();
        return false;
    }
    sqlite3_extended_result_codes(connection, 1);
    // A statement waits up to 2000 ms for a lock held by another connection before it fails as
    // busy.
    sqlite3_busy_timeout(connection, 2000);
    return true;
}

// Runs a single statement: SQLite prepares only the first one in the text, so several need a call
// each.
std::optional<qint64> SqliteDatabase::execute(const QString &sql, const QList<SqlValue> &values, const RowHandler &row)
{
    if (!m_connection)
        return std::nullopt;
    sqlite3_stmt *prepared = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_connection.get(), text.constData(), int(text.size()), &prepared, nullptr) != SQLITE_OK) {
        qWarning().noquote() << "cannot prepare" << sql << sqlite3_errmsg(m_connection.get());
        sqlite3_finalize(prepared);
        return std::nullopt;
    }
    Statement statement(prepared);
    for (int i = 0; i < values.size(); ++i) {
        // SQLite numbers placeholders from 1, the list from 0.
        if (bind(prepared, i + 1, values[i]) != SQLITE_OK) {
            qWarning().noquote() << "cannot bind value" << i + 1 << "of" << sql << sqlite3_errmsg(m_connection.get());
            return std::nullopt;
        }
    }
    for (;;) {
        const int step = sqlite3_step(prepared);
        if (step == SQLITE_DONE)
            break;
        if (step != SQLITE_ROW) {
            qWarning().noquote() << "statement failed" << sql << sqlite3_errmsg(m_connection.get());
            return std::nullopt;
        }
        // The row is only a view of the current step, so the handler must copy what it wants to
        // keep.
        if (row)
            row(SqliteRow(prepared));
    }
    return sqlite3_changes64(m_connection.get());
}

qint64 SqliteDatabase::lastInsertRowId() const
{
    return m_connection ? sqlite3_last_insert_rowid(m_connection.get()) : -1;
}

bool SqliteDatabase::defineFunction(const char *name, RealFunction function)
{
    if (!m_connection)
        return false;
    // The function pointer travels as the function's user data, owned by the connection.
    auto *held = new RealFunction(function);
    // SQLite calls the deleter when the connection closes and also when this registration fails,
    // so held must not be freed here. SQLITE_DETERMINISTIC requires the same result for the same
    // arguments.
    const int result = sqlite3_create_function_v2(m_connection.get(), name, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, held,
                                                  &callRealFunction, nullptr, nullptr,
                                                  [](void *data) { delete static_cast<RealFunction *>(data); });
    if (result != SQLITE_OK)
        qWarning().noquote() << "cannot define the SQL function" << name << sqlite3_errstr(result);
    return result == SQLITE_OK;
}
