#pragma once

#include "platform/filehead.h"
#include "platform/status.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

namespace platform {

// Makes `bytes` the whole content of the file `path`, replacing it only once everything is
// written, so a failure (a full disk, no permission) leaves the old file as it was.
Status replaceFile(const QString& path, const QByteArray& bytes);

// A write that failed may still have changed the file; it says so.
struct [[nodiscard]] WriteResult : Status
{
    WriteResult(Status status, bool changed = false)
        : Status(std::move(status)), fileChanged(changed)
    {}

    bool fileChanged; // on failure: the file may no longer hold its old bytes
    qint64 size = 0;  // on success: the file's length now
};

// How long a write waits for another writer of the same file before it gives up and says so.
inline constexpr std::chrono::milliseconds WriterWait{5000};

// Gives `compose` the file's first bytes as they are now (Kind::Missing for no file) and writes
// the bytes it returns at the start of the file. An existing regular file is written in place
// by one write at offset 0, which a kill does not tear: its length (but for growing to what is
// written), every later byte, its holes, owner, mode and other names stay. A missing one is made
// with createFile(). A folder, a pipe or a device is refused.
// From the look at its bytes to the write, an existing file is held by the writers' lock, an
// advisory flock() on the file itself that every writer of ours takes: another writer waits for
// it, at most `wait`, and then says so. One that another writer replaced meanwhile is written as
// the file now at `path`. An installed history of setups (platform/filehistory.h) is told what
// the file held, under the lock, and what it holds once written.
WriteResult writeHead(const QString& path, qsizetype count,
                      const std::function<QByteArray(const FileHead&)>& compose,
                      std::chrono::milliseconds wait = WriterWait);

// Makes a file that does not exist hold `bytes`; never replaces one that appears meanwhile, and
// leaves no other file whatever moment it is stopped at: it is written nameless and then given
// its name. Where the file system has no nameless files, createFileByTemporaryName().
Status createFile(const QString& path, const QByteArray& bytes);
// The same through a short temporary name in the folder. A kill may leave that name behind;
// the next save in that folder removes it.
Status createFileByTemporaryName(const QString& path, const QByteArray& bytes);

} // namespace platform
