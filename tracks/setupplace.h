#pragma once

#include "platform/filelist.h"
#include "platform/status.h"
#include "tracks/catalogue.h"
#include "tracks/tracklist.h"

#include <QString>

#include <span>

namespace tracks {

// Where the setup a panel shows lies, without widgets: which of the tracks listed from the game
// folder, and which file of that track's folder, or a file outside the game's tracks. The panel's
// track and file boxes show it; the track box then holds the tracks, and after them one entry
// for a file from outside while the panel shows one.
class SetupPlace
{
public:
    SetupPlace(std::span<const TrackEntry> catalogue, QString gameFolder);

    [[nodiscard]] const QString& gameFolder() const { return m_gameFolder; }
    // Another game folder, for the next listTracks.
    void setGameFolder(const QString& folder) { m_gameFolder = folder; }
    [[nodiscard]] const TrackList& tracks() const { return m_tracks; }
    // The setting files of the track shown.
    [[nodiscard]] const platform::FileList& files() const { return m_files; }

    // The position in the track list of the track shown; -1 for none, or for a file from outside.
    [[nodiscard]] int track() const { return m_track; }
    // Whether the panel shows a file from outside the game's tracks.
    [[nodiscard]] bool isOutside() const { return m_outside; }
    // The catalogue folder of the track shown; empty for none, or for a file from outside.
    [[nodiscard]] QString shownTrackFolder() const;
    // The entry of the track box that names what the panel shows: its track, the entry for a
    // file from outside, or -1 for none.
    [[nodiscard]] int trackBoxPosition() const { return m_outside ? m_tracks.count() : m_track; }

    // Lists the tracks that hold files, as given or from the game folder, and shows none.
    void listTracks();
    void listTracks(TrackList listed);
    // Lists the tracks again, keeping the track shown, or the file from outside: a folder may
    // have got its first file.
    void relistTracks();

    // Shows the listed track at `position`, listing its folder's files with none selected. When
    // its folder cannot be listed, nothing changes.
    platform::Status showTrack(int position);
    // Selects a file of the track shown; -1 for none.
    void selectFile(int position) { m_files.setSelected(position); }
    // Lists the files of the track shown again, keeping the selection on the same name.
    platform::Status refreshFiles() { return m_files.refresh(); }

    // Where a file lies: on the listed track at `track`, with `files` listing its folder and the
    // file selected, or outside the game's tracks (-1). `relisted`: the tracks were listed again
    // to find it, since its folder held no file when they were listed.
    struct Found
    {
        int track = -1;
        platform::FileList files;
        bool relisted = false;
    };
    [[nodiscard]] Found find(const QString& file);
    // Shows a file found on a listed track, as if picked there.
    void showFound(Found found);
    // Shows a file from outside the game's tracks.
    void showOutside();

private:
    std::span<const TrackEntry> m_catalogue;
    QString m_gameFolder;
    TrackList m_tracks;
    platform::FileList m_files;
    int m_track = -1;       // in the track list; -1 for none, or for a file from outside
    bool m_outside = false; // the track box ends with the entry for a file from outside
};

} // namespace tracks
