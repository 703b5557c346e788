#pragma once

#include "setup/game.h"

// The pieces both games' tables are made of.
namespace setup::table {

// Lists that both games offer alike.
inline constexpr ListSpec compound{.count = 3, .form = TextForm::Compound};
inline constexpr ListSpec camber{
    .count = 61, .first = -300, .step = 10, .form = TextForm::Pattern, .decimals = 2};
inline constexpr ListSpec gear{
    .count = 95, .first = 250, .step = 10, .form = TextForm::Pattern, .decimals = 2};
inline constexpr ListSpec steeringLock{.count = 26, .first = 5};

inline constexpr Unit psi{.text = " psi."};

} // namespace setup::table
