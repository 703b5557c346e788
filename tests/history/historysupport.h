#pragma once

#include "history/store.h"
#include "tests/testsupport.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTest>

#include <sqlite3.h>

// What the tests of the history share: setup bytes that tell themselves apart, and a look into
// the database as another program would take it.
namespace historysupport {

// 128 bytes that stand for the state `tag` (any text up to 128 bytes).
inline QByteArray stateBytes(const QByteArray& tag)
{
    return tag.leftJustified(128, '\0');
}

// The tag of bytes made by stateBytes().
inline QByteArray tagOf(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return end < 0 ? bytes : bytes.left(end);
}

// The tags of a file's revisions, newest first: "B braxo", "A another program".
inline QStringList revisionTags(history::Store& store, const QString& path)
{
    const auto list = store.revisions(path);
    if (!list.ok())
        return {QStringLiteral("failed: ") + list.error()};
    QStringList tags;
    for (const history::Revision& r : list.value) {
        QString tag = QString::fromLatin1(tagOf(r.head)) + u' ' + history::programName(r.by);
        if (!r.note.isEmpty())
            tag += QStringLiteral(" (") + r.note + u')';
        tags.append(tag);
    }
    return tags;
}

// The database of the history, opened beside the store as another program opens it.
class RawDatabase
{
public:
    explicit RawDatabase(const QString& path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK)
            qWarning("cannot open %s: %s", qPrintable(path), sqlite3_errmsg(m_db));
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~RawDatabase() { sqlite3_close_v2(m_db); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Runs `sql`; false, with a warning, when it fails.
    bool exec(const char* sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) == SQLITE_OK)
            return true;
        qWarning("%s: %s", sql, error);
        sqlite3_free(error);
        return false;
    }
    // The first column of the first row of `sql` as text; "(none)" when it has no row.
    QString value(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        QString result = QStringLiteral("(none)");
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            result = QStringLiteral("(failed: %1)").arg(QString::fromUtf8(sqlite3_errmsg(m_db)));
        else if (sqlite3_step(statement) == SQLITE_ROW)
            result =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return result;
    }
    int count(const char* table)
    {
        return value(qPrintable(
                         QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))))
            .toInt();
    }

    // What is torn in the tables: stored bytes no revision holds, a revision of no file or of
    // no bytes, a file without a revision. Empty when nothing is.
    QString tornEntries()
    {
        const std::pair<const char*, const char*> checks[] = {
            {"stored bytes of no revision",
             "SELECT count(*) FROM contents WHERE id NOT IN (SELECT content FROM revisions)"},
            {"revisions of no file",
             "SELECT count(*) FROM revisions WHERE file NOT IN (SELECT id FROM files)"},
            {"revisions of no bytes",
             "SELECT count(*) FROM revisions WHERE content NOT IN (SELECT id FROM contents)"},
            {"files without a revision",
             "SELECT count(*) FROM files WHERE id NOT IN (SELECT file FROM revisions)"},
            {"integrity", "SELECT CASE WHEN quick_check = 'ok' THEN 0 ELSE quick_check END FROM "
                          "pragma_quick_check"},
        };
        QStringList torn;
        for (const auto& [what, sql] : checks) {
            const QString found = value(sql);
            if (found != QLatin1String("0"))
                torn.append(QString::fromLatin1(what) + QStringLiteral(": ") + found);
        }
        return torn.join(QStringLiteral(", "));
    }

private:
    sqlite3* m_db = nullptr;
};

} // namespace historysupport
