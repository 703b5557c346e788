#pragma once

#include "setup/game.h"

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

// The rules every game's settings table keeps. A game checks its table while it is compiled
// (static_assert(setup::soundTable(settings, names))); the tests check any table again at run
// time, also one made then.
namespace setup {

namespace tablecheck {

using Table = std::span<const Setting>;

// The first row that is `same` as an earlier row, or -1.
template <typename Same> constexpr int firstLike(Table table, Same same)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (same(table[i], table[j]))
                return static_cast<int>(i);
        }
    }
    return -1;
}

// The first row whose key an earlier row has, or -1.
template <typename Key> constexpr int firstRepeat(Table table, Key key)
{
    return firstLike(table,
                     [&key](const Setting& a, const Setting& b) { return key(a) == key(b); });
}

// A printout label without the blanks and colon around it.
constexpr std::string_view bareLabel(std::string_view label)
{
    while (!label.empty() && (label.back() == ' ' || label.back() == ':'))
        label.remove_suffix(1);
    while (!label.empty() && label.front() == ' ')
        label.remove_prefix(1);
    return label;
}

constexpr char lowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Two printout labels that a text cannot tell apart: the same but for letter case, the colon
// and the blanks around them.
constexpr bool sameLabel(const Setting& a, const Setting& b)
{
    const std::string_view x = bareLabel(a.print.label);
    const std::string_view y = bareLabel(b.print.label);
    if (x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (lowerCase(x[i]) != lowerCase(y[i]))
            return false;
    }
    return true;
}

// The first row that `broken` holds for, or -1.
template <typename Broken> constexpr int firstWhere(Table table, Broken broken)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (broken(table[i]))
            return static_cast<int>(i);
    }
    return -1;
}

// A field starts at a multiple of its width and ends inside the record.
constexpr bool inRecord(Field f)
{
    return f.offset >= 0 && f.offset % f.width() == 0 &&
           f.offset + f.width() <= SettingRecord::Size;
}

// Four wheels of four columns (compound, pressure, camber, shock); three groups below them.
constexpr bool inBlock(const Place& p)
{
    if (p.row < 0 || p.column < 0)
        return false;
    return p.block == Block::Tyres ? p.row < 4 && p.column < 4 : p.column < 3;
}

// The middle group's columns hold the panel buttons from the first button row down.
constexpr bool onButtonRows(const Place& p, const WindowNames& names)
{
    return p.block == Block::Lower && p.column == 1 && p.row >= names.firstButtonRow &&
           p.row < names.firstButtonRow + WindowNames::buttonRows;
}

// The left-front camber label stands where a left-rear camber pair would.
constexpr bool underCamberLabel(const Place& p, const WindowNames& names)
{
    return names.lfCamberLabel != nullptr && p == Place{Block::Tyres, 2, 2};
}

constexpr bool lacksLabel(const Setting& s)
{
    return s.place.block == Block::Lower && std::string_view(s.label).empty();
}

constexpr bool tooManyCompounds(const ListSpec& list)
{
    return list.form == TextForm::Compound && list.count > CompoundCount;
}

// The first and the last stored value fit the field's width.
constexpr bool fitsField(const Setting& s)
{
    const std::int64_t first = s.list.first;
    const std::int64_t last = first + std::int64_t{s.list.count - 1} * s.list.step;
    const std::int64_t low = s.field.isWord() ? std::numeric_limits<std::int16_t>::min()
                                              : std::numeric_limits<std::int32_t>::min();
    const std::int64_t high = s.field.isWord() ? std::numeric_limits<std::int16_t>::max()
                                               : std::numeric_limits<std::int32_t>::max();
    return first >= low && first <= high && last >= low && last <= high;
}

// Hands `report` each rule's first row at fault (-1 when none) and what the rule forbids.
template <typename Report>
constexpr void checkRules(Table t, const WindowNames& names, Report&& report)
{
    report(firstRepeat(t, [](auto& s) { return std::string_view(s.code); }),
           "two settings share a code");
    report(firstRepeat(t, [](auto& s) { return s.field.offset; }), "two settings share a field");
    report(firstWhere(t, [](auto& s) { return !inRecord(s.field); }),
           "a field is not one of the record's");
    report(firstRepeat(t, [](auto& s) { return s.place; }), "two settings share a place");
    report(firstWhere(t, [](auto& s) { return !inBlock(s.place); }),
           "a place lies outside its block");
    report(firstWhere(t, [&](auto& s) { return onButtonRows(s.place, names); }),
           "a middle-group setting stands on the button rows");
    report(firstWhere(t, [&](auto& s) { return underCamberLabel(s.place, names); }),
           "a setting stands under the left-front camber label");
    report(firstWhere(t, lacksLabel), "a lower-block setting has no label");
    report(firstWhere(t, [](auto& s) { return bareLabel(s.print.label).empty(); }),
           "a setting has no printout label");
    report(firstLike(t, sameLabel), "two settings share a printout label");
    report(firstWhere(t, [](auto& s) { return s.helpTopic <= 0; }), "a setting has no help topic");
    report(firstWhere(t, [](auto& s) { return s.list.count <= 0; }), "a list has no entries");
    report(firstWhere(t, [](auto& s) { return s.list.step <= 0; }),
           "a list's stored values do not rise");
    report(firstWhere(t, [](auto& s) { return tooManyCompounds(s.list); }),
           "a compound list has more entries than compounds");
    report(firstWhere(t, [](auto& s) { return !fitsField(s); }),
           "a list stores values its field cannot hold");
}

// Not constexpr: reached while a game is compiled, it stops the build at the broken rule.
inline void ruleBroken() {}

} // namespace tablecheck

// True for a sound table. In a static_assert a table that breaks a rule stops the build, and the
// compiler's notes name the rule.
consteval bool soundTable(std::span<const Setting> table, const WindowNames& names)
{
    tablecheck::checkRules(table, names, [](int row, const char*) {
        if (row >= 0)
            tablecheck::ruleBroken();
    });
    return true;
}

// A broken rule: what it forbids, and the first row that breaks it.
struct TableFault
{
    const char* rule;
    int row;
};

// Every rule that `table` breaks, in the order checkRules checks them; none for a sound table.
[[nodiscard]] inline std::vector<TableFault> tableFaults(std::span<const Setting> table,
                                                         const WindowNames& names)
{
    std::vector<TableFault> faults;
    tablecheck::checkRules(table, names, [&faults](int row, const char* rule) {
        if (row >= 0)
            faults.push_back({rule, row});
    });
    return faults;
}

} // namespace setup
