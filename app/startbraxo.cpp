#include "app/appnavigator.h"
#include "app/start.h"
#include "editor/editorwindow.h"
#include "nascar/nascargame.h"

#include <QApplication>

namespace app {

void startBraxo(const QString& programFolder)
{
    auto* nav = new AppNavigator(qApp);
    nav->add(shell::Window::Nascar, [=](AppNavigator& n) -> QWidget* {
        return new editor::EditorWindow(
            nascar::game(), {&n, true, programFolder, QStringLiteral(":/help/braxo.html")});
    });
    nav->show(shell::Window::Nascar);
}

} // namespace app
