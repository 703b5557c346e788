#include "setup/gamelists.h"

#include <QCoreApplication>
#include <QStringListModel>

#include <map>
#include <memory>
#include <mutex>

namespace setup {

GameLists::GameLists(const Game& game)
{
    m_lists.reserve(game.settings.size());
    for (const Setting& s : game.settings)
        m_lists.emplace_back(s.list);
    m_entries.resize(m_lists.size(), nullptr);
}

const GameLists& GameLists::of(const Game& game)
{
    // The garage reads setups on threads of its own.
    static std::mutex guard;
    static std::map<const Game*, std::unique_ptr<const GameLists>> built;
    const std::lock_guard lock(guard);
    auto& lists = built[&game];
    if (!lists)
        lists.reset(new GameLists(game));
    return *lists;
}

QAbstractItemModel* GameLists::entries(int setting) const
{
    QAbstractItemModel*& model = m_entries[setting];
    if (!model)
        model = new QStringListModel(m_lists[setting].texts(), QCoreApplication::instance());
    return model;
}

} // namespace setup
