#include "editor/gamecheck.h"

#include "platform/filehead.h"
#include "platform/filepath.h"
#include "platform/gui/messagebox.h"
#include "setup/gamefit.h"
#include "setup/settingrecord.h"

#include <QFileInfo>

namespace editor {
namespace {

// The share of a game's settings whose value in `record` is on the setting's list.
double shareOnList(const setup::Game& game, const setup::SettingRecord& record)
{
    return double(setup::valuesOnList(game, record)) / double(game.settings.size());
}

// The game of `games` whose lists hold more of the record's values than `game`'s do, if any; the
// one that holds the most.
const setup::Game* betterFit(const setup::Game& game, std::span<const setup::Game* const> games,
                             const setup::SettingRecord& record)
{
    const setup::Game* best = nullptr;
    double most = shareOnList(game, record);
    for (const setup::Game* other : games) {
        const double share = other == &game ? 0 : shareOnList(*other, record);
        if (share > most) {
            best = other;
            most = share;
        }
    }
    return best;
}

} // namespace

OpenChoice checkGame(QWidget* parent, const setup::Game& game,
                     std::span<const setup::Game* const> games, const QString& path,
                     const setup::Game*& fits)
{
    fits = nullptr;
    const platform::FileHead head = platform::readHead(path, setup::SettingRecord::Size);
    if (!head.ok() || head.bytes.isEmpty())
        return OpenChoice::Open;
    const setup::SettingRecord record = setup::SettingRecord::decode(head.bytes);
    // Three in four of a game's values on its lists, as its setups hold them, and no game whose
    // lists hold more of them.
    const setup::Game* fit = betterFit(game, games, record);
    const int on = setup::valuesOnList(game, record);
    if (!fit && 4 * on >= 3 * int(game.settings.size()))
        return OpenChoice::Open;
    const QString name = u'"' + platform::shownPath(QFileInfo(path).fileName()) + u'"';
    QStringList lines{QStringLiteral("%1 does not look like a setup of %2: %3 of its %4 values are "
                                     "on no list of that game.")
                          .arg(name, QLatin1String(game.info.name))
                          .arg(int(game.settings.size()) - on)
                          .arg(game.settings.size())};
    QStringList verbs{QStringLiteral("Open Anyway")};
    if (fit) {
        fits = fit;
        lines << QStringLiteral("It fits %1.").arg(QLatin1String(fit->info.name));
        verbs.prepend(QStringLiteral("Open in %1 Editor").arg(QLatin1String(fit->info.name)));
    }
    const int chosen =
        platform::chooseVerb(parent, QStringLiteral("Setup of Another Game?"), lines, verbs);
    if (chosen < 0)
        return OpenChoice::Cancel;
    return fit && chosen == 0 ? OpenChoice::OtherGame : OpenChoice::Open;
}

} // namespace editor
