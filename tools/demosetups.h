#pragma once

#include <vector>

namespace tools {

// One box of a demo setup as the editor shows it, blanks aside: {"GR1", "9.20"}, {"SRF", "55%"}.
struct DemoValue
{
    const char* code;
    const char* text;
};

// A setting file of a demo track: its name on disk and where it differs from the track's baseline.
struct DemoFile
{
    const char* name;
    std::vector<DemoValue> changes;
};

// A track folder of a demo game: its name on disk ("atlanta", or "TALADEGA" as a DOS install
// writes it), a baseline with every setting, made for the track, and its setting files. A folder
// with no setting files holds only `textFile`.
struct DemoFolder
{
    const char* folder;
    std::vector<DemoValue> baseline;
    std::vector<DemoFile> files;
    const char* textFile = nullptr;
};

// The demo setups of one game, named by the game's key.
struct DemoSetups
{
    const char* key;
    std::vector<DemoFolder> folders;
};

[[nodiscard]] const DemoSetups& nascarDemo();
[[nodiscard]] const DemoSetups& indycarDemo();

} // namespace tools
