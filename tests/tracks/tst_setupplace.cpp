#include "tests/testsupport.h"
#include "tracks/nascarcatalogue.h"
#include "tracks/setupplace.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using testsupport::writeBytes;
using tracks::SetupPlace;

// Where a panel's setup lies among the tracks of a game folder, as its track and file boxes show
// it, without a window.
class TestSetupPlace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void listsTracksShowingNone();
    void showsATrackAndItsFiles();
    void trackWhoseFolderWentChangesNothing();
    void findsAFile_data();
    void findsAFile();
    void findsAFileOnATrackListedSince();
    void fileFromOutside();
    void relistingKeepsWhatIsShown();

private:
    [[nodiscard]] QString game() const { return m_dir->path(); }
    [[nodiscard]] QString track(const char* folder) const
    {
        return m_dir->filePath(QStringLiteral("tracks/") + QLatin1String(folder));
    }
    std::optional<QTemporaryDir> m_dir;
};

void TestSetupPlace::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    // Atlanta and Dover hold setups; Bristol, between them, none yet.
    for (const char* file : {"atlanta/qualify.stg", "atlanta/race.stg", "dover/wet.stg"})
        QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("tracks/") + QLatin1String(file)), "x"));
    QVERIFY(QDir().mkpath(track("bristol")));
    QVERIFY(writeBytes(m_dir->filePath("elsewhere/mine.stg"), "x"));
}

void TestSetupPlace::listsTracksShowingNone()
{
    SetupPlace place(tracks::nascarCatalogue, game());
    QCOMPARE(place.trackBoxPosition(), -1);
    place.listTracks();
    QCOMPARE(place.tracks().folders, (QStringList{"atlanta", "dover"}));
    QCOMPARE(place.track(), -1);
    QCOMPARE(place.trackBoxPosition(), -1);
    QCOMPARE(place.shownTrackFolder(), QString());
    QVERIFY(!place.isOutside());

    // Given, as a window lists one game folder for both its panels.
    place.listTracks(tracks::initTracks(tracks::nascarCatalogue, game()));
    QCOMPARE(place.tracks().count(), 2);
    QCOMPARE(place.track(), -1);
}

void TestSetupPlace::showsATrackAndItsFiles()
{
    SetupPlace place(tracks::nascarCatalogue, game());
    place.listTracks();
    QVERIFY(place.showTrack(1).ok());
    QCOMPARE(place.track(), 1);
    QCOMPARE(place.trackBoxPosition(), 1);
    QCOMPARE(place.shownTrackFolder(), "dover");
    QCOMPARE(place.files().names(), QStringList{"wet.stg"});
    QCOMPARE(place.files().selected(), -1);
    place.selectFile(0);
    QCOMPARE(place.files().selectedPath(), track("dover") + "/wet.stg");

    // A file that came since is listed, the selection kept on its name.
    QVERIFY(writeBytes(track("dover") + "/dry.stg", "x"));
    QVERIFY(place.refreshFiles().ok());
    QCOMPARE(place.files().names(), (QStringList{"dry.stg", "wet.stg"}));
    QCOMPARE(place.files().selectedName(), "wet.stg");
}

void TestSetupPlace::trackWhoseFolderWentChangesNothing()
{
    SetupPlace place(tracks::nascarCatalogue, game());
    place.listTracks();
    QVERIFY(place.showTrack(0).ok());
    place.selectFile(1);
    QVERIFY(QDir(track("dover")).removeRecursively());
    QVERIFY(!place.showTrack(1).ok());
    QCOMPARE(place.track(), 0);
    QCOMPARE(place.shownTrackFolder(), "atlanta");
    QCOMPARE(place.files().selectedName(), "race.stg");
}

void TestSetupPlace::findsAFile_data()
{
    QTest::addColumn<QString>("file"); // below the game folder
    QTest::addColumn<int>("track");    // -1: outside the game's tracks
    QTest::addColumn<int>("selected");
    QTest::newRow("on a listed track") << "tracks/atlanta/race.stg" << 0 << 1;
    QTest::newRow("on another") << "tracks/dover/wet.stg" << 1 << 0;
    QTest::newRow("through a folder of another name")
        << "tracks/dover/../atlanta/qualify.stg" << 0 << 0;
    QTest::newRow("outside the tracks") << "elsewhere/mine.stg" << -1 << -1;
    QTest::newRow("in the folder of no track") << "tracks/unknown/a.stg" << -1 << -1;
    QTest::newRow("not in its track's list") << "tracks/atlanta/.hidden.stg" << -1 << -1;
}

