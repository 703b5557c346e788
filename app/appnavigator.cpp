#include "app/appnavigator.h"

#include <QCoreApplication>

namespace app {
namespace {

std::size_t slot(shell::Window w)
{
    return static_cast<std::size_t>(w);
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

void AppNavigator::add(shell::Window w, Factory factory)
{
    m_factories[slot(w)] = std::move(factory);
}

QWidget* AppNavigator::window(shell::Window w) const
{
    return m_windows[slot(w)].data();
}

bool AppNavigator::has(shell::Window w) const
{
    return bool(m_factories[slot(w)]);
}

QWidget* AppNavigator::create(shell::Window w)
{
    if (!has(w))
        return nullptr;
    auto& window = m_windows[slot(w)];
    if (!window)
        window = m_factories[slot(w)](*this);
    return window.data();
}

void AppNavigator::moveTo(shell::Window to, QWidget* from)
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

void AppNavigator::show(shell::Window to)
{
    if (QWidget* target = create(to)) {
        target->show();
        target->raise();
        target->activateWindow();
    }
}

void AppNavigator::exit()
{
    QCoreApplication::quit();
}

} // namespace app
