#pragma once

#include "platform/savefile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

// The writers' lock of setup files, as another writer of ours holds it.
namespace testsupport {

// A descriptor of `path` that holds the writers' lock on it; -1 when it cannot be taken now.
inline int lockedByAnother(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// How many descriptors of this process have `path` open.
inline int openCount(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    int n = 0;
    for (const QFileInfo& fd :
         QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::AllEntries | QDir::System))
        n += fd.symLinkTarget() == file ? 1 : 0;
    return n;
}

// Runs `write` on a thread while another writer holds the lock of `path`; once the write has the
// file open, another file named `path` takes its place, holding `replacement`, and the lock goes.
// A write that waits for the lock then finds the new file; one that does not writes the old one.
// None when the lock could not be taken.
inline std::optional<platform::WriteResult>
writeWhileReplaced(const QString& path, const QByteArray& replacement,
                   const std::function<platform::WriteResult()>& write)
{
    const int held = lockedByAnother(path);
    if (held < 0)
        return std::nullopt;
    std::optional<platform::WriteResult> written;
    std::atomic<bool> done = false;
    std::thread writer([&] {
        written.emplace(write());
        done = true;
    });
    // Only a guard against a write that never opens the file.
    const QDeadlineTimer guard(20000);
    while (openCount(path) < 2 && !done && !guard.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const QString other = path + QStringLiteral(".new");
    QFile file(other);
    const bool replaced =
        file.open(QIODevice::WriteOnly) && file.write(replacement) == replacement.size() &&
        file.flush() &&
        std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0;
    ::close(held);
    writer.join();
    return replaced ? written : std::nullopt;
}

} // namespace testsupport
