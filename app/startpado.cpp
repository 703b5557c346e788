#include "app/appnavigator.h"
#include "app/start.h"
#include "editor/editorwindow.h"
#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "shell/startwindow.h"

#include <QApplication>

namespace app {

void startPado(const QString& programFolder)
{
    // One help document serves every window of pado.
    const QString help = QStringLiteral(":/help/pado.html");
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pado.Pado"));
    auto* nav = new AppNavigator(qApp);
    nav->add(shell::Window::Start, [=](AppNavigator& n) -> QWidget* {
        return new shell::StartWindow(n, programFolder, help);
    });
    nav->add(shell::Window::Nascar, [=](AppNavigator& n) -> QWidget* {
        return new editor::EditorWindow(nascar::game(), {&n, false, programFolder, help});
    });
    nav->add(shell::Window::IndyCar, [=](AppNavigator& n) -> QWidget* {
        return new editor::EditorWindow(indycar::game(), {&n, false, programFolder, help});
    });
    nav->show(shell::Window::Start);
}

} // namespace app
