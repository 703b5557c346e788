// Writes the pixels of pictures as the program's pixmaps hold them, so that the program shows
// them without decoding them at start:
//   predecode <out folder> <base folder> <picture>...
// writes <out folder>/<picture> for each <base folder>/<picture>.

#include "images/pixelfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTextStream>

namespace {

bool write(const QString& from, const QString& to)
{
    // Through a pixmap, as the program loads the picture: the same format and pixels.
    const QImage image = QPixmap(from).toImage();
    if (image.isNull())
        return false;
    const images::PixelHeader header{image.width(), image.height(),
                                     std::int32_t(image.bytesPerLine()), image.format()};
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    return out.error() == QFileDevice::NoError;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        QTextStream(stderr) << "usage: predecode <out folder> <base folder> <picture>...\n";
        return 2;
    }
    const QDir out(args[1]);
    const QDir base(args[2]);
    for (const QString& picture : args.mid(3)) {
        if (!write(base.filePath(picture), out.filePath(picture))) {
            QTextStream(stderr) << "predecode: cannot write the pixels of " << picture << "\n";
            return 1;
        }
    }
    return 0;
}
