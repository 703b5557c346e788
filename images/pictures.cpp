#include "images/pictures.h"

#include "images/pixelfile.h"

#include <QImage>
#include <QResource>

#include <cstring>

namespace images {

QPixmap picture(const QString& resource)
{
    if (!resource.startsWith(QLatin1String(":/")))
        return QPixmap(resource);
    // ":/images/banner.png" has its pixels in ":/pixels/images/banner.png".
    const QResource pixels(QStringLiteral(":/pixels") + resource.mid(1));
    PixelHeader header{};
    if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
        pixels.size() < qint64(sizeof header))
        return QPixmap(resource);
    std::memcpy(&header, pixels.data(), sizeof header);
    const uchar* bits = pixels.data() + sizeof header;
    const bool whole =
        header.width > 0 && header.height > 0 &&
        pixels.size() == qint64(sizeof header) + qint64(header.bytesPerLine) * header.height;
    // An image on memory of its own needs rows on whole words.
    if (!whole || reinterpret_cast<quintptr>(bits) % 4 != 0)
        return QPixmap(resource);
    return QPixmap::fromImage(QImage(bits, header.width, header.height, header.bytesPerLine,
                                     QImage::Format(header.format)));
}

} // namespace images
