// The pixels written at build time for every picture and every size of the icons are the ones
// its PNG decodes to, in the pixmap's own format: a program shows them instead of the PNG.
#include "images/pictures.h"

#include <QDir>
#include <QResource>
#include <QtTest>

class TestPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pictureHasThePixelsOfItsPng_data();
    void pictureHasThePixelsOfItsPng();
    void iconHasThePixelsOfEverySize_data();
    void iconHasThePixelsOfEverySize();
    void decodesAPictureWithoutPixels();
};

namespace {

// Equal pixels in the same format, the pixmap's data shared with the program's.
void compareShown(const QPixmap& shown, const QString& png, const QResource& pixels)
{
    const QImage image = shown.toImage();
    const QImage decoded = QPixmap(png).toImage();
    QVERIFY(!decoded.isNull());
    QCOMPARE(image.format(), decoded.format());
    QCOMPARE(image.size(), decoded.size());
    QCOMPARE(image, decoded);
    const auto* bits = image.constBits();
    QVERIFY(bits >= pixels.data() && bits + image.sizeInBytes() <= pixels.data() + pixels.size());
}

} // namespace

void TestPictures::pictureHasThePixelsOfItsPng_data()
{
    QTest::addColumn<QString>("resource");
    const QStringList pictures = QDir(QStringLiteral(":/images")).entryList(QDir::Files);
    QVERIFY(pictures.size() >= 3); // the banner and the cars
    for (const QString& name : pictures)
        QTest::newRow(qPrintable(name)) << QStringLiteral(":/images/") + name;
}

void TestPictures::pictureHasThePixelsOfItsPng()
{
    QFETCH(QString, resource);
    const QResource pixels(QStringLiteral(":/pixels") + resource.mid(1));
    QVERIFY2(pixels.isValid(), "no pixels were written for it");
    QCOMPARE(pixels.compressionAlgorithm(), QResource::NoCompression);
    compareShown(images::picture(resource), resource, pixels);
}

void TestPictures::iconHasThePixelsOfEverySize_data()
{
    QTest::addColumn<QString>("id");
    for (const char* id : {"io.github.pado.Pado", "io.github.pado.Braxo", "io.github.pado.Torvek"})
        QTest::newRow(id) << QString::fromLatin1(id);
}

void TestPictures::iconHasThePixelsOfEverySize()
{
    QFETCH(QString, id);
    const QResource pixels(QStringLiteral(":/pixels/icons/") + id);
    QVERIFY2(pixels.isValid(), "no pixels were written for it");
    const QStringList sizes = QDir(QStringLiteral(":/icons")).entryList(QDir::Dirs);
    const QList<QPixmap> shown = images::iconSizes(id);
    QCOMPARE(shown.size(), sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        compareShown(shown[i], QStringLiteral(":/icons/%1/apps/%2.png").arg(sizes[i], id), pixels);
    }
}

void TestPictures::decodesAPictureWithoutPixels()
{
    // A picture of the test's own, with no pixels beside it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("red.png"));
    QImage red(3, 2, QImage::Format_ARGB32);
    red.fill(QColor(200, 0, 0, 128));
    QVERIFY(red.save(path));
    QCOMPARE(images::picture(path).toImage(), QPixmap(path).toImage());
    QVERIFY(images::picture(QStringLiteral(":/images/none.png")).isNull());
    QVERIFY(images::iconSizes(QStringLiteral("io.github.pado.None")).isEmpty());
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
