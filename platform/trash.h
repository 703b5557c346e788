#pragma once

#include "platform/status.h"

#include <QString>

// The desktop's trash.
namespace platform {

// Moves the file at `path`, a name of any bytes, to the desktop's trash. Refused at once, with the
// file where it was, when its folder cannot be written (the file could not leave it) or the trash
// cannot be ("the trash cannot be written: Permission denied").
Status moveToTrash(const QString& path);

} // namespace platform
