/*
 * Turns sizes in twips into pixels and centres a window on its screen.
 */
#include "platform/windowplace.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

namespace platform {

int twipsToPixels(const QWidget* widget, int twips)
{
    // A twip is 1/1440 inch, so at 96 dpi 1500 twips give 100 pixels; widths use the vertical
    // resolution too.
    return qRound(twips * qreal(widget->logicalDpiY()) / 1440);
}

void sizeAndCentre(QWidget* window, int widthTwips, int heightTwips)
{
    window->resize(QSize(twipsToPixels(window, widthTwips), twipsToPixels(window, heightTwips))
                       .expandedTo(window->sizeHint()));
    if (const QScreen* s = window->screen()) {
        QRect frame(QPoint(), window->size());
        frame.moveCenter(s->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

} // namespace platform
