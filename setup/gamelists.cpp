/*
 * Builds a game's value lists once and hands the same object to every caller. of() makes them
 * under a lock; entries() later wraps one list in a model whose match() skips leading blanks.
 */
#include "setup/gamelists.h"

#include <QCoreApplication>
#include <QStringListModel>

#include <map>
#include <memory>
#include <mutex>

namespace setup {
namespace {

// A list's entries as the keyboard finds them: typing "50" finds " 50" as "h" finds "Hard", for
// no one types the blank that lines a number up.
class EntryModel : public QStringListModel
{
public:
    using QStringListModel::QStringListModel;

    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override
    {
        // Only a prefix search on display text from a valid top-level row is handled here; the
        // rest goes to the base class.
        if (role != Qt::DisplayRole || (flags & Qt::MatchTypeMask) != Qt::MatchStartsWith ||
            !start.isValid() || start.parent().isValid())
            return QStringListModel::match(start, role, value, hits, flags);
        const QString typed = value.toString();
        const Qt::CaseSensitivity cs =
            flags.testFlag(Qt::MatchCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const QStringList texts = stringList();
        const int rows = int(texts.size());
        // From row 3 of 5, wrapping tries rows 3, 4, 0, 1, 2; without it only 3 and 4.
        const int tried = flags.testFlag(Qt::MatchWrap) ? rows : rows - start.row();
        QModelIndexList found;
        for (int i = 0; i < tried && (hits < 0 || found.size() < hits); ++i) {
            const int row = (start.row() + i) % rows;
            QStringView text(texts[row]);
            // Typed text that starts with a blank is compared with the entry's blanks kept.
            while (!text.isEmpty() && text.front() == u' ' && !typed.startsWith(u' '))
                text = text.mid(1);
            if (text.startsWith(typed, cs))
                found.append(index(row));
        }
        return found;
    }
};

} // namespace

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
    // Keyed by the game's address, so a copy of a Game gets its own lists; none is removed, so the
    // returned reference outlives the lock.
    static std::map<const Game*, std::unique_ptr<const GameLists>> built;
    const std::lock_guard lock(guard);
    auto& lists = built[&game];
    if (!lists)
        lists.reset(new GameLists(game));
    return *lists;
}

QAbstractItemModel* GameLists::entries(int setting) const
{
    // A reference into m_entries, so that a model made below is kept for the next call.
    QAbstractItemModel*& model = m_entries[setting];
    if (!model)
        model = new EntryModel(m_lists[setting].texts(), QCoreApplication::instance());
    return model;
}

} // namespace setup
