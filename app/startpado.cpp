#include "app/appnavigator.h"
#include "app/desktopentry.h"
#include "app/start.h"
#include "editor/editorwindow.h"
#include "editor/historykeeping.h"
#include "games/games.h"
#include "history/store.h"
#include "platform/version.h"
#include "shell/gui/startwindow.h"

#include <QApplication>

namespace app {

const shell::Program& padoProgram()
{
    static const shell::Program program = [] {
        shell::Program p{
            .name = "pado",
            .desktopFileName = QStringLiteral("io.github.pado.Pado"),
            .defaultsWhenUnreadable = true,
            .startHelp = {QStringLiteral("No help is available at this screen."),
                          QStringLiteral("Select IndyCar or NASCAR editor. You"),
                          QStringLiteral("can access the help file from there.")},
            .about = {QStringLiteral("  Pado - Version " PADO_VERSION),
                      QStringLiteral("Car setup editor for NASCAR Racing and IndyCar Racing II."),
                      QStringLiteral("Written by the Pado team.")},
        };
        for (const setup::Game* game : games::allGames())
            p.games.push_back(&game->info);
        return p;
    }();
    return program;
}

namespace {

// Opens the files of the command line in the editor of the game named, or of the game whose
// folder holds the first, or the one the user picks, which is not asked about again; the start
// window stays when cancelled. The
// editor opens as the game's button opens it, in place of the start window.
void openFiles(AppNavigator& nav, const CommandLine& line)
{
    QWidget* start = nav.window(shell::Window::start());
    const setup::GameInfo* game = line.game;
    if (!game)
        game = gameHolding(padoProgram(), nav.gameFolders(), line.files.first());
    if (!game)
        game = askGame(start, padoProgram(), line.files.first());
    if (!game)
        return;
    const shell::Window window = shell::Window::editor(game->key);
    nav.moveTo(window, start);
    if (auto* editor = qobject_cast<editor::EditorWindow*>(nav.window(window)))
        editor->openFiles(panelFiles(editor, line.files), true);
}

} // namespace

void startPado(const QString& programFolder, const CommandLine& line)
{
    // One help document serves every window of pado.
    const QString help = QStringLiteral(":/help/pado.html");
    belongToDesktopEntry(padoProgram().desktopFileName);
    editor::keepHistory(history::Program::Pado);
    auto* nav = new AppNavigator(qApp);
    nav->add(shell::Window::start(), [=](AppNavigator& n) -> QWidget* {
        return new shell::StartWindow(n, padoProgram(), programFolder, help);
    });
    for (const setup::Game* game : games::allGames()) {
        nav->add(shell::Window::editor(game->info.key), [=](AppNavigator& n) -> QWidget* {
            return new editor::EditorWindow(*game,
                                            {&n, nullptr, programFolder, help, games::allGames()});
        });
    }
    nav->show(shell::Window::start());
    if (!line.files.isEmpty() || line.game)
        openFiles(*nav, line);
}

} // namespace app
