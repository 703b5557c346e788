#include "garage/garagefilter.h"

namespace garage {

GarageFilter::GarageFilter(GarageModel& model, QObject* parent)
    : QSortFilterProxyModel(parent), m_model(model)
{
    setSourceModel(&model);
    m_searched.resize(model.settingCount());
    for (int i = 0; i < model.settingCount(); ++i)
        m_searched[i] = i;
    m_reference.resize(model.settingCount());
    findEntries();
    // A track named anew is looked for by its new name.
    connect(&model, &GarageModel::tracksChanged, this, [this] { m_tracks.clear(); });
}

void GarageFilter::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    findEntries();
    invalidateFilter();
}

void GarageFilter::setSearchedSettings(std::vector<int> settings)
{
    m_searched = std::move(settings);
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

void GarageFilter::setReference(std::vector<std::optional<std::int32_t>> values)
{
    values.resize(m_model.settingCount());
    if (values == m_reference)
        return;
    m_reference = std::move(values);
    if (m_differsOnly)
        differsChanged();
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

// What the text matches is found once per list, not once per row.
void GarageFilter::findEntries()
{
    m_entries.assign(m_model.settingCount(), {});
    for (int s = 0; s < m_model.settingCount(); ++s) {
        const setup::ValueList& list = m_model.list(s);
        auto& found = m_entries[s];
        found.resize(list.count());
        for (int i = 0; i < list.count(); ++i)
            found[i] = list.text(i).trimmed().contains(m_text, Qt::CaseInsensitive);
    }
    m_tracks.clear();
}

bool GarageFilter::trackContains(int track) const
{
    if (track >= int(m_tracks.size()))
        m_tracks.resize(track + 1, -1);
    if (m_tracks[track] < 0)
        m_tracks[track] = m_model.trackName(track).contains(m_text, Qt::CaseInsensitive);
    return m_tracks[track] != 0;
}

bool GarageFilter::containsText(int row) const
{
    if (m_text.isEmpty() || trackContains(m_model.trackOf(row)) ||
        m_model.fileName(row).contains(m_text, Qt::CaseInsensitive) ||
        m_model.note(row).contains(m_text, Qt::CaseInsensitive) ||
        m_model.problemContains(row, m_text))
        return true;
    for (int s : m_searched) {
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
    return m_model.value(row, setting) != m_reference[setting];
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
    const int row = mapToSource(index).row();
    return m_model.isReadable(row) && differs(row, GarageModel::settingOf(index.column()));
}

} // namespace garage
