#pragma once

#include <array>

namespace tracks {

// A track as the games name it: the name shown to the player and the folder below "tracks".
struct TrackEntry
{
    const char* displayName;
    const char* folder;
};

inline constexpr int CatalogueSize = 29;
using Catalogue = std::array<TrackEntry, CatalogueSize>;

// The tracks of each game in the order its editor offers them. The other game's tracks, which
// each game can also race, carry a leading "*".
extern const Catalogue nascarCatalogue;
extern const Catalogue indycarCatalogue;

} // namespace tracks
