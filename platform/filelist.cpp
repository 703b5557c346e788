#include "platform/filelist.h"

#include "platform/filename.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace platform {

Status FileList::setFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return Status::failure(QStringLiteral("The folder \"%1\" does not exist.")
                                   .arg(QDir::toNativeSeparators(folder)));
    if (!info.isReadable() || !info.isExecutable())
        return Status::failure(QStringLiteral("The folder \"%1\" cannot be opened.")
                                   .arg(QDir::toNativeSeparators(folder)));

    QStringList names;
    // ".stg" finds "RACE.STG". Read by bytes: Qt hides a name that is not UTF-8.
    const bool listed = forEachVisibleFile(folder, [&names](const QString& name) {
        if (name.endsWith(QLatin1String(".stg"), Qt::CaseInsensitive))
            names.append(name);
        return true;
    });
    if (!listed)
        return Status::failure(QStringLiteral("The folder \"%1\" cannot be opened.")
                                   .arg(QDir::toNativeSeparators(folder)));
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    m_folder = folder;
    m_names = std::move(names);
    m_selected = -1;
    return Status::success();
}

Status FileList::refresh()
{
    const QString keep = selectedName();
    Status listed = setFolder(m_folder);
    if (listed.ok() && !keep.isEmpty())
        m_selected = static_cast<int>(m_names.indexOf(keep));
    return listed;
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
