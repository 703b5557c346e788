/*
 * Checks the two track catalogues against each other, and the functions that match them with a
 * game folder on disk. Apart from the catalogue comparison, the tests build small trees in a
 * temporary folder and ask which catalogue tracks are found there. The lookups differ in what
 * makes a track count: a visible file for initTracks, the mere folder for existingTracks, a
 * setting file for tracksWithSetups. trackHolding goes the other way, from a file's path to the
 * track's position in the catalogue.
 */
#include "tests/testsupport.h"
#include "tracks/indycarcatalogue.h"
#include "tracks/nascarcatalogue.h"
#include "tracks/tracklist.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace tracks;
using testsupport::writeBytes;

namespace {

// Collects either the starred or the unstarred display names, without the star, so that sets from
// both catalogues can be compared: "*Laguna Seca Raceway" is returned as "Laguna Seca Raceway"
// when `marked` is true and left out otherwise.
QSet<QString> names(const Catalogue& c, bool marked)
{
    QSet<QString> s;
    for (const TrackEntry& e : c) {
        QString n = QString::fromLatin1(e.displayName);
        if (n.startsWith(u'*') == marked)
            s.insert(n.remove(0, marked ? 1 : 0));
    }
    return s;
}

// Files and folders below `dir`; a path ending in "/" is a folder.
bool layOut(const QTemporaryDir& dir, const QStringList& onDisk)
{
    // Files need no folder entry of their own, since writeBytes makes the parent folders. Stops at
    // the first path that cannot be made, and the caller's QVERIFY then ends the test.
    for (const QString& path : onDisk) {
        const bool made = path.endsWith(u'/') ? QDir().mkpath(dir.filePath(path))
                                              : writeBytes(dir.filePath(path), "x");
        if (!made)
            return false;
    }
    return true;
}

} // namespace

class TestTrackList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void catalogues();
    void onlyFoldersWithFiles_data();
    void onlyFoldersWithFiles();
    void existingFoldersForSaving();
    void trackHoldingAFile_data();
    void trackHoldingAFile();
    void tracksWithSetups_data();
    void tracksWithSetups();
};

void TestTrackList::catalogues()
{
    // These are sizes of sets, so a display name entered twice would count once and show up here
    // as a missing track.
    QCOMPARE(names(nascarCatalogue, false).size(), 16);
    QCOMPARE(names(indycarCatalogue, false).size(), 15);
    // Tracks that carry no star in either catalogue. Otherwise a name unstarred in one is starred
    // in the other, and Indianapolis is starred in both. That makes 15 - 3 + 1 = 13 starred names
    // for NASCAR and 16 - 3 + 1 = 14 for IndyCar, 29 tracks in each.
    const QSet<QString> inBoth{"New Hampshire International Speedway",
                               "Michigan International Speedway", "Phoenix International Raceway"};
    QCOMPARE(names(nascarCatalogue, true), (names(indycarCatalogue, false) - inBoth) |
                                               QSet<QString>{"Indianapolis Motor Speedway"});
    QCOMPARE(names(indycarCatalogue, true), (names(nascarCatalogue, false) - inBoth) |
                                                QSet<QString>{"Indianapolis Motor Speedway"});
    // A display name goes with the same folder in both.
    for (const TrackEntry& n : nascarCatalogue) {
        const QString name = QString::fromLatin1(n.displayName).remove(u'*');
        // Counting catches both a name the other catalogue lacks (0) and one it holds twice (2).
        int matches = 0;
        for (const TrackEntry& i : indycarCatalogue) {
            if (QString::fromLatin1(i.displayName).remove(u'*') == name) {
                QCOMPARE(QString::fromLatin1(i.folder), QString::fromLatin1(n.folder));
                ++matches;
            }
        }
        QCOMPARE(matches, 1);
    }
    // Pins an entry far down each table, because positions matter: trackHolding returns them, and
    // its rows below expect fixed numbers.
    QCOMPARE(QString::fromLatin1(nascarCatalogue[26].displayName), "*Exhibition Place, Toronto");
    QCOMPARE(QString::fromLatin1(indycarCatalogue[23].folder), "rocking");
}

