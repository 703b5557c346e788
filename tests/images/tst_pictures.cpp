// The pixels written at build time for every picture and icon are the ones its PNG decodes to,
// in the pixmap's own format: a program shows them instead of decoding the PNG.
#include "images/pictures.h"

#include <QDirIterator>
#include <QResource>
#include <QtTest>

class TestPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void samePixelsAsThePng_data();
    void samePixelsAsThePng();
    void decodesAPictureWithoutPixels();
};

void TestPictures::samePixelsAsThePng_data()
{
    QTest::addColumn<QString>("resource");
    int rows = 0;
    for (const char* folder : {":/images", ":/icons"}) {
        QDirIterator it(QLatin1String(folder), {QStringLiteral("*.png")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QTest::newRow(qPrintable(path)) << path;
            ++rows;
        }
    }
    QVERIFY(rows > 3); // the banner, the cars and the icons are all there
}

void TestPictures::samePixelsAsThePng()
{
    QFETCH(QString, resource);
    const QResource pixels(QStringLiteral(":/pixels") + resource.mid(1));
    QVERIFY2(pixels.isValid(), "no pixels were written for it");
    QCOMPARE(pixels.compressionAlgorithm(), QResource::NoCompression);
    const QImage shown = images::picture(resource).toImage();
    const QImage decoded = QPixmap(resource).toImage();
    QVERIFY(!decoded.isNull());
    QCOMPARE(shown.format(), decoded.format());
    QCOMPARE(shown.size(), decoded.size());
    QCOMPARE(shown, decoded);
    // Shared with the program's data, not copied.
    QCOMPARE(shown.constBits(), pixels.data() + (pixels.size() - shown.sizeInBytes()));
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
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
