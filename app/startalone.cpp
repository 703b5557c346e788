/*
 * Starts a program whose single window is one game's editor: sets its desktop entry, registers a
 * factory for the editor with a navigator, shows it and opens the command line's files in it.
 */
#include "app/startalone.h"

#include "app/appnavigator.h"
#include "app/desktopentry.h"
#include "editor/editorwindow.h"

#include <QApplication>

namespace app {

void startAlone(const setup::Game& game, const shell::Program& program,
                const QString& programFolder, const CommandLine& line)
{
    const QString helpDocument = QString::fromLatin1(game.helpDocument);
    belongToDesktopEntry(program.desktopFileName);
    auto* nav = new AppNavigator(qApp);
    const shell::Window window = shell::Window::editor(game.info.key);
    // Runs later, when show() first needs the window: `game` and `program` are held by reference
    // and must outlive the navigator.
    nav->add(window, [&game, &program, helpDocument, programFolder](AppNavigator& n) -> QWidget* {
        return new editor::EditorWindow(game, {&n, &program, programFolder, helpDocument});
    });
    nav->show(window);
    if (auto* editor = qobject_cast<editor::EditorWindow*>(nav->window(window)))
        editor->openFiles(panelFiles(editor, line.files));
}

shell::Program aloneProgram(const char* name, const setup::Game& game)
{
    return {.name = name,
            .desktopFileName = QStringLiteral("io.github.pado.") + QLatin1String(game.product),
            .games = {&game.info}};
}

} // namespace app
