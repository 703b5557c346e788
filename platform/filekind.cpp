#include "platform/filekind.h"

#include <QFile>

#include <filesystem>

namespace platform {

Status regularOrMissing(const QString& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // Followed through links; a status that cannot be had is for the open that follows to tell.
    const fs::file_type type =
        fs::status(fs::path(QFile::encodeName(path).toStdString()), error).type();
    switch (type) {
    case fs::file_type::directory:
        return Status::failure(QStringLiteral("it is a folder"));
    case fs::file_type::fifo:
        return Status::failure(QStringLiteral("it is a pipe"));
    case fs::file_type::character:
    case fs::file_type::block:
        return Status::failure(QStringLiteral("it is a device"));
    case fs::file_type::socket:
        return Status::failure(QStringLiteral("it is a socket"));
    case fs::file_type::unknown:
        return Status::failure(QStringLiteral("it is not a regular file"));
    default:
        return Status::success();
    }
}

} // namespace platform
