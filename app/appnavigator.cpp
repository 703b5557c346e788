#include "app/appnavigator.h"

#include "editor/editorwindow.h"
#include "editor/panel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QWindow>

namespace app {
namespace {

// Shows the program's first window with the program's icon as its own, the program having none
// while the window is made: the display is sent the icon once, not once from the program as the
// window is made and again as its own. Any other window made before gets it from the program.
void showFirst(QWidget* window)
{
    const QIcon icon = QGuiApplication::windowIcon();
    window->setWindowIcon(icon);
    QGuiApplication::setWindowIcon(QIcon());
    window->show();
    QGuiApplication::setWindowIcon(icon);
}

// Shows `target`, and closes `from`. A window shown before is raised too; one shown for the first
// time is made above the others, so raising it would only be a round of messages with the display,
// and its place asked again.
void present(QWidget* target, QWidget* from = nullptr)
{
    const bool made = target->windowHandle() != nullptr;
    if (!made && QGuiApplication::topLevelWindows().isEmpty())
        showFirst(target);
    else
        target->show();
    // Shown before the other closes, so that the program does not end in between.
    if (from && from != target)
        from->close();
    if (made)
        target->raise();
    target->activateWindow();
}

} // namespace

AppNavigator::AppNavigator(QObject* parent) : QObject(parent)
{
    // Exit ends the event loop with windows still open: they go with it.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        for (auto& w : m_windows)
            delete w.data();
    });
}

void AppNavigator::add(const shell::Window& w, Factory factory)
{
    m_factories[w.game] = std::move(factory);
}

QWidget* AppNavigator::window(const shell::Window& w) const
{
    return m_windows.value(w.game).data();
}

bool AppNavigator::has(const shell::Window& w) const
{
    return m_factories.contains(w.game);
}

QWidget* AppNavigator::create(const shell::Window& w)
{
    if (!has(w))
        return nullptr;
    auto& window = m_windows[w.game];
    if (!window)
        window = m_factories[w.game](*this);
    return window.data();
}

void AppNavigator::moveTo(const shell::Window& to, QWidget* from)
{
    if (QWidget* target = create(to))
        present(target, from);
}

void AppNavigator::show(const shell::Window& to)
{
    if (QWidget* target = create(to))
        present(target);
}

void AppNavigator::showFile(const shell::Window& to, int panel, const QString& file)
{
    show(to);
    if (auto* editor = qobject_cast<editor::EditorWindow*>(window(to)))
        (void)editor->panel(panel).open(file);
}

bool AppNavigator::mayExit()
{
    for (const auto& w : std::as_const(m_windows)) {
        auto* work = dynamic_cast<shell::UnsavedWork*>(w.data());
        if (work && !work->mayLeave())
            return false;
    }
    return true;
}

void AppNavigator::exit()
{
    // Not quit(): that would close each window, which would ask about its work again.
    QCoreApplication::exit(0);
}

} // namespace app
