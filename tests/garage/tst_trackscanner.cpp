/*
 * Runs a scanner on a demo game made in a temporary folder, changes the disk and checks that the
 * model follows. What it should show comes mostly from a second model and scanner that read the
 * same folder from nothing, both turned into sorted lines of text. init builds the game, model,
 * filter, testers and scanner before each test or data row, and cleanup takes them down in the
 * reverse order. Reading and watching need the event loop, so the tests wait by spinning it with a
 * time limit.
 */
#include "garage/garagefilter.h"
#include "garage/garagemodel.h"
#include "garage/trackscanner.h"
#include "tests/games.h"
#include "tests/testsupport.h"
#include "tools/demogame.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <optional>

using garage::GarageModel;
using garage::TrackScanner;
using namespace testsupport;

namespace {

// What the model shows, a line a row in the order of their paths: each column's text, and the
// track's folder.
QStringList shown(const GarageModel& model)
{
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        // The path leads the line so that the plain string sort at the end orders by path. Two
        // models that took in the same files in a different order then compare equal.
        QStringList cells{model.path(r), model.index(r, 0).data(Qt::ToolTipRole).toString()};
        for (int c = 0; c < model.columnCount(); ++c)
            cells.append(model.index(r, c).data().toString());
        rows.append(cells.join(u'|'));
    }
    rows.sort();
    return rows;
}

// What a garage shows that reads `gameFolder` from nothing.
QStringList readAnew(const setup::Game& game, const QString& gameFolder)
{
    GarageModel model(game);
    // Declared after the model it fills, so it is destroyed first.
    TrackScanner scanner(model);
    scanner.start(gameFolder);
    // On a timeout the caller gets one line without a '|', which no real row can equal, so its
    // comparison fails and shows this text.
    if (!QTest::qWaitFor([&scanner] { return !scanner.isBusy(); }, 10000))
        return {QStringLiteral("still reading")};
    return shown(model);
}

// Copies the files directly in the folder, not its subfolders. QFile::copy does not overwrite, so
// a name already present in the target gives false, with the files copied before it left in place.
bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    for (const QString& name : QDir(from).entryList(QDir::Files)) {
        if (!QFile::copy(from + u'/' + name, to + u'/' + name))
            return false;
    }
    return true;
}

} // namespace

class TestTrackScanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void readsEveryTrackFolder_data() { gameRows(); }
    void readsEveryTrackFolder();
    void followsTheDisk_data();
    void followsTheDisk();
    void followsAnotherGameFolder();
    void fileMadeWhileItsFolderIsReadIsSeen();
    void unwatchedFilesReadWhenAsked();
    void stopKeepsTheRowsRead();

private:
    [[nodiscard]] QString gameFolder() const { return m_dir->filePath("game"); }
    [[nodiscard]] QString tracks() const { return gameFolder() + "/tracks"; }
    [[nodiscard]] QString track(int demo) const
    {
        return tracks() + "/" + tools::demoTracks(*m_game)[demo].folder;
    }
    // Builds the path whether or not the file exists: after "track removed" it still names the
    // place where "track made" writes.
    [[nodiscard]] QString firstSetup() const
    {
        return track(0) + "/" + tools::demoTracks(*m_game)[0].files[0];
    }
    void startReading(const QString& folder);
    [[nodiscard]] std::map<QString, std::function<bool()>> changes() const;

    // Optional so that init can replace it: each test gets an empty folder, and the one before is
    // deleted at that moment, not in cleanup.
    std::optional<QTemporaryDir> m_dir;
    // Not owned; points to the game that gameNamed returns by reference.
    const setup::Game* m_game = nullptr;
    std::unique_ptr<GarageModel> m_model;
    std::unique_ptr<garage::GarageFilter> m_filter; // sorted by the first setting, as a view asks
    // One for the model and one for the filter. They check the model rules at each signal and fail
    // the running test when one is broken.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
    std::unique_ptr<TrackScanner> m_scanner;
};

