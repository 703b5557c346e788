/*
 * Compares paths by their cleaned spelling first; only sameFile() goes on to ask the disk, and
 * only when the spellings differ.
 */
#include "platform/filepath.h"

#include "platform/filename.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace platform {

QString cleanPath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool samePlace(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() && cleanPath(a) == cleanPath(b);
}

bool sameFile(const QString& a, const QString& b)
{
    if (cleanPath(a) == cleanPath(b))
        return true;
    struct stat x;
    struct stat y;
    // Device and inode together identify a file; if either path cannot be read by stat(), the
    // answer is false.
    return ::stat(fileNameBytes(a).constData(), &x) == 0 &&
           ::stat(fileNameBytes(b).constData(), &y) == 0 && x.st_dev == y.st_dev &&
           x.st_ino == y.st_ino;
}

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(shownFileName(path));
}

} // namespace platform
