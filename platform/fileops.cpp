#include "platform/fileops.h"

#include "platform/descriptor.h"
#include "platform/filehead.h"
#include "platform/filehistory.h"
#include "platform/filename.h"
#include "platform/filepath.h"
#include "platform/savefile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Writes all of `bytes` into `fd` from its start, ends the file there and sees it on the disk.
Status writeWhole(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, bytes.size() - done, done);
        if (n < 0 && errno != EINTR)
            return Status::systemFailure(errno);
        done += std::max<ssize_t>(n, 0);
    }
    if (::ftruncate(fd, bytes.size()) != 0 || ::fdatasync(fd) != 0)
        return Status::systemFailure(errno);
    return Status::success();
}

// A new file with the owner, group and mode of `info` in the place of `file`; none when no new
// file can be made in its folder or be given that owner.
std::optional<Status> replaceByNewFile(const QByteArray& file, const QByteArray& bytes,
                                       const struct stat& info)
{
    QByteArray temporary = file.left(file.lastIndexOf('/')) + "/.pado-new-XXXXXX";
    const Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.isOpen())
        return std::nullopt;
    // The owner first: a change of owner clears the set-user bits of the mode.
    if (::fchown(fd.get(), info.st_uid, info.st_gid) != 0 ||
        ::fchmod(fd.get(), info.st_mode & 07777) != 0) {
        ::unlink(temporary.constData());
        return std::nullopt;
    }
    Status written = writeWhole(fd.get(), bytes);
    if (written.ok() && ::rename(temporary.constData(), file.constData()) != 0)
        written = Status::systemFailure(errno);
    if (!written.ok())
        ::unlink(temporary.constData());
    return written;
}

Status renameInPlace(const QString& from, const QString& to)
{
    const QByteArray a = fileNameBytes(from);
    const QByteArray b = fileNameBytes(to);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return Status::success();
    // On a disk blind to letter case the new spelling names the file itself.
    if (errno == EEXIST && sameFile(from, to))
        return ::rename(a.constData(), b.constData()) == 0 ? Status::success()
                                                           : Status::systemFailure(errno);
    if (errno != EINVAL && errno != ENOSYS)
        return Status::systemFailure(errno);
    // A file system that cannot refuse a replacement itself is looked at first.
    struct stat there;
    if (::lstat(b.constData(), &there) == 0)
        return Status::systemFailure(EEXIST);
    return ::rename(a.constData(), b.constData()) == 0 ? Status::success()
                                                       : Status::systemFailure(errno);
}

} // namespace

Status renameFile(const QString& from, const QString& to)
{
    Status renamed = renameInPlace(from, to);
    if (renamed.ok() && fileHistory())
        fileHistory()->moved(from, to);
    return renamed;
}

Status copyFile(const QString& source, const QString& target, qsizetype head)
{
    const FileHead from = readHead(source, MaxCopyBytes);
    if (!from.ok())
        return from;
    if (from.size > from.bytes.size())
        return Status::failure(
            QStringLiteral("it holds more than %1 MiB").arg(MaxCopyBytes / (1024 * 1024)));
    const QByteArray written = from.bytes.size() < head
                                   ? from.bytes + QByteArray(head - from.bytes.size(), '\0')
                                   : from.bytes;
    tellStartedFrom(target, source);
    return writeHead(target, written.size(), [&](const FileHead& now) {
        return now.kind == FileHead::Kind::Missing ? from.bytes : written;
    });
}

Status rewriteFile(const QString& path, const QByteArray& bytes)
{
    char* resolved = ::realpath(fileNameBytes(path).constData(), nullptr);
    if (!resolved)
        return Status::systemFailure(errno);
    const QByteArray file(resolved);
    std::free(resolved);
    struct stat info;
    if (::stat(file.constData(), &info) != 0)
        return Status::systemFailure(errno);
    if (!S_ISREG(info.st_mode))
        return Status::failure(QStringLiteral("it is not a regular file"));
    if (::access(file.constData(), W_OK) != 0)
        return Status::systemFailure(errno);
    if (std::optional<Status> replaced = replaceByNewFile(file, bytes, info))
        return *replaced;
    Descriptor fd(::open(file.constData(), O_WRONLY | O_CLOEXEC));
    if (!fd.isOpen())
        return Status::systemFailure(errno);
    Status written = writeWhole(fd.get(), bytes);
    if (written.ok() && !fd.close())
        written = Status::systemFailure(errno);
    return written;
}

} // namespace platform