void TestTrackScanner::init()
{
    m_dir.emplace();
    const QByteArray tag = QTest::currentDataTag();
    // A test without data rows has a null tag, which makes an empty array, so it runs with
    // "nascar". So do the rows of followsTheDisk, whose tags start with "a " or "the ".
    m_game = &gameNamed(tag.startsWith("indycar") ? "indycar" : "nascar");
    QVERIFY_OK(tools::makeDemoGame(*m_game, gameFolder()));
    m_model = std::make_unique<GarageModel>(*m_game);
    m_filter = std::make_unique<garage::GarageFilter>(*m_model);
    m_filter->sort(garage::FirstSettingColumn);
    // The testers are attached before the scanner exists, so they see the model from its first
    // inserted row.
    m_testers.push_back(std::make_unique<QAbstractItemModelTester>(m_model.get()));
    m_testers.push_back(std::make_unique<QAbstractItemModelTester>(m_filter.get()));
    m_scanner = std::make_unique<TrackScanner>(*m_model);
}

// The scanner goes first because it works on the model; the testers and the filter also refer to
// the model, so it goes last.
void TestTrackScanner::cleanup()
{
    m_scanner.reset();
    m_testers.clear();
    m_filter.reset();
    m_model.reset();
}

// Returns once the first read is over, so that a change made afterwards can only show through
// watching or a rescan. A second call in the same test moves the same scanner to another folder.
void TestTrackScanner::startReading(const QString& folder)
{
    m_scanner->start(folder);
    QVERIFY(m_scanner->isWatching());
    QVERIFY(QTest::qWaitFor([this] { return !m_scanner->isBusy(); }, 10000));
}

// Takes the expected paths from the demo game's own description instead of readAnew. The other
// tests compare one scanner with another, and would miss a file that both leave out.
void TestTrackScanner::readsEveryTrackFolder()
{
    // A folder that is not among the demo tracks, made before reading starts, to stand for a track
    // the user added.
    QVERIFY(writeBytes(tracks() + "/mytrack/mine.stg", tools::demoSetting(*m_game, 1)));
    startReading(gameFolder());
    QCOMPARE(m_scanner->gameFolder(), gameFolder());
    // A row for every setting file of every track folder, none for the other files.
    QStringList onDisk;
    for (const tools::DemoTrack& demo : tools::demoTracks(*m_game)) {
        for (const QString& file : demo.files) {
            if (!file.endsWith(".txt", Qt::CaseInsensitive))
                onDisk.append(tracks() + "/" + demo.folder + "/" + file);
        }
    }
    onDisk.append(tracks() + "/mytrack/mine.stg");
    QStringList listed;
    for (int r = 0; r < m_model->rowCount(); ++r)
        listed.append(m_model->path(r));
    onDisk.sort();
    listed.sort();
    QCOMPARE(listed, onDisk);
    const int mine = m_model->rowOf(tracks() + "/mytrack/mine.stg");
    QCOMPARE(m_model->trackName(m_model->trackOf(mine)), "mytrack (add-on track)");
    // Checks both ways: rows in "mytrack" must be add-ons, and rows of the demo tracks must not.
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const QString folder = QFileInfo(m_model->path(r)).absolutePath();
        QCOMPARE(m_model->track(m_model->trackOf(r)).isAddOn(), folder.endsWith("/mytrack"));
    }
}

