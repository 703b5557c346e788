#include "platform/filelist.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace platform {
namespace {

bool sameLetter(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// "*" stands for any run of characters and "?" for any one, the rest without regard to case.
// Written out because QDir's name filters build and compile a regular expression per listing,
// which costs a start-up more time and memory than listing a track folder.
bool matches(QStringView name, QStringView pattern)
{
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype star = -1; // the last "*" of the pattern met, and where in the name it began
    qsizetype resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || sameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (star >= 0) {
            // Let the last "*" take one more character and try again from there.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

FileList::FileList(QString pattern) : m_pattern(std::move(pattern)) {}

QString FileList::setFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return QStringLiteral("The folder \"%1\" does not exist.")
            .arg(QDir::toNativeSeparators(folder));
    if (!info.isReadable() || !info.isExecutable())
        return QStringLiteral("The folder \"%1\" cannot be opened.")
            .arg(QDir::toNativeSeparators(folder));

    QStringList names;
    // The pattern ignores case: "*.stg" finds "RACE.STG".
    QDirIterator files(folder, QDir::Files);
    while (files.hasNext()) {
        files.next();
        // QDir::Files lets through a link to a pipe or a device.
        if (matches(files.fileName(), m_pattern) && files.fileInfo().isFile())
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
