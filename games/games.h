#pragma once

#include "setup/game.h"

#include <QStringView>

#include <span>

namespace games {

// Every game Pado edits, in the order pado offers them and writes their INI keys.
[[nodiscard]] std::span<const setup::Game* const> allGames();

// The game whose key is `key` in any letter case; none when there is no such game.
[[nodiscard]] const setup::Game* findGame(QStringView key);

} // namespace games
