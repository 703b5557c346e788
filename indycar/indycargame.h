#pragma once

#include "setup/game.h"

namespace indycar {

// IndyCar Racing II: 31 settings, the frmIndyCar window, the IndyCar Racing II catalogue.
[[nodiscard]] const setup::Game& game();

} // namespace indycar
