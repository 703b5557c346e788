#pragma once

#include "editor/game.h"

namespace indycar {

// IndyCar Racing II: 31 settings, the frmIndyCar window, the IndyCar Racing II catalogue.
[[nodiscard]] const editor::Game& game();

} // namespace indycar
