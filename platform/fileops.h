#pragma once

#include "platform/status.h"

#include <QByteArray>
#include <QString>

// Renaming, copying and rewriting files whose names may be of any bytes (platform/filename.h),
// each keeping what makes a file itself: its owner, mode and other names.
namespace platform {

// Gives the file `from` the name `to` on the same disk. Never replaces another file: a `to` that
// exists is refused, unless it is `from` itself under another letter case. The history of setups
// follows the file (platform/filehistory.h).
Status renameFile(const QString& from, const QString& to);

// The most copyFile() copies: far more than any setup, far less than memory.
inline constexpr qsizetype MaxCopyBytes = 16 * 1024 * 1024;

// Makes `target` hold what `source` holds, as a save writes a setup of `head` bytes: a missing
// target is made whole; an existing one is written in place, so its owner, mode and other names
// stay, and so do its bytes past the length of `source`. A source shorter than `head` is written
// with the bytes it lacks as 0, as it reads. A new target's history starts from the source's.
Status copyFile(const QString& source, const QString& target, qsizetype head);

// Makes the existing regular file `path` hold `bytes` and nothing else, as the same file: through
// a symbolic link the file it points to is written and the link stays, and its owner, group and
// mode stay. A new file takes its place at once, so a stop midway leaves the old bytes or the new
// (another hard link to it keeps the old ones); where no new file can be made in its folder or
// given its owner, it is written in place.
Status rewriteFile(const QString& path, const QByteArray& bytes);

} // namespace platform
