#pragma once

#include "setup/game.h"
#include "setup/settingrecord.h"

#include <QString>

namespace setup {

// The help topic of the History dialog, whose rows say what each revision changed.
inline constexpr int HistoryHelpTopic = 60;

// At most this many changed settings are named; the rest are counted.
inline constexpr int NamedChanges = 2;

// What changed from one record to the next, in one line, the settings in the game's order with
// their labels, values and units as the printouts show them: "RF Pressure 44 -> 46 psi., Fuel
// 22 -> 4 gallons and 3 more". "no shown setting changed" when no setting that a box shows did.
[[nodiscard]] QString changeSummary(const Game& game, const SettingRecord& before,
                                    const SettingRecord& after);

} // namespace setup
