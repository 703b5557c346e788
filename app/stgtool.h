#pragma once

#include <QStringList>

class QTextStream;

namespace app {

// pado-stg: the printouts of setting files as text, on the command line.
//   pado-stg show --game nascar|indycar FILE
//   pado-stg diff --game nascar|indycar [--changed] FILE1 FILE2
// Returns the exit code: 0 done, 1 a file could not be read, 2 the command was wrong (an empty
// FILE is wrong).
[[nodiscard]] int runStgTool(const QStringList& arguments, QTextStream& out, QTextStream& err);

// Writes out what is left of `out`, and turns a write that failed (a full disk, a closed pipe) into
// a message on `err` and exit code 1: what was asked for was not all printed. Returns the code.
[[nodiscard]] int endOutput(int code, QTextStream& out, QTextStream& err);

} // namespace app
