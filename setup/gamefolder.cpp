#include "setup/gamefolder.h"

#include "platform/filename.h"

#include <QByteArray>

namespace setup {
namespace {

// The games of `games` whose executable `folder` holds, by a look that ignores letter case.
std::vector<const Game*> gamesIn(std::span<const Game* const> games, const QString& folder)
{
    std::vector<const Game*> found;
    (void)platform::forEachVisibleFile(folder, [&](QByteArrayView name) {
        for (const Game* game : games) {
            const QByteArrayView exe(game->info.exeName);
            if (qstrnicmp(name.data(), name.size(), exe.data(), exe.size()) == 0)
                found.push_back(game);
        }
        return true;
    });
    return found;
}

} // namespace

GameFolder gameFolderHolding(std::span<const Game* const> games, const QString& path)
{
    const QStringList steps = platform::absoluteFileName(path).split(u'/');
    // The last step is the file itself; the innermost "tracks" above it first.
    for (qsizetype i = steps.size() - 2; i > 0; --i) {
        if (steps[i].compare(QLatin1String("tracks"), Qt::CaseInsensitive) != 0)
            continue;
        const QString folder = i == 1 ? QStringLiteral("/") : steps.mid(0, i).join(u'/');
        const std::vector<const Game*> found = gamesIn(games, folder);
        if (found.size() == 1)
            return {found.front(), folder};
        if (found.size() > 1)
            return {};
    }
    return {};
}

} // namespace setup
