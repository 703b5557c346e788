#pragma once

#include <QStringList>

class QTextStream;

namespace stg {

// pado-stg: setting files as text or JSON on the command line, compared, and changed.
//   pado-stg show --game G [--format text|json] FILE
//   pado-stg diff --game G [--changed] [--format text|json] FILE1 FILE2
//   pado-stg set --game G [--dry-run] FILE LABEL=VALUE... | --from-json JSON
//   pado-stg apply --game G [--dry-run] FILE [TEXT-FILE|-]
//   pado-stg history [--format text|json] FILE
//   pado-stg restore [--dry-run] FILE@{N}
//   pado-stg note FILE[@{N}] TEXT
// FILE@{N} names revision N of the history of FILE in show and diff. Returns the exit code.
// diff: 0 the same, 1 different, 2 anything else. The others: 0 done, 1 a file that cannot be
// read or written, a refused value, a revision the history does not hold or an output that
// cannot be written, 2 a wrong command (an empty FILE is wrong). Writes all of `out` before it
// returns. What the writes change is kept in the history of setups.
[[nodiscard]] int runStgTool(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace stg
