#include "stg/stgcommand.h"

#include "games/games.h"

#include <QCommandLineParser>

#include <algorithm>

namespace stg {
namespace {

using platform::Status;

// A verb and what it takes.
struct Verb
{
    const char* name;
    int files;    // the FILE arguments it needs
    int most;     // the arguments after them it takes at the most; -1 for any number
    bool changed; // whether it takes --changed, --dry-run and --from-json
    bool dryRun;
    bool fromJson;
};

constexpr Verb verbs[] = {
    {.name = "show", .files = 1, .most = 0, .changed = false, .dryRun = false, .fromJson = false},
    {.name = "diff", .files = 2, .most = 0, .changed = true, .dryRun = false, .fromJson = false},
    {.name = "set", .files = 1, .most = -1, .changed = false, .dryRun = true, .fromJson = true},
    {.name = "apply", .files = 1, .most = 1, .changed = false, .dryRun = true, .fromJson = false},
};

const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
const QCommandLineOption versionOption(QStringLiteral("version"));
const QCommandLineOption gameOption(QStringLiteral("game"), {}, QStringLiteral("game"));
const QCommandLineOption formatOption(QStringLiteral("format"), {}, QStringLiteral("format"),
                                      QStringLiteral("text"));
const QCommandLineOption changedOption(QStringLiteral("changed"));
const QCommandLineOption dryRunOption(QStringLiteral("dry-run"));
const QCommandLineOption fromJsonOption(QStringLiteral("from-json"), {}, QStringLiteral("file"));

// The keys of every game, joined by " or ".
QString gameKeys()
{
    QStringList keys;
    for (const setup::Game* game : games::allGames())
        keys.append(QLatin1String(game->info.key));
    return keys.join(QStringLiteral(" or "));
}

// Why the parser refused the arguments, naming an unknown option as it was written.
QString parserError(const QCommandLineParser& parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty())
        return parser.errorText();
    const QString& name = unknown.first();
    return QStringLiteral("unknown option \"%1%2\"")
        .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name);
}

const Verb* findVerb(const QString& name)
{
    const auto* verb = std::find_if(std::begin(verbs), std::end(verbs),
                                    [&](const Verb& v) { return name == QLatin1String(v.name); });
    return verb == std::end(verbs) ? nullptr : verb;
}

// The game, the format and the options of the verb.
Status readOptions(const Verb& verb, const QCommandLineParser& parser, StgCommand& c)
{
    if (!parser.isSet(gameOption))
        return Status::failure(QStringLiteral("--game is missing"));
    c.game = games::findGame(parser.value(gameOption));
    if (!c.game)
        return Status::failure(QStringLiteral("unknown game \"%1\": use %2")
                                   .arg(parser.value(gameOption), gameKeys()));
    const QString format = parser.value(formatOption).toLower();
    if (format != QLatin1String("text") && format != QLatin1String("json"))
        return Status::failure(QStringLiteral("unknown format \"%1\": use text or json")
                                   .arg(parser.value(formatOption)));
    c.format = format == QLatin1String("json") ? Format::Json : Format::Text;
    c.changed = verb.changed && parser.isSet(changedOption);
    c.dryRun = verb.dryRun && parser.isSet(dryRunOption);
    if (verb.fromJson && parser.isSet(fromJsonOption))
        c.fromJson = parser.value(fromJsonOption);
    return Status::success();
}

// The files and the arguments after them.
Status readArguments(const Verb& verb, const QCommandLineParser& parser, StgCommand& c)
{
    const QStringList arguments = parser.positionalArguments();
    const qsizetype most = verb.most < 0 ? arguments.size() : verb.files + verb.most;
    if (arguments.size() < verb.files || arguments.size() > most) {
        const char* takes = verb.files == 2  ? "two files"
                            : verb.most == 1 ? "FILE and at most one TEXT-FILE"
                                             : "one file";
        return Status::failure(QStringLiteral("%1 takes %2").arg(c.verb, QLatin1String(takes)));
    }
    c.files = arguments.mid(0, verb.files);
    c.rest = arguments.mid(verb.files);
    const bool fromJson = verb.fromJson && parser.isSet(fromJsonOption);
    if (verb.fromJson && fromJson == !c.rest.isEmpty())
        return Status::failure(QStringLiteral("set takes LABEL=VALUE settings or --from-json, "
                                              "one of the two"));
    if (c.files.contains(QString()) || (verb.most == 1 && c.rest.contains(QString())) ||
        (fromJson && c.fromJson.isEmpty()))
        return Status::failure(QStringLiteral("a file name is empty"));
    return Status::success();
}

ParsedStgCommand parseVerb(const Verb& verb, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({helpOption, gameOption, formatOption});
    if (verb.changed)
        parser.addOption(changedOption);
    if (verb.dryRun)
        parser.addOption(dryRunOption);
    if (verb.fromJson)
        parser.addOption(fromJsonOption);
    if (!parser.parse(arguments))
        return Status::failure(parserError(parser));
    StgCommand c;
    c.verb = QLatin1String(verb.name);
    if (parser.isSet(helpOption)) {
        c.request = StgCommand::Request::Help;
        return {Status::success(), c};
    }
    if (Status options = readOptions(verb, parser, c); !options.ok())
        return options;
    if (Status read = readArguments(verb, parser, c); !read.ok())
        return read;
    return {Status::success(), c};
}

} // namespace

ParsedStgCommand parseStgCommand(const QStringList& arguments)
{
    // The verb comes first; what follows it is the verb's.
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.addOptions({helpOption, versionOption});
    if (!parser.parse(QStringList{QStringLiteral("pado-stg")} + arguments))
        return Status::failure(parserError(parser));
    StgCommand c;
    if (parser.isSet(helpOption) || parser.isSet(versionOption)) {
        c.request =
            parser.isSet(helpOption) ? StgCommand::Request::Help : StgCommand::Request::Version;
        return {Status::success(), c};
    }
    const QStringList rest = parser.positionalArguments();
    if (rest.isEmpty())
        return Status::failure(QStringLiteral("no command given"));
    const Verb* verb = findVerb(rest.first());
    if (!verb)
        return Status::failure(QStringLiteral("unknown command \"%1\"").arg(rest.first()));
    return parseVerb(*verb, rest);
}

} // namespace stg
