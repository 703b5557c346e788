#include "app/startalone.h"

#include "app/appnavigator.h"
#include "editor/editorwindow.h"

#include <QApplication>

namespace app {

void startAlone(const editor::Game& game, shell::Window window, const QString& helpDocument,
                const QString& programFolder)
{
    // The desktop entry the windows belong to, for the desktop's icon and menu.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pado.") +
                                        QLatin1String(game.product));
    auto* nav = new AppNavigator(qApp);
    nav->add(window, [&game, helpDocument, programFolder](AppNavigator& n) -> QWidget* {
        return new editor::EditorWindow(game, {&n, true, programFolder, helpDocument});
    });
    nav->show(window);
}

} // namespace app
