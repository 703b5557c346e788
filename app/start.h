#pragma once

#include "app/commandline.h"
#include "shell/program.h"

#include <QString>

// The three programs. Each creates and shows its first window once a QApplication exists, then
// returns; `programFolder` is where the program lies and where its INI file is looked for. The
// files of the command line open in the editor: in braxo and torvek the first in panel 1, the
// second in panel 2; pado opens the editor of the game named, or of the game whose folder holds
// the first file, or asks which game, and the editor opens them as braxo does.
namespace app {

void startPado(const QString& programFolder, const CommandLine& line = {});
void startBraxo(const QString& programFolder, const CommandLine& line = {});
void startTorvek(const QString& programFolder, const CommandLine& line = {});

// What each program is: its INI file and its games. Each lives in the file of its start function,
// so that a program links only its own games.
[[nodiscard]] const shell::Program& padoProgram();
[[nodiscard]] const shell::Program& braxoProgram();
[[nodiscard]] const shell::Program& torvekProgram();

} // namespace app
