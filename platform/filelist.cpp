#include "platform/filelist.h"

#include "platform/filename.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>
#include <vector>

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

    // Each name beside its case-folded form, which orders as a comparison without regard to case
    // does; folded once a name, not once a comparison.
    std::vector<std::pair<QString, QString>> found;
    // ".stg" finds "RACE.STG". Read by bytes: Qt hides a name that is not UTF-8.
    const bool listed = forEachVisibleFile(folder, [&found](const QString& name) {
        if (name.endsWith(QLatin1String(".stg"), Qt::CaseInsensitive))
            found.emplace_back(name.toCaseFolded(), name);
        return true;
    });
    if (!listed)
        return Status::failure(QStringLiteral("The folder \"%1\" cannot be opened.")
                                   .arg(QDir::toNativeSeparators(folder)));
    std::sort(found.begin(), found.end());
    QStringList names;
    names.reserve(qsizetype(found.size()));
    for (auto& [folded, name] : found)
        names.append(std::move(name));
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
