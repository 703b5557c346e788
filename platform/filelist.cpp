#include "platform/filelist.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace platform {

FileList::FileList(QString pattern) : m_pattern(std::move(pattern)) {}

QString FileList::setFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return QStringLiteral("The folder \"%1\" does not exist.").arg(QDir::toNativeSeparators(folder));
    if (!info.isReadable() || !info.isExecutable())
        return QStringLiteral("The folder \"%1\" cannot be opened.").arg(QDir::toNativeSeparators(folder));

    QStringList names;
    // Without QDir::CaseSensitive the pattern ignores case: "*.stg" finds "RACE.STG".
    QDirIterator files(folder, {m_pattern}, QDir::Files);
    while (files.hasNext()) {
        files.next();
        // QDir::Files lets through a link to a pipe or a device.
        if (files.fileInfo().isFile())
            names.append(files.fileName());
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    m_folder = folder;
    m_names = std::move(names);
    m_selected = -1;
    return {};
}

QString FileList::refresh()
{
    const QString keep = selectedName();
    const QString error = setFolder(m_folder);
    if (error.isEmpty() && !keep.isEmpty())
        m_selected = static_cast<int>(m_names.indexOf(keep));
    return error;
}

void FileList::setSelected(int position)
{
    m_selected = position >= 0 && position < count() ? position : -1;
}

QString FileList::selectedName() const
{
    return m_selected >= 0 ? m_names[m_selected] : QString();
}

QString FileList::selectedPath() const
{
    return m_selected >= 0 ? QDir(m_folder).filePath(m_names[m_selected]) : QString();
}

} // namespace platform
