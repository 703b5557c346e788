/*
 * Keeps the states of setup files in one SQLite database: a path leads to a row in `files`, that
 * to its revisions, and each revision to the bytes it shares with others in `contents`. Calls that
 * touch the database run through attempt(), which opens it when there is no connection and drops a
 * connection that failed. The writing calls do their steps between begin() and commit() and take
 * the status after the commit, so the helpers they use mostly report nothing themselves. A path
 * has at most one live history, held to by a unique index, so whoever gives a path to a history
 * first detaches the one there.
 */
#include "history/store.h"

#include "history/database.h"
#include "history/storedpath.h"
#include "setup/settingrecord.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>
#include <vector>

namespace history {

using platform::Status;

namespace {

// These keys are what the database stores in `program`. Changing one makes rows already written
// with it read back as Program::Other.
constexpr std::array<std::pair<Program, const char*>, 5> programKeys{{
    {Program::Pado, "pado"},
    {Program::Braxo, "braxo"},
    {Program::Torvek, "torvek"},
    {Program::PadoStg, "pado-stg"},
    {Program::Other, "other"},
}};

QString keyOf(Program program)
{
    for (const auto& [p, key] : programKeys) {
        if (p == program)
            return QLatin1String(key);
    }
    return QStringLiteral("other");
}

// A key that is not in the table, as a row from another program may hold, reads as Other and is no
// error.
Program programOf(const QString& key)
{
    for (const auto& [p, k] : programKeys) {
        if (key == QLatin1String(k))
            return p;
    }
    return Program::Other;
}

QDateTime timeOf(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

// Milliseconds since 1970 in UTC, the unit of both `seen` columns; timeOf() turns them back.
qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The tables of version 1. `contents` holds each set of bytes once, by its hash; `files` a
// history a path, `live` 0 for one whose place another took; `revisions` the states of each,
// oldest first, with their notes; `settings` the number of revisions without a note that each
// file keeps.
constexpr const char* Tables = R"(
CREATE TABLE IF NOT EXISTS settings(name TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS contents(id INTEGER PRIMARY KEY, hash BLOB NOT NULL,
                                    bytes BLOB NOT NULL);
CREATE INDEX IF NOT EXISTS contents_by_hash ON contents(hash);
CREATE TABLE IF NOT EXISTS files(id INTEGER PRIMARY KEY, path BLOB NOT NULL, live INTEGER NOT NULL,
                                 seen INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS files_by_path ON files(path);
CREATE UNIQUE INDEX IF NOT EXISTS files_live ON files(path) WHERE live = 1;
CREATE TABLE IF NOT EXISTS revisions(id INTEGER PRIMARY KEY AUTOINCREMENT,
                                     file INTEGER NOT NULL REFERENCES files,
                                     content INTEGER NOT NULL REFERENCES contents,
                                     seen INTEGER NOT NULL, program TEXT NOT NULL, note TEXT);
CREATE INDEX IF NOT EXISTS revisions_by_file ON revisions(file, id);
CREATE INDEX IF NOT EXISTS revisions_noted ON revisions(file, id) WHERE note IS NOT NULL;
CREATE INDEX IF NOT EXISTS revisions_by_content ON revisions(content);
)";

// The log of WAL mode, which lets programs read while one writes. Changing to it does not wait
// for another program that has the new database open: it is tried again as long as a lock is
// waited for.
void logAhead(Database& db)
{
    constexpr int PauseMs = 5;
    for (int waited = 0;; waited += PauseMs) {
        db.exec("PRAGMA journal_mode = WAL");
        // When the time is up the busy failure is left standing, so makeTables() sees it and stops
        // before it makes tables.
        if (!db.busy() || waited >= Store::BusyTimeoutMs)
            return;
        // Without this the next try would still be judged by the failure of this one.
        db.clearFailure();
        std::this_thread::sleep_for(std::chrono::milliseconds(PauseMs));
    }
}

void makeTables(Database& db)
{
    // With the log of WAL mode a commit then waits for no flush to the disk: a kill loses
    // nothing committed, a power cut at most the last commits, and the database stays whole.
    db.exec("PRAGMA synchronous = NORMAL");
    // The log, which stays when the last program closes it, is emptied once all of it is in
    // the database.
    db.exec("PRAGMA journal_size_limit = 0");
    // Changing the journal mode writes to the database, which a connection that can only read
    // cannot do.
    if (!db.readOnly())
        logAhead(db);
    // The block ends the statement before the transaction below begins. A database just made has
    // `user_version` 0.
    qint64 version = 0;
    {
        Statement v = db.prepare("PRAGMA user_version");
        if (v.next())
            version = v.integer(0);
    }
    // Tables of a later version may mean something else, so nothing here reads or writes them.
    if (version > Store::Version)
        db.fail(QStringLiteral("the history was made by a newer version of the programs"));
    if (version != 0 || db.failed())
        return;
    // Two programs can both have read version 0 and arrive here one after the other. IF NOT EXISTS
    // and OR IGNORE let the second one pass over what the first has made, and leave a number of
    // kept revisions that is already set.
    db.begin();
    db.exec(Tables);
    db.prepare("INSERT OR IGNORE INTO settings VALUES('revisions kept without a note', ?1)")
        .bind(1, qint64(Store::KeptWithoutNote))
        .run();
    static_assert(Store::Version == 1);
    // Set in the same transaction as the tables, so that no program finds the version without
    // them.
    db.exec("PRAGMA user_version = 1");
    db.commit();
}

// The live history of a file: 0 for none.
qint64 liveFile(Database& db, const QByteArray& path)
{
    // The index `files_live` allows one such row at most. Row ids that SQLite picks for an empty
    // table start at 1, which leaves 0 free to mean none.
    Statement q = db.prepare("SELECT id FROM files WHERE path = ?1 AND live = 1");
    q.bind(1, path);
    return q.next() ? q.integer(0) : 0;
}

// A `content` of 0 means that the file has no revision.
struct NewestRevision
{
    qint64 content = 0;
    qint64 seen = 0;
    QString program;
};

// The id decides which is newest, not `seen`: startFrom() gives a new revision the older time of
// the one it copies. AUTOINCREMENT keeps the ids rising even after prune() has removed some.
NewestRevision newestRevision(Database& db, qint64 file)
{
    Statement q = db.prepare(
        "SELECT content, seen, program FROM revisions WHERE file = ?1 ORDER BY id DESC LIMIT 1");
    q.bind(1, file);
    if (!q.next())
        return {};
    return {q.integer(0), q.integer(1), q.text(2)};
}

// The contents that hold these bytes: 0 for none. Identical bytes are stored once.
qint64 findContent(Database& db, const QByteArray& hash, const QByteArray& bytes)
{
    // The hash finds the candidates through its index; comparing the bytes as well keeps two
    // contents with one hash apart.
    Statement q = db.prepare("SELECT id FROM contents WHERE hash = ?1 AND bytes = ?2");
    q.bind(1, hash).bind(2, bytes);
    return q.next() ? q.integer(0) : 0;
}

// To be called only after findContent() found none: the index on the hash is not unique and would
// let the same bytes in twice.
qint64 addContent(Database& db, const QByteArray& hash, const QByteArray& bytes)
{
    db.prepare("INSERT INTO contents(hash, bytes) VALUES(?1, ?2)")
        .bind(1, hash)
        .bind(2, bytes)
        .run();
    // Read at once, as another insert on this connection would change it.
    return db.lastInsertId();
}

// The path must have no live history at this point, or the unique index refuses the row.
qint64 addFile(Database& db, const QByteArray& path)
{
    db.prepare("INSERT INTO files(path, live, seen) VALUES(?1, 1, ?2)")
        .bind(1, path)
        .bind(2, now())
        .run();
    return db.lastInsertId();
}

// The file's `seen` is when it was last met, not when it last changed; adopt() and goneFiles()
// sort by it.
void touch(Database& db, qint64 file)
{
    db.prepare("UPDATE files SET seen = ?2 WHERE id = ?1").bind(1, file).bind(2, now()).run();
}

// The live history of `path`, if any, stays as a gone file's.
void detach(Database& db, const QByteArray& path)
{
    db.prepare("UPDATE files SET live = 0 WHERE path = ?1 AND live = 1").bind(1, path).run();
}

// The note is left NULL, so the revision counts among those that prune() may remove.
void addRevision(Database& db, qint64 file, qint64 content, qint64 seen, const QString& program)
{
    db.prepare("INSERT INTO revisions(file, content, seen, program) VALUES(?1, ?2, ?3, ?4)")
        .bind(1, file)
        .bind(2, content)
        .bind(3, seen)
        .bind(4, program)
        .run();
}

// Removes the revisions without a note beyond the newest that the database says to keep,
// never the file's newest, and the contents no revision holds any more.
void prune(Database& db, qint64 file)
{
    // Stands in when the setting's row is missing. A negative number in the database counts as 0,
    // which leaves the noted revisions and the newest one.
    qint64 kept = Store::KeptWithoutNote;
    {
        Statement s =
            db.prepare("SELECT value FROM settings WHERE name = 'revisions kept without a note'");
        if (s.next())
            kept = std::max<qint64>(s.integer(0), 0);
    }
    std::vector<qint64> contents;
    {
        // LIMIT -1 is no limit, so OFFSET alone skips the newest ones to keep: of 103 revisions
        // without a note and 100 to keep, the three oldest go. Noted revisions are not counted.
        // The test against max(id) matters when the number is 0.
        Statement d = db.prepare(
            "DELETE FROM revisions WHERE id IN (SELECT id FROM revisions WHERE file = ?1 AND "
            "note IS NULL ORDER BY id DESC LIMIT -1 OFFSET ?2) AND id <> (SELECT max(id) FROM "
            "revisions WHERE file = ?1) RETURNING content");
        d.bind(1, file).bind(2, kept);
        while (d.next())
            contents.push_back(d.integer(0));
    }
    // The same content can be listed twice, and another revision, also of another file, may still
    // use it. NOT EXISTS spares it then, and a second delete finds nothing to do.
    for (const qint64 content : contents) {
        db.prepare("DELETE FROM contents WHERE id = ?1 AND NOT EXISTS (SELECT 1 FROM revisions "
                   "WHERE content = ?1)")
            .bind(1, content)
            .run();
    }
}

// A history in the folder of `path` whose file is gone and whose newest revision is
// `content` goes over to `path`: the file was moved there. 0 for none.
qint64 adopt(Database& db, const QByteArray& path, qint64 content)
{
    const PathRange folder = folderRange(path);
    qint64 found = 0;
    {
        // Where several gone files ended with the same bytes, the one seen last is taken.
        Statement q = db.prepare(
            "SELECT id, path FROM files f WHERE live = 1 AND path >= ?1 AND path < ?2 AND "
            "(SELECT content FROM revisions WHERE file = f.id ORDER BY id DESC LIMIT 1) = ?3 "
            "ORDER BY seen DESC");
        q.bind(1, folder.low).bind(2, folder.high).bind(3, content);
        while (found == 0 && q.next()) {
            const QByteArray other = q.blob(1);
            // The range also takes in the folders below: for "/a/", the path "/a/b/c" leaves
            // "b/c", whose slash rules it out. The disk is asked last, only for files right in the
            // folder.
            if (!other.mid(folder.low.size()).contains('/') && isGone(other))
                found = q.integer(0);
        }
    }
    // Done after the block, so that the query over `files` has ended before a row of it changes.
    // keepIn() calls this only when `path` has no live history, so the unique index is not
    // violated.
    if (found != 0)
        db.prepare("UPDATE files SET path = ?2 WHERE id = ?1").bind(1, found).bind(2, path).run();
    return found;
}

// Adds the bytes as the file's newest revision unless they are that already; whether it did.
bool keepIn(Database& db, const QByteArray& path, const QByteArray& bytes, Program by, bool found)
{
    // The order matters: the content is looked up before anything is added, since a history can be
    // adopted only if its newest revision already holds these bytes.
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    qint64 content = findContent(db, hash, bytes);
    qint64 file = liveFile(db, path);
    // Bytes that are not stored yet cannot be the newest revision of a gone file, so nothing is
    // searched for then.
    if (file == 0 && found && content != 0)
        file = adopt(db, path, content);
    // Done even when no revision follows, since the file was seen all the same.
    if (file != 0)
        touch(db, file);
    // Only the newest revision is compared: a file that goes from A to B and back to A gets three
    // revisions, the first and last sharing one content. An adopted history always ends here, as
    // its newest revision is these bytes.
    if (file != 0 && content != 0 && newestRevision(db, file).content == content)
        return false;
    if (file == 0)
        file = addFile(db, path);
    if (content == 0)
        content = addContent(db, hash, bytes);
    addRevision(db, file, content, now(), keyOf(by));
    // Comes after the new revision, which is then the newest and so stays, along with its content.
    prune(db, file);
    return !db.failed();
}

// "history-damaged-2027-01-03-211400.sqlite", with a number after the time when that is taken.
QByteArray asideName(const QByteArray& folder)
{
    // Local time to the second; a second database set aside within it gets "-2", the next "-3".
    const QByteArray stamp = QDateTime::currentDateTime().toString(u"yyyy-MM-dd-HHmmss").toLatin1();
    QByteArray name = folder + "/history-damaged-" + stamp + ".sqlite";
    for (int n = 2; ::access(name.constData(), F_OK) == 0; ++n)
        name = folder + "/history-damaged-" + stamp + '-' + QByteArray::number(n) + ".sqlite";
    return name;
}

} // namespace

// Differs from keyOf() in Other alone, whose stored key is "other".
QString programName(Program program)
{
    return program == Program::Other ? QStringLiteral("another program") : keyOf(program);
}

Store::Store(Program self, QString folder) : m_self(self), m_folder(std::move(folder)) {}

// Defined here, where Database is a complete type, as the unique_ptr needs to delete it.
Store::~Store() = default;

QString Store::defaultFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // An empty result is passed on, and open() turns it into a failure rather than using a path at
    // the root.
    return data.isEmpty() ? QString() : data + QStringLiteral("/pado");
}

QString Store::databasePath() const
{
    return m_folder + QStringLiteral("/history.sqlite");
}

Status Store::open()
{
    if (m_db)
        return Status::success();
    if (m_folder.isEmpty())
        return Status::failure(QStringLiteral("the user's data folder is not known"));
    if (const Status made = makeFolder(m_folder); !made.ok())
        return made;
    // At most two rounds: a damaged database is moved aside once, and the second round starts a
    // new one. Other failures, such as a lock held too long, leave the files where they are.
    for (int round = 0;; ++round) {
        auto db = std::make_unique<Database>(makeDatabaseFile(databasePath()), BusyTimeoutMs);
        makeTables(*db);
        if (!db->failed()) {
            // Stored only once the tables are ready, so a connection in `m_db` has passed
            // makeTables().
            m_db = std::move(db);
            return Status::success();
        }
        if (!db->damaged() || round > 0)
            return db->status();
        // The connection is closed before its files are renamed under it.
        db.reset();
        moveAside();
    }
}

void Store::moveAside()
{
    const QByteArray path = pathBytes(databasePath());
    const QByteArray aside = asideName(pathBytes(m_folder));
    // The "-wal" file may hold commits that the database file lacks, and must not be left beside a
    // new database of the same name. Results are not looked at, as the two companions need not
    // exist.
    for (const char* suffix : {"", "-wal", "-shm"})
        ::rename((path + suffix).constData(), (aside + suffix).constData());
}

// `R` must be constructible from a Status, for when opening fails. `work` can run twice, so it has
// to build its result afresh each time. A failure set with db.fail() also costs the connection; a
// failed Status that `work` merely returns does not.
template <typename R, typename Work> R Store::attempt(Work work)
{
    for (int round = 0;; ++round) {
        if (const Status opened = open(); !opened.ok())
            return R(opened);
        R result = work(*m_db);
        // A connection that can only read is opened anew by the next call, as is one that
        // failed: the history may be writable again by then.
        if (!m_db->failed()) {
            if (m_db->readOnly())
                m_db.reset();
            return result;
        }
        // Asked before the reset, which destroys the object that knows.
        const bool damaged = m_db->damaged();
        m_db.reset();
        if (!damaged || round > 0)
            return result;
        moveAside();
    }
}

Kept Store::keep(const QString& path, const QByteArray& bytes, Program by, bool found)
{
    // Checked before the database is opened; exactly 65536 bytes are still kept.
    if (bytes.size() > MaxBytes)
        return Kept(Status::failure(QStringLiteral("the file is larger than 64 KiB")), false, true);
    const QByteArray stored = storedPath(path);
    return attempt<Kept>([&](Database& db) {
        db.begin();
        const bool added = keepIn(db, stored, bytes, by, found);
        db.commit();
        // Built after the commit, so a revision whose commit failed is not reported as added.
        return Kept(db.status(), added && !db.failed());
    });
}

Kept Store::keepFound(const QString& path, const QByteArray& bytes)
{
    // The last argument lets a file without a history adopt that of a gone one.
    return keep(path, bytes, Program::Other, true);
}

Kept Store::keepWritten(const QString& path, const QByteArray& bytes)
{
    // No adoption here: a file this program wrote with the bytes of a gone one is a new file and
    // starts its own history.
    return keep(path, bytes, m_self, false);
}

template <typename Work> Status Store::fromTo(const QString& from, const QString& to, Work work)
{
    const QByteArray source = storedPath(from);
    const QByteArray target = storedPath(to);
    // The paths are compared in stored form, so two spellings of one file count as the same. Going
    // on with them would detach the very history to be moved. A `from` without a history is a
    // success that changes nothing.
    return attempt<Status>([&](Database& db) {
        db.begin();
        const qint64 file = liveFile(db, source);
        if (file != 0 && source != target)
            work(db, file, target);
        db.commit();
        return db.status();
    });
}

Status Store::moveHistory(const QString& from, const QString& to)
{
    return fromTo(from, to, [](Database& db, qint64 file, const QByteArray& target) {
        // First, since the update below would otherwise make a second live row for the path, which
        // the index refuses.
        detach(db, target);
        db.prepare("UPDATE files SET path = ?2, seen = ?3 WHERE id = ?1")
            .bind(1, file)
            .bind(2, target)
            .bind(3, now())
            .run();
    });
}

Status Store::startFrom(const QString& to, const QString& from)
{
    return fromTo(from, to, [](Database& db, qint64 file, const QByteArray& target) {
        const NewestRevision newest = newestRevision(db, file);
        // Asked before detach(), so `to` keeps its history when there is nothing to start from.
        if (newest.content == 0)
            return;
        detach(db, target);
        // The time and program are those of the source's revision, and the content is shared, not
        // copied; the note does not come along. If the bytes written next are the same,
        // keepWritten() adds no revision.
        addRevision(db, addFile(db, target), newest.content, newest.seen, newest.program);
    });
}

template <typename C, typename Add, typename... Params>
Result<C> Store::select(const char* sql, Add add, const Params&... params)
{
    return attempt<Result<C>>([&](Database& db) {
        Statement q = db.prepare(sql);
        // The parameters are bound in the order given, the first as ?1.
        int parameter = 0;
        (q.bind(++parameter, params), ...);
        C collection;
        while (q.next())
            add(q, collection);
        // The status is taken after the last row, so an error midway shows in it; the value then
        // holds the rows read until then.
        return Result<C>(db.status(), std::move(collection));
    });
}

Result<QList<Revision>> Store::revisions(const QString& path)
{
    // Only the length and the first bytes of each content are fetched; read() gets the rest. The
    // place in the list is the number that read() takes.
    return select<QList<Revision>>(
        "SELECT r.id, r.seen, r.program, r.note, length(c.bytes), substr(c.bytes, 1, ?2) FROM "
        "revisions r JOIN contents c ON c.id = r.content WHERE r.file = (SELECT id FROM files "
        "WHERE path = ?1 AND live = 1) ORDER BY r.id DESC",
        [](const Statement& r, QList<Revision>& list) {
            list.append({r.integer(0), timeOf(r.integer(1)), programOf(r.text(2)), r.text(3),
                         r.integer(4), r.blob(5)});
        },
        storedPath(path), qint64(setup::SettingRecord::Size));
}

Result<QByteArray> Store::read(const QString& path, int number)
{
    const QByteArray stored = storedPath(path);
    return attempt<Result<QByteArray>>([&](Database& db) -> Result<QByteArray> {
        {
            Statement q = db.prepare(
                "SELECT c.bytes FROM revisions r JOIN contents c ON c.id = r.content WHERE r.file "
                "= (SELECT id FROM files WHERE path = ?1 AND live = 1) ORDER BY r.id DESC LIMIT 1 "
                "OFFSET ?2");
            q.bind(1, stored).bind(2, qint64(number));
            // SQLite takes a negative OFFSET as 0, so without the test number -1 would give the
            // newest revision.
            if (number >= 0 && q.next())
                return {Status::success(), q.blob(0)};
        }
        // Reached only when no row was found, to tell why.
        Statement count = db.prepare("SELECT count(*) FROM revisions WHERE file = (SELECT id "
                                     "FROM files WHERE path = ?1 AND live = 1)");
        count.bind(1, stored);
        const qint64 kept = count.next() ? count.integer(0) : 0;
        // Comes before the test for 0, which a failed count would also give.
        if (db.failed())
            return db.status();
        if (kept == 0)
            return Status::failure(QStringLiteral("no revision of it is kept"));
        // With three revisions kept, asking for number 5 names 2 as the highest.
        return Status::failure(
            QStringLiteral("it has no revision %1: the highest is %2").arg(number).arg(kept - 1));
    });
}

Result<QByteArray> Store::read(qint64 revision)
{
    // No condition on `live`, so the revisions of gone files can be read too.
    const auto found = select<QList<QByteArray>>(
        "SELECT c.bytes FROM revisions r JOIN contents c ON c.id = r.content WHERE r.id = ?1",
        [](const Statement& r, QList<QByteArray>& bytes) { bytes.append(r.blob(0)); }, revision);
    if (found.ok() && found.value.isEmpty())
        return Status::failure(QStringLiteral("the revision is no longer kept"));
    // On a failure the list may be empty, and value(0) then gives empty bytes instead of reaching
    // past its end.
    return {found, found.value.value(0)};
}

Status Store::setNote(qint64 revision, const QString& note)
{
    return attempt<Status>([&](Database& db) {
        db.begin();
        qint64 file = 0;
        {
            Statement q = db.prepare("SELECT file FROM revisions WHERE id = ?1");
            if (q.bind(1, revision).next())
                file = q.integer(0);
        }
        // The failure stays with the connection, so the status returned at the end carries this
        // reason.
        if (file == 0)
            db.fail(QStringLiteral("the revision is no longer kept"));
        // An empty note goes in as a null string, since prune() and the queries for notes tell the
        // two kinds of revision apart by NULL.
        db.prepare("UPDATE revisions SET note = ?2 WHERE id = ?1")
            .bind(1, revision)
            .bind(2, note.isEmpty() ? QString() : note)
            .run();
        // A revision without its note may be one too many now.
        if (note.isEmpty())
            prune(db, file);
        db.commit();
        return db.status();
    });
}

// Changes the database alone; the file's bytes have to be written by the caller.
Status Store::revive(qint64 revision)
{
    return attempt<Status>([&](Database& db) {
        db.begin();
        qint64 file = 0;
        QByteArray path;
        {
            Statement q = db.prepare("SELECT f.id, f.path FROM revisions r JOIN files f ON f.id = "
                                     "r.file WHERE r.id = ?1");
            if (q.bind(1, revision).next()) {
                file = q.integer(0);
                path = q.blob(1);
            }
        }
        if (file == 0)
            db.fail(QStringLiteral("the revision is no longer kept"));
        // The other history steps down first, because the index allows one live row a path.
        // Leaving out `file` itself makes this harmless when it is live already.
        db.prepare("UPDATE files SET live = 0 WHERE path = ?1 AND live = 1 AND id <> ?2")
            .bind(1, path)
            .bind(2, file)
            .run();
        db.prepare("UPDATE files SET live = 1, seen = ?2 WHERE id = ?1")
            .bind(1, file)
            .bind(2, now())
            .run();
        db.commit();
        return db.status();
    });
}

Result<QString> Store::newestNote(const QString& path)
{
    // The newest revision that has a note, which need not be the newest revision. Without one no
    // row comes, and the string stays empty with a status of success.
    return select<QString>(
        "SELECT note FROM revisions WHERE file = (SELECT id FROM files WHERE path = ?1 AND live "
        "= 1) AND note IS NOT NULL ORDER BY id DESC LIMIT 1",
        [](const Statement& r, QString& note) { note = r.text(0); }, storedPath(path));
}

Result<QHash<QString, QString>> Store::newestNotes(const QString& folder)
{
    using Notes = QHash<QString, QString>;
    const PathRange range = folderRange(folder);
    // Of the rows of one file, the one of the largest id gives the note.
    return select<Notes>(
        "SELECT f.path, r.note, max(r.id) FROM files f JOIN revisions r ON r.file = f.id WHERE "
        "f.live = 1 AND f.path >= ?1 AND f.path < ?2 AND r.note IS NOT NULL GROUP BY f.id",
        [](const Statement& r, Notes& notes) { notes.insert(pathOfStored(r.blob(0)), r.text(1)); },
        range.low, range.high);
}

Result<QList<GoneFile>> Store::goneFiles(const QString& folder)
{
    const PathRange range = folderRange(folder);
    // A history that is not live is listed even if a file now stands at its path, so one path can
    // appear more than once. The id settles the order of equal times.
    return select<QList<GoneFile>>(
        "SELECT f.path, f.seen, f.live, (SELECT max(id) FROM revisions WHERE file = f.id), "
        "(SELECT note FROM revisions WHERE file = f.id AND note IS NOT NULL ORDER BY id DESC "
        "LIMIT 1) FROM files f WHERE f.path >= ?1 AND f.path < ?2 ORDER BY f.seen DESC, f.id DESC",
        [](const Statement& r, QList<GoneFile>& gone) {
            const QByteArray path = r.blob(0);
            // A file without revisions has no largest id and is left out. The disk is asked only
            // about live histories.
            if (r.integer(3) != 0 && (r.integer(2) == 0 || isGone(path)))
                gone.append({pathOfStored(path), timeOf(r.integer(1)), r.integer(3), r.text(4)});
        },
        range.low, range.high);
}

} // namespace history
