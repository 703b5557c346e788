#include "tools/demosetups.h"

namespace tools {

// Stock-car setups as a player would keep them: the right sides harder and fuller, camber leaning
// into the left turns, stagger and left weight on the ovals; the shortest gearing and the most
// spoiler and lock on the short track and the road course, the tallest and the least at Talladega.
// clang-format off
const DemoSetups& nascarDemo()
{
    static const DemoSetups demo{
        .key = "nascar",
        .folders = {
            // A fast mile-and-a-half oval.
            {.folder = "atlanta",
             .baseline = {
                 {"CRF", "Hard"}, {"CRR", "Hard"}, {"CLR", "Medium"}, {"CLF", "Medium"},
                 {"PRF", "46"}, {"PRR", "44"}, {"PLR", "36"}, {"PLF", "38"},
                 {"CamRF", "-2.20"}, {"CamLF", "1.60"},
                 {"SRF", "62%"}, {"SRR", "56%"}, {"SLR", "48%"}, {"SLF", "54%"},
                 {"GAS", "22"}, {"FTW", "3.8"}, {"RRW", "50"}, {"STL", "12"}, {"STG", "0.650"},
                 {"LBS", "1820"}, {"RBS", "1730"}, {"CWT", "45"},
                 {"GR1", "9.20"}, {"GR2", "6.40"}, {"GR3", "4.60"}, {"GR4", "3.60"}},
             .files = {
                 // A lap on its own: soft tyres, little fuel and spoiler, no tow, so a shorter top gear.
                 {"qualify.stg", {{"CRF", "Soft"}, {"CRR", "Soft"}, {"CLR", "Soft"}, {"CLF", "Soft"},
                                  {"PRF", "44"}, {"PRR", "42"}, {"GAS", "4"}, {"RRW", "46"},
                                  {"GR4", "3.70"}}},
                 {"race.stg", {}},
                 // For a car that goes loose on old tyres: more wedge and spoiler, less stagger.
                 {"tight.stg", {{"CWT", "60"}, {"RRW", "53"}, {"STG", "0.600"}}},
             }},
            // A high-banked half-mile: short gears, lots of lock, stagger and left weight.
            {.folder = "bristol",
             .baseline = {
                 {"CRF", "Hard"}, {"CRR", "Medium"}, {"CLR", "Soft"}, {"CLF", "Medium"},
                 {"PRF", "42"}, {"PRR", "40"}, {"PLR", "32"}, {"PLF", "34"},
                 {"CamRF", "-2.60"}, {"CamLF", "2.00"},
                 {"SRF", "55%"}, {"SRR", "50%"}, {"SLR", "40%"}, {"SLF", "46%"},
                 {"GAS", "22"}, {"FTW", "4.2"}, {"RRW", "62"}, {"STL", "20"}, {"STG", "0.950"},
                 {"LBS", "1850"}, {"RBS", "1745"}, {"CWT", "60"},
                 {"GR1", "11.60"}, {"GR2", "8.20"}, {"GR3", "6.00"}, {"GR4", "4.70"}},
             .files = {
                 {"baseline.stg", {}},
                 // Harder tyres that last, softer rear shock and more wedge for the end of a run.
                 {"long-run.stg", {{"CRR", "Hard"}, {"CLF", "Hard"}, {"PRF", "43"}, {"SRR", "47%"},
                                   {"CWT", "70"}}},
             }},
            {.folder = "dover", .baseline = {}, .files = {}, .textFile = "notes.txt"},
            // The superspeedway: the tallest gears, the least spoiler and lock, stiff shocks.
            {.folder = "TALADEGA",
             .baseline = {
                 {"CRF", "Hard"}, {"CRR", "Hard"}, {"CLR", "Medium"}, {"CLF", "Hard"},
                 {"PRF", "50"}, {"PRR", "48"}, {"PLR", "40"}, {"PLF", "42"},
                 {"CamRF", "-1.60"}, {"CamLF", "1.00"},
                 {"SRF", "70%"}, {"SRR", "64%"}, {"SLR", "58%"}, {"SLF", "66%"},
                 {"GAS", "22"}, {"FTW", "3.6"}, {"RRW", "42"}, {"STL", "8"}, {"STG", "0.300"},
                 {"LBS", "1790"}, {"RBS", "1720"}, {"CWT", "20"},
                 {"GR1", "8.60"}, {"GR2", "5.80"}, {"GR3", "4.00"}, {"GR4", "2.90"}},
             .files = {
                 {"FAST.STG", {{"FTW", "3.5"}, {"RRW", "40"}, {"GR4", "2.80"}}},
                 // More spoiler and wedge: slower, but calm in the pack.
                 {"SAFE.STG", {{"FTW", "3.8"}, {"RRW", "46"}, {"STL", "9"}, {"CWT", "30"}}},
             }},
            // A road course with turns both ways: no stagger, even weights, both fronts negative,
            // soft shocks, the most spoiler and lock, well spaced gears.
            {.folder = "watglen",
             .baseline = {
                 {"CRF", "Medium"}, {"CRR", "Medium"}, {"CLR", "Medium"}, {"CLF", "Medium"},
                 {"PRF", "38"}, {"PRR", "36"}, {"PLR", "36"}, {"PLF", "38"},
                 {"CamRF", "-1.20"}, {"CamLF", "-1.00"},
                 {"SRF", "42%"}, {"SRR", "38%"}, {"SLR", "38%"}, {"SLF", "42%"},
                 {"GAS", "22"}, {"FTW", "3.6"}, {"RRW", "68"}, {"STL", "26"}, {"STG", "0.000"},
                 {"LBS", "1760"}, {"RBS", "1750"}, {"CWT", "0"},
                 {"GR1", "10.80"}, {"GR2", "7.40"}, {"GR3", "5.30"}, {"GR4", "4.00"}},
             .files = {
                 {"qualify.stg", {{"CRF", "Soft"}, {"CRR", "Soft"}, {"CLR", "Soft"}, {"CLF", "Soft"},
                                  {"GAS", "5"}}},
                 {"race.stg", {}},
             }},
        }};
    return demo;
}
// clang-format on

} // namespace tools
