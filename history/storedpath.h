#pragma once

#include "platform/status.h"

#include <QByteArray>
#include <QString>

// How the history names files and folders on disk: by the bytes of their paths.
namespace history {

// The bytes of `path` as the system takes them.
[[nodiscard]] QByteArray pathBytes(const QString& path);
// The name under which the history keeps a file: its absolute path, the folder's links
// resolved where the folder exists, so that two ways to one file name one history.
[[nodiscard]] QByteArray storedPath(const QString& path);
[[nodiscard]] QString pathOfStored(const QByteArray& stored);

// The stored paths of one folder and all below it: from low up to, but not including, high.
struct PathRange
{
    QByteArray low;  // the folder's path and "/"
    QByteArray high; // the same with "0", the byte after "/"
};
[[nodiscard]] PathRange folderRange(const QString& folder);
// The folder that holds a stored path.
[[nodiscard]] PathRange folderRange(const QByteArray& stored);

// Whether no file is at a stored path any more. A file that cannot be looked at is not gone.
[[nodiscard]] bool isGone(const QByteArray& stored);

// Makes `folder` and the folders above it that are missing, with mode 0700, as the user's
// data folders are made; an existing one of the user's loses what others may do there.
platform::Status makeFolder(const QString& folder);
// Makes the database file with mode 0600 when it is missing: no one else reads what it holds.
// SQLite makes the files of its log and index with the mode the database has then, and those
// made while it was read-only would keep it so once it is writable again: they take its mode.
// Its path, as bytes.
QByteArray makeDatabaseFile(const QString& path);

} // namespace history
