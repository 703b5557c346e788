#include "app/desktopentry.h"

#include "images/pictures.h"

#include <QGuiApplication>
#include <QIcon>

namespace app {

void belongToDesktopEntry(const QString& id)
{
    QGuiApplication::setDesktopFileName(id);
    QIcon icon;
    // Every size that is drawn, so that the small ones come from their own pixels.
    for (const QPixmap& size : images::iconSizes(id))
        icon.addPixmap(size);
    QGuiApplication::setWindowIcon(icon);
}

} // namespace app
