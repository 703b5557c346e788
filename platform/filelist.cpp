#include "platform/filelist.h"

#include "platform/filename.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

namespace platform {

namespace {

// A character of ASCII case-folded, as Qt folds it: only the capital letters change.
[[nodiscard]] char16_t foldedAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

[[nodiscard]] bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Whether `name` ends in ".stg" without regard to case; by its own letters when they are ASCII,
// as nearly all are, else as Qt compares them.
[[nodiscard]] bool isSettingName(const QString& name)
{
    const QStringView end = QStringView(name).right(4);
    if (end.size() == 4 && isAscii(end))
        return foldedAscii(end[0].unicode()) == u'.' && foldedAscii(end[1].unicode()) == u's' &&
               foldedAscii(end[2].unicode()) == u't' && foldedAscii(end[3].unicode()) == u'g';
    return name.endsWith(QLatin1String(".stg"), Qt::CaseInsensitive);
}

// The case-folded forms of names, one after another, each code unit high byte first, so that
// memcmp orders two of them as comparing their code units does.
class FoldedNames
{
public:
    explicit FoldedNames(const std::vector<QString>& names)
    {
        m_starts.reserve(names.size() + 1);
        for (const QString& name : names) {
            m_starts.push_back(m_bytes.size());
            append(name);
        }
        m_starts.push_back(m_bytes.size());
    }

    // Negative, zero or positive as the folded form of name `a` orders before, as or after
    // that of `b`.
    [[nodiscard]] int compare(size_t a, size_t b) const
    {
        const size_t lengthA = m_starts[a + 1] - m_starts[a];
        const size_t lengthB = m_starts[b + 1] - m_starts[b];
        const int common = std::memcmp(m_bytes.data() + m_starts[a], m_bytes.data() + m_starts[b],
                                       std::min(lengthA, lengthB));
        return common != 0 ? common : (lengthA < lengthB ? -1 : lengthA > lengthB ? 1 : 0);
    }

private:
    void append(const QString& name)
    {
        // A name in ASCII folds by its letters alone; any other as Qt folds it.
        const bool ascii = isAscii(name);
        const QString folded = ascii ? QString() : name.toCaseFolded();
        const QStringView units = ascii ? QStringView(name) : QStringView(folded);
        const size_t start = m_bytes.size();
        m_bytes.resize(start + 2 * size_t(units.size()));
        char* to = m_bytes.data() + start;
        for (const QChar c : units) {
            const char16_t unit = ascii ? foldedAscii(c.unicode()) : c.unicode();
            *to++ = char(unit >> 8);
            *to++ = char(unit & 0xFF);
        }
    }

    std::vector<char> m_bytes;
    std::vector<size_t> m_starts;
};

// The places of `names` in the order without regard to case, names folded alike in the order of
// their code units.
std::vector<qsizetype> sortedPlaces(const std::vector<QString>& names)
{
    const FoldedNames folded(names);
    std::vector<qsizetype> places(names.size());
    std::iota(places.begin(), places.end(), 0);
    std::sort(places.begin(), places.end(), [&](qsizetype a, qsizetype b) {
        const int order = folded.compare(size_t(a), size_t(b));
        return order != 0 ? order < 0 : names[size_t(a)] < names[size_t(b)];
    });
    return places;
}

} // namespace

Status FileList::setFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return Status::failure(QStringLiteral("The folder \"%1\" does not exist.")
                                   .arg(QDir::toNativeSeparators(folder)));
    if (!info.isReadable() || !info.isExecutable())
        return Status::failure(QStringLiteral("The folder \"%1\" cannot be opened.")
                                   .arg(QDir::toNativeSeparators(folder)));

    std::vector<QString> found;
    // ".stg" finds "RACE.STG". Read by bytes: Qt hides a name that is not UTF-8.
    const bool listed = forEachVisibleFile(folder, [&found](const QString& name) {
        if (isSettingName(name))
            found.push_back(name);
        return true;
    });
    if (!listed)
        return Status::failure(QStringLiteral("The folder \"%1\" cannot be opened.")
                                   .arg(QDir::toNativeSeparators(folder)));
    QStringList names;
    names.reserve(qsizetype(found.size()));
    for (const qsizetype at : sortedPlaces(found))
        names.append(std::move(found[size_t(at)]));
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
