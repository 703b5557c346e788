/*
 * Keeps a pointer to the installed history, which it does not own, and passes on what files hold
 * and which copies are about to be made.
 */
#include "platform/filehistory.h"

#include "platform/filehead.h"
#include "platform/filename.h"

#include <sys/stat.h>

namespace platform {
namespace {

FileHistory* installed = nullptr;

} // namespace

FileHistory* fileHistory()
{
    return installed;
}

FileHistory* installFileHistory(FileHistory* history)
{
    FileHistory* before = installed;
    installed = history;
    return before;
}

void tellFound(const QString& path)
{
    if (!installed || path.isEmpty())
        return;
    const FileHead head = readHead(path, FileHistory::MaxBytes + 1);
    // A failed read is not told, as empty bytes would pass for an empty file.
    if (head.ok())
        installed->found(path, head.bytes);
}

void tellStartedFrom(const QString& to, const QString& from)
{
    if (!installed || from.isEmpty() || to.isEmpty())
        return;
    struct stat info;
    // lstat does not follow links, so even a dangling link at `to` counts as existing.
    if (::lstat(fileNameBytes(to).constData(), &info) != 0)
        installed->startedFrom(to, from);
}

} // namespace platform
