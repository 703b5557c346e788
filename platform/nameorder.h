#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <vector>

// The order in which a folder's file names are listed: without regard to case, by the code units
// of their case-folded forms, names folded alike by their own code units.
namespace platform {

// File names as the folder gives their bytes, kept one after another.
class NameBytes
{
public:
    void append(QByteArrayView name);
    [[nodiscard]] std::size_t size() const { return m_starts.size() - 1; }
    [[nodiscard]] QByteArrayView operator[](std::size_t at) const
    {
        return {m_bytes.data() + m_starts[at], qsizetype(m_starts[at + 1] - m_starts[at])};
    }
    // Whether every byte of the name is ASCII.
    [[nodiscard]] bool isAscii(std::size_t at) const { return m_ascii[at] != 0; }

private:
    std::vector<char> m_bytes;
    std::vector<std::size_t> m_starts{0};
    std::vector<unsigned char> m_ascii;
};

// The places of `names` in their listed order.
[[nodiscard]] std::vector<std::uint32_t> listedOrder(const NameBytes& names);

} // namespace platform
