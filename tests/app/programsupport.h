#pragma once

#include <QApplication>
#include <QWidget>

// Finding the windows of a program started in the test, as a user sees them.
namespace testsupport {

// The visible top-level window named `name`.
inline QWidget* window(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    }
    return nullptr;
}

// How many top-level windows named `name` exist, shown or not.
inline int windowCount(const char* name)
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == QLatin1String(name) ? 1 : 0;
    return n;
}

// Lets closed windows go, as the event loop would.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

template <class T> T* child(QWidget* w, const char* name)
{
    T* c = w ? w->findChild<T*>(QLatin1String(name)) : nullptr;
    if (!c)
        qWarning("no %s", name);
    return c;
}

} // namespace testsupport
