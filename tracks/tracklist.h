#pragma once

#include "tracks/catalogue.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <span>

namespace tracks {

// The tracks a panel offers: the catalogue entries whose folder below the game folder's "tracks"
// holds a visible regular file, in catalogue order.
struct TrackList
{
    QStringList names;   // display names, as the track box shows them
    QStringList folders; // the catalogue folder name of each entry

    [[nodiscard]] int count() const { return static_cast<int>(names.size()); }
};

// initTracks: letter case of "tracks" and of the track folders does not matter.
[[nodiscard]] TrackList initTracks(std::span<const TrackEntry> catalogue,
                                   const QString& gameFolder);

// The tracks of the catalogue whose folder exists below the game folder's "tracks", whether it
// holds files or not, in catalogue order: where a setup can be saved.
[[nodiscard]] TrackList existingTracks(std::span<const TrackEntry> catalogue,
                                       const QString& gameFolder);

// The position in the catalogue of the track whose folder below the game folder holds `file`
// itself; -1 when the file lies anywhere else.
[[nodiscard]] int trackHolding(std::span<const TrackEntry> catalogue, const QString& gameFolder,
                               const QString& file);

// How many tracks of the catalogue hold at least one setting file ("*.stg") in `gameFolder`.
[[nodiscard]] int tracksWithSetups(std::span<const TrackEntry> catalogue,
                                   const QString& gameFolder);

// The folder in `tracksFolder` (the game's "tracks") of each catalogue track that has one, keyed
// by its catalogue folder name, found in one pass without regard to case; an exact lower-case
// spelling wins over another.
[[nodiscard]] QHash<QString, QString> catalogueFolders(std::span<const TrackEntry> catalogue,
                                                       const QString& tracksFolder);

// The folder of a listed track below the game folder, found without regard to case; empty when it
// is not there (any more).
[[nodiscard]] QString trackFolder(const QString& gameFolder, const QString& folderName);

} // namespace tracks
