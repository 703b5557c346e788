#pragma once

#include <QString>
#include <QStringList>

// Lookups by name that ignore letter case, so a DOS install ("TRACKS/ATLANTA/RACE.STG") is found
// by the names the games use ("tracks", "atlanta", "*.stg") on a case-sensitive file system.
namespace platform {

// The path of the entry of `folder` named `name` without regard to case; the exact name wins
// when both exist. Empty when there is none or the folder cannot be read.
[[nodiscard]] QString findEntry(const QString& folder, const QString& name);

// `base` followed by each of `names`, each matched without regard to case. Empty when a step is
// missing.
[[nodiscard]] QString resolvePath(const QString& base, const QStringList& names);

// True when `path` is a regular file that is not hidden.
[[nodiscard]] bool isVisibleFile(const QString& path);

// True when `folder` holds at least one visible regular file; stops at the first one.
[[nodiscard]] bool holdsVisibleFile(const QString& folder);

} // namespace platform
