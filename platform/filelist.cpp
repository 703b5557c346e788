#include "platform/filelist.h"

#include "platform/filename.h"
#include "platform/nameorder.h"

#include <QDir>

#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Whether `name` ends in ".stg" without regard to case; by its own letters when they are ASCII,
// as nearly all are, else as Qt compares them.
[[nodiscard]] bool isSettingName(QByteArrayView name)
{
    if (name.size() < 4)
        return false;
    const auto* end = reinterpret_cast<const unsigned char*>(name.data() + name.size() - 4);
    if ((end[0] | end[1] | end[2] | end[3]) < 0x80) // ASCII, where 0x20 makes a capital small
        return end[0] == '.' && (end[1] | 0x20) == 's' && (end[2] | 0x20) == 't' &&
               (end[3] | 0x20) == 'g';
    return fileNameFromBytes(name).endsWith(QLatin1String(".stg"), Qt::CaseInsensitive);
}

// The names of `found` in the order listed, and the same names for people: the same list, unless
// a name holds a byte that is not UTF-8.
std::pair<QStringList, QStringList> namesInOrder(const NameBytes& found)
{
    const std::vector<std::uint32_t> order = listedOrder(found);
    QStringList names;
    names.reserve(qsizetype(order.size()));
    for (const std::uint32_t at : order)
        names.append(found.isAscii(at) ? QString::fromLatin1(found[at])
                                       : fileNameFromBytes(found[at]));
    QStringList shown = names;
    for (qsizetype at = 0; at < names.size(); ++at) {
        if (found.isAscii(order[size_t(at)]))
            continue;
        QString name = shownFileName(names[at]);
        if (name != names[at])
            shown[at] = std::move(name);
    }
    return {std::move(names), std::move(shown)};
}

} // namespace

Status FileList::setFolder(const QString& folder)
{
    // By bytes: the folder's own name may not be UTF-8 ("ADD\xe9ON").
    const QByteArray path = fileNameBytes(folder);
    struct stat info;
    if (folder.isEmpty() || ::stat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return Status::failure(QStringLiteral("the folder \"%1\" does not exist")
                                   .arg(QDir::toNativeSeparators(folder)));
    if (::access(path.constData(), R_OK | X_OK) != 0)
        return Status::failure(QStringLiteral("the folder \"%1\" cannot be opened")
                                   .arg(QDir::toNativeSeparators(folder)));

    NameBytes found;
    // ".stg" finds "RACE.STG". Read by bytes: Qt hides a name that is not UTF-8.
    const bool listed = forEachVisibleFile(folder, [&found](QByteArrayView name) {
        if (isSettingName(name))
            found.append(name);
        return true;
    });
    if (!listed)
        return Status::failure(QStringLiteral("the folder \"%1\" cannot be opened")
                                   .arg(QDir::toNativeSeparators(folder)));
    auto [names, shown] = namesInOrder(found);
    m_folder = folder;
    m_names = std::move(names);
    m_shown = std::move(shown);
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
