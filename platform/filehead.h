#pragma once

#include "platform/descriptor.h"
#include "platform/status.h"

#include <QByteArray>
#include <QString>

#include <utility>

// The start of a file as it is on disk: what a setup editor reads, compares and writes, whatever
// the length of the file. Paths may hold names of any bytes (platform/filename.h).
namespace platform {

// A read of the start of a file: its first bytes (fewer when it is shorter) and its length.
struct [[nodiscard]] FileHead : Status
{
    // What the path names; File too when that could not be told.
    enum class Kind
    {
        Missing,
        File,
        Folder,
        Other
    };

    FileHead(Status status, Kind what) : Status(std::move(status)), kind(what) {}

    Kind kind;
    QByteArray bytes;
    qint64 size = 0;
};

// The first `count` bytes of the regular file at `path`, and its length. A folder, a pipe or a
// device is refused without being opened (a pipe would wait for a writer).
FileHead readHead(const QString& path, qsizetype count);

// As readHead(), opening the file into `fd` with `flags` (O_RDWR to write it) and keeping it open.
FileHead openHead(const QString& path, qsizetype count, int flags, Descriptor& fd);

// As readHead(), of the file open as `fd`: what it holds now.
FileHead readOpenHead(int fd, qsizetype count);

} // namespace platform
