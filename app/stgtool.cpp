/*
 * Prints one setting file, or the comparison of two, as text. runStgTool() answers a help option
 * first, then has parse() turn the arguments into a Command, and load() read each file into a
 * panel model and a snapshot of the values it shows. The printouts are made from the snapshots;
 * changedOnly() also compares the models to pick the settings to keep. Printouts go to `out` and
 * complaints to `err`. endOutput() flushes `out` and can turn a code of 0 into 1.
 */
#include "app/stgtool.h"

#include "app/games.h"
#include "editor/difference.h"
#include "editor/panelmodel.h"
#include "editor/printout.h"
#include "platform/status.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <utility>
#include <vector>

namespace app {
namespace {

// The keys of every game, joined by `separator`.
QString gameKeys(const QString& separator)
{
    QStringList keys;
    for (const editor::Game* game : allGames())
        keys.append(QLatin1String(game->info.key));
    return keys.join(separator);
}

QString usage()
{
    const QString games = gameKeys(QStringLiteral("|"));
    QStringList names;
    for (const editor::Game* game : allGames())
        names.append(QStringLiteral("%1 for %2")
                         .arg(QLatin1String(game->info.key), QLatin1String(game->info.name)));
    return QStringLiteral(
               "Usage: pado-stg show --game %1 FILE\n"
               "       pado-stg diff --game %1 [--changed] FILE1 FILE2\n"
               "\n"
               "Prints the printout of a setting file, or the comparison of two, as text.\n"
               "  show       the single printout of FILE\n"
               "  diff       the comparison printout of FILE1 and FILE2\n"
               "  --game     %2\n"
               "  --changed  with diff: only the settings in which the files differ\n"
               "  --help     this text\n")
        .arg(games, names.join(QStringLiteral(", ")));
}

struct Command
{
    QString verb;
    const editor::Game* game = nullptr;
    bool changed = false;
    QStringList files;
};

using platform::Status;

// The command, or the reason it is wrong.
struct ParsedCommand : Status
{
    // Not explicit, so that parse() can return a bare Status::failure(); the command then stays at
    // its defaults, with a null game.
    ParsedCommand(Status status, Command c = {}) : Status(std::move(status)), command(std::move(c))
    {}

    Command command;
};

ParsedCommand parse(const QStringList& args)
{
    Command c;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--game")) {
            // Takes the next argument as the key, whatever it is, and steps past it; when --game
            // comes last, an empty name is looked up instead of reading past the end. Given twice,
            // the last one counts, though both must be known.
            const QString name = i + 1 < args.size() ? args[++i] : QString();
            c.game = findGame(name);
            if (!c.game)
                return Status::failure(QStringLiteral("unknown game \"%1\": use %2")
                                           .arg(name, gameKeys(QStringLiteral(" or "))));
        } else if (a == QLatin1String("--changed")) {
            c.changed = true;
        } else if (a.startsWith(u'-') && a.size() > 1) {
            // A lone "-" does not come here: it counts as a verb or a file name. A file called
            // "-a.stg" can be given as "./-a.stg".
            return Status::failure(QStringLiteral("unknown option \"%1\"").arg(a));
        } else if (c.verb.isEmpty()) {
            c.verb = a;
        } else {
            c.files.append(a);
        }
    }
    // The number of files the verb takes; 0 marks a missing or unknown verb.
    const int files = c.verb == QLatin1String("show") ? 1 : c.verb == QLatin1String("diff") ? 2 : 0;
    if (files == 0)
        return Status::failure(c.verb.isEmpty()
                                   ? QStringLiteral("no command given")
                                   : QStringLiteral("unknown command \"%1\"").arg(c.verb));
    if (!c.game)
        return Status::failure(QStringLiteral("--game is missing"));
    if (c.files.size() != files)
        return Status::failure(QStringLiteral("%1 takes %2")
                                   .arg(c.verb, files == 1 ? QStringLiteral("one file")
                                                           : QStringLiteral("two files")));
    if (c.files.contains(QString()))
        return Status::failure(QStringLiteral("a file name is empty"));
    if (c.changed && files == 1)
        return Status::failure(QStringLiteral("--changed goes with diff"));
    return {Status::success(), c};
}