void TestSetupPlace::findsAFile()
{
    QFETCH(QString, file);
    QFETCH(int, track);
    QFETCH(int, selected);
    QVERIFY(writeBytes(m_dir->filePath("tracks/unknown/a.stg"), "x"));
    QVERIFY(writeBytes(m_dir->filePath("tracks/atlanta/.hidden.stg"), "x"));
    SetupPlace place(tracks::nascarCatalogue, game());
    place.listTracks();
    QVERIFY(place.showTrack(1).ok());
    SetupPlace::Found found = place.find(m_dir->filePath(file));
    QCOMPARE(found.track, track);
    QVERIFY(!found.relisted);
    QCOMPARE(place.track(), 1); // found, not yet shown
    if (track < 0)
        return;
    QCOMPARE(found.files.selected(), selected);
    QCOMPARE(QFileInfo(found.files.selectedPath()).canonicalFilePath(),
             QFileInfo(m_dir->filePath(file)).canonicalFilePath());
    place.showFound(std::move(found));
    QCOMPARE(place.track(), track);
    QCOMPARE(place.trackBoxPosition(), track);
    QCOMPARE(place.files().selected(), selected);
}

// A track whose folder held no file when the tracks were listed is listed once a file is found
// there; the track shown stays shown, at its new position.
void TestSetupPlace::findsAFileOnATrackListedSince()
{
    SetupPlace place(tracks::nascarCatalogue, game());
    place.listTracks();
    QVERIFY(place.showTrack(1).ok()); // dover
    QVERIFY(writeBytes(track("bristol") + "/new.stg", "x"));
    SetupPlace::Found found = place.find(track("bristol") + "/new.stg");
    QVERIFY(found.relisted);
    QCOMPARE(place.tracks().folders, (QStringList{"atlanta", "bristol", "dover"}));
    QCOMPARE(place.shownTrackFolder(), "dover");
    QCOMPARE(place.track(), 2);
    QCOMPARE(found.track, 1);
    place.showFound(std::move(found));
    QCOMPARE(place.shownTrackFolder(), "bristol");
    QCOMPARE(place.files().selectedName(), "new.stg");
}

void TestSetupPlace::fileFromOutside()
{
    SetupPlace place(tracks::nascarCatalogue, game());
    place.listTracks();
    QVERIFY(place.showTrack(0).ok());
    QCOMPARE(place.find(m_dir->filePath("elsewhere/mine.stg")).track, -1);
    place.showOutside();
    QVERIFY(place.isOutside());
    QCOMPARE(place.track(), -1);
    QCOMPARE(place.shownTrackFolder(), QString());
    // The entry for a file from outside follows the tracks.
    QCOMPARE(place.trackBoxPosition(), 2);

    // A track picked again: no longer outside.
    QVERIFY(place.showTrack(1).ok());
    QVERIFY(!place.isOutside());
    QCOMPARE(place.trackBoxPosition(), 1);
    place.showOutside();
    place.showFound(place.find(track("atlanta") + "/race.stg"));
    QVERIFY(!place.isOutside());
    QCOMPARE(place.trackBoxPosition(), 0);
}

void TestSetupPlace::relistingKeepsWhatIsShown()
{
    SetupPlace place(tracks::nascarCatalogue, game());
    place.listTracks();
    QVERIFY(place.showTrack(1).ok());
    QVERIFY(writeBytes(track("bristol") + "/new.stg", "x"));
    place.relistTracks();
    QCOMPARE(place.tracks().count(), 3);
    QCOMPARE(place.shownTrackFolder(), "dover");
    QCOMPARE(place.trackBoxPosition(), 2);

    // Its folder gone, the track is no longer listed, nor shown.
    QVERIFY(QDir(track("dover")).removeRecursively());
    place.relistTracks();
    QCOMPARE(place.tracks().folders, (QStringList{"atlanta", "bristol"}));
    QCOMPARE(place.track(), -1);

    // A file from outside stays after the tracks.
    place.showOutside();
    place.relistTracks();
    QVERIFY(place.isOutside());
    QCOMPARE(place.trackBoxPosition(), 2);

    // Another game folder, for the next listing.
    place.setGameFolder(m_dir->filePath("elsewhere"));
    place.listTracks();
    QCOMPARE(place.tracks().count(), 0);
    QVERIFY(!place.isOutside());
}

QTEST_GUILESS_MAIN(TestSetupPlace)
#include "tst_setupplace.moc"
