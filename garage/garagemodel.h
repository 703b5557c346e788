#pragma once

#include "garage/setupscan.h"
#include "setup/game.h"
#include "setup/gamelists.h"
#include "setup/stepsapart.h"
#include "setup/valuelist.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace garage {

// The columns before the settings' own, one a setting in the order of the game's table.
enum Column
{
    TrackColumn,
    FileColumn,
    SizeColumn,
    ModifiedColumn,
    NoteColumn,    // the newest note of the setup's history
    ProblemColumn, // why the file cannot be read, or that it is short
    StepsColumn,   // how many list steps the setup is from the reference (panel 1's)
    FirstSettingColumn
};

// A setup whose file is gone while its history keeps it, as the garage shows it.
struct GoneSetup
{
    TrackFolder folder; // where it lay
    SetupFile file;     // its newest revision; `modified` the time it was last seen
    QString note;
    qint64 revision = 0; // its newest revision in the history
};

// Every setup of every track folder of a game, one row a file: its track, name, size, time and
// each setting's value as the editor shows it. Filled a folder at a time by what a scan read.
class GarageModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role
    {
        PathRole = Qt::UserRole, // the file's full path
        GoneRole,                // whether the setup's file is gone
        RevisionRole,            // a gone setup's newest revision; 0 for a file there
    };

    explicit GarageModel(const setup::Game& game, QObject* parent = nullptr);

    [[nodiscard]] const setup::Game& game() const { return *m_game; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    // A file name can be edited: the garage renames the file.
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

    // What the files of `folder` are now, in parts of one folder at a time: the first part of a
    // folder starts a pass over it, `last` ends it, and the rows of files no part of the pass
    // named go. A part of another folder abandons the open pass and keeps its rows.
    void addFiles(const TrackFolder& folder, std::vector<SetupFile> files, bool last);
    // Ends an open pass without removing anything: the scan was stopped.
    void abandonPass();
    // The rows of `folder` go; false when it had none.
    bool removeFolder(const QString& folder);
    // Room for `rows` rows in all, so a large folder does not leave spare room behind.
    void reserve(int rows);

    // The setups whose files are gone, shown after the others in place of those shown before;
    // none takes them away. The passes over a folder leave them alone.
    void setGoneSetups(std::vector<GoneSetup> gone);
    [[nodiscard]] int goneCount() const { return m_goneCount; }
    [[nodiscard]] bool isGone(int row) const { return m_rows[row].revision != 0; }
    // The notes of the setups, by folder (a track's path as the model has it) and file name;
    // every other setup there is, has none.
    void setNotes(const QHash<QString, QHash<QString, QString>>& notes);
    void setNote(int row, const QString& note);
    [[nodiscard]] const QString& note(int row) const { return m_rows[row].note; }
    // Why the file cannot be read as a whole setup; empty when it can.
    [[nodiscard]] QString problem(int row) const { return problem(m_rows[row]); }
    // Whether the row's problem holds `text`, in any letter case.
    [[nodiscard]] bool problemContains(int row, const QString& text) const;

    // The settings, their lists and what the rows hold.
    [[nodiscard]] int settingCount() const { return m_lists->count(); }
    [[nodiscard]] const setup::ValueList& list(int setting) const { return m_lists->list(setting); }
    [[nodiscard]] static int settingOf(int column) { return column - FirstSettingColumn; }
    // The value a file stores for a setting; none when it could not be read.
    [[nodiscard]] std::optional<std::int32_t> value(int row, int setting) const;
    // As the setting's box shows it, trimmed; empty when the file could not be read.
    [[nodiscard]] QString shownValue(int row, int setting) const;
    [[nodiscard]] const QString& fileName(int row) const { return m_rows[row].file.name; }
    [[nodiscard]] QString path(int row) const;
    [[nodiscard]] bool isReadable(int row) const { return m_rows[row].file.problem.isEmpty(); }
    // The paths of the files of a track folder.
    [[nodiscard]] QStringList filesOf(const QString& folder) const;
    // The row of the file at `path`, not of a gone setup; -1 when there is none.
    [[nodiscard]] int rowOf(const QString& path) const;

    // The track folders seen, and the track of each row.
    [[nodiscard]] int trackCount() const { return int(m_tracks.size()); }
    [[nodiscard]] const TrackFolder& track(int track) const { return m_tracks[track].folder; }
    [[nodiscard]] int trackOf(int row) const { return m_rows[row].track; }
    // The catalogue's name of the track, or the folder's own name marked as an add-on track.
    [[nodiscard]] QString trackName(int track) const;
    [[nodiscard]] int rowsOfTrack(int track) const { return m_tracks[track].rows; }
    // Catalogue order, then the add-on tracks by name.
    [[nodiscard]] bool trackBefore(int a, int b) const;

    // The values setups are measured against, a setting each (none where it holds nothing):
    // panel 1's. A reference of no values holds no setup, and no row is measured against it.
    void setReference(std::vector<std::optional<std::int32_t>> values);
    [[nodiscard]] const std::optional<std::int32_t>& reference(int setting) const
    {
        return m_reference[setting];
    }
    // How many list steps the row's setup is from the reference; none when its file cannot be
    // read or the reference holds no setup.
    [[nodiscard]] std::optional<setup::StepsApart> stepsFromReference(int row) const;

    // The order of two rows by a column: by its values, then by track and file name.
    [[nodiscard]] bool lessThan(int column, int a, int b) const;

Q_SIGNALS:
    // A track got its first row or lost its last, or its name changed.
    void tracksChanged();
    void referenceChanged();

private:
    struct Row
    {
        SetupFile file;
        int track;
        unsigned pass;       // the last pass over its folder that named it
        QString note = {};   // the newest note of its history
        qint64 revision = 0; // for a gone setup, its newest revision; 0 for a file there
        // Its steps from the reference, -1 until measured: a sort reads them many times.
        mutable int steps = -1;
        mutable int leftOut = 0;
    };
    struct Track
    {
        TrackFolder folder;
        QString name;
        int rows = 0;
    };
    // The folder passed over now, and its rows by file name.
    struct Pass
    {
        int track = -1;
        unsigned id = 0;
        QHash<QString, int> rows;
        bool stale = false; // rows have moved since `rows` was made
    };

    [[nodiscard]] QString trackTitle(const TrackFolder& folder) const;
    [[nodiscard]] int trackIndex(const TrackFolder& folder);
    void startPass(int track);
    void listPassRows();
    void update(int row, SetupFile file);
    void append(int track, std::vector<SetupFile>& files);
    // Removes rows of one track.
    void removeRows(std::vector<int> rows);
    void countRows(int track, int change);
    [[nodiscard]] QString problem(const Row& row) const;
    // The rows of files there, before the gone setups.
    [[nodiscard]] int fileRows() const { return rowCount() - m_goneCount; }
    [[nodiscard]] QString display(const Row& row, int column) const;
    [[nodiscard]] QString toolTip(const Row& row, int column) const;
    [[nodiscard]] setup::StepsApart measure(int row) const;
    [[nodiscard]] QString stepsToolTip(int row) const;
    [[nodiscard]] int orderBySteps(int a, int b) const;

    const setup::Game* m_game;
    const setup::GameLists* m_lists; // the game's, shared with the panels
    std::vector<Row> m_rows;
    std::vector<Track> m_tracks;
    QHash<QString, int> m_trackByPath;
    Pass m_pass;
    int m_goneCount = 0; // the last rows
    std::vector<std::optional<std::int32_t>> m_reference;
    std::vector<std::optional<int>> m_referencePositions; // on each setting's list
    bool m_hasReference = false;
};

} // namespace garage
