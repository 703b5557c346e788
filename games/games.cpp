/*
 * Keeps one fixed table of pointers to the games, which both listing and lookup by key go through.
 */
#include "games/games.h"

#include "indycar/indycargame.h"
#include "nascar/nascargame.h"

#include <array>

namespace games {

std::span<const setup::Game* const> allGames()
{
    // Static because the returned span points into this array.
    static const std::array<const setup::Game*, 2> games{
        &indycar::game(),
        &nascar::game(),
    };
    return games;
}

const setup::Game* findGame(QStringView key)
{
    for (const setup::Game* game : allGames()) {
        if (key.compare(QLatin1String(game->info.key), Qt::CaseInsensitive) == 0)
            return game;
    }
    return nullptr;
}

} // namespace games
