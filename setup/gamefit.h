#pragma once

#include "setup/game.h"
#include "setup/settingrecord.h"

#include <span>

namespace setup {

// How many of the game's settings hold a value on their list in `record`.
[[nodiscard]] int valuesOnList(const Game& game, const SettingRecord& record);

// The game of `games` whose setup `record` looks like: the lists of that game hold three in four
// of its values or more, and a fifth more of them than those of any other game. The games share
// many lists (compounds, pressures, cambers, gears), so a setup of one holds half or more of its
// values on the other's lists too. None when no game stands out so.
[[nodiscard]] const Game* gameFitting(std::span<const Game* const> games,
                                      const SettingRecord& record);

} // namespace setup
