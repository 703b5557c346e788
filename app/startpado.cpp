#include "app/appnavigator.h"
#include "app/desktopentry.h"
#include "app/games.h"
#include "app/start.h"
#include "editor/editorwindow.h"
#include "platform/version.h"
#include "shell/startwindow.h"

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
        for (const editor::Game* game : allGames())
            p.games.push_back(&game->info);
        return p;
    }();
    return program;
}

void startPado(const QString& programFolder)
{
    // One help document serves every window of pado.
    const QString help = QStringLiteral(":/help/pado.html");
    belongToDesktopEntry(padoProgram().desktopFileName);
    auto* nav = new AppNavigator(qApp);
    nav->add(shell::Window::start(), [=](AppNavigator& n) -> QWidget* {
        return new shell::StartWindow(n, padoProgram(), programFolder, help);
    });
    for (const editor::Game* game : allGames()) {
        nav->add(shell::Window::editor(game->info.key), [=](AppNavigator& n) -> QWidget* {
            return new editor::EditorWindow(*game, {&n, nullptr, programFolder, help});
        });
    }
    nav->show(shell::Window::start());
}

} // namespace app
