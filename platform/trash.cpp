#include "platform/trash.h"

#include "platform/filename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <unistd.h>

namespace platform {

Status moveToTrash(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // Qt's own move tries name after name without end when the file cannot leave its folder.
    if (::access(fileNameBytes(folder).constData(), W_OK | X_OK) != 0)
        return Status::systemFailure(errno);
    // The home trash is made when missing, as the desktop would.
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/Trash");
    for (const char* part : {"/files", "/info"}) {
        if (!QDir().mkpath(trash + QLatin1String(part)))
            return Status::failure(QStringLiteral("the trash folder %1 cannot be made.")
                                       .arg(QDir::toNativeSeparators(trash)));
    }
    QFile file(path);
    if (!file.moveToTrash())
        return Status::failure(file.errorString());
    // Qt reports a trash it could not find as a success, having moved the file below the
    // working folder: it goes back.
    if (QFileInfo(file.fileName()).isRelative()) {
        const QString moved = QFileInfo(file.fileName()).absoluteFilePath();
        QFile::rename(moved, path);
        QFile::remove(QDir(QFileInfo(moved).absolutePath() + QStringLiteral("/../info"))
                          .filePath(QFileInfo(moved).fileName() + QStringLiteral(".trashinfo")));
        return Status::failure(QStringLiteral("no trash folder could be found for it."));
    }
    return Status::success();
}

} // namespace platform
