#include "garage/garagefilter.h"

#include <algorithm>

namespace garage {
namespace {

QChar folded(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u >= u'A' && u <= u'Z' ? QChar(char16_t(u + 0x20)) : c;
    return c.toCaseFolded();
}

// Whether `text` holds `needle`, folded already, in any letter case: the filter looks through a
// file name and a note of every row at each keystroke, and the letters of ASCII are folded here
// without Qt's lookup.
bool holds(QStringView text, QStringView needle)
{
    const qsizetype n = needle.size();
    for (qsizetype i = 0; i + n <= text.size(); ++i) {
        qsizetype j = 0;
        while (j < n && folded(text[i + j]) == needle[j])
            ++j;
        if (j == n)
            return true;
    }
    return false;
}

} // namespace

GarageFilter::GarageFilter(GarageModel& model, QObject* parent)
    : QSortFilterProxyModel(parent), m_model(model)
{
    setSourceModel(&model);
    m_searched.resize(model.settingCount());
    for (int i = 0; i < model.settingCount(); ++i)
        m_searched[i] = i;
    findEntries();
    // A track named anew is looked for by its new name.
    connect(&model, &GarageModel::tracksChanged, this, [this] { m_tracks.clear(); });
    connect(&model, &GarageModel::referenceChanged, this, [this] {
        if (m_differsOnly)
            differsChanged();
    });
}

void GarageFilter::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_folded.clear();
    for (const QChar c : text)
        m_folded.append(folded(c));
    findEntries();
    invalidateFilter();
}

void GarageFilter::setSearchedSettings(std::vector<int> settings)
{
    m_searched = std::move(settings);
    // With no text, containsText() accepts a row before it reads m_searched, so there is nothing
    // to filter again.
    if (!m_text.isEmpty())
        invalidateFilter();
}

void GarageFilter::setTrack(int track)
{
    if (track == m_track)
        return;
    m_track = track;
    invalidateFilter();
}

void GarageFilter::setDiffersOnly(bool on)
{
    if (on == m_differsOnly)
        return;
    m_differsOnly = on;
    differsChanged();
}

// The rows kept and the settings marked as differing are others.
void GarageFilter::differsChanged()
{
    invalidateFilter();
    const int rows = rowCount();
    if (rows > 0)
        Q_EMIT dataChanged(index(0, FirstSettingColumn), index(rows - 1, columnCount() - 1),
                           {DiffersRole});
}

// What the text matches is found once per list, not once per row; a setting none of whose
// values can show the text is not looked at in any row.
void GarageFilter::findEntries()
{
    // A value on no list shows as its number and " ?".
    const bool offList = std::all_of(m_text.cbegin(), m_text.cend(), [](QChar c) {
        return c.isDigit() || c == u'-' || c == u' ' || c == u'?';
    });
    m_entries.assign(m_model.settingCount(), {});
    m_possible.assign(m_model.settingCount(), offList);
    for (int s = 0; s < m_model.settingCount(); ++s) {
        const setup::ValueList& list = m_model.list(s);
        auto& found = m_entries[s];
        found.resize(list.count());
        for (int i = 0; i < list.count(); ++i) {
            found[i] = list.text(i).trimmed().contains(m_text, Qt::CaseInsensitive);
            m_possible[s] = m_possible[s] || found[i];
        }
    }
    m_tracks.clear();
}

bool GarageFilter::trackContains(int track) const
{
    // With 2 tracks known, asking for track 4 grows the table to 5, with 2 to 4 not yet known.
    if (track >= int(m_tracks.size()))
        m_tracks.resize(track + 1, -1);
    if (m_tracks[track] < 0)
        m_tracks[track] = m_model.trackName(track).contains(m_text, Qt::CaseInsensitive);
    return m_tracks[track] != 0;
}

bool GarageFilter::containsText(int row) const
{
    if (m_text.isEmpty() || trackContains(m_model.trackOf(row)) ||
        holds(m_model.fileName(row), m_folded) || holds(m_model.note(row), m_folded) ||
        m_model.problemContains(row, m_text))
        return true;
    for (int s : m_searched) {
        if (!m_possible[s])
            continue;
        const auto v = m_model.value(row, s);
        if (!v)
            continue;
        const auto position = m_model.list(s).positionOf(*v);
        if (position ? m_entries[s][*position] != 0
                     : m_model.shownValue(row, s).contains(m_text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool GarageFilter::differs(int row, int setting) const
{
    return m_model.value(row, setting) != m_model.reference(setting);
}

bool GarageFilter::differs(int row) const
{
    if (!m_model.isReadable(row))
        return true;
    for (int s = 0; s < m_model.settingCount(); ++s) {
        if (differs(row, s))
            return true;
    }
    return false;
}

bool GarageFilter::filterAcceptsRow(int row, const QModelIndex&) const
{
    if (m_track >= 0 && m_model.trackOf(row) != m_track)
        return false;
    if (m_differsOnly && !differs(row))
        return false;
    return containsText(row);
}

bool GarageFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return m_model.lessThan(left.column(), left.row(), right.row());
}

QVariant GarageFilter::data(const QModelIndex& index, int role) const
{
    if (role != DiffersRole)
        return QSortFilterProxyModel::data(index, role);
    if (!m_differsOnly || index.column() < FirstSettingColumn)
        return false;
    // The index is the proxy's, while the model counts its rows unsorted and unfiltered.
    const int row = mapToSource(index).row();
    return m_model.isReadable(row) && differs(row, GarageModel::settingOf(index.column()));
}

} // namespace garage
