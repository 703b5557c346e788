/*
 * Builds a small tree of folders and files below a temporary folder, then asks
 * setup::gameFolderHolding which game's folder a path lies in. A row gives the names to make, the
 * path to ask about and the answer as one string of key, space and folder. init() runs ahead of
 * each row and supplies a new folder, so what one row made cannot answer for the next. Names stay
 * bytes up to the call, because one row uses names that are not valid UTF-8.
 */
#include "games/games.h"
#include "platform/filename.h"
#include "setup/gamefolder.h"
#include "tests/testsupport.h"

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
    std::optional<testsupport::TemporaryDir> m_dir;
};

// The result of mkdir is not looked at, since the upper folders exist already; for a file, a
// parent that could not be made shows as a failed open. Files are left empty.
bool TestGameFolder::make(const QByteArray& path) const
{
    const QByteArray full = QFile::encodeName(m_dir->path()) + '/' + path;
    // Starts at 1 to pass the root's slash. Every later slash ends one folder, so
    // "nascar/nascar.exe/" makes nascar and then a folder named nascar.exe.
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
    QTest::addColumn<QByteArray>("found"); // the game's key and its folder; empty for none
    const QByteArray race = "nascar/tracks/atlanta/race.stg";
    const QByteArrayList nascar{"nascar/nascar.exe", race};
    QTest::newRow("a track of NASCAR Racing") << nascar << race << QByteArray("nascar nascar");
    QTest::newRow("a DOS install")
        << QByteArrayList{"ICR2/INDYCAR.EXE", "ICR2/TRACKS/MIAMI/RACE.STG"}
        << QByteArray("ICR2/TRACKS/MIAMI/RACE.STG") << QByteArray("indycar ICR2");
    QTest::newRow("a file not yet made")
        << QByteArrayList{"nascar/Nascar.Exe", "nascar/tracks/atlanta/"}
        << QByteArray("nascar/tracks/atlanta/new.stg") << QByteArray("nascar nascar");
    QTest::newRow("deeper below tracks")
        << nascar + QByteArrayList{"nascar/tracks/atlanta/old/"}
        << QByteArray("nascar/tracks/atlanta/old/race.stg") << QByteArray("nascar nascar");
    // The first 14 bytes of race are "nascar/tracks/", which gives
    // "./nascar/tracks/x/../atlanta/race.stg". No folder x is made, so the ".." must be worked out
    // from the text of the path.
    QTest::newRow("from the current folder")
        << nascar << "./" + race.left(14) + "x/../atlanta/race.stg" << QByteArray("nascar nascar");
    QTest::newRow("a name of any bytes")
        << QByteArrayList{"g\xe9/nascar.exe", "g\xe9/tracks/\xe9t\xe9/race.stg"}
        << QByteArray("g\xe9/tracks/\xe9t\xe9/race.stg") << QByteArray("nascar g\xe9");
    // A game folder copied into a track of the other game.
    const QByteArray inner = "nascar/tracks/a/icr2/";
    QTest::newRow("the innermost game folder")
        << nascar + QByteArrayList{inner + "indycar.exe", inner + "tracks/b/race.stg"}
        << inner + "tracks/b/race.stg"
        << "indycar " + inner.chopped(1);
    // No game folder holds it.
    QTest::newRow("no executable") << QByteArrayList{race} << race << QByteArray();
    QTest::newRow("an executable that is a folder")
        << QByteArrayList{"nascar/nascar.exe/", race} << race << QByteArray();
    QTest::newRow("a hidden executable")
        << QByteArrayList{"nascar/.nascar.exe", race} << race << QByteArray();
    // Two candidates in one folder give no answer rather than the first one found.
    QTest::newRow("the executables of both games")
        << nascar + QByteArrayList{"nascar/indycar.exe"} << race << QByteArray();
    QTest::newRow("in the game folder, not below tracks")
        << QByteArrayList{"nascar/nascar.exe", "nascar/race.stg"} << QByteArray("nascar/race.stg")
        << QByteArray();
    QTest::newRow("a file named tracks") << QByteArrayList{"nascar/nascar.exe", "nascar/tracks"}
                                         << QByteArray("nascar/tracks") << QByteArray();
}

void TestGameFolder::folderOfAPath()
{
    QFETCH(QByteArrayList, made);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, found);
    for (const QByteArray& m : made)
        QVERIFY2(make(m), m.constData());
    const QString top = m_dir->path();
    QString asked = top + u'/' + platform::fileNameFromBytes(path);
    const QString current = QDir::currentPath();
    if (path.startsWith("./")) {
        QVERIFY(QDir::setCurrent(top));
        asked = platform::fileNameFromBytes(path);
    }
    const setup::GameFolder folder = setup::gameFolderHolding(games::allGames(), asked);
    // The current folder belongs to the whole process, so it is put back before the comparison,
    // which leaves the function when it fails.
    QVERIFY(QDir::setCurrent(current));
    const QByteArray key = folder.game ? QByteArray(folder.game->info.key) : QByteArray();
    const QByteArray top8 = QFile::encodeName(top) + '/';
    // "nascar nascar" becomes the key, a space and the full path of the folder, also for a path
    // asked relative to the current folder. With no game both parts are empty and the lone space
    // remains.
    QCOMPARE(key + ' ' + platform::fileNameBytes(folder.folder),
             found.isEmpty() ? QByteArray(" ") : found.replace(' ', ' ' + top8));
}

QTEST_GUILESS_MAIN(TestGameFolder)
#include "tst_gamefolder.moc"
