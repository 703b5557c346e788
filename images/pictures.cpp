#include "images/pictures.h"

#include "images/pixelfile.h"

#include <QDir>
#include <QImage>
#include <QResource>

#include <cstring>

namespace images {
namespace {

// The pictures of a file of pixels; none when it is missing or not whole.
QList<QPixmap> read(const QString& name)
{
    const QResource pixels(name);
    if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression)
        return {};
    QList<QPixmap> pictures;
    const uchar* at = pixels.data();
    qint64 left = pixels.size();
    while (left > 0) {
        PixelHeader header{};
        if (left < qint64(sizeof header))
            return {};
        std::memcpy(&header, at, sizeof header);
        at += sizeof header;
        left -= sizeof header;
        const qint64 bytes = qint64(header.bytesPerLine) * header.height;
        // An image on memory of its own needs rows on whole words.
        if (header.width <= 0 || header.height <= 0 || bytes > left ||
            reinterpret_cast<quintptr>(at) % 4 != 0)
            return {};
        // Written as the pixmap holds it, a picture in a format with alpha has a pixel that is
        // not opaque: no need to look at every pixel for one, as for a picture decoded.
        pictures.append(
            QPixmap::fromImage(QImage(at, header.width, header.height, header.bytesPerLine,
                                      QImage::Format(header.format)),
                               Qt::NoOpaqueDetection));
        at += bytes;
        left -= bytes;
    }
    return pictures;
}

} // namespace

QPixmap picture(const QString& resource)
{
    // ":/images/banner.png" has its pixels in ":/pixels/images/banner.png".
    if (resource.startsWith(QLatin1String(":/"))) {
        const QList<QPixmap> pictures = read(QStringLiteral(":/pixels") + resource.mid(1));
        if (pictures.size() == 1)
            return pictures.first();
    }
    return QPixmap(resource);
}

QList<QPixmap> iconSizes(const QString& id)
{
    const QDir icons(QStringLiteral(":/icons"));
    const QStringList sizes = icons.entryList(QDir::Dirs);
    QList<QPixmap> pictures = read(QStringLiteral(":/pixels/icons/") + id);
    if (pictures.size() == sizes.size())
        return pictures;
    pictures.clear();
    for (const QString& size : sizes) {
        const QPixmap picture(
            icons.filePath(size + QStringLiteral("/apps/") + id + QStringLiteral(".png")));
        if (!picture.isNull())
            pictures.append(picture);
    }
    return pictures;
}

} // namespace images
