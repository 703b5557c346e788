#pragma once

#include <QPixmap>
#include <QString>

namespace images {

// The picture of a resource such as ":/images/banner.png", from the pixels written beside it at
// build time, which the pixmap shares without a copy; decoded from the resource when there are
// none.
[[nodiscard]] QPixmap picture(const QString& resource);

} // namespace images
