#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

namespace images {

// The picture of a resource such as ":/images/banner.png", from the pixels written beside it at
// build time, which the pixmap shares without a copy; decoded from the resource when there are
// none.
[[nodiscard]] QPixmap picture(const QString& resource);

// Every size of a program's icon, ":/icons/<size>/apps/<id>.png", in the order of the sizes'
// names: from the pixels of all of them written at build time into ":/pixels/icons/<id>",
// which one look at the program's data finds; decoded from the resources when there are none.
[[nodiscard]] QList<QPixmap> iconSizes(const QString& id);

} // namespace images
