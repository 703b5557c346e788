#include "setup/gamefit.h"

#include "setup/gamelists.h"

#include <algorithm>
#include <vector>

namespace setup {
namespace {

// How much of a game's table a record holds on its lists: `on` of `of` settings.
struct Share
{
    const Game* game;
    qint64 on;
    qint64 of;
};

// Whether `a` is `b` plus at least `n` / `d`, counted in whole numbers.
bool leads(const Share& a, const Share& b, qint64 n, qint64 d)
{
    return a.on * b.of * d >= b.on * a.of * d + n * a.of * b.of;
}

} // namespace

int valuesOnList(const Game& game, const SettingRecord& record)
{
    const GameLists& lists = GameLists::of(game);
    int on = 0;
    for (int i = 0; i < lists.count(); ++i)
        on += lists.list(i).positionOf(record[game.settings[i].field]) ? 1 : 0;
    return on;
}

const Game* gameFitting(std::span<const Game* const> games, const SettingRecord& record)
{
    std::vector<Share> shares;
    for (const Game* game : games) {
        if (!game->settings.empty())
            shares.push_back({game, valuesOnList(*game, record), qint64(game->settings.size())});
    }
    if (shares.empty())
        return nullptr;
    std::sort(shares.begin(), shares.end(),
              [](const Share& a, const Share& b) { return a.on * b.of > b.on * a.of; });
    const Share none{nullptr, 0, 1};
    const Share& top = shares[0];
    const Share& next = shares.size() > 1 ? shares[1] : none;
    return leads(top, none, 3, 4) && leads(top, next, 1, 5) ? top.game : nullptr;
}

} // namespace setup
