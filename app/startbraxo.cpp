/*
 * Defines braxo as the stand-alone editor of the NASCAR game.
 */
#include "app/start.h"
#include "app/startalone.h"
#include "editor/historykeeping.h"
#include "history/store.h"
#include "nascar/nascargame.h"

namespace app {

const shell::Program& braxoProgram()
{
    // Built once and kept, since the window factory in startAlone() holds on to its address.
    static const shell::Program program = aloneProgram("braxo", nascar::game());
    return program;
}

void startBraxo(const QString& programFolder, const CommandLine& line)
{
    editor::keepHistory(history::Program::Braxo);
    startAlone(nascar::game(), braxoProgram(), programFolder, line);
}

} // namespace app
