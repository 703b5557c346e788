#pragma once

#include "shell/program.h"

#include <QString>

// The three programs. Each creates and shows its first window once a QApplication exists, then
// returns; `programFolder` is where the program lies and where its INI file is looked for.
namespace app {

void startPado(const QString& programFolder);
void startBraxo(const QString& programFolder);
void startTorvek(const QString& programFolder);

// What each program is: its INI file and its games. Each lives in the file of its start function,
// so that a program links only its own games.
[[nodiscard]] const shell::Program& padoProgram();
[[nodiscard]] const shell::Program& braxoProgram();
[[nodiscard]] const shell::Program& torvekProgram();

} // namespace app
