#pragma once

#include "setup/settingrecord.h"
#include "tracks/catalogue.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// Reading what a game folder's tracks hold, for the garage. Plain file access: it runs on a
// worker thread.
namespace garage {

// A folder below the game folder's "tracks": a track of the catalogue, or an add-on track that no
// catalogue names.
struct TrackFolder
{
    QString path;       // as on disk, absolute
    int catalogue = -1; // position in the catalogue; -1 for an add-on track

    [[nodiscard]] bool isAddOn() const { return catalogue < 0; }
};

// One setting file of a track folder, as read.
struct SetupFile
{
    QString name;
    qint64 size = 0;
    qint64 modified = 0; // milliseconds since the epoch
    // The first 128 bytes; those past the end of a short file are 0, as the editor reads them.
    std::array<std::uint8_t, setup::SettingRecord::Size> bytes{};
    QString problem; // why the file could not be read; empty when it was
};

// The folder below `gameFolder` named "tracks" in any letter case; empty when there is none.
[[nodiscard]] QString tracksFolder(const QString& gameFolder);

// The visible folders below "tracks". A folder is the catalogue's track when the editors find it
// under that track's name; any other (also an "ATLANTA" beside the "atlanta" the editors use) is an
// add-on track.
[[nodiscard]] std::vector<TrackFolder> trackFolders(std::span<const tracks::TrackEntry> catalogue,
                                                    const QString& gameFolder);

// The names of the setting files of `folder` as a file box lists them; none when it cannot be
// read.
[[nodiscard]] QStringList setupNames(const QString& folder);

// Reads the setting file `name` of `folder`: its length, time and first 128 bytes, or why not.
[[nodiscard]] SetupFile readSetup(const QString& folder, const QString& name);

} // namespace garage
