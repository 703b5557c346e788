#pragma once

#include "platform/status.h"

#include <QByteArray>
#include <QString>

namespace platform {

// Makes `bytes` the whole content of the file `path`, replacing it only once everything is
// written, so a failure (a full disk, no permission) leaves the old file as it was. With
// `inPlaceFallback`, a writable file in a folder that is not is written in place.
Status replaceFile(const QString& path, const QByteArray& bytes, bool inPlaceFallback = false);

} // namespace platform
