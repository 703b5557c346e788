#pragma once

#include "platform/status.h"
#include "setup/game.h"
#include "stg/stgcommand.h"

#include <utility>

namespace stg {

// The game whose setups a command's files are read as, or why there is none.
struct GameChoice : platform::Status
{
    GameChoice(Status status, const setup::Game* chosen = nullptr, bool wrongCommand = false)
        : Status(std::move(status)), game(chosen), showUsage(wrongCommand)
    {}

    const setup::Game* game;
    bool showUsage; // the command lacks what it needs: the usage follows the reason
};

// The game of the game folder that holds the command's files, else the one --game gives. A
// --game that another game's folder contradicts is refused, as are files in the folders of two
// games, and a file outside a game folder that looks like a setup of another game (unless
// --force).
[[nodiscard]] GameChoice chooseGame(const StgCommand& c);

} // namespace stg
