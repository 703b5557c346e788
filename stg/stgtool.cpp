#include "stg/stgtool.h"

#include "games/games.h"
#include "platform/version.h"
#include "stg/stgcommand.h"
#include "stg/stgverbs.h"

#include <QIODevice>
#include <QTextStream>

namespace stg {
namespace {

QString usage()
{
    QStringList games;
    for (const setup::Game* game : games::allGames())
        games.append(QStringLiteral("%1 for %2")
                         .arg(QLatin1String(game->info.key), QLatin1String(game->info.name)));
    return QStringLiteral(
               "Usage: pado-stg show --game G [--format text|json] FILE\n"
               "       pado-stg diff --game G [--changed] [--format text|json] FILE1 FILE2\n"
               "       pado-stg set --game G [--dry-run] FILE LABEL=VALUE...\n"
               "       pado-stg set --game G [--dry-run] FILE --from-json JSON\n"
               "       pado-stg apply --game G [--dry-run] FILE [TEXT-FILE|-]\n"
               "\n"
               "Shows setting files as text or JSON, compares two, and changes them.\n"
               "  show         the single printout of FILE\n"
               "  diff         the comparison printout of FILE1 and FILE2\n"
               "  set          sets the settings given as LABEL=VALUE (\"RF Pressure=51\"), or\n"
               "               those of JSON, the form of show --format json (- reads it from\n"
               "               standard input)\n"
               "  apply        sets every setting that TEXT-FILE (standard input when it is -\n"
               "               or not given) names on a line of its own, as a printout or a\n"
               "               post lists them: \"RF Pressure: 51 psi.\"\n"
               "               set and apply print a line for each setting they change:\n"
               "               \"RF Pressure: 51 -> 46 psi.\"\n"
               "  --game       G: %1\n"
               "  --format     text (the printouts; the default) or json, for what show, diff,\n"
               "               set and apply print: set and apply then print the setup as\n"
               "               written, as show does\n"
               "  --changed    with diff: only the settings in which the files differ\n"
               "  --dry-run    with set and apply: print what would change, write nothing\n"
               "  --help       this text\n"
               "  --version    the version of pado-stg\n"
               "  --           ends the options: a file name after it may start with a dash\n"
               "\n"
               "Labels, as printed or as the window shows them, and values match in any letter\n"
               "case, with or without the units; a value on no list is written as the editors\n"
               "show it (\"511 ?\"). set and apply change nothing unless every value is valid.\n"
               "\n"
               "Exit status: diff 0 when the files' settings are the same, 1 when they differ,\n"
               "2 on trouble. show, set and apply 0 when done; 1 when a file cannot be read or\n"
               "written, a value is refused or the output cannot be written; 2 when the\n"
               "command is wrong.\n")
        .arg(games.join(QStringLiteral(", ")));
}

// Writes out what is left of `out`; a write that failed (a full disk, a closed pipe) is a
// message on `err` and the code `failed`: what was asked for was not all printed.
int endOutput(int code, int failed, QTextStream& out, QTextStream& err)
{
    out.flush();
    if (out.status() == QTextStream::Ok)
        return code;
    const QIODevice* device = out.device();
    err << "pado-stg: the output could not be written: "
        << (device ? device->errorString() : QStringLiteral("unknown error")) << '\n';
    err.flush();
    return code == 0 || code == 1 ? failed : code;
}

} // namespace

int runStgTool(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const ParsedStgCommand parsed = parseStgCommand(arguments);
    if (!parsed.ok()) {
        err << "pado-stg: " << parsed.error() << "\n\n" << usage();
        return 2;
    }
    const StgCommand& command = parsed.command;
    switch (command.request) {
    case StgCommand::Request::Help:
        out << usage();
        return endOutput(0, 1, out, err);
    case StgCommand::Request::Version:
        out << "pado-stg " PADO_VERSION "\n";
        return endOutput(0, 1, out, err);
    case StgCommand::Request::Run:
        break;
    }
    return endOutput(runVerb(command, out, err), troubleCode(command), out, err);
}

} // namespace stg
