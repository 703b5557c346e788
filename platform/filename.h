#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

// File names as the system stores them: bytes, not always valid UTF-8 (a name made under DOS
// holds its code page's bytes). Qt turns each such byte into U+FFFD, so the name it gives opens
// another file or none. Here a byte that is not part of valid UTF-8 becomes the lone surrogate
// U+DC80 + byte and back again, so every name has a string that names its own bytes. A path
// that may hold such a name goes to the system through fileNameBytes(), never through QFile.
namespace platform {

// The string of a name or path as stored: valid UTF-8 as it reads, any other byte escaped.
[[nodiscard]] QString fileNameFromBytes(QByteArrayView bytes);
// The bytes a string of fileNameFromBytes() came from; any other string as UTF-8.
[[nodiscard]] QByteArray fileNameBytes(const QString& name);
// A program's arguments as the system gave them, each as fileNameFromBytes() makes it, so a file
// name that is not valid UTF-8 keeps its bytes (QCoreApplication::arguments() does not).
[[nodiscard]] QStringList argumentsFromBytes(int argc, const char* const* argv);

// `name` as an absolute path with no "." or ".." steps: a relative one is taken from the current
// folder, read as its bytes are.
[[nodiscard]] QString absoluteFileName(const QString& name);

// A name for people: an escaped byte shown as its Latin-1 character, or as U+FFFD where that
// is a control character.
[[nodiscard]] QString shownFileName(const QString& name);

// Calls `take` with the name, as bytes, of each regular file in `folder` (a link followed) whose
// name does not start with a dot, until it returns false. False when the folder cannot be read.
bool forEachVisibleFile(const QString& folder, const std::function<bool(QByteArrayView)>& take);

// Calls `take` with the name, as bytes, of each folder in `folder` (a link followed, hidden ones
// too), until it returns false. False when the folder cannot be read.
bool forEachFolder(const QString& folder, const std::function<bool(QByteArrayView)>& take);

} // namespace platform
