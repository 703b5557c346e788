/*
 * Keeps the track list, the position shown and the file list in step as a panel moves between
 * tracks and outside files. A lookup with find fills a file list of its own, and showFound then
 * takes it over, so the files on show stay as they are until the caller accepts the result.
 */
#include "tracks/setupplace.h"

#include <QFileInfo>

#include <utility>

namespace tracks {

SetupPlace::SetupPlace(std::span<const TrackEntry> catalogue, QString gameFolder)
    : m_catalogue(catalogue), m_gameFolder(std::move(gameFolder))
{}

QString SetupPlace::shownTrackFolder() const
{
    return m_track >= 0 ? m_tracks.folders[m_track] : QString();
}

void SetupPlace::listTracks()
{
    listTracks(initTracks(m_catalogue, m_gameFolder));
}

void SetupPlace::listTracks(TrackList listed)
{
    m_tracks = std::move(listed);
    m_track = -1;
    m_outside = false;
}

void SetupPlace::relistTracks()
{
    // The folder name is taken before the list is replaced, because a newly listed track can shift
    // positions; the name then finds the new position, or -1 if the track is gone.
    const QString shown = shownTrackFolder();
    m_tracks = initTracks(m_catalogue, m_gameFolder);
    m_track = shown.isEmpty() ? -1 : int(m_tracks.folders.indexOf(shown));
}

platform::Status SetupPlace::showTrack(int position)
{
    const QString folder = trackFolder(m_gameFolder, m_tracks.folders[position]);
    if (folder.isEmpty())
        return platform::Status::failure(QStringLiteral("its folder is gone."));
    if (platform::Status listed = m_files.setFolder(folder); !listed.ok())
        return listed;
    m_track = position;
    m_outside = false;
    return platform::Status::success();
}

SetupPlace::Found SetupPlace::find(const QString& file)
{
    Found found;
    const int entry = trackHolding(m_catalogue, m_gameFolder, file);
    if (entry < 0)
        return found;
    const QString folder = QLatin1String(m_catalogue[entry].folder);
    if (!m_tracks.folders.contains(folder)) {
        relistTracks();
        found.relisted = true;
    }
    const auto track = m_tracks.folders.indexOf(folder);
    if (track < 0 || !found.files.setFolder(trackFolder(m_gameFolder, folder)).ok())
        return found;
    // A name missing from the listing gives -1, so nothing is selected and the track stays -1, as
    // for a file from outside.
    found.files.setSelected(int(found.files.names().indexOf(QFileInfo(file).fileName())));
    if (found.files.selected() >= 0)
        found.track = int(track);
    return found;
}

void SetupPlace::showFound(Found found)
{
    m_track = found.track;
    m_files = std::move(found.files);
    m_outside = false;
}

void SetupPlace::showOutside()
{
    m_track = -1;
    m_outside = true;
}

} // namespace tracks
