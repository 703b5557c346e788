/*
 * Checks generated demo setups and the folders that hold them, one game or one setting file per
 * data row. The per-file tests go by a number that runs through a game's setting files across its
 * tracks: fileRows() deals these numbers out, settingFileCount() gives their total, and
 * tools::demoSetting() turns a number into the bytes that recordOf() decodes. Most tests work on
 * those bytes and track lists in memory; the last one writes two whole folders and compares them
 * through filesBelow().
 */
#include "setup/settingrecord.h"
#include "setup/valuelist.h"
#include "tests/games.h"
#include "tests/testsupport.h"
#include "tools/demogame.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

// The demo game folders: setups a racer would take for real ones, the same on every run, and the
// spellings and odd folders the editors' tests rely on.
class TestDemoGame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test fills a test's rows from the slot of the same name ending in _data, so the two must
    // be renamed together.
    void setupIsOnItsLists_data();
    void setupIsOnItsLists();
    void gearFiguresFallToTopGear_data();
    void gearFiguresFallToTopGear();
    void everyFileIsItsOwnSetup_data() { gameRows(); }
    void everyFileIsItsOwnSetup();
    void tracksAsAnInstallHasThem_data() { gameRows(); }
    void tracksAsAnInstallHasThem();
    void sameFolderEveryTime_data() { gameRows(); }
    void sameFolderEveryTime();
};

namespace {

// Names are matched whatever their case, so "RACE.STG" counts as well as "race.stg". The numbers
// given to demoSetting() run from 0 to this count less one.
int settingFileCount(const setup::Game& game)
{
    int n = 0;
    for (const tools::DemoTrack& track : tools::demoTracks(game))
        n += int(track.files.filter(QStringLiteral(".stg"), Qt::CaseInsensitive).size());
    return n;
}

// A row for every demo setting file of every game.
void fileRows()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("file");
    for (const char* key : gameKeys()) {
        // Starts again for each game but not for each track: tracks with 2 and 3 setting files get
        // 0 to 1, then 2 to 4.
        int i = 0;
        for (const tools::DemoTrack& track : tools::demoTracks(gameNamed(QLatin1String(key)))) {
            for (const QString& name :
                 track.files.filter(QStringLiteral(".stg"), Qt::CaseInsensitive))
                QTest::addRow("%s %s/%s", key, qPrintable(track.folder), qPrintable(name))
                    << QString::fromLatin1(key) << i++;
        }
    }
}

setup::SettingRecord recordOf(const QByteArray& bytes)
{
    return setup::SettingRecord::decode(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
}

// Every file below `folder`, by its path inside it.
QMap<QString, QByteArray> filesBelow(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keyed by relative path, so that folders in different temporary places can compare equal.
        files.insert(QDir(folder).relativeFilePath(path), readBytes(path));
    }
    return files;
}

} // namespace

void TestDemoGame::setupIsOnItsLists_data()
{
    fileRows();
}

void TestDemoGame::setupIsOnItsLists()
{
    QFETCH(QString, game);
    QFETCH(int, file);
    const setup::Game& g = gameNamed(game);
    const QByteArray bytes = tools::demoSetting(g, file);
    // Comes before decoding, so a wrong length fails as such and not as a value off its list.
    QCOMPARE(bytes.size(), setup::SettingRecord::Size);
    const setup::SettingRecord record = recordOf(bytes);
    for (const setup::Setting& s : g.settings)
        QVERIFY2(setup::ValueList(s.list).positionOf(record[s.field]), s.code);
}

void TestDemoGame::gearFiguresFallToTopGear_data()
{
    fileRows();
}

// Each gear's figure lies below the one before it, first gear highest.
void TestDemoGame::gearFiguresFallToTopGear()
{
    QFETCH(QString, game);
    QFETCH(int, file);
    const setup::Game& g = gameNamed(game);
    const setup::SettingRecord record = recordOf(tools::demoSetting(g, file));
    // Filled in the order of the game's settings, which must therefore list the gears from first
    // to top.
    QList<std::int32_t> figures;
    for (const setup::Setting& s : g.settings) {
        if (s.group == setup::Group::Gears)
            figures.append(record[s.field]);
    }
    // With fewer than two figures the loop below would compare nothing and pass.
    QVERIFY(figures.size() >= 4);
    for (int i = 1; i < figures.size(); ++i)
        QVERIFY2(figures[i] < figures[i - 1], qPrintable(QStringLiteral("gear %1").arg(i + 1)));
}

void TestDemoGame::everyFileIsItsOwnSetup()
{
    QFETCH(QString, game);
    const setup::Game& g = gameNamed(game);
    QSet<QByteArray> seen;
    for (int i = 0; i < settingFileCount(g); ++i)
        seen.insert(tools::demoSetting(g, i));
    // Equal setups merge in the set: two alike among 10 files leave 9, and the test fails.
    QCOMPARE(seen.size(), settingFileCount(g));
}

// Track folders the catalogue knows, one spelt as a DOS install does, one with no setting file.
void TestDemoGame::tracksAsAnInstallHasThem()
{
    QFETCH(QString, game);
    const setup::Game& g = gameNamed(game);
    bool upper = false;
    bool empty = false;
    for (const tools::DemoTrack& track : tools::demoTracks(g)) {
        // Case is ignored because a folder spelt in capitals must still match its catalogue entry.
        const bool known = std::any_of(g.catalogue.begin(), g.catalogue.end(), [&](const auto& t) {
            return track.folder.compare(QLatin1String(t.folder), Qt::CaseInsensitive) == 0;
        });
        QVERIFY2(known, qPrintable(track.folder));
        upper = upper || track.folder == track.folder.toUpper();
        empty = empty || track.files.filter(QStringLiteral(".stg"), Qt::CaseInsensitive).isEmpty();
    }
    QVERIFY(upper);
    QVERIFY(empty);
}

void TestDemoGame::sameFolderEveryTime()
{
    QFETCH(QString, game);
    const setup::Game& g = gameNamed(game);
    QTemporaryDir one;
    QTemporaryDir two;
    QVERIFY_OK(tools::makeDemoGame(g, one.path()));
    QVERIFY_OK(tools::makeDemoGame(g, two.path()));
    const auto files = filesBelow(one.path());
    // Without this count, two folders that both lack the same files would pass as equal.
    QCOMPARE(files.size(), settingFileCount(g) + 2); // and the game's executable and a note
    QCOMPARE(filesBelow(two.path()), files);
}

QTEST_GUILESS_MAIN(TestDemoGame)
#include "tst_demogame.moc"
