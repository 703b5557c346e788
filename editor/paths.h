#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

// How the editor compares and shows the paths of setting files.
namespace editor {

inline QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

inline bool sameFolder(const QString& a, const QString& b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// Whether two paths name one existing file, through links and dot-dots.
inline bool sameFile(const QString& a, const QString& b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace editor