// The display name of the track whose folder holds `path`, if it lies in one.
QString trackOf(const editor::Game& game, const QString& path)
{
    // Only the folder directly around the file counts: "tracks/ATLANTA/race.stg" gives "ATLANTA",
    // which matches a track folder "atlanta".
    const QString folder = QFileInfo(path).absoluteDir().dirName();
    for (const auto& track : game.catalogue) {
        if (folder.compare(QLatin1String(track.folder), Qt::CaseInsensitive) == 0)
            return QLatin1String(track.displayName);
    }
    return {};
}

// Reads each file into a panel and what it shows; false, with the reason on `err`, when one
// cannot be read.
bool load(const editor::Game& game, const QStringList& files,
          std::vector<editor::PanelModel>& panels, std::vector<editor::PanelSnapshot>& snapshots,
          QTextStream& err)
{
    for (const QString& file : files) {
        // `panel` is used only within this round, since the next emplace_back() may move the
        // vector's elements.
        editor::PanelModel& panel = panels.emplace_back(game);
        const editor::LoadResult loaded = panel.initDisplay(file);
        if (!loaded.ok()) {
            err << "pado-stg: " << QDir::toNativeSeparators(file) << ": " << loaded.error() << '\n';
            return false;
        }
        // A short file is only warned about: loading goes on and the exit code is not affected.
        if (loaded.isShort())
            err << "pado-stg: " << QDir::toNativeSeparators(file) << " holds " << loaded.size
                << " bytes; the missing values were read as 0\n";
        editor::PanelSnapshot s{trackOf(game, file), QFileInfo(file).fileName(), {}};
        // One text per setting, by setting index, which changedOnly() relies on to match them with
        // game.settings.
        for (int i = 0; i < panel.settingCount(); ++i)
            s.shown.append(panel.shownValue(i));
        snapshots.push_back(s);
    }
    return true;
}

// The comparison printout of a game that has only the settings in which the panels differ.
QString changedOnly(const editor::Game& game, const std::vector<editor::PanelModel>& panels,
                    const std::vector<editor::PanelSnapshot>& snapshots)
{
    const std::vector<editor::Difference> differences = editor::compare(panels[0], panels[1]);
    std::vector<editor::Setting> differing;
    // Copies that keep each file's track and name; only the values are collected anew.
    std::array<editor::PanelSnapshot, 2> shown{snapshots[0], snapshots[1]};
    for (auto& s : shown)
        s.shown.clear();
    // If only setting 1 of 0 to 2 differs, `differing` holds settings[1] alone and each side its
    // shown[1], so the lists stay in step.
    for (int i = 0; i < int(differences.size()); ++i) {
        if (!differences[i].differs)
            continue;
        differing.push_back(game.settings[i]);
        for (int p = 0; p < 2; ++p)
            shown[p].shown.append(snapshots[p].shown[i]);
    }
    // A copy, so that the game itself keeps its full list of settings.
    editor::Game changed = game;
    changed.settings = differing;
    return editor::printoutText(editor::comparisonPrintout(changed, shown[0], shown[1]));
}

} // namespace

int runStgTool(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // Looked for before parsing, so help is given even when the rest of the line is wrong.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        out << usage();
        return 0;
    }
    const ParsedCommand parsed = parse(arguments);
    if (!parsed.ok()) {
        err << "pado-stg: " << parsed.error() << "\n\n" << usage();
        return 2;
    }
    const Command& command = parsed.command;
    // Not null here: parse() fails without a game.
    const editor::Game& game = *command.game;

    std::vector<editor::PanelModel> panels;
    std::vector<editor::PanelSnapshot> snapshots;
    if (!load(game, command.files, panels, snapshots, err))
        return 1;

    // parse() and load() together ensure one snapshot for show and two for diff.
    if (command.verb == QLatin1String("show")) {
        out << editor::printoutText(editor::singlePrintout(game, 1, snapshots[0]));
        return 0;
    }
    if (!command.changed) {
        out << editor::printoutText(editor::comparisonPrintout(game, snapshots[0], snapshots[1]));
        return 0;
    }
    out << changedOnly(game, panels, snapshots);
    return 0;
}

int endOutput(int code, QTextStream& out, QTextStream& err)
{
    // The stream buffers its text, so a failed write may show in status() only after flushing.
    out.flush();
    // An earlier failure keeps its own code, even when the output failed too.
    if (out.status() == QTextStream::Ok || code != 0)
        return code;
    const QIODevice* device = out.device();
    err << "pado-stg: the output could not be written: "
        << (device ? device->errorString() : QStringLiteral("unknown error")) << '\n';
    err.flush();
    return 1;
}

} // namespace app
