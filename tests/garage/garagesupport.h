#pragma once

#include "garage/setupscan.h"
#include "setup/game.h"
#include "setup/settingrecord.h"
#include "setup/valuelist.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>

// Setups as bytes and as a scan reads them, for the tests of the garage.
namespace testsupport {

// The bytes of a setting file as the core's encoder writes them.
inline QByteArray encoded(const setup::SettingRecord& record)
{
    const auto bytes = record.encode();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

inline setup::SettingRecord decoded(const QByteArray& bytes)
{
    return setup::SettingRecord::decode(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
}

// `bytes` with setting `s` holding `value`.
inline QByteArray holding(const QByteArray& bytes, const setup::Setting& s, std::int32_t value)
{
    setup::SettingRecord record = decoded(bytes);
    record.set(s.field, value);
    return encoded(record);
}

// A value the setting's field holds that is on no entry of its list.
inline std::int32_t offListValue(const setup::Setting& s)
{
    const setup::ValueList list(s.list);
    for (std::int32_t v = list.value(0) + 1;; ++v) {
        setup::SettingRecord r;
        r.set(s.field, v);
        if (!list.positionOf(v) && r[s.field] == v)
            return v;
    }
}

// A file as a scan reads it: its name, length and first 128 bytes, or why it could not be read.
inline garage::SetupFile setupFile(const QString& name, const QByteArray& bytes,
                                   const QString& problem = {})
{
    garage::SetupFile file;
    file.name = name;
    file.size = bytes.size();
    file.modified = 1700000000000 + bytes.size();
    file.problem = problem;
    std::copy_n(bytes.cbegin(), std::min<qsizetype>(bytes.size(), setup::SettingRecord::Size),
                file.bytes.begin());
    return file;
}

} // namespace testsupport
