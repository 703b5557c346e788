#pragma once

#include "setup/game.h"

#include <QString>

#include <span>

class QWidget;

namespace shell {
class Navigator;
}

namespace editor {

// What to do with a setup file opened from anywhere (Open Setup, a drop, the command line).
enum class OpenChoice
{
    Open,      // it fits the editor's game, or the player opens it anyway
    OtherGame, // the player opens it in the editor of the game it fits
    Cancel,
};

// Asks first when the file at `path` looks like a setup of another game than `game`: a game of
// `games` whose lists hold more of its values than those of `game` (`fits` is set to it), or a
// quarter of its values or more on no list of `game`. The games share many lists (compounds,
// pressures, cambers, gears), so an editor that knows only its own game cannot always tell. A
// file that cannot be read is for the opening to report.
[[nodiscard]] OpenChoice checkGame(QWidget* parent, const setup::Game& game,
                                   std::span<const setup::Game* const> games, const QString& path,
                                   const setup::Game*& fits);

} // namespace editor