void TestTrackList::onlyFoldersWithFiles_data()
{
    QTest::addColumn<QStringList>("onDisk"); // files below the game folder; "/" ends a folder
    QTest::addColumn<QStringList>("nascar");
    QTest::addColumn<QStringList>("indycar");
    QTest::addColumn<QStringList>("folders");
    // A text file is enough for Indianapolis to be listed here, whereas tracksWithSetups does not
    // count such a folder.
    const QStringList both{"tracks/atlanta/race.stg", "tracks/indy/notes.txt"};
    QTest::newRow("atlanta and indy")
        << both << QStringList{"Atlanta Motor Speedway", "*Indianapolis Motor Speedway"}
        << QStringList{"*Atlanta Motor Speedway", "*Indianapolis Motor Speedway"}
        << QStringList{"atlanta", "indy"};
    // The expected folder names keep the catalogue's lower case although the disk has upper case.
    QTest::newRow("DOS upper case")
        << QStringList{"TRACKS/ATLANTA/RACE.STG", "TRACKS/INDY/FAST.STG"}
        << QStringList{"Atlanta Motor Speedway", "*Indianapolis Motor Speedway"}
        << QStringList{"*Atlanta Motor Speedway", "*Indianapolis Motor Speedway"}
        << QStringList{"atlanta", "indy"};
    // Atlanta holds only a sub-folder, Bristol only a hidden file and Dover nothing, while
    // "unknown" has a file but no catalogue entry. Laguna alone remains.
    QTest::newRow("folders that hold no visible file are skipped")
        << QStringList{"tracks/atlanta/sub/", "tracks/bristol/.hidden", "tracks/dover/",
                       "tracks/laguna/a.stg", "tracks/unknown/a.stg"}
        << QStringList{"*Laguna Seca Raceway"} << QStringList{"Laguna Seca Raceway"}
        << QStringList{"laguna"};
    QTest::newRow("empty tracks") << QStringList{"tracks/"} << QStringList{} << QStringList{}
                                  << QStringList{};
    // A missing tracks folder gives the same empty lists as an empty one in the row above.
    QTest::newRow("no tracks") << QStringList{"NASCAR.EXE"} << QStringList{} << QStringList{}
                               << QStringList{};
}

void TestTrackList::onlyFoldersWithFiles()
{
    QFETCH(QStringList, onDisk);
    QFETCH(QStringList, nascar);
    QFETCH(QStringList, indycar);
    QFETCH(QStringList, folders);
    QTemporaryDir dir;
    QVERIFY(layOut(dir, onDisk));
    const TrackList n = initTracks(nascarCatalogue, dir.path());
    QCOMPARE(n.names, nascar);
    QCOMPARE(n.folders, folders);
    QCOMPARE(initTracks(indycarCatalogue, dir.path()).names, indycar);
    // A slash at the end of the game folder must not change the result.
    QCOMPARE(initTracks(indycarCatalogue, dir.path() + u'/').names, indycar);
    // The listed name may differ in case from the one on disk, so trackFolder has to lead to a
    // folder that really exists: "atlanta" must reach TRACKS/ATLANTA in the upper-case row.
    for (const QString& folder : folders)
        QVERIFY(QFileInfo(trackFolder(dir.path(), folder)).isDir());
    // An empty path must yield no tracks.
    QVERIFY(initTracks(nascarCatalogue, QString()).names.isEmpty());
}

void TestTrackList::existingFoldersForSaving()
{
    QTemporaryDir dir;
    // Dover is made before Atlanta, so the expected order cannot come from the order of creation.
    // Neither holds a file directly, which would keep both out of initTracks.
    for (const char* folder : {"TRACKS/dover", "TRACKS/ATLANTA/sub", "TRACKS/unknown"})
        QVERIFY(QDir().mkpath(dir.filePath(folder)));
    QVERIFY(writeBytes(dir.filePath("TRACKS/laguna/a.stg"), "x"));
    // Empty folders too, in catalogue order; a folder of no catalogue track is left out.
    const TrackList n = existingTracks(nascarCatalogue, dir.path());
    QCOMPARE(n.names,
             (QStringList{"Atlanta Motor Speedway", "Dover Downs", "*Laguna Seca Raceway"}));
    QCOMPARE(n.folders, (QStringList{"atlanta", "dover", "laguna"}));
    QVERIFY(existingTracks(nascarCatalogue, dir.filePath("nowhere")).names.isEmpty());
}

