/*
 * Looks up paths one folder level at a time without regard to letter case, and tests for visible
 * files. resolvePath() hands the path findEntry() returns for one name to the search for the next,
 * so an empty result ends the walk.
 */
#include "platform/caselookup.h"

#include "platform/filename.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace platform {

QString findEntry(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || name.isEmpty())
        return {};
    const QDir dir(folder);
    // Trying the exact name first skips the scan and settles which entry wins when "race.stg" and
    // "RACE.STG" both exist.
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        // If several entries differ from the name only in case, the first one the iterator yields
        // is taken.
        if (it.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return it.filePath();
    }
    return {};
}

QString resolvePath(const QString& base, const QStringList& names)
{
    QString path = base;
    for (const QString& name : names) {
        path = findEntry(path, name);
        if (path.isEmpty())
            return {};
    }
    return path;
}

bool isVisibleFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isHidden();
}

bool holdsVisibleFile(const QString& folder)
{
    bool found = false;
    if (!folder.isEmpty())
        (void)forEachVisibleFile(folder, [&found](QByteArrayView) {
            found = true;
            return false; // one is enough
        });
    return found;
}

} // namespace platform