// Each change as a user makes it in a file manager or a shell.
std::map<QString, std::function<bool()>> TestTrackScanner::changes() const
{
    // These two are captured by value, as the steps run after this function has returned. The
    // other paths are worked out through `this` when a step runs.
    const QString folder = tools::demoTracks(*m_game)[0].folder;
    const QString game = gameFolder();
    // The keys are the step names used in followsTheDisk_data. Each step returns whether the disk
    // operation itself worked, so a failed change is not taken for a scanner that missed it.
    return {
        {"file changed",
         [this] { return writeBytes(firstSetup(), tools::demoSetting(*m_game, 1)); }},
        {"file added",
         [this] { return writeBytes(track(0) + "/new.stg", tools::demoSetting(*m_game, 1)); }},
        {"file removed", [this] { return QFile::remove(firstSetup()); }},
        {"file renamed", [this] { return QFile::rename(firstSetup(), track(0) + "/renamed.stg"); }},
        {"track added",
         [this] {
             return writeBytes(tracks() + "/mytrack/a.stg", tools::demoSetting(*m_game, 2));
         }},
        {"track removed", [this] { return QDir(track(0)).removeRecursively(); }},
        {"track renamed", [this] { return QDir().rename(track(0), track(0) + "-old"); }},
        {"track copied in capitals",
         [this, folder] { return copyFolder(track(0), tracks() + "/" + folder.toUpper()); }},
        {"track made", [this] { return writeBytes(firstSetup(), tools::demoSetting(*m_game, 0)); }},
        {"tracks renamed away",
         [this, game] { return QDir().rename(tracks(), game + "/tracks.old"); }},
        {"tracks renamed back",
         [this, game] { return QDir().rename(game + "/tracks.old", tracks()); }},
        {"tracks renamed in capitals",
         [this, game] { return QDir().rename(tracks(), game + "/TRACKS"); }},
        {"tracks removed", [this] { return QDir(tracks()).removeRecursively(); }},
    };
}

void TestTrackScanner::followsTheDisk_data()
{
    QTest::addColumn<QStringList>("steps"); // each followed before the next
    const std::map<const char*, QStringList> rows{
        {"a file changed", {"file changed"}},
        {"a file added", {"file added"}},
        {"a file removed", {"file removed"}},
        {"a file renamed", {"file renamed"}},
        {"a track folder added", {"track added"}},
        {"a track folder removed", {"track removed"}},
        {"a track folder renamed", {"track renamed"}},
        {"a track folder removed and made again", {"track removed", "track made"}},
        {"the tracks folder renamed away and back", {"tracks renamed away", "tracks renamed back"}},
        {"the tracks folder renamed away, a new one made", {"tracks renamed away", "track made"}},
        {"the tracks folder removed and made again", {"tracks removed", "track made"}},
        {"the tracks folder renamed in capitals", {"tracks renamed in capitals"}},
        {"a track in capitals, then the catalogue's folder removed",
         {"track copied in capitals", "track removed"}},
    };
    // The rows do not depend on their order, since init makes a new game and scanner for each.
    for (const auto& [name, steps] : rows)
        QTest::newRow(name) << steps;
}

// Whatever changes, the garage comes to show what reading the folders anew shows.
void TestTrackScanner::followsTheDisk()
{
    QFETCH(QStringList, steps);
    startReading(gameFolder());
    const auto made = changes();
    QStringList before = shown(*m_model);
    // Both must agree before any change, or a later difference could not be put down to a step.
    QCOMPARE(before, readAnew(*m_game, gameFolder()));
    for (const QString& step : steps) {
        QVERIFY2(made.count(step), qPrintable(step));
        QVERIFY2(made.at(step)(), qPrintable(step));
        // Taken after the change is complete. Waiting for this second scanner also spins the event
        // loop, so the followed model may already be catching up here.
        const QStringList expected = readAnew(*m_game, gameFolder());
        // Without this, a step that altered nothing visible would pass even if the scanner never
        // noticed it.
        QVERIFY2(expected != before, qPrintable(step)); // the step shows
        QTRY_COMPARE(shown(*m_model), expected);
        // The filter has only been told to sort, so it must pass on each row the model has.
        QCOMPARE(m_filter->rowCount(), m_model->rowCount());
        before = expected;
    }
}

