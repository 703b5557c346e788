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

} // namespace tracks
