#pragma once

#include "tracks/catalogue.h"

#include <QByteArray>
#include <QString>

// Game folders and track folders written into a temporary folder for the benchmarks.
namespace bench {

// A fixture of tests/data, read whole; empty when it cannot be read.
[[nodiscard]] QByteArray fixture(const char* name);

// Creates the folders of `path` and writes `bytes` there; false when that fails.
[[nodiscard]] bool writeFile(const QString& path, const QByteArray& bytes);

// How the names of a game folder are spelt.
enum class Layout
{
    Lower, // tracks/atlanta/race.stg, as the catalogue names them
    Dos,   // TRACKS/ATLANTA/RACE.STG, as a DOS install leaves them
};

// `gameFolder`/tracks with every catalogue track, each holding `filesPerTrack` copies of
// `setting` and a text file.
[[nodiscard]] bool makeTrackTree(const QString& gameFolder, const tracks::Catalogue& catalogue,
                                 int filesPerTrack, const QByteArray& setting, Layout layout);

// `folder` with `count` setting files, named so that the file system's order is not the sorted
// one.
[[nodiscard]] bool makeSettingFolder(const QString& folder, int count, const QByteArray& setting);

// Fails the whole run with `what` when a folder could not be written: a benchmark on a half-made
// folder measures nothing.
void require(bool ok, const char* what);

} // namespace bench
