#include "platform/savefile.h"

#include <QSaveFile>

namespace platform {

QString replaceFile(const QString& path, const QByteArray& bytes, bool inPlaceFallback)
{
    QSaveFile out(path);
    out.setDirectWriteFallback(inPlaceFallback);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    // commit() misses a write that fails while flushing (a full disk) and would put the short
    // file in the target's place: flush first.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        const QString error = out.errorString();
        out.cancelWriting();
        return error;
    }
    if (!out.commit())
        return out.errorString();
    return {};
}

} // namespace platform
