#pragma once

#include <QByteArray>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace setup {

// One field of a setting record, named by its byte offset in the file: offsets 0 to 100 hold
// 32-bit fields, 104 to 126 hold 16-bit fields.
struct Field
{
    int offset;

    [[nodiscard]] constexpr bool isWord() const { return offset >= WordsStart; }
    [[nodiscard]] constexpr int width() const { return isWord() ? 2 : 4; }

    static constexpr int WordsStart = 104;
};

// The 128-byte setting file of either game: 26 signed 32-bit fields, then 12 signed 16-bit
// fields, little-endian two's complement, no padding.
class SettingRecord
{
public:
    static constexpr int Size = 128;
    static constexpr int LongCount = 26;
    static constexpr int WordCount = 12;

    // Reads the fields from the first bytes of `bytes`; bytes past the end read as 0 and bytes
    // after 127 are ignored.
    [[nodiscard]] static SettingRecord decode(std::span<const std::uint8_t> bytes);
    // The same of a file's bytes as read.
    [[nodiscard]] static SettingRecord decode(const QByteArray& bytes)
    {
        return decode({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                       static_cast<std::size_t>(bytes.size())});
    }
    // One field of `bytes`, read as decode() reads it, without the others.
    [[nodiscard]] static std::int32_t field(std::span<const std::uint8_t> bytes, Field f);
    [[nodiscard]] std::array<std::uint8_t, Size> encode() const;

    [[nodiscard]] std::int32_t operator[](Field f) const;
    // A 16-bit field keeps the low 16 bits of `value`.
    void set(Field f, std::int32_t value);

    friend bool operator==(const SettingRecord&, const SettingRecord&) = default;

private:
    std::array<std::int32_t, LongCount> m_longs{};
    std::array<std::int16_t, WordCount> m_words{};
};

} // namespace setup
