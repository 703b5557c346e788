#include "games/games.h"
#include "platform/filename.h"
#include "setup/gamefolder.h"
#include "tests/testsupport.h"

#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

// Which game's folder holds a setup, by the place the games keep their setups in.
class TestGameFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }
    void folderOfAPath_data();
    void folderOfAPath();

private:
    // Makes `path` below the test's folder, as bytes: a folder when it ends in "/".
    bool make(const QByteArray& path) const;
    std::optional<QTemporaryDir> m_dir;
};

bool TestGameFolder::make(const QByteArray& path) const
{
    const QByteArray full = QFile::encodeName(m_dir->path()) + '/' + path;
    for (qsizetype slash = full.indexOf('/', 1); slash > 0; slash = full.indexOf('/', slash + 1))
        ::mkdir(full.left(slash).constData(), 0700);
    if (path.endsWith('/'))
        return true;
    const int fd = ::open(full.constData(), O_WRONLY | O_CREAT, 0600);
    return fd >= 0 && ::close(fd) == 0;
}

void TestGameFolder::folderOfAPath_data()
{
    QTest::addColumn<QByteArrayList>("made");
    QTest::addColumn<QByteArray>("path"); // below the test's folder; "./" first: from it as current
    QTest::addColumn<QString>("game");    // empty: none
    QTest::addColumn<QByteArray>("folder"); // the game folder found
    QTest::newRow("a track of NASCAR Racing")
        << QByteArrayList{"nascar/nascar.exe", "nascar/tracks/atlanta/race.stg"}
        << QByteArray("nascar/tracks/atlanta/race.stg") << "nascar" << QByteArray("nascar");
    QTest::newRow("a DOS install")
        << QByteArrayList{"ICR2/INDYCAR.EXE", "ICR2/TRACKS/MIAMI/RACE.STG"}
        << QByteArray("ICR2/TRACKS/MIAMI/RACE.STG") << "indycar" << QByteArray("ICR2");
    QTest::newRow("a file not yet made")
        << QByteArrayList{"nascar/Nascar.Exe", "nascar/tracks/atlanta/"}
        << QByteArray("nascar/tracks/atlanta/new.stg") << "nascar" << QByteArray("nascar");
    QTest::newRow("deeper below tracks")
        << QByteArrayList{"nascar/nascar.exe", "nascar/tracks/atlanta/old/race.stg"}
        << QByteArray("nascar/tracks/atlanta/old/race.stg") << "nascar" << QByteArray("nascar");
    QTest::newRow("from the current folder")
        << QByteArrayList{"nascar/nascar.exe", "nascar/tracks/atlanta/race.stg"}
        << QByteArray("./nascar/tracks/x/../atlanta/race.stg") << "nascar" << QByteArray("nascar");
    QTest::newRow("a name of any bytes")
        << QByteArrayList{"g\xe9/nascar.exe", "g\xe9/tracks/\xe9t\xe9/race.stg"}
        << QByteArray("g\xe9/tracks/\xe9t\xe9/race.stg") << "nascar" << QByteArray("g\xe9");
    QTest::newRow("the innermost game folder")
        << QByteArrayList{"nascar/nascar.exe", "nascar/tracks/a/icr2/indycar.exe",
                          "nascar/tracks/a/icr2/tracks/b/race.stg"}
        << QByteArray("nascar/tracks/a/icr2/tracks/b/race.stg") << "indycar"
        << QByteArray("nascar/tracks/a/icr2");
    QTest::newRow("no executable") << QByteArrayList{"g/tracks/atlanta/race.stg"}
                                   << QByteArray("g/tracks/atlanta/race.stg") << "" << QByteArray();
    QTest::newRow("an executable that is a folder")
        << QByteArrayList{"g/nascar.exe/", "g/tracks/atlanta/race.stg"}
        << QByteArray("g/tracks/atlanta/race.stg") << "" << QByteArray();
    QTest::newRow("a hidden executable")
        << QByteArrayList{"g/.nascar.exe", "g/tracks/atlanta/race.stg"}
        << QByteArray("g/tracks/atlanta/race.stg") << "" << QByteArray();
    QTest::newRow("the executables of both games")
        << QByteArrayList{"g/nascar.exe", "g/indycar.exe", "g/tracks/atlanta/race.stg"}
        << QByteArray("g/tracks/atlanta/race.stg") << "" << QByteArray();
    QTest::newRow("in the game folder, not below tracks")
        << QByteArrayList{"nascar/nascar.exe", "nascar/race.stg"} << QByteArray("nascar/race.stg")
        << "" << QByteArray();
    QTest::newRow("a file named tracks") << QByteArrayList{"nascar/nascar.exe", "nascar/tracks"}
                                         << QByteArray("nascar/tracks") << "" << QByteArray();
}

void TestGameFolder::folderOfAPath()
{
    QFETCH(QByteArrayList, made);
    QFETCH(QByteArray, path);
    QFETCH(QString, game);
    QFETCH(QByteArray, folder);
    for (const QByteArray& m : made)
        QVERIFY2(make(m), m.constData());
    const QString top = m_dir->path();
    QString asked = top + u'/' + platform::fileNameFromBytes(path);
    const QString current = QDir::currentPath();
    if (path.startsWith("./")) {
        QVERIFY(QDir::setCurrent(top));
        asked = platform::fileNameFromBytes(path);
    }
    const setup::GameFolder found = setup::gameFolderHolding(games::allGames(), asked);
    QVERIFY(QDir::setCurrent(current));
    QCOMPARE(found.game ? QString::fromLatin1(found.game->info.key) : QString(), game);
    const QString expected =
        folder.isEmpty() ? QString() : top + u'/' + platform::fileNameFromBytes(folder);
    QCOMPARE(platform::fileNameBytes(found.folder), platform::fileNameBytes(expected));
}

QTEST_GUILESS_MAIN(TestGameFolder)
#include "tst_gamefolder.moc"
