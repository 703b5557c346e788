#pragma once

#include "platform/status.h"

#include <QString>

namespace platform {

// Whether `path` may be read or replaced as a file: success for a regular file, a link to one, or
// nothing there; otherwise why not ("it is a pipe"). Opening a pipe for reading waits for a writer,
// a device may never end, and replacing either puts a plain file where it was.
[[nodiscard]] Status regularOrMissing(const QString& path);

} // namespace platform
