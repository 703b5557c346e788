/*
 * Lists the games and finds one by its key; the list is a static array, so the span handed out
 * stays valid after the call.
 */
#include "app/games.h"

#include "indycar/indycargame.h"
#include "nascar/nascargame.h"

#include <array>

namespace app {

std::span<const editor::Game* const> allGames()
{
    static const std::array<const editor::Game*, 2> games{
        &indycar::game(),
        &nascar::game(),
    };
    return games;
}

const editor::Game* findGame(QStringView key)
{
    for (const editor::Game* game : allGames()) {
        if (key.compare(QLatin1String(game->info.key), Qt::CaseInsensitive) == 0)
            return game;
    }
    return nullptr;
}

} // namespace app
