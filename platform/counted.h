#pragma once

#include <QString>

namespace platform {

// A number with the word it counts, which takes its plural form for any number but one: "1
// setup", "40,000 setups" (the user's digit grouping), "-1 step", "0 settings".
[[nodiscard]] inline QString counted(qint64 n, const char* one, const char* many)
{
    return QStringLiteral("%L1 %2").arg(n).arg(QLatin1String(n == 1 || n == -1 ? one : many));
}

} // namespace platform
