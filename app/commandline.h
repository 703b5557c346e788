#pragma once

#include "shell/program.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;
class QWidget;

namespace app {

// What the command line of an editor program asks for:
//   braxo [FILE1 [FILE2]]    torvek [FILE1 [FILE2]]
//   pado [--KEY] [FILE...]   --KEY for each game ("--nascar"): open the files in its editor
struct CommandLine
{
    const setup::GameInfo* game = nullptr; // the game named by its option
    QStringList files;                     // absolute paths
};

// Reads `arguments` (the program's name first) against the games of `program`: with more than one
// game, each has its option. Prints the help on `out` and returns 0 for --help; prints what is
// wrong and the usage on `err` and returns 2 for a wrong line. Otherwise no exit code.
[[nodiscard]] std::optional<int> parseCommandLine(const shell::Program& program,
                                                  const QStringList& arguments, QTextStream& out,
                                                  QTextStream& err, CommandLine& line);

// parseCommandLine() of the command line as the system gave it to main(), once the application
// has taken its own options from it.
[[nodiscard]] std::optional<int> readCommandLine(const shell::Program& program, int argc,
                                                 const char* const* argv, QTextStream& out,
                                                 QTextStream& err, CommandLine& line);

// The game of `program` whose folder (in `folders`, by game key) holds `file`, at any depth: the
// innermost such folder. None when no folder holds it, or two hold it alike.
[[nodiscard]] const setup::GameInfo* gameHolding(const shell::Program& program,
                                                 const QMap<QString, QString>& folders,
                                                 const QString& file);

// Asks which of the program's games a file is for: a button a game, named by the game, and
// Cancel. None when cancelled.
[[nodiscard]] const setup::GameInfo* askGame(QWidget* parent, const shell::Program& program,
                                             const QString& file);

using StartFunction = void (*)(const QString& programFolder, const CommandLine& line);
// A program's main(), once its QApplication exists: reads its command line (main()'s, as the
// application left it), starts it from the folder it lies in and runs the event loop. The exit
// code.
[[nodiscard]] int run(const shell::Program& program, StartFunction start, int argc,
                      const char* const* argv);

// At most the first two files: one for each panel. More are reported in a message.
[[nodiscard]] QStringList panelFiles(QWidget* parent, const QStringList& files);

} // namespace app
