#pragma once

#include <QString>

// Paths compared and shown one way. Two comparisons, for two questions: samePlace() asks whether
// two paths are one name as written (what a panel shows, what the garage lists, no link
// followed); sameFile() asks whether they lead to one file on disk now, by whatever names (a
// link, a second hard link), which is what a save must know before it writes.
namespace platform {

// A path as written, absolute and clean ("a/./b/../c" is "a/c"), no link followed: one spelling
// of it to compare and to look up by.
[[nodiscard]] QString cleanPath(const QString& path);

// Whether two paths are one name as written; never for an empty one.
[[nodiscard]] bool samePlace(const QString& a, const QString& b);

// Whether two paths lead to one file now: the same place, or one file by two names or a link.
[[nodiscard]] bool sameFile(const QString& a, const QString& b);

// A path or a file name as messages show it: the system's separators, and a byte of a name that
// is not UTF-8 as shownFileName() shows it.
[[nodiscard]] QString shownPath(const QString& path);

} // namespace platform