void TestTrackList::trackHoldingAFile_data()
{
    QTest::addColumn<QString>("game"); // below the temporary folder
    QTest::addColumn<QString>("file");
    // The position counts from 0, and -1 stands for a file that lies directly in no track folder
    // of the given game.
    QTest::addColumn<int>("track"); // in the NASCAR Racing catalogue
    QTest::newRow("in a track folder") << "game"
                                       << "game/tracks/atlanta/race.stg" << 0;
    QTest::newRow("DOS upper case") << "dos"
                                    << "dos/TRACKS/DOVER/RACE.STG" << 4;
    // The text of the path passes through dover, yet the file lies in atlanta, so the answer must
    // be 0 and not Dover's 4.
    QTest::newRow("through a dot-dot") << "game"
                                       << "game/tracks/dover/../atlanta/race.stg" << 0;
    QTest::newRow("in a folder below a track") << "game"
                                               << "game/tracks/atlanta/old/race.stg" << -1;
    QTest::newRow("in the game folder") << "game"
                                        << "game/race.stg" << -1;
    QTest::newRow("in tracks itself") << "game"
                                      << "game/tracks/race.stg" << -1;
    QTest::newRow("a track's name elsewhere") << "game"
                                              << "downloads/tracks/atlanta/race.stg" << -1;
    QTest::newRow("a folder of no track") << "game"
                                          << "game/tracks/unknown/race.stg" << -1;
    // The same file gives 4 in the upper-case row, where "dos" is the game folder; only the game
    // asked about differs.
    QTest::newRow("another game folder") << "game"
                                         << "dos/TRACKS/DOVER/RACE.STG" << -1;
}

void TestTrackList::trackHoldingAFile()
{
    QFETCH(QString, game);
    QFETCH(QString, file);
    QFETCH(int, track);
    QTemporaryDir dir;
    // Each row gets the same full tree, so a -1 comes from where the file lies and not from its
    // being absent.
    for (const char* path : {"game/tracks/atlanta/race.stg", "game/tracks/dover/race.stg",
                             "game/tracks/atlanta/old/race.stg", "game/race.stg",
                             "game/tracks/race.stg", "downloads/tracks/atlanta/race.stg",
                             "game/tracks/unknown/race.stg", "dos/TRACKS/DOVER/RACE.STG"})
        QVERIFY(writeBytes(dir.filePath(path), "x"));
    QCOMPARE(trackHolding(nascarCatalogue, dir.filePath(game), dir.filePath(file)), track);
}

void TestTrackList::tracksWithSetups_data()
{
    QTest::addColumn<QStringList>("onDisk"); // files below the game folder; "/" ends a folder
    QTest::addColumn<int>("nascar");
    QTest::addColumn<int>("indycar");
    QTest::newRow("setups in any case")
        << QStringList{"TRACKS/ATLANTA/RACE.STG", "TRACKS/Indy/a.Stg"} << 2 << 2;
    // Indianapolis adds nothing here: "notes.txt" has another ending, and a file named just "stg"
    // lacks the dot. Only Atlanta counts, in both catalogues.
    QTest::newRow("a track with other files only")
        << QStringList{"tracks/atlanta/race.stg", "tracks/indy/notes.txt", "tracks/indy/stg"} << 1
        << 1;
    QTest::newRow("setups in a sub-folder or hidden do not count")
        << QStringList{"tracks/atlanta/old/race.stg", "tracks/dover/.race.stg", "tracks/dover/x"}
        << 0 << 0;
    QTest::newRow("a folder no catalogue names") << QStringList{"tracks/unknown/a.stg"} << 0 << 0;
    QTest::newRow("no tracks") << QStringList{"NASCAR.EXE"} << 0 << 0;
}

void TestTrackList::tracksWithSetups()
{
    QFETCH(QStringList, onDisk);
    QFETCH(int, nascar);
    QFETCH(int, indycar);
    QTemporaryDir dir;
    QVERIFY(layOut(dir, onDisk));
    // The namespace is needed because inside this class the plain name means the test slot, which
    // takes no arguments.
    QCOMPARE(tracks::tracksWithSetups(nascarCatalogue, dir.path()), nascar);
    QCOMPARE(tracks::tracksWithSetups(indycarCatalogue, dir.path()), indycar);
}

QTEST_GUILESS_MAIN(TestTrackList)
#include "tst_tracklist.moc"
