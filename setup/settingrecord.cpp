/*
 * Converts between the raw bytes of a setting file and typed fields. Reading a whole record and
 * reading a single field go through the same little-endian reader, so the two agree on any input,
 * and encoding uses the same offsets as decoding. Whether a field lives in the 32-bit or the
 * 16-bit array follows from its offset alone.
 */
#include "setup/settingrecord.h"

namespace setup {
namespace {

// Goes from the highest byte down, shifting each time: bytes 2C 01 with width 2 give 1 * 256 + 44
// = 300.
std::uint32_t readLittleEndian(std::span<const std::uint8_t> bytes, int offset, int width)
{
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) {
        const std::size_t at = static_cast<std::size_t>(offset + i);
        v = (v << 8) | (at < bytes.size() ? bytes[at] : 0u);
    }
    return v;
}

void writeLittleEndian(std::span<std::uint8_t> bytes, int offset, int width, std::uint32_t v)
{
    for (int i = 0; i < width; ++i, v >>= 8)
        bytes[static_cast<std::size_t>(offset + i)] = static_cast<std::uint8_t>(v & 0xFF);
}

int wordIndex(Field f)
{
    // Offset 104 gives index 0 and offset 126 gives (126 - 104) / 2 = 11, the last word.
    return (f.offset - Field::WordsStart) / 2;
}

} // namespace

SettingRecord SettingRecord::decode(std::span<const std::uint8_t> bytes)
{
    SettingRecord r;
    for (int i = 0; i < LongCount; ++i)
        r.m_longs[i] = static_cast<std::int32_t>(readLittleEndian(bytes, 4 * i, 4));
    for (int i = 0; i < WordCount; ++i) {
        const int offset = Field::WordsStart + 2 * i;
        r.m_words[i] = static_cast<std::int16_t>(readLittleEndian(bytes, offset, 2));
    }
    return r;
}

std::int32_t SettingRecord::field(std::span<const std::uint8_t> bytes, Field f)
{
    const std::uint32_t v = readLittleEndian(bytes, f.offset, f.width());
    // Narrowing to 16 bits first brings the sign back: FF FF reads as 65535 but means -1.
    return f.isWord() ? static_cast<std::int16_t>(v) : static_cast<std::int32_t>(v);
}

std::array<std::uint8_t, SettingRecord::Size> SettingRecord::encode() const
{
    std::array<std::uint8_t, Size> bytes{};
    for (int i = 0; i < LongCount; ++i)
        writeLittleEndian(bytes, 4 * i, 4, static_cast<std::uint32_t>(m_longs[i]));
    for (int i = 0; i < WordCount; ++i) {
        const int offset = Field::WordsStart + 2 * i;
        writeLittleEndian(bytes, offset, 2, static_cast<std::uint16_t>(m_words[i]));
    }
    return bytes;
}

std::int32_t SettingRecord::operator[](Field f) const
{
    return f.isWord() ? m_words[wordIndex(f)] : m_longs[f.offset / 4];
}

void SettingRecord::set(Field f, std::int32_t value)
{
    if (f.isWord())
        m_words[wordIndex(f)] = static_cast<std::int16_t>(value);
    else
        m_longs[f.offset / 4] = value;
}

} // namespace setup
