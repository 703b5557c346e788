#pragma once

#include "platform/status.h"
#include "setup/game.h"

#include <QString>
#include <QStringList>

namespace tools {

// A game folder to try the editors on: a placeholder executable, and below "tracks" a few track
// folders holding setups made for each track (tools/demosetups.h), written by the core's own
// record encoder. One track uses the upper-case names of a DOS install, one holds no setting file.
struct DemoTrack
{
    QString folder;    // as on disk: "atlanta" or "TALADEGA"
    QStringList files; // as on disk: "race.stg", "FAST.STG"
};

// The name of the game's demo folder: the last part of its default folder, in lower case ("icr2").
[[nodiscard]] QString demoFolderName(const setup::Game& game);

[[nodiscard]] QList<DemoTrack> demoTracks(const setup::Game& game);

// Writes the demo folder of `game` into `folder`.
platform::Status makeDemoGame(const setup::Game& game, const QString& folder);

// The bytes of demo setting file `index`, counted over the tracks in order: every setting on an
// entry of its list.
[[nodiscard]] QByteArray demoSetting(const setup::Game& game, int index);

} // namespace tools
