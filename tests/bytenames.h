#pragma once

#include "platform/filename.h"

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Files whose names are not UTF-8, which QFile would not find: each path is a string of
// platform::fileNameFromBytes() and goes to the system as its bytes.
namespace testsupport {

inline QString nameOfBytes(const QByteArray& folder, const QByteArray& name)
{
    return platform::fileNameFromBytes(folder + '/' + name);
}

inline bool writeByName(const QString& path, const QByteArray& bytes)
{
    const int fd =
        ::open(platform::fileNameBytes(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool written = fd >= 0 && ::write(fd, bytes.constData(), bytes.size()) == bytes.size();
    return fd >= 0 && ::close(fd) == 0 && written;
}

// The first 64 KiB of the file; empty when it cannot be read.
inline QByteArray readByName(const QString& path)
{
    const int fd = ::open(platform::fileNameBytes(path).constData(), O_RDONLY);
    if (fd < 0)
        return {};
    QByteArray bytes(64 * 1024, '\0');
    const ssize_t n = ::read(fd, bytes.data(), bytes.size());
    ::close(fd);
    return n < 0 ? QByteArray() : bytes.left(n);
}

inline bool existsByName(const QString& path)
{
    struct stat info;
    return ::lstat(platform::fileNameBytes(path).constData(), &info) == 0;
}

inline bool makeFolderByName(const QString& path)
{
    return ::mkdir(platform::fileNameBytes(path).constData(), 0755) == 0;
}

} // namespace testsupport
