/*
 * Carries one pado-stg command from its arguments to its exit code, and holds the help text.
 * runStgTool parses the arguments and answers a help or version request at once; otherwise it has
 * the game chosen, installs the keeper of the history and calls the run function of the Verb that
 * the parser picked. A wrong command ends early with 2 and a message on err. The other paths
 * finish through endOutput, because text still in the stream's buffer can fail to be written after
 * the verb itself has succeeded.
 */
#include "stg/stgtool.h"

#include "games/games.h"
#include "history/keeper.h"
#include "platform/filepath.h"
#include "platform/version.h"
#include "stg/gamechoice.h"
#include "stg/stgcommand.h"
#include "stg/stgverbs.h"
#include "stg/verb.h"

#include <QIODevice>
#include <QTextStream>

namespace stg {
namespace {

// The verbs' lines of the usage, then what each does.
QString verbsUsage()
{
    QString usage;
    for (const Verb& verb : allVerbs()) {
        // The usage is empty only before the first synopsis line, so that line gets "Usage: " and
        // the later ones seven spaces, the same width, which keeps every "pado-stg" in one column.
        for (const QString& line : verb.synopsis)
            usage += (usage.isEmpty() ? QStringLiteral("Usage: ") : QStringLiteral("       ")) +
                     QStringLiteral("pado-stg ") + line + u'\n';
    }
    usage +=
        QStringLiteral("\nShows setting files as text or JSON, compares two, and changes them.\n");
    for (const Verb& verb : allVerbs()) {
        QString name = QLatin1String(verb.name);
        for (const QString& line : verb.summary) {
            // The name is padded to 13 characters and then cleared, so a further summary line
            // starts with 13 spaces and lines up below the first: "show" is followed by nine
            // spaces, its next line would have thirteen.
            usage += QStringLiteral("  ") + name.leftJustified(13) + line + u'\n';
            name.clear();
        }
    }
    return usage;
}

QString usage()
{
    QStringList games;
    for (const setup::Game* game : games::allGames())
        games.append(QStringLiteral("%1 for %2")
                         .arg(QLatin1String(game->info.key), QLatin1String(game->info.name)));
    // arg() applies to the literal alone, not to what verbsUsage() returns, so a percent sign in a
    // verb's text is not taken for a placeholder.
    return verbsUsage() +
           QStringLiteral(
               "  --game       G: %1;\n"
               "               needed only for a file in no game folder (the folder above\n"
               "               tracks/ that holds the game's executable gives the game)\n"
               "  --force      read a file outside a game folder as a setup of G even when\n"
               "               its values fit another game\n"
               "  --format     text (the printouts; the default) or json, for what show, diff,\n"
               "               set, apply and restore print: those then print the setup as\n"
               "               written, as show does\n"
               "  --changed    with diff: only the settings in which the files differ\n"
               "  --dry-run    with set, apply and restore: print what would change, write\n"
               "               nothing\n"
               "  --help       this text\n"
               "  --version    the version of pado-stg\n"
               "  --           ends the options: a file name after it may start with a dash\n"
               "\n"
               "Labels, as printed or as the window shows them, and values match in any letter\n"
               "case, with or without the units; a value on no list is written as the editors\n"
               "show it (\"511 ?\"). set and apply print a line for each setting they change\n"
               "(\"RF Pressure: 51 -> 46 psi.\"), with --dry-run too, and change\n"
               "nothing unless every value is valid, and then only the settings they name, in\n"
               "the file as it is then: another writer's changes stay. A text or JSON over\n"
               "1 MiB is refused.\n"
               "\n"
               "FILE@{N} names revision N of the history of FILE (0 the newest) wherever show\n"
               "and diff take a file: \"diff race.stg@{1} race.stg\" shows what the last save\n"
               "changed. A file of that very name is that file. What set, apply and restore\n"
               "write, and what the file held before, is kept in the history of setups\n"
               "(~/.local/share/pado/), which the editors keep too.\n"
               "\n"
               "Exit status: diff 0 when the files' settings are the same, 1 when they differ,\n"
               "2 on trouble. The others 0 when done; 1 when a file cannot be read or\n"
               "written, a value is refused, the history holds no such revision or the output\n"
               "cannot be written; 2 when the command is wrong or a file is a setup of another\n"
               "game.\n")
               .arg(games.join(QStringLiteral(", ")));
}

// Writes out what is left of `out`; a write that failed (a full disk, a closed pipe) is a
// message on `err` and the code `failed`: what was asked for was not all printed.
int endOutput(int code, int failed, QTextStream& out, QTextStream& err)
{
    // The stream buffers, so its status says nothing final about the output until the flush has
    // pushed the rest to the device.
    out.flush();
    if (out.status() == QTextStream::Ok)
        return code;
    // A stream that writes to a string has no device, hence the null check.
    const QIODevice* device = out.device();
    err << "pado-stg: the output could not be written: "
        << (device ? device->errorString() : QStringLiteral("unknown error")) << '\n';
    err.flush();
    // Both 0 and 1 can mean that the command did its work, so either gives way to the failure
    // code: diff's 0 or 1 becomes 2, show's 0 becomes 1. A 2 already reports trouble and stays.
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
    // Help and version have returned by now, so they need no game.
    const GameChoice chosen = chooseGame(command);
    if (!chosen.ok()) {
        err << "pado-stg: " << chosen.error() << '\n';
        if (chosen.showUsage)
            err << '\n' << usage();
        return 2;
    }
    // What set, apply and restore write goes to the history of setups.
    history::Keeper keeper(history::Program::PadoStg);
    // Installed after the early returns, so a wrong command, help or version leaves no keeper
    // installed, and before the verb runs, so that its writes are seen.
    keeper.install();
    // Both handlers hold err by reference. The keeper that calls them is local to this function,
    // so it is gone before the caller's stream can be.
    QObject::connect(&keeper, &history::Keeper::firstFailure, [&err](const QString& reason) {
        err << "pado-stg: no earlier version of a setup is being kept: " << reason << '\n';
    });
    QObject::connect(&keeper, &history::Keeper::tooLarge, [&err](const QString& path) {
        err << "pado-stg: " << platform::shownPath(path)
            << " is larger than 64 KiB: no revision of it is kept\n";
    });
    // The parsed command is const, so the verb gets a copy: its game becomes the chosen one, and
    // its history points into the keeper and is valid only until this function returns.
    StgCommand run = command;
    run.game = chosen.game;
    run.history = &keeper.store();
    // The run is an argument of endOutput, so the verb has finished before the flush starts.
    return endOutput(run.verb->run(run, out, err), run.verb->troubleCode, out, err);
}

} // namespace stg
