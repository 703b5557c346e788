#pragma once

#include "editor/game.h"

#include <QStringView>

#include <span>

namespace app {

// Every game Pado edits, in the order pado offers them and writes their INI keys.
[[nodiscard]] std::span<const editor::Game* const> allGames();

// The game whose key is `key` in any letter case; none when there is no such game.
[[nodiscard]] const editor::Game* findGame(QStringView key);

} // namespace app
