/*
 * Parses the command line in two stages. The first knows only the help and version options and
 * stops at the verb; the verb's name is then looked up, and the arguments from it on go to
 * parseVerb. Each failure comes back as a Status with its reason, and nothing is printed here.
 */
#include "stg/stgcommand.h"

#include "stg/stgverbs.h"
#include "stg/verb.h"

#include <QCommandLineParser>

namespace stg {

using platform::Status;

const QCommandLineOption& helpOption()
{
    // Built on the first call, so other files' static objects may use it whatever the order of
    // their initialisation.
    static const QCommandLineOption option(
        QStringList{QStringLiteral("h"), QStringLiteral("help")});
    return option;
}

const QCommandLineOption& dryRunOption()
{
    static const QCommandLineOption option(QStringLiteral("dry-run"));
    return option;
}

QString parserError(const QCommandLineParser& parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    // Other errors, such as a missing value, have no unknown name and keep Qt's own text.
    if (unknown.isEmpty())
        return parser.errorText();
    const QString& name = unknown.first();
    // The parser gives names without dashes; one letter gets one dash, a longer name two: \"-x\"
    // but \"--xyz\".
    return QStringLiteral("unknown option \"%1%2\"")
        .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name);
}

ParsedStgCommand parseStgCommand(const QStringList& arguments)
{
    // The verb comes first; what follows it is the verb's.
    const QCommandLineOption version(QStringLiteral("version"));
    QCommandLineParser parser;
    // Without this mode the parser would look for options after the verb too and refuse the verb's
    // own as unknown.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.addOptions({helpOption(), version});
    // parse skips its first element as the program's name, so one is put in front; otherwise the
    // first argument would be lost.
    if (!parser.parse(QStringList{QStringLiteral("pado-stg")} + arguments))
        return Status::failure(parserError(parser));
    StgCommand c;
    // Answered before a verb is asked for, so neither needs one; with both given, help wins.
    if (parser.isSet(helpOption()) || parser.isSet(version)) {
        c.request =
            parser.isSet(helpOption()) ? StgCommand::Request::Help : StgCommand::Request::Version;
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
