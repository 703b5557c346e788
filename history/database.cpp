/*
 * Runs SQL on one SQLite connection through the library functions that sqlite() gives once
 * loadSqlite() has succeeded. prepare() hands out a Statement over a cached handle; the caller
 * binds, steps with next() or run() and reads columns, and the Statement's destructor readies the
 * handle for its next use. Errors from preparing, stepping and exec() go to fail(), and while one
 * is kept those calls return at once. A transaction runs from begin() to commit(), which rolls
 * back when something in between has failed.
 */
#include "history/database.h"

#include "history/sqlitelibrary.h"

#include <array>
#include <cstring>

namespace history {
namespace {

QString systemReason(sqlite3* db)
{
    // Not every failure of the system is told: a write refused past the limit on the length of
    // files comes without its reason.
    const int code = db ? sqlite().system_errno(db) : 0;
    if (code != 0)
        return QString::fromLocal8Bit(std::strerror(code));
    return QString::fromUtf8(db ? sqlite().errmsg(db) : "unknown error");
}

// What went wrong, as a clause the caller puts after "no earlier version is being kept: ".
QString reasonOf(sqlite3* db, int code)
{
    struct Reason
    {
        // Extended codes, or primary ones that stand for all of their kind; 0 for none.
        std::array<int, 2> codes;
        const char* text;
        bool withSystem; // followed by the system's reason
    };
    // The first row that fits wins, so the read errors must stand before the general SQLITE_IOERR.
    // SQLITE_IOERR_READ is 266 and matches itself; SQLITE_IOERR_WRITE is 778, matches neither read
    // code, and reaches the SQLITE_IOERR row because 778 & 0xff is 10.
    static constexpr Reason reasons[] = {
        {{SQLITE_BUSY, SQLITE_LOCKED}, "the history is in use by another program", false},
        {{SQLITE_READONLY, 0}, "the history is read-only", false},
        {{SQLITE_FULL, 0}, "the disk of the history is full", false},
        {{SQLITE_CANTOPEN, SQLITE_PERM}, "the history cannot be opened", true},
        {{SQLITE_IOERR_READ, SQLITE_IOERR_SHORT_READ}, "the history cannot be read", true},
        {{SQLITE_IOERR, 0}, "the history cannot be written", true},
        {{SQLITE_CORRUPT, SQLITE_NOTADB}, "the history is damaged", false},
        {{SQLITE_NOMEM, 0}, "no memory is left for the history", false},
    };
    for (const Reason& r : reasons) {
        for (const int c : r.codes) {
            if (c != 0 && (code == c || (code & 0xff) == c)) {
                const QString text = QLatin1String(r.text);
                return r.withSystem ? text + QStringLiteral(": ") + systemReason(db) : text;
            }
        }
    }
    return QStringLiteral("the history failed: ") +
           QString::fromUtf8(db ? sqlite().errmsg(db) : sqlite().errstr(code));
}

} // namespace

Database::Database(const QByteArray& path, int busyTimeoutMs)
{
    QString why;
    if (!loadSqlite(why)) {
        fail(why);
        return;
    }
    // A failed open can still leave a handle in m_db: its message goes into the reason, and the
    // destructor closes it. SQLITE_OPEN_EXRESCODE asks for extended codes, which reasonOf() needs
    // to tell reads from writes. With SQLITE_OPEN_NOMUTEX the connection must not be used by two
    // threads at once.
    const int opened = sqlite().open_v2(path.constData(), &m_db,
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                            SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                                        nullptr);
    if (opened != SQLITE_OK) {
        fail(opened);
        return;
    }
    sqlite().busy_timeout(m_db, busyTimeoutMs);
    // The log and its index stay when the last connection closes: a database in WAL mode can
    // be read without them only where they can be made, and its folder or disk may have
    // become read-only.
    int persist = 1;
    sqlite().file_control(m_db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

Database::~Database()
{
    if (!m_db)
        return;
    // Statements go first: close_v2 keeps the connection alive for as long as one of them is left.
    for (auto& [sql, statement] : m_statements)
        sqlite().finalize(statement);
    rollback();
    sqlite().close_v2(m_db);
}

Statement Database::prepare(const char* sql)
{
    if (failed())
        return Statement(*this, nullptr);
    // The key is the address of the text, not its characters, so a buffer refilled with other SQL
    // would find the old statement. Two live Statements of one literal share a handle with its
    // position and bindings; the first must go before the second is prepared.
    auto [found, fresh] = m_statements.try_emplace(sql, nullptr);
    if (fresh) {
        const int prepared =
            sqlite().prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &found->second, nullptr);
        if (prepared != SQLITE_OK) {
            // The message is read before finalize, another library call, can replace it. Erasing
            // the entry lets a call after clearFailure() prepare again instead of finding a null
            // handle.
            fail(prepared);
            sqlite().finalize(found->second);
            m_statements.erase(found);
            return Statement(*this, nullptr);
        }
    }
    return Statement(*this, found->second);
}

bool Database::exec(const char* sql)
{
    if (failed())
        return false;
    const int done = sqlite().exec(m_db, sql, nullptr, nullptr, nullptr);
    if (done != SQLITE_OK)
        fail(done);
    return !failed();
}

qint64 Database::lastInsertId() const
{
    return sqlite().last_insert_rowid(m_db);
}

bool Database::damaged() const
{
    // The low byte of an extended code is its primary one: SQLITE_CORRUPT_VTAB, 267, gives 11,
    // SQLITE_CORRUPT.
    const int primary = m_code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool Database::busy() const
{
    return (m_code & 0xff) == SQLITE_BUSY;
}

bool Database::readOnly() const
{
    // SQLite may open a write-protected file read-only although SQLITE_OPEN_READWRITE was asked
    // for, so a successful open does not answer this.
    return m_db && sqlite().db_readonly(m_db, "main") == 1;
}

platform::Status Database::status() const
{
    return failed() ? platform::Status::failure(m_reason) : platform::Status::success();
}

void Database::fail(int code)
{
    if (failed())
        return;
    m_code = code;
    m_reason = reasonOf(m_db, code);
}

void Database::fail(QString reason)
{
    // m_code stays SQLITE_OK, so a failure told in words is neither busy() nor damaged().
    if (!failed())
        m_reason = std::move(reason);
}

// Forgets the code too, so busy() and damaged() must be asked before this. An open transaction is
// left as it is.
void Database::clearFailure()
{
    m_code = SQLITE_OK;
    m_reason.clear();
}

void Database::begin()
{
    exec("BEGIN IMMEDIATE");
}

bool Database::commit()
{
    // After an earlier failure exec() returns without running COMMIT, and the rollback below ends
    // the transaction.
    exec("COMMIT");
    if (failed())
        rollback();
    return !failed();
}

void Database::rollback()
{
    // Calls the library directly because Database::exec() refuses once a failure is kept, which is
    // when a rollback is needed. Autocommit is off only inside a transaction, so without one this
    // does nothing.
    if (m_db && !sqlite().get_autocommit(m_db))
        sqlite().exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

Statement::~Statement()
{
    // A reset alone keeps the bound values, which would leak into the next use of the cached
    // handle.
    if (m_statement) {
        sqlite().reset(m_statement);
        sqlite().clear_bindings(m_statement);
    }
}

Statement& Statement::bind(int parameter, qint64 value)
{
    if (m_statement)
        sqlite().bind_int64(m_statement, parameter, value);
    return *this;
}

Statement& Statement::bind(int parameter, const QByteArray& blob)
{
    // A blob of no bytes is still a blob, not NULL.
    if (m_statement)
        sqlite().bind_blob64(m_statement, parameter, blob.constData() ? blob.constData() : "",
                             sqlite3_uint64(blob.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bind(int parameter, const QString& text)
{
    if (!m_statement)
        return *this;
    if (text.isNull()) {
        sqlite().bind_null(m_statement, parameter);
        return *this;
    }
    // The UTF-8 bytes die with this call, hence SQLITE_TRANSIENT, which makes SQLite take its own
    // copy.
    const QByteArray utf8 = text.toUtf8();
    sqlite().bind_text64(m_statement, parameter, utf8.constData(), sqlite3_uint64(utf8.size()),
                         SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

bool Statement::next()
{
    if (!m_statement || m_db->failed())
        return false;
    const int stepped = sqlite().step(m_statement);
    if (stepped == SQLITE_ROW)
        return true;
    if (stepped != SQLITE_DONE)
        m_db->fail(stepped);
    return false;
}

bool Statement::run()
{
    while (next()) {
    }
    // A Statement made while the database had failed has no handle, and stays unusable even after
    // clearFailure().
    return m_statement && !m_db->failed();
}

qint64 Statement::integer(int column) const
{
    return sqlite().column_int64(m_statement, column);
}

QByteArray Statement::blob(int column) const
{
    // SQLite gives a null pointer for NULL and for a blob of no bytes, so both read as a null
    // array.
    const void* data = sqlite().column_blob(m_statement, column);
    return QByteArray(static_cast<const char*>(data), sqlite().column_bytes(m_statement, column));
}

QString Statement::text(int column) const
{
    const auto* data = sqlite().column_text(m_statement, column);
    if (!data)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(data),
                             sqlite().column_bytes(m_statement, column));
}

} // namespace history
