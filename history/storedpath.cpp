/*
 * Turns paths into the bytes the database knows files by, and makes the folder and files the
 * database lives in. A stored path is absolute, with the links of its folder resolved but its last
 * name kept, so a file reached through different folders has one history. Folders become byte
 * ranges over such paths, which a query can compare directly.
 */
#include "history/storedpath.h"

#include "platform/descriptor.h"
#include "platform/filename.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace history {
namespace {

QString absolute(const QString& path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

// The folder's path with its links resolved, or as given where it cannot be; ending in "/".
QByteArray realFolder(const QString& folder)
{
    QByteArray bytes = pathBytes(absolute(folder));
    if (char* real = ::realpath(bytes.constData(), nullptr)) {
        bytes = real;
        std::free(real);
    }
    if (!bytes.endsWith('/'))
        bytes += '/';
    return bytes;
}

PathRange rangeBelow(QByteArray low)
{
    QByteArray high = low;
    // The byte after '/' is '0', so "/a/b/" gives the range up to "/a/b0": it holds what is below
    // the folder, but not "/a/b.x" or "/a/bc/x".
    high.back() = '/' + 1;
    return {std::move(low), std::move(high)};
}

} // namespace

QByteArray pathBytes(const QString& path)
{
    return platform::fileNameBytes(path);
}

QByteArray storedPath(const QString& path)
{
    const QString full = absolute(path);
    const qsizetype slash = full.lastIndexOf(u'/');
    // For "/x" the slash is at 0, and the minimum of 1 keeps "/" as the folder.
    return realFolder(full.left(std::max<qsizetype>(slash, 1))) + pathBytes(full.mid(slash + 1));
}

QString pathOfStored(const QByteArray& stored)
{
    return platform::fileNameFromBytes(stored);
}

PathRange folderRange(const QString& folder)
{
    return rangeBelow(realFolder(folder));
}

PathRange folderRange(const QByteArray& stored)
{
    return rangeBelow(stored.left(stored.lastIndexOf('/') + 1));
}

bool isGone(const QByteArray& stored)
{
    struct stat info;
    // Other errors, such as a folder that may not be searched, do not count as gone. A link counts
    // as there even if its target is missing.
    return ::lstat(stored.constData(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

platform::Status makeFolder(const QString& folder)
{
    const QByteArray path = pathBytes(absolute(folder));
    const auto failed = [&](int code) {
        return platform::Status::failure(QStringLiteral("the history folder %1 cannot be made: %2")
                                             .arg(QDir::toNativeSeparators(folder),
                                                  QString::fromLocal8Bit(std::strerror(code))));
    };
    // For "/a/b" this makes "/a", then "/a/b". EEXIST also comes for a plain file, hence the check
    // after the loop.
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return failed(errno);
        if (slash < 0)
            break;
    }
    struct stat info;
    if (::stat(path.constData(), &info) != 0)
        return failed(errno);
    if (!S_ISDIR(info.st_mode))
        return failed(ENOTDIR);
    // Others lose what they may do; the user's own bits stay as the user set them.
    if ((info.st_mode & 077) != 0 && info.st_uid == ::geteuid())
        ::chmod(path.constData(), info.st_mode & 0700);
    return platform::Status::success();
}

QByteArray makeDatabaseFile(const QString& path)
{
    const QByteArray bytes = pathBytes(path);
    // Created here so that a new database starts with mode 0600 at most, not SQLite's wider
    // default.
    const platform::Descriptor fd(::open(bytes.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600));
    struct stat database;
    if (::fstat(fd.get(), &database) != 0)
        return bytes;
    for (const char* suffix : {"-wal", "-shm"}) {
        const QByteArray companion = bytes + suffix;
        struct stat info;
        if (::stat(companion.constData(), &info) == 0 && info.st_uid == ::geteuid() &&
            (info.st_mode & 0777) != (database.st_mode & 0777))
            ::chmod(companion.constData(), database.st_mode & 0777);
    }
    return bytes;
}

} // namespace history
