#pragma once

#include "stg/stgcommand.h"

class QTextStream;

namespace stg {

// Runs a verb of pado-stg: show, diff, set or apply. Returns its exit code: diff 0 when the
// files' settings are the same, 1 when they differ, 2 on any trouble; the others 0 when done and
// 1 when a file cannot be read or written or a value is refused.
[[nodiscard]] int runVerb(const StgCommand& command, QTextStream& out, QTextStream& err);

// The exit code of a verb that could not finish.
[[nodiscard]] int troubleCode(const StgCommand& command);

} // namespace stg
