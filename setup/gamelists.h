#pragma once

#include "setup/game.h"
#include "setup/valuelist.h"

#include <vector>

class QAbstractItemModel;

namespace setup {

// The value lists of one game's settings, in its table's order, built once for the program: the
// lists never change, and the panels, the garage and the text reader share them.
class GameLists
{
public:
    // The lists of `game`, built at the first call for it, from any thread.
    [[nodiscard]] static const GameLists& of(const Game& game);

    [[nodiscard]] int count() const { return static_cast<int>(m_lists.size()); }
    [[nodiscard]] const ValueList& list(int setting) const { return m_lists[setting]; }
    // The entries of a setting's list as one read-only model that every box of that list shows,
    // so that a box builds no items of its own, and in which typing finds an entry without its
    // leading blank; made at its first use, on the application's thread, which owns it.
    [[nodiscard]] QAbstractItemModel* entries(int setting) const;

private:
    explicit GameLists(const Game& game);

    std::vector<ValueList> m_lists;
    mutable std::vector<QAbstractItemModel*> m_entries;
};

} // namespace setup
