/*
 * Settles which game a command's files are read as, before a verb decodes them. Each file is first
 * looked up in the known game folders; the folders must agree with each other and with --game, and
 * then give the game, with --game as the fallback. Files outside a game folder are last tested by
 * their values against the game so chosen. The first refusal ends the choice and becomes its
 * reason.
 */
#include "stg/gamechoice.h"

#include "games/games.h"
#include "platform/filehead.h"
#include "platform/filepath.h"
#include "setup/gamefit.h"
#include "setup/gamefolder.h"
#include "stg/setupfile.h"

#include <vector>

namespace stg {
namespace {

using platform::Status;

QString nameOf(const setup::Game& game)
{
    return QLatin1String(game.info.name);
}

// The game folder that holds each of the command's files.
struct Places
{
    std::vector<setup::GameFolder> of; // by file
    qsizetype first = -1;              // the first file in a game folder; -1 for none

    [[nodiscard]] const setup::Game* game() const { return first < 0 ? nullptr : of[first].game; }
};

Places placesOf(const QStringList& files)
{
    Places places;
    for (const QString& file : files) {
        // A file in no game folder gets an entry too, with a null game, so an index into `of` is
        // also one into `files`.
        places.of.push_back(setup::gameFolderHolding(games::allGames(), file));
        if (places.first < 0 && places.of.back().game)
            places.first = qsizetype(places.of.size()) - 1;
    }
    return places;
}

// Refuses files in the folders of two games, and a --game that the folder contradicts.
Status placesAgree(const StgCommand& c, const Places& places)
{
    const setup::Game* placed = places.game();
    // Files before `first` lie in no game folder, so the search starts after it: with the second
    // of three files the first one placed, only the third is compared.
    for (qsizetype i = places.first + 1; placed && i < c.files.size(); ++i) {
        if (places.of[i].game && places.of[i].game != placed)
            return Status::failure(
                QStringLiteral("%1 lies in the game folder of %2 and %3 in that of %4: they are "
                               "setups of two games")
                    .arg(platform::shownPath(c.files[places.first]), nameOf(*placed),
                         platform::shownPath(c.files[i]), nameOf(*places.of[i].game)));
    }
    // Games are compared by address, so --game must point at the same object as the folder's game,
    // not at an equal copy.
    if (!placed || !c.game || placed == c.game)
        return Status::success();
    return Status::failure(
        QStringLiteral("%1 lies in the game folder of %2 (%3): it is a setup of %2, not of %4")
            .arg(platform::shownPath(c.files[places.first]), nameOf(*placed),
                 platform::shownPath(places.of[places.first].folder), nameOf(*c.game)));
}

// Refuses `game` for a file outside a game folder whose values fit another game.
Status fits(const StgCommand& c, const QString& path, const setup::Game& game)
{
    const platform::FileHead head = platform::readHead(path, setup::SettingRecord::Size);
    if (c.force || !head.ok())
        return Status::success(); // the verb says why it cannot be read
    const setup::Game* fit =
        setup::gameFitting(games::allGames(), setup::SettingRecord::decode(head.bytes));
    // Values that fit no game are no reason to refuse: only a fit with a different game is.
    if (!fit || fit == &game)
        return Status::success();
    return Status::failure(
        QStringLiteral("%1 lies in no game folder and does not look like a setup of %2: its values "
                       "fit %3 (--game %4); --force reads it as a setup of %2 all the same")
            .arg(platform::shownPath(path), nameOf(game), nameOf(*fit),
                 QLatin1String(fit->info.key)));
}

} // namespace

GameChoice chooseGame(const StgCommand& c)
{
    const Places places = placesOf(c.files);
    // A failed Status turns into a GameChoice with a null game and no usage; only the missing
    // --game below asks for the usage.
    if (Status agree = placesAgree(c, places); !agree.ok())
        return agree;
    // Where both are given they are the same by now, since placesAgree refused a contradiction.
    const setup::Game* game = places.game() ? places.game() : c.game;
    if (!game)
        return {Status::failure(QStringLiteral("--game is missing: %1 in no game folder")
                                    .arg(c.files.size() == 1 ? platform::shownPath(c.files[0]) +
                                                                   QStringLiteral(" lies")
                                                             : QStringLiteral("the files lie"))),
                nullptr, true};
    for (qsizetype i = 0; i < c.files.size(); ++i) {
        if (places.of[i].game)
            continue;
        if (Status fit = fits(c, c.files[i], *game); !fit.ok())
            return fit;
    }
    return {Status::success(), game};
}

} // namespace stg
