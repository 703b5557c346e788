/*
 * Defines torvek as the stand-alone editor of the IndyCar game.
 */
#include "app/start.h"
#include "app/startalone.h"
#include "editor/historykeeping.h"
#include "history/store.h"
#include "indycar/indycargame.h"

namespace app {

const shell::Program& torvekProgram()
{
    // Must last as long as the program runs: the window factory in startAlone() keeps its address.
    static const shell::Program program = aloneProgram("torvek", indycar::game());
    return program;
}

void startTorvek(const QString& programFolder, const CommandLine& line)
{
    editor::keepHistory(history::Program::Torvek);
    startAlone(indycar::game(), torvekProgram(), programFolder, line);
}

} // namespace app
