#pragma once

#include "setup/game.h"

#include <QString>

#include <span>

namespace setup {

// A game folder that holds a path, and its game.
struct GameFolder
{
    const Game* game = nullptr; // none when no game's folder holds the path
    QString folder;
};

// The game whose folder holds `path` where the games keep their setups: below a folder named
// "tracks" of a folder that holds the game's executable, both names in any letter case. The
// innermost such folder; none when there is none, or when it holds the executables of two games.
// Paths may hold names of any bytes (platform/filename.h); a relative one is taken from the
// current folder.
[[nodiscard]] GameFolder gameFolderHolding(std::span<const Game* const> games, const QString& path);

} // namespace setup
