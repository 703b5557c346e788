#include "platform/savefile.h"

#include <QSaveFile>

namespace platform {

Status replaceFile(const QString& path, const QByteArray& bytes, bool inPlaceFallback)
{
    QSaveFile out(path);
    out.setDirectWriteFallback(inPlaceFallback);
    if (!out.open(QIODevice::WriteOnly))
        return Status::failure(out.errorString());
    // commit() misses a write that fails while flushing (a full disk) and would put the short
    // file in the target's place: flush first.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        const QString error = out.errorString();
        out.cancelWriting();
        return Status::failure(error);
    }
    if (!out.commit())
        return Status::failure(out.errorString());
    return Status::success();
}

} // namespace platform