void TestTrackScanner::followsAnotherGameFolder()
{
    const QString other = m_dir->filePath("other game");
    QVERIFY_OK(tools::makeDemoGame(*m_game, other));
    QVERIFY(writeBytes(other + "/tracks/mytrack/mine.stg", tools::demoSetting(*m_game, 1)));
    startReading(gameFolder());
    // The same scanner, not stopped in between, must drop the first game's rows and show only the
    // other's.
    startReading(other);
    QCOMPARE(m_scanner->gameFolder(), other);
    const QStringList expected = readAnew(*m_game, other);
    QCOMPARE(shown(*m_model), expected);
    // The folder read before is no longer followed; the new one is.
    QVERIFY(writeBytes(track(0) + "/old.stg", tools::demoSetting(*m_game, 1)));
    // Written after old.stg, so once this file shows, a scanner still following the first folder
    // has had at least as long to pick up the other one.
    QVERIFY(writeBytes(other + "/tracks/mytrack/new.stg", tools::demoSetting(*m_game, 1)));
    QTRY_VERIFY(m_model->rowOf(other + "/tracks/mytrack/new.stg") >= 0);
    QCOMPARE(shown(*m_model), readAnew(*m_game, other));
    QCOMPARE(m_model->rowOf(track(0) + "/old.stg"), -1);
}

// A file made after its folder was listed and before the folder is watched, as while a copy of
// many files goes on.
void TestTrackScanner::fileMadeWhileItsFolderIsReadIsSeen()
{
    const QString late = track(1) + "/late.stg";
    bool made = false;
    // Connected before reading starts, and run in the middle of it: the first time the last row
    // belongs to the second demo track, that folder has been listed, and the late file is written
    // there. `made` keeps it to one write.
    connect(m_model.get(), &QAbstractItemModel::rowsInserted, this, [&] {
        const int row = m_model->rowCount() - 1;
        if (!made && QFileInfo(m_model->path(row)).absolutePath() == track(1))
            made = writeBytes(late, tools::demoSetting(*m_game, 1));
    });
    startReading(gameFolder());
    // Fails if the moment never came, as the rest would then prove nothing about a late file.
    QVERIFY(made);
    QTRY_VERIFY(m_model->rowOf(late) >= 0);
    QTRY_COMPARE(shown(*m_model), readAnew(*m_game, gameFolder()));
}

// Files beyond the watch limit: a change in place is found when the garage is asked to look.
void TestTrackScanner::unwatchedFilesReadWhenAsked()
{
    // Set before the start, so that with a limit of 0 no setting file gets a watch of its own.
    m_scanner->setFileWatchLimit(0);
    startReading(gameFolder());
    const QByteArray other = tools::demoSetting(*m_game, 1);
    // Equal bytes would leave the model right without any rereading.
    QVERIFY(other != readBytes(firstSetup()));
    QFile file(firstSetup());
    // ReadWrite keeps the existing file and writes over it from byte 0, with nothing created,
    // renamed or replaced.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QCOMPARE(file.write(other), other.size()); // in place: the folder does not change
    // Closing flushes the buffered bytes, which must be on disk before the rescan reads them.
    file.close();
    m_scanner->rescanUnwatched();
    QTRY_COMPARE(shown(*m_model), readAnew(*m_game, gameFolder()));
}

void TestTrackScanner::stopKeepsTheRowsRead()
{
    startReading(gameFolder());
    const QStringList read = shown(*m_model);
    // With no rows, the comparison after stop would hold even if stop cleared the model.
    QVERIFY(!read.isEmpty());
    m_scanner->stop();
    QVERIFY(!m_scanner->isWatching());
    QVERIFY(!m_scanner->isBusy());
    QCOMPARE(shown(*m_model), read);
    // Asked to read again while stopped, it reads nothing.
    m_scanner->rescan({track(0)}, true);
    QVERIFY(!m_scanner->isBusy());
}

// Starts a core application without a display, which gives the watching and the waits their event
// loop.
QTEST_GUILESS_MAIN(TestTrackScanner)
#include "tst_trackscanner.moc"
