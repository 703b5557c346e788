#pragma once

#include <QString>

// The names DOS sees: the games run under DOS, which shows a longer name only as a made-up short
// one ("qualifying-fast.stg" as "QUALIF~1.STG").
namespace platform {

// True when `name` is a valid DOS 8.3 file name: one to eight characters, optionally a dot and one
// to three more, each a letter, a digit or one of _ - ! # $ % & ' ( ) @ ^ { } ~.
[[nodiscard]] bool isDosName(const QString& name);

// The valid DOS name nearest to `name`: the characters DOS allows kept in order, the part before
// the last dot cut to eight and the part after it to three, letter case kept. Empty when no
// character before the last dot is allowed.
[[nodiscard]] QString nearestDosName(const QString& name);

} // namespace platform
