#pragma once
// A small owner of one SQLite connection. Statements take their values as bound parameters only;
// the SQL text itself never holds outside data.

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

using SqlValue = std::variant<std::nullptr_t, qint64, double, QString>;

// The current row of a running statement; valid only inside the row callback.
class SqliteRow
{
public:
    explicit SqliteRow(sqlite3_stmt *statement) : m_statement(statement) {}
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;

private:
    sqlite3_stmt *m_statement;
};

class SqliteDatabase
{
public:
    using RowHandler = std::function<void(const SqliteRow &)>;

    SqliteDatabase();
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    // Opens (and creates) the file; false with the reason in the log when it cannot.
    bool open(const QString &path);
    bool isOpen() const { return m_connection != nullptr; }

    // Runs one statement with its values bound in order, handing every result row to `row`.
    // The number of rows it changed, or nothing (logged) when it failed.
    std::optional<qint64> execute(const QString &sql, const QList<SqlValue> &values = {}, const RowHandler &row = {});
    qint64 lastInsertRowId() const;

    // A function of a real and an integer, callable by `name` in this connection's statements;
    // the same arguments give the same result. False (logged) when it cannot be defined.
    using RealFunction = double (*)(double, qint64);
    bool defineFunction(const char *name, RealFunction function);

private:
    struct Closer
    {
        void operator()(sqlite3 *connection) const;
    };
    std::unique_ptr<sqlite3, Closer> m_connection;
};
