#pragma once

#include "editor/listbox.h"
#include "platform/filelist.h"
#include "setup/game.h"
#include "setup/printout.h"
#include "setup/setupdocument.h"
#include "tracks/setupplace.h"
#include "tracks/tracklist.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QEvent;
class QWidget;

namespace editor {

// One panel of an editor window: its track box, file box and value boxes, and behind them the
// setup document, which the value boxes follow, and the place of its file among the tracks. The
// window makes two and places their boxes; panel 2's object names carry the suffix "2".
class Panel : public QObject
{
    Q_OBJECT

public:
    // `window` parents the boxes and the messages.
    Panel(const setup::Game& game, int number, QString gameFolder, QWidget* window);

    [[nodiscard]] int number() const { return m_number; }
    [[nodiscard]] ListBox* trackBox() const { return m_trackBox; }
    [[nodiscard]] ListBox* fileBox() const { return m_fileBox; }
    [[nodiscard]] ListBox* valueBox(int setting) const { return m_valueBoxes[setting]; }
    [[nodiscard]] const setup::SetupDocument& document() const { return m_document; }
    [[nodiscard]] setup::SetupDocument& document() { return m_document; }
    [[nodiscard]] const platform::FileList& files() const { return m_place.files(); }
    [[nodiscard]] const QString& gameFolder() const { return m_place.gameFolder(); }
    // The file shown as messages name it.
    [[nodiscard]] QString shownPath() const;
    // Another game folder, for the next initTracks.
    void setGameFolder(const QString& folder) { m_place.setGameFolder(folder); }

    // The lines after the first of the message for a track folder that cannot be opened: which
    // INI file to change.
    void setIniHint(const QStringList& lines) { m_iniHint = lines; }
    // Asked before a file from anywhere opens: false keeps the panel as it is.
    void setOpenCheck(std::function<bool(const QString&)> check) { m_openCheck = std::move(check); }

    // initTracks: lists the tracks that hold files and selects the first, loading its first file.
    // What the panel showed goes without a question: the caller has asked.
    void initTracks();
    // initTracks with the tracks already listed from the panel's game folder.
    void initTracks(tracks::TrackList listed);
    // Lists the tracks again, keeping the track shown: a folder may have got its first file.
    void refreshTracks();
    // Lists the files of the track shown again, keeping the file shown.
    void refreshFiles();
    // The catalogue folder of the track shown; empty when the panel shows none, or a file outside
    // the game's tracks.
    [[nodiscard]] QString shownTrackFolder() const { return m_place.shownTrackFolder(); }
    // Opens a setting file from anywhere, first settling unsaved changes: in a track folder of
    // the game it shows that track and file as if picked; elsewhere the track box shows
    // "(outside the game's tracks)". A file that is no setting file, or cannot be read, changes
    // nothing and is reported. A file that looks like a setup of another game is asked about
    // first, unless the player has `chosen` the game for it already.
    bool open(const QString& path, bool chosen = false);
    // The folder the panel's file lies in: its track's, or the one of a file from outside.
    [[nodiscard]] QString folder() const;
    // The track selection: lists the track's setting files and loads the first. The file
    // selection: loads the file into the boxes. Either first settles unsaved changes; when the
    // user keeps them, the panel and its track and file boxes stay as they were.
    void selectTrack(int position);
    void selectFile(int position);
    // What a pick in a value box is called as a step to undo: "Panel 2 RF Pressure".
    [[nodiscard]] QString pickName(int setting) const;
    // The picks in one box while it keeps the focus are one streak; the number of the streak now.
    [[nodiscard]] int pickStreak() const { return m_pickStreak; }
    // Shows `position` (none: no entry) in a value box, as a pick of the user does, but with no
    // step to undo.
    void choose(int setting, std::optional<int> position);

    // Save to the file shown, and Save As through the save dialog; true when a file was written.
    // Over a file shown that changed on disk since the panel read it, either first asks whether
    // to overwrite it or show it as it is now. Save of a whole setup with no file offers Save As.
    bool save();
    bool saveAs();
    // Writes the panel's setup to `path` as a save does; to its own file, it is a Save, refused
    // when the file changed on disk since the panel read it.
    platform::Status writeCopy(const QString& path);
    // Says so and returns true when the panel holds no whole setup to save.
    [[nodiscard]] bool refuseWithoutSetup();

    // Whether the file shown changed on disk, as the panel last looked, since it read it.
    [[nodiscard]] bool changedOnDisk() const { return m_changedOnDisk; }
    // Looks at the file shown on disk, which may have changed: a change another program made is
    // shown at once by a panel without unsaved changes whose file is whole; else the panel says
    // the file changed. `byOtherPanel`: the window's other panel wrote it, and the panel keeps
    // what it shows.
    void lookAtDisk(bool byOtherPanel);

    // Shows `record` as a whole setup with no file behind it, named `name` in the file box and
    // the printouts ("race.stg of 2027-01-03 21:14"); the caller has settled unsaved changes.
    void showSetup(const setup::SettingRecord& record, const QString& name);
    // The name of the setup shown with no file; empty for none.
    [[nodiscard]] const QString& setupName() const { return m_setupName; }

    // What a box with a value on no list says about it; empty for any other box.
    [[nodiscard]] QString offListNote(int setting) const;

    // What the panel shows, for the printouts.
    [[nodiscard]] setup::PanelSnapshot snapshot() const;

protected:
    // A setting file dropped onto one of the panel's boxes opens in it.
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    // Something the panel shows has changed: a load, a save, a value, its file on disk.
    void changed();
    // The user picked another entry in a value box: its value before and after.
    void edited(int setting, std::optional<std::int32_t> from, std::optional<std::int32_t> to);
    // The panel shows another file, or none.
    void loaded();
    // The panel wrote `path`.
    void saved(const QString& path);
    // The file shown was renamed or went: the same values, under another name or none.
    void moved();
    // What the panel has done that the status line says: "Saved race.stg".
    void reported(const QString& what);

private:
    [[nodiscard]] QString objectName(QString stem) const;
    // What a screen reader says for one of the panel's boxes: "Panel 1, track".
    [[nodiscard]] QString spokenName(const QString& what) const;
    void followDocument();
    void showListedTracks();
    void showRelistedTracks();
    void fillTrackBox();
    void showTrackPlace();
    void showOutsideFolder();
    void fillFileBox();
    void openTrack(int position);
    void openFile(int position);
    [[nodiscard]] bool load(const QString& path);
    void showDocument();
    void showLoaded();
    void showFileMoved();
    void showValue(int setting);
    void pick(int setting, int position);
    [[nodiscard]] bool saveTo(const QString& path);
    [[nodiscard]] bool offerSaveAs();
    bool show(const QString& file);
    [[nodiscard]] QString stillShows(const QString& then = {}) const;
    void showSaved(const QString& path);
    void reportSaved(const QString& path);
    void noteSaved(const QString& path);
    [[nodiscard]] bool mayOverwriteShown();

    const setup::Game& m_game;
    int m_number;
    QWidget* m_window;
    std::function<bool(const QString&)> m_openCheck;
    QStringList m_iniHint;
    setup::SetupDocument m_document;
    tracks::SetupPlace m_place;
    ListBox* m_trackBox;
    ListBox* m_fileBox;
    std::vector<ListBox*> m_valueBoxes;
    QString m_setupName; // of a setup shown with no file
    bool m_changedOnDisk = false;
    int m_pickStreak = 0;                    // grows each time a box loses the focus
    setup::SetupDocument::OnDisk m_lookedAt; // the file shown as the panel last looked at it
};

} // namespace editor
