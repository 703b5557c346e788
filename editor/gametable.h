#pragma once

#include "editor/game.h"

// The pieces both games' tables are made of.
namespace editor::table {

// Lists that both games offer alike.
inline constexpr ListSpec compound{3, 0, 1, TextForm::Compound};
inline constexpr ListSpec camber{61, -300, 10, TextForm::Pattern, -300, 10, 2};
inline constexpr ListSpec gear{95, 250, 10, TextForm::Pattern, 250, 10, 2};
inline constexpr ListSpec steeringLock{26, 5, 1, TextForm::NumberText, 5, 1};

inline constexpr Unit none{};
inline constexpr Unit psi{" psi.", 0};

// A printout row with the same columns and groups in the single printouts and the comparison.
constexpr PrintRow row(const char* label, int column, int group, Unit unit = none)
{
    return {label, column, unit, column, unit, group, group};
}

// A printout row whose units or groups differ between the single printouts and the comparison.
constexpr PrintRow split(const char* label, int column, Unit unit, Unit compareUnit, int group,
                         int compareGroup)
{
    return {label, column, unit, column, compareUnit, group, compareGroup};
}

constexpr Place tyre(int wheel, int column)
{
    return {Block::Tyres, wheel, column};
}

constexpr Place lower(int row, int column)
{
    return {Block::Lower, row, column};
}

} // namespace editor::table
