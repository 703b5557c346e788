#pragma once

#include "setup/valuelist.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <optional>

// What the long runs over setting files share. The oracle works out what a setting file must hold
// byte by byte from the file layout and the lists' formulas, without the record codec or the value
// lists under test.
namespace soak {

// Where the runs keep their files: in memory where there is such a folder, since every save of a
// setting file is synced to disk.
inline QString scratchFolder()
{
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
}

constexpr int RecordSize = 128;

// The first 128 bytes, the missing ones as 0.
inline QByteArray firstRecord(const QByteArray& bytes)
{
    QByteArray record = bytes.left(RecordSize);
    record.append(QByteArray(RecordSize - record.size(), '\0'));
    return record;
}

// Fields from offset 104 on are 16 bits wide, those before 32.
inline int widthAt(int offset)
{
    return offset < 104 ? 4 : 2;
}

// The signed little-endian field at `offset`.
inline std::int64_t fieldAt(const QByteArray& record, int offset)
{
    const int width = widthAt(offset);
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(record[offset + i]);
    return width == 4 ? std::int64_t{std::int32_t(v)} : std::int64_t{std::int16_t(v)};
}

// Writes the low bytes of `value`, little-endian two's complement.
inline void putField(QByteArray& record, int offset, std::int64_t value)
{
    for (int i = 0; i < widthAt(offset); ++i, value >>= 8)
        record[offset + i] = char(value & 0xFF);
}

inline std::int64_t entryValue(const setup::ListSpec& list, int position)
{
    return std::int64_t{list.first} + std::int64_t{position} * list.step;
}

// The entry that stores `value`, found by trying every entry.
inline std::optional<int> entryOf(const setup::ListSpec& list, std::int64_t value)
{
    for (int p = 0; p < list.count; ++p) {
        if (entryValue(list, p) == value)
            return p;
    }
    return std::nullopt;
}

} // namespace soak
