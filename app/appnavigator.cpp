#include "app/appnavigator.h"

#include "editor/editorwindow.h"
#include "editor/panel.h"

#include <QCoreApplication>

namespace app {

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
    QWidget* target = create(to);
    if (!target)
        return;
    // Shown before the other closes, so that the program does not end in between.
    target->show();
    if (from && from != target)
        from->close();
    target->raise();
    target->activateWindow();
}

void AppNavigator::show(const shell::Window& to)
{
    if (QWidget* target = create(to)) {
        target->show();
        target->raise();
        target->activateWindow();
    }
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
