#pragma once

#include "platform/status.h"

#include <QString>

// The desktop's trash.
namespace platform {

// Moves the file at `path` to the desktop's trash. Refused, with the file where it was, when its
// folder cannot be written (the file could not leave it) or no trash folder can be had.
Status moveToTrash(const QString& path);

} // namespace platform
