#include "platform/savefile.h"

#include "platform/descriptor.h"
#include "platform/filehistory.h"
#include "platform/filename.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>

namespace platform {
namespace {

constexpr char TemporaryPrefix[] = ".pado-tmp-";

QByteArray folderOf(const QByteArray& name)
{
    const auto slash = name.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : name.left(slash);
}

// Writes all of `bytes` from offset 0 of a new file, and sees them on the disk.
Status writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, bytes.size() - done, done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Status::systemFailure(n < 0 ? errno : ENOSPC);
        done += n;
    }
    return ::fdatasync(fd) == 0 ? Status::success() : Status::systemFailure(errno);
}

// Whether the entry `name` of the folder `dir` is the regular file open as `fd`.
bool names(int dir, const char* name, int fd)
{
    struct stat entry;
    struct stat open;
    return ::fstatat(dir, name, &entry, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0 &&
           S_ISREG(entry.st_mode) && entry.st_dev == open.st_dev && entry.st_ino == open.st_ino;
}

// Removes the temporary files that stopped saves left in `folder`. A save still writing holds
// a lock on its own.
void removeLeftTemporaries(const QByteArray& folder)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, TemporaryPrefix, sizeof TemporaryPrefix - 1) != 0)
            continue;
        const Descriptor fd(
            ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (fd.isOpen() && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 &&
            names(::dirfd(dir), entry->d_name, fd.get()))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

Status createByTemporaryName(const QByteArray& name, const QByteArray& bytes)
{
    const QByteArray folder = folderOf(name);
    for (int attempt = 0; attempt < 16; ++attempt) {
        QByteArray temporary = folder + '/' + TemporaryPrefix;
        for (int i = 0; i < 6; ++i)
            temporary +=
                "abcdefghijklmnopqrstuvwxyz0123456789"[QRandomGenerator::global()->bounded(36)];
        const Descriptor fd(
            ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!fd.isOpen() && errno == EEXIST)
            continue;
        if (!fd.isOpen())
            return Status::systemFailure(errno);
        // Another save's cleaning may have come between the opening and the lock.
        if (::flock(fd.get(), LOCK_EX) != 0 || !names(AT_FDCWD, temporary.constData(), fd.get()))
            continue;
        Status written = writeAll(fd.get(), bytes);
        if (written.ok() && ::link(temporary.constData(), name.constData()) != 0)
            written = Status::systemFailure(errno);
        ::unlink(temporary.constData());
        return written;
    }
    return Status::failure(QStringLiteral("no temporary file could be made in its folder."));
}

Status createNameless(const QByteArray& name, const QByteArray& bytes)
{
    const Descriptor fd(::open(folderOf(name).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (!fd.isOpen()) {
        // Refused by a file system or a kernel without nameless files.
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return createByTemporaryName(name, bytes);
        return Status::systemFailure(errno);
    }
    if (Status written = writeAll(fd.get(), bytes); !written.ok())
        return written;
    // Linking the descriptor itself takes a privilege; its name under /proc does not.
    if (::linkat(fd.get(), "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0)
        return Status::success();
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd.get());
    if (errno != EEXIST &&
        ::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return Status::success();
    return errno == EEXIST ? Status::systemFailure(EEXIST) : createByTemporaryName(name, bytes);
}

// One write at offset 0. Should the system write only part of it (a file that grows reached
// the size limit or a full disk), the rest is tried once; if that fails too, the old bytes and
// length are put back.
WriteResult writeInPlace(Descriptor& fd, const QByteArray& bytes, const FileHead& old)
{
    const ssize_t first = ::pwrite(fd.get(), bytes.constData(), bytes.size(), 0);
    if (first < 0)
        return WriteResult(Status::systemFailure(errno));
    if (first < bytes.size()) {
        const qsizetype rest = bytes.size() - first;
        const ssize_t more = ::pwrite(fd.get(), bytes.constData() + first, rest, first);
        if (more != rest) {
            const Status failed =
                more < 0 ? Status::systemFailure(errno)
                         : Status::failure(QStringLiteral("only %1 of %2 bytes could be written.")
                                               .arg(first + more)
                                               .arg(bytes.size()));
            const bool restored =
                ::pwrite(fd.get(), old.bytes.constData(), old.bytes.size(), 0) ==
                    old.bytes.size() &&
                (old.size >= bytes.size() || ::ftruncate(fd.get(), old.size) == 0);
            return WriteResult(failed, !restored);
        }
    }
    if (::fdatasync(fd.get()) != 0 || !fd.close())
        return WriteResult(Status::systemFailure(errno), true);
    WriteResult done(Status::success());
    done.size = std::max<qint64>(old.size, bytes.size());
    return done;
}

// Whether the file `name` is the one open as `fd`, links followed: it has not been replaced.
bool stillNamed(const QByteArray& name, int fd)
{
    struct stat named;
    struct stat open;
    return ::stat(name.constData(), &named) == 0 && ::fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Takes the writers' lock on the file open as `fd`, which every writer of ours takes from its look
// at the bytes on disk to its write, waiting for another writer until `deadline`.
Status lockForWriting(int fd, const QDeadlineTimer& deadline, std::chrono::milliseconds wait)
{
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return Status::success();
        if (errno == EINTR)
            continue;
        // A file system that keeps no locks (some shared folders) is written as before.
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL)
            return Status::success();
        if (errno != EWOULDBLOCK)
            return Status::systemFailure(errno);
        if (deadline.hasExpired())
            return Status::failure(
                QStringLiteral("another program is still writing it after %1 seconds")
                    .arg(double(wait.count()) / 1000.0));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Makes the missing file `path` hold what `compose` gives; the history is told what it holds.
WriteResult writeNew(const QString& path, const QByteArray& name, const FileHead& missing,
                     const std::function<QByteArray(const FileHead&)>& compose)
{
    const QByteArray bytes = compose(missing);
    WriteResult made(createNameless(name, bytes));
    made.size = bytes.size();
    if (made.ok() && fileHistory())
        fileHistory()->written(path, bytes);
    return made;
}

// Writes what `compose` makes of the first `count` bytes of the file open as `fd`, whose lock
// this writer holds. The history is told what the file held before, while the lock is held,
// and what it holds once written.
WriteResult writeLocked(const QString& path, Descriptor& fd, qsizetype count,
                        const std::function<QByteArray(const FileHead&)>& compose)
{
    FileHistory* history = fileHistory();
    FileHead now =
        readOpenHead(fd.get(), history ? std::max(count, FileHistory::MaxBytes + 1) : count);
    if (!now.ok())
        return WriteResult(now);
    QByteArray before;
    if (history) {
        before = now.bytes;
        now.bytes.truncate(count);
        history->found(path, before);
    }
    const QByteArray bytes = compose(now);
    WriteResult written = writeInPlace(fd, bytes, now);
    if (written.ok() && history)
        history->written(path, bytes + before.mid(bytes.size()));
    return written;
}

} // namespace

Status replaceFile(const QString& path, const QByteArray& bytes)
{
    // The save file's own words for this one repeat the path.
    if (const QFileInfo existing(path); existing.exists() && !existing.isWritable())
        return Status::systemFailure(EACCES);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return Status::failure(out.errorString());
    // commit() misses a write that fails while flushing (a full disk) and would put the short
    // file in the target's place: flush first.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        const QString error = out.errorString();
        out.cancelWriting();
        return Status::failure(error);
    }
    if (!out.commit())
        return Status::failure(out.errorString());
    return Status::success();
}

WriteResult writeHead(const QString& path, qsizetype count,
                      const std::function<QByteArray(const FileHead&)>& compose,
                      std::chrono::milliseconds wait)
{
    const QByteArray name = fileNameBytes(path);
    removeLeftTemporaries(folderOf(name));
    const QDeadlineTimer deadline(wait);
    for (int attempt = 0; attempt < 16; ++attempt) {
        Descriptor fd;
        const FileHead opened = openHead(path, count, O_RDWR, fd);
        if (opened.kind == FileHead::Kind::Missing)
            return writeNew(path, name, opened, compose);
        if (!opened.ok())
            return WriteResult(opened);
        if (Status locked = lockForWriting(fd.get(), deadline, wait); !locked.ok())
            return WriteResult(locked);
        // Another writer replaced or removed the file while this one waited: the file now there.
        if (!stillNamed(name, fd.get()))
            continue;
        // What the writer before left, read under the lock and written over before it goes.
        return writeLocked(path, fd, count, compose);
    }
    return WriteResult(
        Status::failure(QStringLiteral("other programs replaced it again and again meanwhile")));
}

Status createFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = fileNameBytes(path);
    removeLeftTemporaries(folderOf(name));
    return createNameless(name, bytes);
}

Status createFileByTemporaryName(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = fileNameBytes(path);
    removeLeftTemporaries(folderOf(name));
    return createByTemporaryName(name, bytes);
}

} // namespace platform
