/*
 * Checks that a file name of any bytes survives the way into a QString and back, and what text is
 * shown for it. The first table gives each byte sequence, whether it is valid UTF-8, and its shown
 * form. The second takes names as main() would be given them and makes them absolute from a
 * current folder whose own name may not be UTF-8.
 */
#include "platform/filename.h"
#include "tests/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using platform::fileNameBytes;
using platform::fileNameFromBytes;
using platform::shownFileName;

class TestFileName : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bytesComeBack_data();
    void bytesComeBack();
    void absoluteNames_data();
    void absoluteNames();
};

void TestFileName::bytesComeBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8"); // valid UTF-8: the string is what Qt reads
    QTest::addColumn<QString>("shown");
    QTest::newRow("ASCII") << QByteArray("RACE.STG") << true << "RACE.STG";
    QTest::newRow("UTF-8") << QByteArray("\xc3\xa9t\xc3\xa9.stg") << true << "\u00e9t\u00e9.stg";
    QTest::newRow("UTF-8 past U+FFFF")
        << QByteArray("\xf0\x9f\x8f\x81.stg") << true << QString::fromUtf8("\xf0\x9f\x8f\x81.stg");
    QTest::newRow("Latin-1") << QByteArray("R\xe9SEAU.STG") << false << "R\u00e9SEAU.STG";
    // Byte 82 is a control code in Latin-1 and has no visible form, so the replacement character
    // is shown in its place.
    QTest::newRow("DOS code page 437")
        << QByteArray("\x82t\x82.stg") << false << "\ufffdt\ufffd.stg";
    QTest::newRow("sequence cut at the end") << QByteArray("a\xc3") << false << "a\u00c3";
    QTest::newRow("lone continuation") << QByteArray("a\xa9z") << false << "a\u00a9z";
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << false << "\u00c0\u00af";
    // An invalid sequence is shown byte by byte: ED and A0 have Latin-1 characters, 80 has none.
    QTest::newRow("encoded surrogate")
        << QByteArray("\xed\xa0\x80") << false << "\u00ed\u00a0\ufffd";
    QTest::newRow("past U+10FFFF")
        << QByteArray("\xf4\x90\x80\x80") << false << "\u00f4\ufffd\ufffd\ufffd";
    // U+100E9 is the pair D800 DCE9: its low half looks like the escape of byte E9.
    QTest::newRow("pair, then the byte its low half looks like")
        << QByteArray("\xf0\x90\x83\xa9\xe9") << false
        << QString::fromUtf8("\xf0\x90\x83\xa9") + u'\u00e9';
}

void TestFileName::bytesComeBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(QString, shown);
    const QString name = fileNameFromBytes(bytes);
    QCOMPARE(fileNameBytes(name), bytes);
    // Checked both ways: valid UTF-8 must read just as Qt reads it, and anything else must differ,
    // since Qt's own reading would lose the bytes.
    QCOMPARE(name == QString::fromUtf8(bytes), utf8);
    QCOMPARE(shownFileName(name), shown);
}

void TestFileName::absoluteNames_data()
{
    QTest::addColumn<QByteArray>("current");  // made below a temporary folder, as bytes
    QTest::addColumn<QByteArray>("name");     // as main() is given it
    QTest::addColumn<QByteArray>("absolute"); // CURRENT: the current folder
    QTest::newRow("absolute") << QByteArray("a") << QByteArray("/x/./y/../odd\xe9.stg")
                              << QByteArray("/x/odd\xe9.stg");
    QTest::newRow("relative") << QByteArray("a") << QByteArray("odd\xe9.stg")
                              << QByteArray("CURRENT/odd\xe9.stg");
    QTest::newRow("from a folder of any bytes")
        << QByteArray("\xc9t\xe9") << QByteArray("../b/./race.stg")
        << QByteArray("CURRENT/../b/race.stg");
}

// Names from the command line as their bytes, made absolute from the current folder's bytes.
void TestFileName::absoluteNames()
{
    QFETCH(QByteArray, current);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, absolute);
    testsupport::TemporaryDir dir;
    // The canonical path is needed because the system reports the current folder with symbolic
    // links resolved, and the temporary folder may be reached through one.
    const QByteArray folder = QFile::encodeName(QDir(dir.path()).canonicalPath()) + '/' + current;
    QVERIFY(::mkdir(folder.constData(), 0700) == 0);
    const char* argv[] = {"pado", name.constData()};
    const QStringList arguments = platform::argumentsFromBytes(2, argv);
    QCOMPARE(arguments.size(), 2);
    QCOMPARE(fileNameBytes(arguments[1]), name);
    const QString before = QDir::currentPath();
    // chdir() takes the raw bytes, which need not be a name that Qt can encode.
    QVERIFY(::chdir(folder.constData()) == 0);
    const QString made = platform::absoluteFileName(arguments[1]);
    // Put back before any comparison can leave the function, as the temporary folder is about to
    // be removed.
    QVERIFY(QDir::setCurrent(before));
    // The longer mark has to go first, or the second replacement would leave "/.." in the path.
    // With the folder /t/x, "CURRENT/../b/race.stg" becomes "/t/b/race.stg".
    absolute.replace("CURRENT/..", folder.left(folder.lastIndexOf('/')));
    absolute.replace("CURRENT", folder);
    QCOMPARE(fileNameBytes(made), absolute);
}

QTEST_GUILESS_MAIN(TestFileName)
#include "tst_filename.moc"
