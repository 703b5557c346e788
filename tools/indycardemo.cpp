#include "tools/demosetups.h"

namespace tools {

// Open-wheel setups as a player would keep them: negative camber all round and no stagger on the
// road and street circuits, camber leaning left and some stagger on the ovals; the most wing, lock
// and the shortest gears in the streets, the least wing and the tallest gears at Michigan.
// clang-format off
const DemoSetups& indycarDemo()
{
    static const DemoSetups demo{
        .key = "indycar",
        .folders = {
            // A street circuit: soft tyres and shocks for the bumps, lots of wing and lock, short gears.
            {.folder = "austral",
             .baseline = {
                 {"CRF", "Soft"}, {"CRR", "Soft"}, {"CLR", "Soft"}, {"CLF", "Soft"},
                 {"PRF", "30"}, {"PRR", "32"}, {"PLR", "32"}, {"PLF", "30"},
                 {"CamRF", "-2.20"}, {"CamRR", "-1.60"}, {"CamLR", "-1.60"}, {"CamLF", "-2.20"},
                 {"SRF", "40%"}, {"SRR", "35%"}, {"SLR", "35%"}, {"SLF", "40%"},
                 {"GAS", "34"}, {"STL", "22"}, {"FTW", "13.40"}, {"RRW", "15.20"}, {"STG", "0.000"},
                 {"ARF", "3"}, {"ARR", "2"}, {"BRK", "4"}, {"BST", "7"},
                 {"GR1", "10.40"}, {"GR2", "8.00"}, {"GR3", "6.40"}, {"GR4", "5.30"},
                 {"GR5", "4.50"}, {"GR6", "3.90"}},
             .files = {
                 // A lap on its own: little fuel, full boost, a little wing off.
                 {"qualify.stg", {{"GAS", "5"}, {"BST", "9"}, {"FTW", "12.80"}, {"RRW", "14.40"}}},
                 {"race.stg", {}},
                 // More wing and a softer front bar, for a car that understeers out of the hairpins.
                 {"wing.stg", {{"FTW", "14.00"}, {"RRW", "16.00"}, {"ARF", "2"}}},
             }},
            // An airport circuit: flat, wide and fast, on bumpy concrete.
            {.folder = "clevland",
             .baseline = {
                 {"CRF", "Medium"}, {"CRR", "Medium"}, {"CLR", "Medium"}, {"CLF", "Medium"},
                 {"PRF", "32"}, {"PRR", "34"}, {"PLR", "34"}, {"PLF", "32"},
                 {"CamRF", "-2.00"}, {"CamRR", "-1.40"}, {"CamLR", "-1.40"}, {"CamLF", "-2.00"},
                 {"SRF", "45%"}, {"SRR", "40%"}, {"SLR", "40%"}, {"SLF", "45%"},
                 {"GAS", "38"}, {"STL", "18"}, {"FTW", "10.60"}, {"RRW", "12.00"}, {"STG", "0.000"},
                 {"ARF", "4"}, {"ARR", "3"}, {"BRK", "4"}, {"BST", "7"},
                 {"GR1", "9.60"}, {"GR2", "7.40"}, {"GR3", "6.00"}, {"GR4", "5.00"},
                 {"GR5", "4.30"}, {"GR6", "3.70"}},
             .files = {
                 {"baseline.stg", {}},
                 // Hard fronts and a full tank, the boost turned down for mileage.
                 {"long-run.stg", {{"CRF", "Hard"}, {"CLF", "Hard"}, {"GAS", "40"}, {"BST", "6"},
                                   {"ARF", "3"}}},
             }},
            {.folder = "laguna", .baseline = {}, .files = {}, .textFile = "notes.txt"},
            // A two-mile superspeedway: the least wing and lock, stiff shocks, tall gears.
            {.folder = "MICHIGAN",
             .baseline = {
                 {"CRF", "Hard"}, {"CRR", "Hard"}, {"CLR", "Medium"}, {"CLF", "Medium"},
                 {"PRF", "38"}, {"PRR", "40"}, {"PLR", "34"}, {"PLF", "32"},
                 {"CamRF", "-2.40"}, {"CamRR", "-1.80"}, {"CamLR", "0.80"}, {"CamLF", "1.20"},
                 {"SRF", "70%"}, {"SRR", "65%"}, {"SLR", "60%"}, {"SLF", "65%"},
                 {"GAS", "40"}, {"STL", "7"}, {"FTW", "4.40"}, {"RRW", "3.80"}, {"STG", "0.200"},
                 {"ARF", "6"}, {"ARR", "4"}, {"BRK", "3"}, {"BST", "6"},
                 {"GR1", "6.80"}, {"GR2", "5.20"}, {"GR3", "4.20"}, {"GR4", "3.50"},
                 {"GR5", "3.00"}, {"GR6", "2.60"}},
             .files = {
                 {"FAST.STG", {{"FTW", "3.80"}, {"RRW", "3.00"}, {"BST", "9"}, {"GAS", "6"},
                               {"GR6", "2.50"}}},
                 // More wing and a softer rear bar: a calm car in traffic.
                 {"SAFE.STG", {{"FTW", "5.60"}, {"RRW", "5.20"}, {"ARR", "3"}, {"BST", "5"}}},
             }},
            // A flat one-mile oval: more wing than Michigan, shorter gears, a little more stagger.
            {.folder = "nazareth",
             .baseline = {
                 {"CRF", "Hard"}, {"CRR", "Medium"}, {"CLR", "Soft"}, {"CLF", "Medium"},
                 {"PRF", "36"}, {"PRR", "38"}, {"PLR", "32"}, {"PLF", "30"},
                 {"CamRF", "-2.60"}, {"CamRR", "-2.00"}, {"CamLR", "1.00"}, {"CamLF", "1.40"},
                 {"SRF", "60%"}, {"SRR", "55%"}, {"SLR", "50%"}, {"SLF", "55%"},
                 {"GAS", "36"}, {"STL", "12"}, {"FTW", "9.20"}, {"RRW", "10.40"}, {"STG", "0.400"},
                 {"ARF", "5"}, {"ARR", "3"}, {"BRK", "3"}, {"BST", "7"},
                 {"GR1", "8.40"}, {"GR2", "6.50"}, {"GR3", "5.30"}, {"GR4", "4.50"},
                 {"GR5", "3.90"}, {"GR6", "3.50"}},
             .files = {
                 {"race.stg", {}},
             }},
        }};
    return demo;
}
// clang-format on

} // namespace tools
