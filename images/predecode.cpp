// Writes the pixels of pictures as the program's pixmaps hold them, so that the program shows
// them without decoding them at start:
//   predecode <out file> <picture>...
// writes the pixels of every picture given, in turn, into one file.

#include "images/pixelfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTextStream>

namespace {

bool write(QFile& out, const QString& picture)
{
    // Through a pixmap, as the program loads the picture: the same format and pixels.
    const QImage image = QPixmap(picture).toImage();
    if (image.isNull())
        return false;
    const images::PixelHeader header{image.width(), image.height(),
                                     std::int32_t(image.bytesPerLine()), image.format()};
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    return out.error() == QFileDevice::NoError;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        QTextStream(stderr) << "usage: predecode <out file> <picture>...\n";
        return 2;
    }
    QDir().mkpath(QFileInfo(args[1]).absolutePath());
    QFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly)) {
        QTextStream(stderr) << "predecode: cannot write " << args[1] << "\n";
        return 1;
    }
    for (const QString& picture : args.mid(2)) {
        if (!write(out, picture)) {
            QTextStream(stderr) << "predecode: cannot write the pixels of " << picture << "\n";
            return 1;
        }
    }
    return 0;
}
