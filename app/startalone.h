#pragma once

#include "editor/game.h"
#include "shell/navigator.h"

#include <QString>

namespace app {

// A stand-alone editor: its window is the program's only one, and reads its own INI file.
void startAlone(const editor::Game& game, shell::Window window, const QString& helpDocument,
                const QString& programFolder);

} // namespace app
