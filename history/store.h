#pragma once

#include "platform/status.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

namespace history {

class Database;

// The program that wrote or saw a setup file's bytes.
enum class Program
{
    Pado,
    Braxo,
    Torvek,
    PadoStg,
    Other, // another program: the game, a file manager, an editor of anyone else
};

// "pado", "braxo", "torvek", "pado-stg" or "another program".
[[nodiscard]] QString programName(Program program);

// A value, or the reason there is none.
template <typename T> struct [[nodiscard]] Result : platform::Status
{
    Result(platform::Status status, T found = {})
        : Status(std::move(status)), value(std::move(found))
    {}

    T value;
};

// One state a setup file had on disk.
struct Revision
{
    qint64 id = 0;  // the store's name for it, for read() and setNote()
    QDateTime seen; // when it was kept, in UTC
    Program by = Program::Other;
    QString note;    // empty for none
    qint64 size = 0; // the file's length then
    QByteArray head; // its first bytes, at most a setting record's

    friend bool operator==(const Revision&, const Revision&) = default;
};

// A setup whose file is gone while its history stays: deleted, or replaced by another file
// that came with a history of its own.
struct GoneFile
{
    QString path;
    QDateTime lastSeen; // in UTC
    qint64 newest = 0;  // its newest revision
    QString note;       // the newest note of its history; empty for none

    friend bool operator==(const GoneFile&, const GoneFile&) = default;
};

// What keeping a file's bytes did.
struct [[nodiscard]] Kept : platform::Status
{
    Kept(platform::Status status, bool add = false, bool large = false)
        : Status(std::move(status)), added(add), tooLarge(large)
    {}

    bool added;    // a new revision: the bytes were not the file's newest already
    bool tooLarge; // a failure because the file is larger than Store::MaxBytes
};

// The history of every setup file: each state it had on disk, when and by what it was seen,
// and the notes on them, in one SQLite database shared by every program of the user. Nothing is
// opened until a call needs it. No call throws, nor waits for another program longer than
// BusyTimeoutMs (twice that while another program makes a new database): each returns why it
// failed, and the next call tries again. A damaged database is
// moved aside, its date in its name, and a new one started. Used from one thread.
class Store
{
public:
    static constexpr qsizetype MaxBytes = 64 * 1024;
    static constexpr int BusyTimeoutMs = 1500;
    static constexpr int KeptWithoutNote = 100; // the number a new database starts with
    static constexpr int Version = 1;           // of the tables

    // The history in `folder` (made with mode 0700 when needed) of the program `self`.
    explicit Store(Program self, QString folder = defaultFolder());
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // $XDG_DATA_HOME/pado, by default ~/.local/share/pado.
    [[nodiscard]] static QString defaultFolder();
    [[nodiscard]] QString databasePath() const;

    // The bytes a setup file holds, as found on disk: before a write (read under the writer's
    // lock), when a panel shows the file or the watcher sees another program change it. Kept
    // as by another program unless they are the file's newest revision already. A file with no
    // history takes over that of a file gone from its folder whose newest revision they are.
    Kept keepFound(const QString& path, const QByteArray& bytes);
    // The bytes this program has just written to the file.
    Kept keepWritten(const QString& path, const QByteArray& bytes);
    // The history of `from` goes with it to `to`; one that `to` had stays as a gone file's.
    platform::Status moveHistory(const QString& from, const QString& to);
    // A new file made from `from` (Save As, a duplicate or a copy) starts with the newest
    // revision of `from`; a history that `to` had stays as a gone file's. Called before the new
    // file is written, and its bytes are then kept with keepWritten().
    platform::Status startFrom(const QString& to, const QString& from);

    // The file's revisions, newest first (number 0); none when none is kept. Also for a file
    // that no longer exists.
    Result<QList<Revision>> revisions(const QString& path);
    // The whole bytes of revision `number` of the file (0 the newest).
    Result<QByteArray> read(const QString& path, int number);
    // The whole bytes of a revision.
    Result<QByteArray> read(qint64 revision);
    // An empty note takes the note away.
    platform::Status setNote(qint64 revision, const QString& note);
    // The history that holds `revision` is the live history of its file again: a gone setup
    // brought back. The history that the file had meanwhile stays as a gone file's.
    platform::Status revive(qint64 revision);
    // The newest note of the file's history; empty when it has none.
    Result<QString> newestNote(const QString& path);
    // The same for every file in `folder` or below it that has one, by path.
    Result<QHash<QString, QString>> newestNotes(const QString& folder);
    // The files in `folder` or below it whose history stays while the file is gone, the last
    // seen first.
    Result<QList<GoneFile>> goneFiles(const QString& folder);

private:
    platform::Status open();
    void moveAside();
    Kept keep(const QString& path, const QByteArray& bytes, Program by, bool found);
    // Runs `work` on the database, opened when needed; once more on a new one when it finds
    // the database damaged.
    template <typename R, typename Work> R attempt(Work work);
    // The rows of `sql` with `params` bound, each made part of a collection by `add`.
    template <typename C, typename Add, typename... Params>
    Result<C> select(const char* sql, Add add, const Params&... params);
    // Runs `work` with the live history of `from` in one transaction, when it has one and `to`
    // is another file.
    template <typename Work>
    platform::Status fromTo(const QString& from, const QString& to, Work work);

    Program m_self;
    QString m_folder;
    std::unique_ptr<Database> m_db;
};

} // namespace history
