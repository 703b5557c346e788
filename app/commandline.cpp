/*
 * Turns a program's command line into a game and a list of files, and runs the program on them.
 * run() passes main()'s raw arguments to readCommandLine(), which decodes them for
 * parseCommandLine(); an exit code from there ends the program before a window is made, while no
 * code lets the start function and then the event loop run. gameHolding() and askGame() find a
 * game for a file where no option named one, and panelFiles() limits the files to the two panels.
 */
#include "app/commandline.h"

#include "platform/filename.h"
#include "platform/gui/messagebox.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <memory>
#include <vector>

namespace app {
namespace {

QString usage(const shell::Program& program)
{
    if (program.games.size() < 2)
        return QStringLiteral("Usage: %1 [FILE1 [FILE2]]\n").arg(QLatin1String(program.name));
    QStringList keys;
    for (const setup::GameInfo* game : program.games)
        keys << QStringLiteral("--") + QLatin1String(game->key);
    return QStringLiteral("Usage: %1 [%2] [FILE...]\n")
        .arg(QLatin1String(program.name), keys.join(u'|'));
}

// The canonical form of a folder, ending in "/", so that one that begins another holds it.
QString folderPrefix(const QString& folder)
{
    // canonicalFilePath() is empty for a folder that does not exist, and the empty prefix makes
    // gameHolding() skip it. The slash keeps "/g/nas" from holding "/g/nascar/a.stg".
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QString() : canonical + u'/';
}

} // namespace

std::optional<int> parseCommandLine(const shell::Program& program, const QStringList& arguments,
                                    QTextStream& out, QTextStream& err, CommandLine& line)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Opens setting files (*.stg) in the editor."));
    const QCommandLineOption help = parser.addHelpOption();
    // Stays in step with program.games: options[i] belongs to games[i], which the loop after
    // parsing relies on. Empty for a program of one game.
    std::vector<std::unique_ptr<QCommandLineOption>> options;
    for (const setup::GameInfo* game : program.games) {
        if (program.games.size() < 2)
            break;
        options.push_back(std::make_unique<QCommandLineOption>(
            QLatin1String(game->key),
            QStringLiteral("Opens the files in the %1 editor.").arg(QLatin1String(game->name))));
        parser.addOption(*options.back());
    }
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A setting file."),
                                 program.games.size() < 2 ? QStringLiteral("[FILE1 [FILE2]]")
                                                          : QStringLiteral("[FILE...]"));
    const auto wrong = [&](const QString& why) {
        err << program.name << ": " << why << "\n\n" << usage(program);
        return 2;
    };
    if (!parser.parse(arguments))
        return wrong(parser.errorText());
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        out << parser.helpText();
        return 0;
    }
    // Filled apart from `line`, so that a wrong command line leaves the caller's untouched.
    CommandLine read;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!parser.isSet(*options[i]))
            continue;
        // Two different game options are refused; the same one given twice counts once.
        if (read.game)
            return wrong(QStringLiteral("give one game"));
        read.game = program.games[i];
    }
    for (const QString& file : parser.positionalArguments())
        read.files << platform::absoluteFileName(file);
    line = read;
    return std::nullopt;
}

std::optional<int> readCommandLine(const shell::Program& program, int argc, const char* const* argv,
                                   QTextStream& out, QTextStream& err, CommandLine& line)
{
    // QCoreApplication::arguments() would turn a byte of no UTF-8 into U+FFFD: another name.
    return parseCommandLine(program, platform::argumentsFromBytes(argc, argv), out, err, line);
}

const setup::GameInfo* gameHolding(const shell::Program& program,
                                   const QMap<QString, QString>& folders, const QString& file)
{
    const QString path = QFileInfo(file).absoluteFilePath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const setup::GameInfo* found = nullptr;
    qsizetype deepest = 0;
    bool tie = false;
    for (const setup::GameInfo* game : program.games) {
        const QString prefix = folderPrefix(folders.value(QLatin1String(game->key)));
        // A file that does not exist has no canonical path, so its absolute path is compared
        // instead.
        if (prefix.isEmpty() || !(canonical.isEmpty() ? path : canonical).startsWith(prefix))
            continue;
        // The prefixes that get here all begin the same path, so equal length means the same
        // folder. For "/g/nascar/a.stg", "/g/" (3) and "/g/nascar/" (10) give the second in either
        // order; a deeper folder also clears a tie among shallower ones.
        if (prefix.size() > deepest) {
            found = game;
            deepest = prefix.size();
            tie = false;
        } else if (prefix.size() == deepest) {
            tie = true;
        }
    }
    return tie ? nullptr : found;
}

const setup::GameInfo* askGame(QWidget* parent, const shell::Program& program, const QString& file)
{
    QStringList names;
    for (const setup::GameInfo* game : program.games)
        names << QLatin1String(game->name);
    const int chosen = platform::chooseVerb(
        parent, QStringLiteral("Which Game?"),
        {QStringLiteral("\"%1\" lies in no game folder.").arg(QDir::toNativeSeparators(file)),
         QStringLiteral("Which game is the setup for?")},
        names);
    // The names were listed in the order of program.games, so the answer is an index into it.
    return chosen < 0 ? nullptr : program.games[chosen];
}

int run(const shell::Program& program, StartFunction start, int argc, const char* const* argv)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    CommandLine line;
    // Tests whether there is a code, not its value: --help gives 0 and must still end here.
    if (const auto ended = readCommandLine(program, argc, argv, out, err, line))
        return *ended;
    start(QCoreApplication::applicationDirPath(), line);
    return QCoreApplication::exec();
}

QStringList panelFiles(QWidget* parent, const QStringList& files)
{
    // With files a, b and c, the message names c, and a and b are returned.
    if (files.size() > 2) {
        QStringList left;
        for (const QString& file : files.mid(2))
            left << QDir::toNativeSeparators(file);
        platform::message(
            parent, QStringLiteral("Too Many Files"),
            {QStringLiteral("Two setting files open at once, one in each panel."),
             platform::sentence(
                 QStringLiteral("Not opened: %1").arg(left.join(QStringLiteral(", "))))});
    }
    return files.mid(0, 2);
}

} // namespace app
