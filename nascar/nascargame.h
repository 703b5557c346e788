#pragma once

#include "editor/game.h"

namespace nascar {

// NASCAR Racing: 26 settings, the frmNascar window, the NASCAR Racing catalogue.
[[nodiscard]] const editor::Game& game();

} // namespace nascar
