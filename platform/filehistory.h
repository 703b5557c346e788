#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// What the writers of setup files tell the history of setups: the bytes a file held before a
// change and after it, and where a file went. A program installs one (history/keeper.h); with
// none installed nothing is told. Telling never stops a write: the history itself says what it
// could not keep.
class FileHistory
{
public:
    // The most bytes of a file that are kept. A longer file is told by its first MaxBytes + 1
    // bytes, which say that it is too large.
    static constexpr qsizetype MaxBytes = 64 * 1024;

    FileHistory() = default;
    virtual ~FileHistory() = default;
    FileHistory(const FileHistory&) = delete;
    FileHistory& operator=(const FileHistory&) = delete;

    // What the file at `path` holds on disk: before a writer changes it, read under the writers'
    // lock, or as a window found it.
    virtual void found(const QString& path, const QByteArray& bytes) = 0;
    // What a writer of this program has just written there: the whole file now.
    virtual void written(const QString& path, const QByteArray& bytes) = 0;
    // The file `from` lies at `to` now.
    virtual void moved(const QString& from, const QString& to) = 0;
    // The file `to`, which does not exist yet, is about to be made as a copy of `from`.
    virtual void startedFrom(const QString& to, const QString& from) = 0;
};

// The history the writers tell; none until a program installs one.
[[nodiscard]] FileHistory* fileHistory();
// Makes `history` the one the writers tell (none for nullptr); the one before is returned.
FileHistory* installFileHistory(FileHistory* history);

// Tells the history what the file at `path` holds now, as found. Nothing for a file that cannot
// be read.
void tellFound(const QString& path);
// Tells the history that `to` is made from `from`, unless `to` exists already or `from` is none.
void tellStartedFrom(const QString& to, const QString& from);

} // namespace platform
