#pragma once

#include "setup/settingrecord.h"

#include <QByteArray>

#include <cstdint>

// Setting records to and from the bytes of a file.
namespace testsupport {

// The record at the start of `bytes`, the missing bytes as 0.
inline setup::SettingRecord recordOf(const QByteArray& bytes)
{
    return setup::SettingRecord::decode(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
}

inline QByteArray bytesOf(const setup::SettingRecord& record)
{
    const auto bytes = record.encode();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

} // namespace testsupport
