#pragma once

#include "setup/game.h"
#include "setup/setupdocument.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// What a car's gears do: where each gear runs out, how far the engine drops at each shift, and
// how two setups stand there. A gear's road speed at a given engine speed is inversely
// proportional to its ratio; nothing else about the car is assumed. Every figure is a whole
// number of tenths, rounded half up, worked out without floating point as the value lists are.
namespace setup {

// The help topic of the gearing of both games.
inline constexpr int GearingHelpTopic = 4;

// A gear ratio as its box shows it, counted in units of its last decimal: 980 for "9.80". None
// when the box holds nothing.
using Ratio = std::optional<std::int64_t>;
// A figure in tenths of its unit; none where it cannot be worked out.
using Tenths = std::optional<std::int64_t>;

// One gear of a setup. Road speeds are in tenths of a per cent of the top gear of reference's
// speed at the engine's limit, or in tenths of a mile an hour when that speed is given.
struct GearFigures
{
    Ratio ratio;
    Tenths speed;      // road speed with the engine at its limit
    Tenths afterShift; // engine speed just after the shift up into this gear, in tenths of a per
                       // cent of the limit: this ratio over the one below; none for first gear
    Tenths gap;        // road speed at the limit gained over the gear below; none for first gear
    bool notTaller = false; // its ratio is not lower than the one of the gear below

    friend bool operator==(const GearFigures&, const GearFigures&) = default;
};

// The gears of the two panels, and panel 2's figures less panel 1's.
struct Gearing
{
    std::array<std::vector<GearFigures>, 2> panels;
    std::vector<GearFigures> difference;
    // The panel whose top gear the road speeds are reckoned from (panel 1's unless it has none
    // to go by), so that both panels are measured alike; 0 when neither has one.
    int reference = 0;
    bool mph = false; // road speeds in miles an hour, else in per cent
};

// The game's gear settings in its table, first gear first: the settings of its gears group. The
// last is top gear, whether or not the gears fall.
[[nodiscard]] std::vector<int> gearSettings(const Game& game);
// The short name of gear `gear` (0 for first gear): the first word of its window label, "4th".
[[nodiscard]] QString gearName(const Game& game, int gear);
// How many decimals the game's ratios are shown with.
[[nodiscard]] int ratioDecimals(const Game& game);
// The ratio each gear box of the panel holds, first gear first.
[[nodiscard]] std::vector<Ratio> gearRatios(const SetupDocument& panel);

// One setup's gears, road speeds reckoned from the top gear ratio `reference`: in per cent, or in
// miles an hour when `topSpeedMph`, that gear's speed at the limit, is given. A ratio that is not
// above zero gives no speeds.
[[nodiscard]] std::vector<GearFigures> gearFigures(const std::vector<Ratio>& ratios,
                                                   Ratio reference, std::optional<int> topSpeedMph);
// Both panels' gears, measured against one top gear (see Gearing::reference).
[[nodiscard]] Gearing gearing(const std::vector<Ratio>& one, const std::vector<Ratio>& two,
                              std::optional<int> topSpeedMph);

// What is amiss with a setup's gears, in words: "4th is not taller than 3rd".
[[nodiscard]] QStringList gearProblems(const Game& game, const std::vector<GearFigures>& gears);

} // namespace setup
