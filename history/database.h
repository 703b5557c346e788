#pragma once

#include "platform/status.h"

#include <QByteArray>
#include <QString>

#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace history {

class Statement;

// One connection to an SQLite database. The first failure is kept until clearFailure(): from
// then on no statement runs, so a step that failed is never followed by one that assumed it
// went well, and the transaction it was part of is rolled back whole.
class Database
{
public:
    // Opens the database at `path` (the bytes of its name), making the file when missing;
    // failed() says whether it could.
    explicit Database(const QByteArray& path, int busyTimeoutMs);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The statement of `sql` (a literal), prepared once and kept for the next call.
    [[nodiscard]] Statement prepare(const char* sql);
    // Runs statements that return no row.
    bool exec(const char* sql);
    [[nodiscard]] qint64 lastInsertId() const;

    [[nodiscard]] bool failed() const { return !m_reason.isEmpty(); }
    // The file holds no database, or a damaged one.
    [[nodiscard]] bool damaged() const;
    // Another connection held a lock too long.
    [[nodiscard]] bool busy() const;
    // The database may be read, not written.
    [[nodiscard]] bool readOnly() const;
    [[nodiscard]] platform::Status status() const;
    // Records the failure of the last call of the library, unless one is kept already.
    void fail(int code);
    void fail(QString reason);
    void clearFailure();

    // BEGIN IMMEDIATE and its end: the write lock is taken at the start, so two writers wait
    // for each other instead of one failing when it would upgrade a read.
    void begin();
    // Commits unless something failed; else, or when the commit fails, rolls back.
    bool commit();
    void rollback();

private:
    sqlite3* m_db = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> m_statements;
    int m_code = 0;
    QString m_reason;
};

// A prepared statement of a Database, reset for its next use when it goes. Its parameters
// count from 1, its columns from 0. A statement of a database that has failed does nothing.
class Statement
{
public:
    Statement(Database& db, sqlite3_stmt* statement) : m_db(&db), m_statement(statement) {}
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int parameter, qint64 value);
    Statement& bind(int parameter, const QByteArray& blob);
    // A null string binds NULL.
    Statement& bind(int parameter, const QString& text);

    // Steps to the next row: false at the end, or on failure.
    bool next();
    // Steps through a statement that returns no row.
    bool run();

    [[nodiscard]] qint64 integer(int column) const;
    [[nodiscard]] QByteArray blob(int column) const;
    // NULL reads as a null string.
    [[nodiscard]] QString text(int column) const;

private:
    Database* m_db;
    sqlite3_stmt* m_statement;
};

} // namespace history
