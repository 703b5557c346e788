#pragma once

#include "platform/filehead.h"
#include "platform/filename.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

// How the editor compares and shows the paths of setting files.
namespace editor {

// A path or name as the messages show it.
inline QString native(const QString& path)
{
    return QDir::toNativeSeparators(platform::shownFileName(path));
}

// Whether two paths name the same place as written (no link followed); never for an empty one.
inline bool samePath(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() &&
           QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
               QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace editor
