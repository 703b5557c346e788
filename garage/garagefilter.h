#pragma once

#include "garage/garagemodel.h"

#include <QSortFilterProxyModel>

#include <vector>

namespace garage {

// The rows of the garage that are shown, and their order: those whose track, file name, note,
// problem or a searched setting's value contains the filter text, narrowed to one track and to the
// setups that differ from the model's reference (panel 1). Every column sorts by its values.
class GarageFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    enum Role
    {
        // On a setting's cell: whether its value differs from the reference's, while only
        // differing setups are shown.
        DiffersRole = GarageModel::RevisionRole + 1, // after the model's own
    };

    explicit GarageFilter(GarageModel& model, QObject* parent = nullptr);

    [[nodiscard]] GarageModel& garage() const { return m_model; }

    // Kept: the rows that contain `text` in any letter case.
    void setText(const QString& text);
    // The settings whose values the text is looked for in: the shown ones.
    void setSearchedSettings(std::vector<int> settings);
    // Kept: the rows of one track of the model; -1 for every track.
    void setTrack(int track);
    // Kept: the setups that differ from the reference in a setting; an unreadable file always does.
    void setDiffersOnly(bool on);
    [[nodiscard]] bool differsOnly() const { return m_differsOnly; }

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

protected:
    [[nodiscard]] bool filterAcceptsRow(int row, const QModelIndex& parent) const override;
    [[nodiscard]] bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    [[nodiscard]] bool containsText(int row) const;
    [[nodiscard]] bool trackContains(int track) const;
    [[nodiscard]] bool differs(int row, int setting) const;
    [[nodiscard]] bool differs(int row) const;
    void findEntries();
    void differsChanged();

    GarageModel& m_model;
    QString m_text;
    QString m_folded; // the text in the letter case it is looked for in
    std::vector<int> m_searched;
    // Per setting, whether each entry's text contains the filter text.
    std::vector<std::vector<char>> m_entries;
    std::vector<char> m_possible; // per setting, whether any of its values may show the text
    mutable std::vector<signed char> m_tracks; // per track: -1 not yet known, else 0 or 1
    int m_track = -1;
    bool m_differsOnly = false;
};

} // namespace garage
