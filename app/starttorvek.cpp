#include "app/appnavigator.h"
#include "app/start.h"
#include "editor/editorwindow.h"
#include "indycar/indycargame.h"

#include <QApplication>

namespace app {

void startTorvek(const QString& programFolder)
{
    auto* nav = new AppNavigator(qApp);
    nav->add(shell::Window::IndyCar, [=](AppNavigator& n) -> QWidget* {
        return new editor::EditorWindow(
            indycar::game(), {&n, true, programFolder, QStringLiteral(":/help/torvek.html")});
    });
    nav->show(shell::Window::IndyCar);
}

} // namespace app
