/*
 * Reads the first bytes of a regular file and reports failures together with what the path turned
 * out to be. readHead() goes through openHead(), which checks the path, opens it and hands over to
 * readOpenHead(); that one checks again on the open descriptor, so the answer concerns the file
 * actually read.
 */
#include "platform/filehead.h"

#include "platform/filename.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {
namespace {

FileHead::Kind kindOf(const struct stat& info)
{
    if (S_ISREG(info.st_mode))
        return FileHead::Kind::File;
    return S_ISDIR(info.st_mode) ? FileHead::Kind::Folder : FileHead::Kind::Other;
}

FileHead refused(FileHead::Kind kind)
{
    return {Status::failure(kind == FileHead::Kind::Folder
                                ? QStringLiteral("it is a folder.")
                                : QStringLiteral("it is not a regular file.")),
            kind};
}

// Reads from offset 0 until `count` bytes or the end.
Status readFirst(int fd, qsizetype count, QByteArray& bytes)
{
    bytes.resize(count);
    qsizetype got = 0;
    while (got < count) {
        // pread leaves the descriptor's offset alone, so a caller who keeps the file open can read
        // it again from the start. A short read just goes round again.
        const ssize_t n = ::pread(fd, bytes.data() + got, count - got, got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Status::systemFailure(errno);
        if (n == 0)
            break;
        got += n;
    }
    // Cuts off the unread tail: asked for 128 bytes of a 50-byte file, the result holds 50.
    bytes.resize(got);
    return Status::success();
}

} // namespace

FileHead openHead(const QString& path, qsizetype count, int flags, Descriptor& fd)
{
    const QByteArray name = fileNameBytes(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0) {
        // Saved at once, because building the Status could change errno before the kind is chosen
        // from it.
        const int error = errno;
        return {Status::systemFailure(error),
                error == ENOENT ? FileHead::Kind::Missing : FileHead::Kind::File};
    }
    if (kindOf(info) != FileHead::Kind::File)
        return refused(kindOf(info));
    // O_NONBLOCK keeps the open from waiting should a pipe have taken the file's place since the
    // stat.
    fd.reset(::open(name.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.isOpen())
        return {Status::systemFailure(errno), FileHead::Kind::File};
    // It may have been replaced between the look and the opening.
    return readOpenHead(fd.get(), count);
}

FileHead readOpenHead(int fd, qsizetype count)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return {Status::systemFailure(errno), FileHead::Kind::File};
    if (kindOf(info) != FileHead::Kind::File)
        return refused(kindOf(info));
    FileHead head(Status::success(), FileHead::Kind::File);
    if (Status read = readFirst(fd, count, head.bytes); !read.ok())
        return {std::move(read), FileHead::Kind::File};
    // The file may grow after the fstat; the size is never less than the bytes read.
    head.size = std::max<qint64>(info.st_size, head.bytes.size());
    return head;
}

FileHead readHead(const QString& path, qsizetype count)
{
    Descriptor fd;
    return openHead(path, count, O_RDONLY, fd);
}

} // namespace platform
