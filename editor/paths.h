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

inline bool sameFolder(const QString& a, const QString& b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace editor
