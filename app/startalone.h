#pragma once

#include "app/commandline.h"
#include "setup/game.h"
#include "shell/program.h"

#include <QString>

namespace app {

// A stand-alone editor: its window is the program's only one, and reads its own INI file. The
// files of the command line open in its panels.
void startAlone(const setup::Game& game, const shell::Program& program,
                const QString& programFolder, const CommandLine& line);

// The program of a stand-alone editor: its INI file holds its game's folder alone, and its desktop
// entry is named after the editor.
[[nodiscard]] shell::Program aloneProgram(const char* name, const setup::Game& game);

} // namespace app
