/*
 * Sizes and places windows, and brings them to the front. Both sizing functions resize before they
 * centre, because the position is worked out from the window's current size. Lengths in twips go
 * through the widget's logical DPI.
 */
#include "platform/gui/windowplace.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

namespace platform {

int twipsToPixels(const QWidget* widget, int twips)
{
    // At 96 DPI, 1440 twips give 96 pixels, and 100 give 6.67, rounded to 7.
    return qRound(twips * qreal(widget->logicalDpiY()) / 1440);
}

namespace {

void centre(QWidget* window)
{
    if (const QScreen* s = window->screen()) {
        QRect frame(QPoint(), window->size());
        frame.moveCenter(s->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

} // namespace

void sizeAndCentre(QWidget* window, int widthTwips, int heightTwips)
{
    window->resize(QSize(twipsToPixels(window, widthTwips), twipsToPixels(window, heightTwips))
                       .expandedTo(window->sizeHint()));
    centre(window);
}

void fitAndCentre(QWidget* window, const QSize& wanted)
{
    const QScreen* s = window->screen();
    // At most nine tenths of the screen: room for the window's frame, whatever it is.
    window->resize(s ? wanted.boundedTo(s->availableGeometry().size() * 0.9) : wanted);
    centre(window);
}

void bringToFront(QWidget* window)
{
    // Only the minimized flag is cleared, so a maximized window stays maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace platform
