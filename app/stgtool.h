#pragma once

#include <QStringList>

class QTextStream;

namespace app {

// pado-stg: the printouts of setting files as text, on the command line.
//   pado-stg show --game nascar|indycar FILE
//   pado-stg diff --game nascar|indycar [--changed] FILE1 FILE2
// Returns the exit code: 0 done, 1 a file could not be read, 2 the command was wrong.
[[nodiscard]] int runStgTool(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace app
