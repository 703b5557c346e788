/*
 * Installs an event filter on a window that turns a plain Enter into a click of its focused
 * button. The filter sees the key press only once it reaches the window itself, so a widget that
 * accepts Enter keeps it.
 */
#include "platform/gui/buttonpress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace platform {
namespace {

// Watches a window for the Enter that its focused button left unanswered.
class ButtonPress : public QObject
{
public:
    explicit ButtonPress(QWidget* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        QWidget* focused = QApplication::focusWidget();
        auto* button = qobject_cast<QAbstractButton*>(focused);
        const bool push =
            qobject_cast<QPushButton*>(focused) || qobject_cast<QToolButton*>(focused);
        // `push` comes first: without a focused push or tool button `button` may be null.
        if (!push || button->window() != m_window || !button->isEnabled())
            return false;
        button->click();
        return true;
    }

private:
    QWidget* m_window;
};

} // namespace

void pressButtonsWithEnter(QWidget* window)
{
    // The window is the filter's parent and deletes it.
    window->installEventFilter(new ButtonPress(window));
}

} // namespace platform
