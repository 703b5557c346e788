#include "platform/trash.h"

#include "platform/descriptor.h"
#include "platform/filename.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The desktop's trash as freedesktop.org describes it: a file goes to "files" of a trash folder,
// and a note of where it came from and when to "info". The trash of the user's data folder takes
// the files of its own disk; a file of another disk goes to the trash of that disk's top folder,
// so that it never leaves its disk. Not QFile::moveToTrash(): in Qt 6.4 it tries names without end
// when the trash cannot be written, and it loses a name that is not UTF-8.
namespace platform {
namespace {

// The most names tried for a file whose name the trash holds already.
constexpr int MostTrashedNames = 1000;

Status unwritable(int code)
{
    return Status::failure(
        QStringLiteral("the trash cannot be written: %1").arg(Status::systemFailure(code).error()));
}

// The disk that holds `path`, or the nearest folder above it that exists.
dev_t deviceOf(QByteArray path)
{
    struct stat info;
    while (::stat(path.constData(), &info) != 0) {
        const qsizetype slash = path.lastIndexOf('/');
        if (slash <= 0)
            return ::stat("/", &info) == 0 ? info.st_dev : 0;
        path.truncate(slash);
    }
    return info.st_dev;
}

// Makes the folder `path`, for the user alone, unless it is there.
bool makeFolder(const QByteArray& path)
{
    return ::mkdir(path.constData(), 0700) == 0 || errno == EEXIST;
}

// The top folder of the disk that holds `folder` (a path without "." or "..").
QByteArray topOfDisk(QByteArray folder, dev_t device)
{
    while (folder.size() > 1) {
        const qsizetype slash = folder.lastIndexOf('/');
        const QByteArray parent = slash <= 0 ? QByteArray("/") : folder.left(slash);
        struct stat info;
        if (::stat(parent.constData(), &info) != 0 || info.st_dev != device)
            break;
        folder = parent;
    }
    return folder;
}

// The trash of the disk whose top folder is `top`: the user's own folder in the shared ".Trash"
// that an administrator made (sticky, no link), else ".Trash-<uid>".
Status diskTrash(const QByteArray& top, QByteArray& trash)
{
    const QByteArray base = top == "/" ? QByteArray() : top;
    const QByteArray uid = QByteArray::number(::getuid());
    struct stat shared;
    if (::lstat((base + "/.Trash").constData(), &shared) == 0 && S_ISDIR(shared.st_mode) &&
        (shared.st_mode & S_ISVTX) && makeFolder(base + "/.Trash/" + uid)) {
        trash = base + "/.Trash/" + uid;
        return Status::success();
    }
    trash = base + "/.Trash-" + uid;
    struct stat own;
    if (!makeFolder(trash))
        return unwritable(errno);
    if (::lstat(trash.constData(), &own) != 0 || !S_ISDIR(own.st_mode) || own.st_uid != ::getuid())
        return unwritable(EACCES);
    return Status::success();
}

// The trash for the file `path`, its folders made and writable.
Status trashFor(const QByteArray& path, QByteArray& trash)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QByteArray home = fileNameBytes(data) + "/Trash";
    const QByteArray folder = path.left(path.lastIndexOf('/'));
    const dev_t device = deviceOf(folder);
    if (deviceOf(home) == device) {
        trash = home;
        if (!QDir().mkpath(data) || !makeFolder(trash))
            return unwritable(errno);
    } else if (Status own = diskTrash(topOfDisk(folder, device), trash); !own.ok()) {
        return own;
    }
    for (const char* part : {"/files", "/info"}) {
        const QByteArray made = trash + part;
        if (!makeFolder(made) || ::access(made.constData(), W_OK | X_OK) != 0)
            return unwritable(errno);
    }
    return Status::success();
}

// "race.stg" the first time, then "race.2.stg", "race.3.stg", ...
QByteArray trashedName(const QByteArray& name, int attempt)
{
    if (attempt == 1)
        return name;
    const qsizetype dot = name.lastIndexOf('.');
    const QByteArray number = '.' + QByteArray::number(attempt);
    return dot > 0 ? name.left(dot) + number + name.mid(dot) : name + number;
}

// Writes the note of where the file at `path` came from into the open file `fd`.
Status writeInfo(int fd, const QByteArray& path)
{
    const QByteArray info =
        "[Trash Info]\nPath=" + path.toPercentEncoding("/") + "\nDeletionDate=" +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() +
        '\n';
    const ssize_t written = ::write(fd, info.constData(), info.size());
    if (written == info.size())
        return Status::success();
    return unwritable(written < 0 ? errno : ENOSPC);
}

// Moves the file at `path` into `trash` under the first name of it that is free there.
Status moveInto(const QByteArray& path, const QByteArray& trash)
{
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    for (int attempt = 1; attempt <= MostTrashedNames; ++attempt) {
        const QByteArray as = trashedName(name, attempt);
        const QByteArray info = trash + "/info/" + as + ".trashinfo";
        const QByteArray file = trash + "/files/" + as;
        Descriptor fd(::open(info.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!fd.isOpen() && errno == EEXIST)
            continue;
        if (!fd.isOpen())
            return unwritable(errno);
        struct stat there;
        Status moved = ::lstat(file.constData(), &there) == 0 ? Status::systemFailure(EEXIST)
                                                              : writeInfo(fd.get(), path);
        if (moved.ok() && ::rename(path.constData(), file.constData()) != 0)
            moved = Status::systemFailure(errno);
        if (moved.ok())
            return moved;
        ::unlink(info.constData());
        if (::lstat(file.constData(), &there) != 0)
            return moved; // the name was free: the move itself failed
    }
    return Status::failure(
        QStringLiteral("the trash holds %1 files of its name already").arg(MostTrashedNames));
}

} // namespace

Status moveToTrash(const QString& path)
{
    const QByteArray file = fileNameBytes(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    struct stat info;
    if (::lstat(file.constData(), &info) != 0)
        return Status::systemFailure(errno);
    // A file that cannot leave its folder is refused before the trash is touched.
    const QByteArray folder = file.left(std::max<qsizetype>(file.lastIndexOf('/'), 1));
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return Status::systemFailure(errno);
    QByteArray trash;
    if (Status found = trashFor(file, trash); !found.ok())
        return found;
    return moveInto(file, trash);
}

} // namespace platform
