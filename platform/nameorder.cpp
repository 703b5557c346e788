#include "platform/nameorder.h"

#include "platform/filename.h"

#include <QString>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <utility>

namespace platform {

void NameBytes::append(QByteArrayView name)
{
    unsigned char all = 0;
    for (const char c : name)
        all |= static_cast<unsigned char>(c);
    m_bytes.insert(m_bytes.end(), name.begin(), name.end());
    m_starts.push_back(m_bytes.size());
    m_ascii.push_back(all < 0x80);
}

namespace {

// The case-folded forms of names as bytes that order as their code units do: a unit below 0x80
// is one byte, any other three (0x80 plus its top two bits, then two groups of seven, each with
// 0x80 added), so that comparing the bytes compares the units. No key holds a zero byte (no name
// holds U+0000), and eight zero bytes follow each: a key ends where its first zero is.
class FoldedKeys
{
public:
    explicit FoldedKeys(const NameBytes& names)
    {
        m_starts.reserve(names.size());
        for (std::size_t at = 0; at < names.size(); ++at) {
            m_starts.push_back(m_bytes.size());
            append(names, at);
            m_bytes.insert(m_bytes.end(), ChunkSize, 0);
        }
    }

    static constexpr std::size_t ChunkSize = sizeof(std::uint64_t);

    // The bytes of key `key` from `depth` on, eight of them as one number that orders as they
    // do; `depth` lies within the key or at the zero after it.
    [[nodiscard]] std::uint64_t chunk(std::uint32_t key, std::size_t depth) const
    {
        return qFromBigEndian<std::uint64_t>(m_bytes.data() + m_starts[key] + depth);
    }

    // Whether a key ends within a chunk of it.
    [[nodiscard]] static bool endsIn(std::uint64_t chunk) { return (chunk & 0xFF) == 0; }

private:
    void append(const NameBytes& names, std::size_t at)
    {
        const QByteArrayView name = names[at];
        if (names.isAscii(at)) { // as nearly every name is: only its capitals change
            const std::size_t start = m_bytes.size();
            m_bytes.resize(start + std::size_t(name.size()));
            std::transform(
                name.begin(), name.end(), m_bytes.begin() + qsizetype(start), [](char c) {
                    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
                });
            return;
        }
        for (const QChar c : fileNameFromBytes(name).toCaseFolded()) {
            const char16_t unit = c.unicode();
            if (unit < 0x80) {
                m_bytes.push_back(static_cast<unsigned char>(unit));
                continue;
            }
            m_bytes.push_back(static_cast<unsigned char>(0x80 | unit >> 14));
            m_bytes.push_back(static_cast<unsigned char>(0x80 | (unit >> 7 & 0x7F)));
            m_bytes.push_back(static_cast<unsigned char>(0x80 | (unit & 0x7F)));
        }
    }

    std::vector<unsigned char> m_bytes;
    std::vector<std::size_t> m_starts;
};

// Sorts places of names by their folded keys eight bytes at a time: by the first eight as
// numbers, then each run alike in them by the next eight, so that names alike in their first
// bytes are not compared from the start again and again.
class Sorter
{
public:
    explicit Sorter(const NameBytes& names) : m_names(names), m_keys(names) {}

    [[nodiscard]] std::vector<std::uint32_t> order()
    {
        std::vector<Entry> entries(m_names.size());
        for (std::uint32_t place = 0; place < entries.size(); ++place)
            entries[place].place = place;
        sort(entries.data(), entries.data() + entries.size(), 0);
        std::vector<std::uint32_t> places;
        places.reserve(entries.size());
        for (const Entry& entry : entries)
            places.push_back(entry.place);
        return places;
    }

private:
    struct Entry
    {
        std::uint64_t chunk = 0;
        std::uint32_t place = 0;
    };

    // Sorts [first, last), whose keys are alike before `depth`.
    void sort(Entry* first, Entry* last, std::size_t depth)
    {
        for (Entry* entry = first; entry != last; ++entry)
            entry->chunk = m_keys.chunk(entry->place, depth);
        sortByChunk(first, last);
        while (first != last) {
            Entry* const run = first;
            while (++first != last && first->chunk == run->chunk) {
            }
            if (first - run < 2)
                continue;
            if (FoldedKeys::endsIn(run->chunk)) // alike to their end
                std::sort(run, first, [this](const Entry& a, const Entry& b) {
                    return unitsBefore(a.place, b.place);
                });
            else
                sort(run, first, depth + FoldedKeys::ChunkSize);
        }
    }

    // Sorts [first, last) by their chunks: a few by comparing them, many a byte at a time from
    // the last (a radix sort), passing over the bytes in which they are all alike.
    void sortByChunk(Entry* first, Entry* last)
    {
        const auto count = std::size_t(last - first);
        if (count < 64) {
            std::sort(first, last,
                      [](const Entry& a, const Entry& b) { return a.chunk < b.chunk; });
            return;
        }
        std::array<std::array<std::uint32_t, 256>, FoldedKeys::ChunkSize> counts{};
        for (const Entry* entry = first; entry != last; ++entry) {
            for (std::size_t byte = 0; byte < FoldedKeys::ChunkSize; ++byte)
                ++counts[byte][entry->chunk >> (8 * byte) & 0xFF];
        }
        m_spare.resize(std::max(m_spare.size(), count));
        Entry* from = first;
        Entry* to = m_spare.data();
        for (std::size_t byte = 0; byte < FoldedKeys::ChunkSize; ++byte) {
            std::array<std::uint32_t, 256>& places = counts[byte];
            if (places[from->chunk >> (8 * byte) & 0xFF] == count)
                continue;
            std::uint32_t start = 0;
            for (std::uint32_t& place : places)
                start += std::exchange(place, start);
            for (const Entry* entry = from; entry != from + count; ++entry)
                to[places[entry->chunk >> (8 * byte) & 0xFF]++] = *entry;
            std::swap(from, to);
        }
        if (from != first)
            std::copy(from, from + count, first);
    }

    // Whether name `a` orders before name `b` by their own code units.
    [[nodiscard]] bool unitsBefore(std::uint32_t a, std::uint32_t b) const
    {
        if (m_names.isAscii(a) && m_names.isAscii(b))
            return m_names[a].compare(m_names[b]) < 0;
        return fileNameFromBytes(m_names[a]) < fileNameFromBytes(m_names[b]);
    }

    const NameBytes& m_names;
    const FoldedKeys m_keys;
    std::vector<Entry> m_spare; // where a radix sort moves entries
};

} // namespace

std::vector<std::uint32_t> listedOrder(const NameBytes& names)
{
    return Sorter(names).order();
}

} // namespace platform
