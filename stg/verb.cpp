/*
 * Turns the arguments of one verb into an StgCommand, and gives the verbs their checks on file
 * arguments. parseVerb() builds a parser from the shared options and the verb's own, reads the
 * shared values first and then calls the verb's readArguments, which can use takeFiles() or
 * takeFileNames() to split what is left. The first failure ends the parsing and is returned as the
 * reason.
 */
#include "stg/verb.h"

#include "games/games.h"

#include <QCommandLineParser>

namespace stg {
namespace {

using platform::Status;

// The value name in the third place is what makes an option take a value; --force has none and is
// a plain switch.
const QCommandLineOption gameOption(QStringLiteral("game"), {}, QStringLiteral("game"));
// With the default "text", a command without --format passes the same check as one that gives it.
const QCommandLineOption formatOption(QStringLiteral("format"), {}, QStringLiteral("format"),
                                      QStringLiteral("text"));
const QCommandLineOption forceOption(QStringLiteral("force"));

// The keys of every game, joined by " or ".
QString gameKeys()
{
    QStringList keys;
    for (const setup::Game* game : games::allGames())
        keys.append(QLatin1String(game->info.key));
    return keys.join(QStringLiteral(" or "));
}

// The game, the format and --force, which every verb takes. With no --game, the files' place
// gives the game.
Status readShared(const QCommandLineParser& parser, StgCommand& c)
{
    c.force = parser.isSet(forceOption);
    c.game = parser.isSet(gameOption) ? games::findGame(parser.value(gameOption)) : nullptr;
    // A null game alone is no error, since --game may be left out; only a key that was given and
    // not found is refused.
    if (parser.isSet(gameOption) && !c.game)
        return Status::failure(QStringLiteral("unknown game \"%1\": use %2")
                                   .arg(parser.value(gameOption), gameKeys()));
    // Lower case is used for the comparison only, so "JSON" is accepted while the message shows
    // the value as it was typed.
    const QString format = parser.value(formatOption).toLower();
    if (format != QLatin1String("text") && format != QLatin1String("json"))
        return Status::failure(QStringLiteral("unknown format \"%1\": use text or json")
                                   .arg(parser.value(formatOption)));
    c.format = format == QLatin1String("json") ? Format::Json : Format::Text;
    return Status::success();
}

} // namespace

ParsedStgCommand parseVerb(const Verb& verb, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({helpOption(), gameOption, formatOption, forceOption});
    parser.addOptions(verb.options());
    // parse() skips the first argument as a program's name, which is why the verb's name must
    // still be in the list.
    if (!parser.parse(arguments))
        return Status::failure(parserError(parser));
    StgCommand c;
    // Set before readArguments runs, because takeFiles() reads the verb's name from here for its
    // message.
    c.verb = &verb;
    // Help is answered before any value or file is checked, so "show --help" needs no FILE. An
    // unknown option has already failed above.
    if (parser.isSet(helpOption())) {
        c.request = StgCommand::Request::Help;
        return {Status::success(), c};
    }
    if (Status shared = readShared(parser, c); !shared.ok())
        return shared;
    if (Status own = verb.readArguments(parser, c); !own.ok())
        return own;
    return {Status::success(), c};
}

Status takeFiles(const QCommandLineParser& parser, int files, int most, const QString& takes,
                 StgCommand& c)
{
    const QStringList arguments = parser.positionalArguments();
    // With most at -1 the limit is the count itself, so only too few arguments can fail. With
    // files 1 and most 1, one or two pass and three are refused.
    const qsizetype limit = most < 0 ? arguments.size() : files + most;
    if (arguments.size() < files || arguments.size() > limit)
        return Status::failure(
            QStringLiteral("%1 takes %2").arg(QLatin1String(c.verb->name), takes));
    c.files = arguments.mid(0, files);
    c.rest = arguments.mid(files);
    return Status::success();
}

Status namesGiven(const QStringList& names)
{
    // Qt compares a null string and an empty one as equal, so this finds an argument typed as ""
    // too.
    if (names.contains(QString()))
        return Status::failure(QStringLiteral("a file name is empty"));
    return Status::success();
}

Status takeFileNames(const QCommandLineParser& parser, int files, int most, const QString& takes,
                     StgCommand& c)
{
    if (Status taken = takeFiles(parser, files, most, takes, c); !taken.ok())
        return taken;
    return namesGiven(c.files + c.rest);
}

} // namespace stg
