#include "app/desktopentry.h"

#include "images/pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>

namespace app {

void belongToDesktopEntry(const QString& id)
{
    QGuiApplication::setDesktopFileName(id);
    QIcon icon;
    // Every size that is drawn, so that the small ones come from their own pixels.
    const QDir icons(QStringLiteral(":/icons"));
    for (const QString& size : icons.entryList(QDir::Dirs)) {
        icon.addPixmap(images::picture(
            icons.filePath(size + QStringLiteral("/apps/") + id + QStringLiteral(".png"))));
    }
    QGuiApplication::setWindowIcon(icon);
}

} // namespace app
