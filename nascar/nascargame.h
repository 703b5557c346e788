#pragma once

#include "setup/game.h"

namespace nascar {

// NASCAR Racing: 26 settings, the frmNascar window, the NASCAR Racing catalogue.
[[nodiscard]] const setup::Game& game();

} // namespace nascar
