/*
 * Opens setting files into the two panels of an editor window, through the File menu, by drops and
 * by openFiles(), and checks the panel, its document and the recorded messages afterwards. Before
 * each row init() builds a fresh demo game in a temporary folder; the row's name decides which
 * game, so rows for the second one must begin with "indycar". No dialog waits for a user: a test
 * queues the answers for file dialogs and messages first and then triggers the action that asks.
 * track() names files inside the game's tracks and download() makes them outside. A test that
 * expects a message must take it, as cleanup() fails on one left over.
 */
#include "editor/editorwindow.h"
#include "editor/panel.h"
#include "games/games.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/messagebox.h"
#include "tests/games.h"
#include "tests/testsupport.h"
#include "tests/wording.h"
#include "tools/demogame.h"

#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>
#include <optional>

using editor::EditorWindow;
using editor::Panel;
using setup::Game;
using namespace testsupport;

namespace {

// The track box's entry for a file that lies in none of the game's track folders, compared letter
// for letter.
const QString Outside = "(outside the game's tracks)";

// Drags `urls` onto `target` and drops them there, as the desktop does; false when the box does
// not take them. The file opens once the drop is over.
bool dropOnto(QWidget* target, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    // Both events keep only a pointer to `data`, which therefore has to outlive them.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // A drag refused on entering gets no drop event, as on a real desktop. The answer has to be
    // given here, from the URLs alone.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    // Runs the opening that the drop left queued, so callers see the panel's new state, and any
    // message, as soon as this returns.
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

// The texts a panel shows for its settings, so that two panels, or one panel before and after, can
// be compared in one step.
QStringList shownValues(const Panel& p)
{
    return p.snapshot().shown;
}

} // namespace

// Setting files opened from anywhere: through the File menu, dropped onto a panel, or given to the
// window as a program's command line does.
Q_DECLARE_METATYPE(platform::Answer)

class TestOpenFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { QCOMPARE(platform::messages::take().size(), 0); }

    void openCommandsAndTheirKeys();
    void fileInATrackShowsItAsPicked_data();
    void fileInATrackShowsItAsPicked();
    void trackFolderWithoutFilesAtStartJoins();
    void fileFromOutsideTheTracks_data() { gameRows(); }
    void fileFromOutsideTheTracks();
    void outsideFileSavesAndSavesAs();
    void pickingATrackRemovesTheOutsideEntry();
    void refusedFilesChangeNothing_data();
    void refusedFilesChangeNothing();
    void openAsksAboutUnsavedChanges_data();
    void openAsksAboutUnsavedChanges();
    void dropOntoEitherPanel();
    void dropsThatAreNotTaken();
    void filesGivenToTheWindow();
    void setupOfAnotherGameIsAskedAbout_data();
    void setupOfAnotherGameIsAskedAbout();

private:
    std::unique_ptr<EditorWindow> open();
    QString game() const { return m_dir->filePath("game"); }
    // `demo` counts the demo tracks, which is also the order of the track box at the start, and
    // not the game's catalogue: a catalogue track without a folder is left out. Without `file`
    // this gives the track's folder.
    QString track(int demo, const QString& file = {}) const
    {
        const QString folder = tools::demoTracks(*m_game)[demo].folder;
        return game() + "/tracks/" + folder + (file.isEmpty() ? "" : "/" + file);
    }
    // A copy of demo file `index` in the downloads folder, as `name`.
    QString download(const QString& name, int index = 4)
    {
        const QString path = m_dir->filePath("downloads/" + name);
        writeBytes(path, tools::demoSetting(*m_game, index));
        return path;
    }

    // Filled again by each init(), which deletes the folder of the row before, so files saved or
    // added by one row do not reach the next.
    std::optional<QTemporaryDir> m_dir;
    // Windows hold a pointer to this, and it lives as long as the test object. What it records
    // carries over between rows unless a test clears it.
    FakeNavigator m_nav;
    const Game* m_game = nullptr;
};

void TestOpenFiles::init()
{
    platform::messages::startRecording();
    // Drops answers that the row before queued but did not use.
    platform::filedialog::setNextAnswers({});
    m_dir.emplace();
    // Null for a test without rows, which then runs with "nascar". The tag "indycar second track"
    // chooses "indycar", while "cancel" falls back to "nascar".
    const char* tag = QTest::currentDataTag();
    m_game = &gameNamed(tag && QByteArray(tag).startsWith("indycar") ? "indycar" : "nascar");
    QVERIFY_OK(tools::makeDemoGame(*m_game, game()));
    m_nav.setFolders(game());
}

std::unique_ptr<EditorWindow> TestOpenFiles::open()
{
    // The context names no list of games here, so the window is an editor that knows only its own;
    // setupOfAnotherGameIsAskedAbout() builds its window itself to pass one.
    auto w =
        std::make_unique<EditorWindow>(*m_game, editor::EditorContext{&m_nav, nullptr, {}, {}});
    // The unique_ptr owns the window. If closing deleted it as well, it would be destroyed twice.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    return w;
}

void TestOpenFiles::openCommandsAndTheirKeys()
{
    auto w = open();
    const QList<std::pair<QString, QKeySequence>> commands{
        {"mnuOpen1", QKeySequence("Ctrl+O")}, {"mnuOpen2", QKeySequence("Ctrl+Alt+O")}};
    QMenu* file = childNamed<QMenu>(*w, QLatin1String(m_game->names.fileMenu));
    for (const auto& [name, key] : commands) {
        QAction* a = childNamed<QAction>(*w, name);
        QVERIFY(a);
        // The command has to be in the File menu itself; finding it by name would also succeed if
        // it hung elsewhere in the window.
        QVERIFY(file->actions().contains(a));
        QCOMPARE(a->shortcut(), key);
        QVERIFY(a->isVisible() && a->isEnabled());
    }
    // The keys work in the window, and each asks for a file for its own panel.
    w->show();
    // Shortcuts are matched only in the active window, so the keys wait until it is.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // One empty answer for each of the two key presses; an empty path is what a cancelled dialog
    // gives.
    platform::filedialog::setNextAnswers({QString(), QString()});
    QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier);
    // lastOptions() holds the latest dialog only, so each key's dialog is checked before the next
    // key is pressed.
    QCOMPARE(platform::filedialog::lastOptions().title, "Open Setup into Panel 1");
    QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(platform::filedialog::lastOptions().title, "Open Setup into Panel 2");
    QCOMPARE(platform::filedialog::lastOptions().folder, w->panel(2).files().folder());
    QCOMPARE(platform::filedialog::lastOptions().filter, "Setting files (*.stg)");
    // Cancelled: both panels as they were.
    QCOMPARE(w->panel(2).fileBox()->currentText(), "qualify.stg");
}

void TestOpenFiles::fileInATrackShowsItAsPicked_data()
{
    QTest::addColumn<int>("entry"); // of the demo tracks
    QTest::addColumn<QString>("file");
    // Rows hold indexes and names, not paths: Qt Test collects the rows before init() has made the
    // folder they would point into.
    QTest::addColumn<int>("demoFile"); // the demo file's index
    for (const char* key : gameKeys()) {
        const QByteArray k(key);
        QTest::newRow(k + " second track") << 1 << "long-run.stg" << 4;
        // The name is in capitals on disk, and the file box has to show it in just that spelling.
        QTest::newRow(k + " DOS upper case") << 3 << "SAFE.STG" << 6;
    }
}

void TestOpenFiles::fileInATrackShowsItAsPicked()
{
    QFETCH(int, entry);
    QFETCH(QString, file);
    QFETCH(int, demoFile);
    auto w = open();
    // What panel 2 shows when the file is picked there by hand.
    Panel& two = w->panel(2);
    two.selectTrack(entry);
    // The index comes from the panel's own list of names, so the test does not depend on how the
    // files are sorted.
    two.selectFile(int(two.files().names().indexOf(file)));
    const QStringList picked = shownValues(two);
    const QString pickedTrack = two.trackBox()->currentText();
    // Puts panel 2 back on its first track. The last check of this test then shows that opening
    // into panel 1 left panel 2 alone.
    two.selectTrack(0);

    Panel& one = w->panel(1);
    // Read before opening, because the dialog should start in the folder the panel showed until
    // then.
    const QString startFolder = one.files().folder();
    platform::filedialog::setNextAnswers({track(entry, file)});
    childNamed<QAction>(*w, "mnuOpen1")->trigger();
    QCOMPARE(platform::filedialog::lastOptions().folder, startFolder);
    QCOMPARE(one.trackBox()->currentText(), pickedTrack);
    QCOMPARE(one.trackBox()->count(), tools::demoTracks(*m_game).size()); // no entry added
    QCOMPARE(one.fileBox()->currentText(), file);
    QCOMPARE(one.fileBox()->count(), tools::demoTracks(*m_game)[entry].files.size());
    QCOMPARE(one.files().selectedName(), file);
    QCOMPARE(shownValues(one), picked);
    // Compares the file behind the document with the demo bytes, so a file of the same name in
    // another track would not pass.
    QCOMPARE(readBytes(one.document().currentFile()), tools::demoSetting(*m_game, demoFile));
    QCOMPARE(two.fileBox()->currentText(), "qualify.stg"); // the other panel stays
}

void TestOpenFiles::trackFolderWithoutFilesAtStartJoins()
{
    // The window has to be made before the folder below exists, or the track would be in its list
    // from the start.
    auto w = open();
    // The third catalogue track had no folder when the window was made.
    const QString folder = game() + "/tracks/" + QLatin1String(m_game->catalogue[2].folder);
    QVERIFY(writeBytes(folder + "/new.stg", tools::demoSetting(*m_game, 1)));
    QVERIFY(w->panel(2).open(folder + "/new.stg"));
    Panel& two = w->panel(2);
    QCOMPARE(two.trackBox()->currentText(), QLatin1String(m_game->catalogue[2].displayName));
    // The track is put in at its catalogue place and not added at the end.
    QCOMPARE(two.trackBox()->currentIndex(), 2); // in catalogue order, after the first two
    QCOMPARE(two.fileBox()->currentText(), "new.stg");
    // Each panel has its own list of tracks: panel 1 opened nothing, so its count stays.
    QCOMPARE(w->panel(1).trackBox()->count(), tools::demoTracks(*m_game).size());
}

void TestOpenFiles::fileFromOutsideTheTracks()
{
    auto w = open();
    const QString path = download("Fast Qualifying.stg");
    platform::filedialog::setNextAnswers({path});
    childNamed<QAction>(*w, "mnuOpen2")->trigger();
    Panel& two = w->panel(2);
    const int tracks = int(tools::demoTracks(*m_game).size());
    // The outside file adds exactly one entry: with five tracks the box now has six.
    QCOMPARE(two.trackBox()->count(), tracks + 1);
    QCOMPARE(two.trackBox()->currentText(), Outside);
    // Its tip names the folder.
    QCOMPARE(two.trackBox()->toolTip(), "Outside the game's tracks, in " +
                                            QDir::toNativeSeparators(m_dir->filePath("downloads")));
    QCOMPARE(two.fileBox()->count(), 1);
    QCOMPARE(two.fileBox()->currentText(), "Fast Qualifying.stg");
    QCOMPARE(two.document().currentFile(), path);
    // Shown as the same file in a track shows it.
    Panel& one = w->panel(1);
    // The second file of the second track holds the same values as demo file 4, which download()
    // copies by default, so no setting may differ.
    one.selectTrack(1);
    one.selectFile(1);
    QCOMPARE(shownValues(two), shownValues(one));
    QCOMPARE(childNamed<QLabel>(*w, "lblDifferences")->text(), "Setups are identical");

    // A second file from outside: still one entry.
    platform::filedialog::setNextAnswers({download("other.stg", 0)});
    childNamed<QAction>(*w, "mnuOpen2")->trigger();
    // The new file takes over the outside entry; five tracks and two such files still make six
    // entries, not seven.
    QCOMPARE(two.trackBox()->count(), tracks + 1);
    QCOMPARE(two.fileBox()->currentText(), "other.stg");
    QVERIFY(childNamed<QLabel>(*w, "lblDifferences")->text().contains("differ"));

    // The printout names the entry as the track and the file as the file.
    const QString text = m_dir->filePath("printout.txt");
    platform::filedialog::setNextAnswers({text});
    // The export asks for its target through the same dialog, so the printout's path was queued
    // like the path of a file to open.
    childNamed<QAction>(*w, "mnuExportFile2")->trigger();
    const QString printed = QString::fromUtf8(readBytes(text));
    QVERIFY2(printed.contains(Outside), qPrintable(printed));
    QVERIFY(printed.contains("other.stg"));

    // Copied across, it is the other panel's too.
    w->copyAll(2);
    // copyAll(2) copies from panel 2, so panel 1 now shows the values of "other.stg" while its own
    // file stays the one of the track.
    QCOMPARE(shownValues(one), shownValues(two));
    QCOMPARE(childNamed<QLabel>(*w, "lblDifferences")->text(), "Setups are identical");
}

void TestOpenFiles::outsideFileSavesAndSavesAs()
{
    auto w = open();
    const QString path = download("downloaded.stg");
    Panel& one = w->panel(1);
    QVERIFY(one.open(path));
    const int gear = indexOf(*m_game, "GR1");
    // Any position but the current one will do, as choosing the same one would be no edit: 0
    // becomes 1, and 7 becomes 0.
    const int position = *one.document().position(gear) == 0 ? 1 : 0;
    one.choose(gear, position);
    // Saves without asking for a name, so the edit goes back into the outside file itself.
    childNamed<QPushButton>(*w, "cmdSave")->click();
    const QByteArray saved = readBytes(path);
    QVERIFY(saved != tools::demoSetting(*m_game, 4));
    QCOMPARE(saved.size(), 128);
    // A saved edit no longer counts as one, which keeps the Save As below from writing anything
    // but the same bytes.
    QCOMPARE(one.document().editedCount(), 0);

    // Save As starts in the file's folder with its name; saved beside it, it is the one shown.
    const QString copy = m_dir->filePath("downloads/copy.stg");
    platform::filedialog::setNextAnswers({copy});
    childNamed<QPushButton>(*w, "cmdSaveAs")->click();
    QCOMPARE(platform::filedialog::lastOptions().folder, m_dir->filePath("downloads"));
    QCOMPARE(platform::filedialog::lastOptions().name, "downloaded.stg");
    QCOMPARE(readBytes(copy), saved);
    QCOMPARE(one.trackBox()->currentText(), Outside);
    // The folder now holds two setting files, but an outside entry lists only the one that is
    // open.
    QCOMPARE(one.fileBox()->count(), 1);
    QCOMPARE(one.fileBox()->currentText(), "copy.stg");
    QCOMPARE(one.document().currentFile(), copy);
}

void TestOpenFiles::pickingATrackRemovesTheOutsideEntry()
{
    auto w = open();
    Panel& one = w->panel(1);
    const int tracks = int(tools::demoTracks(*m_game).size());
    // The outside entry stands after the tracks, so its index equals their number: five tracks
    // have 0 to 4, and it has 5.
    QVERIFY(one.open(download("a.stg")));
    // Picking the entry itself keeps it.
    Q_EMIT one.trackBox()->activated(tracks);
    QCOMPARE(one.trackBox()->currentText(), Outside);
    QCOMPARE(one.document().currentFile(), m_dir->filePath("downloads/a.stg"));
    QVERIFY(one.trackBox()->toolTip().startsWith("Outside the game's tracks, in "));
    // The signal alone stands for the user's pick and does not move the box. The index checked
    // below is therefore set by the panel itself.
    Q_EMIT one.trackBox()->activated(1);
    QCOMPARE(one.trackBox()->toolTip(), QString());
    QCOMPARE(one.trackBox()->count(), tracks);
    QCOMPARE(one.trackBox()->currentIndex(), 1);
    QCOMPARE(one.fileBox()->currentText(), "baseline.stg");
    QCOMPARE(one.document().currentFile(), track(1, "baseline.stg"));
    // The count alone would not show which entry went, so each remaining one is looked at.
    for (int i = 0; i < tracks; ++i)
        QVERIFY(one.trackBox()->itemText(i) != Outside);
}

void TestOpenFiles::refusedFilesChangeNothing_data()
{
    QTest::addColumn<QString>("file"); // below the temporary folder
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("says");
    QTest::newRow("not a setting file") << "downloads/notes.txt"
                                        << "Not a Setting File"
                                        << "is not a setting file: its name does not end in .stg.";
    // A marker and not a path: the test turns it into a file of the third demo track, whose folder
    // name depends on the game that init() picks.
    QTest::newRow("a text file in a track") << "the third track's notes.txt"
                                            << "Not a Setting File"
                                            << "is not a setting file";
    QTest::newRow("no such file") << "downloads/none.stg"
                                  << "Cannot Read Setting File"
                                  << "could not be read";
    // The folder's name ends in .stg, so it gets past the check of the name and is refused only
    // when it is read.
    QTest::newRow("a folder") << "downloads/folder.stg"
                              << "Cannot Read Setting File"
                              << "it is a folder";
}

void TestOpenFiles::refusedFilesChangeNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QFETCH(QString, says);
    QVERIFY(writeBytes(m_dir->filePath("downloads/notes.txt"), "Not a setup.\n"));
    QVERIFY(QDir().mkpath(m_dir->filePath("downloads/folder.stg")));
    auto w = open();
    Panel& one = w->panel(1);
    // Taken before anything is opened; after the refusal file, track, file box and values must all
    // be as they were.
    const QString before = one.document().currentFile();
    const QStringList values = shownValues(one);
    const QString path =
        file.startsWith("the third track") ? track(2, "notes.txt") : m_dir->filePath(file);
    platform::filedialog::setNextAnswers({path});
    childNamed<QAction>(*w, "mnuOpen1")->trigger();
    // Taking the messages also empties the record, which cleanup() requires.
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, title);
    QVERIFY2(shown[0].lines[0].contains(says), qPrintable(shown[0].lines[0]));
    // The first line gives the reason and the second says what the panel still shows, so the user
    // knows that nothing was lost.
    QVERIFY2(shown[0].lines[1].startsWith("Panel 1 still shows \"qualify.stg\""),
             qPrintable(shown[0].lines[1]));
    QVERIFY_WORDING(shown[0].lines, QDir::toNativeSeparators(path));
    QCOMPARE(one.document().currentFile(), before);
    QCOMPARE(one.trackBox()->currentIndex(), 0);
    QCOMPARE(one.trackBox()->count(), tools::demoTracks(*m_game).size());
    QCOMPARE(one.fileBox()->currentText(), "qualify.stg");
    QCOMPARE(shownValues(one), values);
}

void TestOpenFiles::openAsksAboutUnsavedChanges_data()
{
    // An enum of the platform's own can be a column because Q_DECLARE_METATYPE above the class
    // makes it known to QVariant.
    QTest::addColumn<platform::Answer>("answer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("cancel") << platform::Answer::Cancel << false;
    QTest::newRow("discard") << platform::Answer::Discard << true;
}

void TestOpenFiles::openAsksAboutUnsavedChanges()
{
    QFETCH(platform::Answer, answer);
    QFETCH(bool, opened);
    auto w = open();
    Panel& one = w->panel(1);
    const QString shown = one.document().currentFile();
    const int gear = indexOf(*m_game, "GR1");
    // Makes one unsaved edit, at a position sure to differ from the current one; without it there
    // would be nothing to ask about.
    one.choose(gear, *one.document().position(gear) == 0 ? 1 : 0);
    const QString path = download("race.stg");
    platform::messages::setNextChoices({answer});
    // Both queues are filled before the command runs, so the test does not depend on which
    // question comes first. An answer left unused is cleared by the next init().
    platform::filedialog::setNextAnswers({path});
    childNamed<QAction>(*w, "mnuOpen1")->trigger();
    const auto asked = platform::messages::take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].title, "Unsaved Changes");
    QCOMPARE(one.document().currentFile(), opened ? path : shown);
    // Cancel keeps the one edit along with the old file, and discarding drops it with that file.
    QCOMPARE(one.document().editedCount(), opened ? 0 : 1);
    QCOMPARE(one.trackBox()->currentText() == Outside, opened);
}

void TestOpenFiles::dropOntoEitherPanel()
{
    auto w = open();
    const QString downloaded = download("dropped.stg");
    // Onto a value box of panel 2, then onto panel 1's track box.
    QVERIFY(
        dropOnto(w->panel(2).valueBox(indexOf(*m_game, "GR1")), {QUrl::fromLocalFile(downloaded)}));
    QCOMPARE(w->panel(2).document().currentFile(), downloaded);
    QCOMPARE(w->panel(2).trackBox()->currentText(), Outside);
    QCOMPARE(w->panel(1).fileBox()->currentText(), "qualify.stg");
    // A dropped file that lies in a track is shown as that track's file, just as one from the menu
    // is, without an outside entry.
    QVERIFY(dropOnto(w->panel(1).trackBox(), {QUrl::fromLocalFile(track(1, "long-run.stg"))}));
    QCOMPARE(w->panel(1).fileBox()->currentText(), "long-run.stg");
    QCOMPARE(w->panel(1).trackBox()->currentIndex(), 1);

    // A file that is no setup is taken, and refused with a message.
    QVERIFY(dropOnto(w->panel(1).fileBox(), {QUrl::fromLocalFile(track(2, "notes.txt"))}));
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, "Not a Setting File");
    QCOMPARE(w->panel(1).fileBox()->currentText(), "long-run.stg");
}

void TestOpenFiles::dropsThatAreNotTaken()
{
    auto w = open();
    QWidget* box = w->panel(1).valueBox(0);
    const QUrl file = QUrl::fromLocalFile(download("one.stg"));
    // A panel shows one file, so two at once are refused on entering, as are a web address and a
    // drag without URLs. None of them gives a message, or cleanup() would fail.
    QVERIFY(!dropOnto(box, {file, QUrl::fromLocalFile(download("two.stg"))}));
    QVERIFY(!dropOnto(box, {QUrl("https://example.org/race.stg")}));
    QVERIFY(!dropOnto(box, {}));
    QCOMPARE(w->panel(1).fileBox()->currentText(), "qualify.stg");
}

void TestOpenFiles::filesGivenToTheWindow()
{
    auto w = open();
    const QString first = download("first.stg", 0);
    // A single file goes to panel 1 and leaves panel 2 at its start file.
    w->openFiles({first});
    QCOMPARE(w->panel(1).document().currentFile(), first);
    QCOMPARE(w->panel(2).fileBox()->currentText(), "qualify.stg"); // as at every start
    // With two files the first goes to panel 1 and the second to panel 2. A file inside a track
    // and one from outside can be given together.
    w->openFiles({track(3, "FAST.STG"), download("second.stg", 2)});
    QCOMPARE(w->panel(1).fileBox()->currentText(), "FAST.STG");
    QCOMPARE(w->panel(2).fileBox()->currentText(), "second.stg");
    QCOMPARE(w->panel(2).trackBox()->currentText(), Outside);
}

QTEST_MAIN(TestOpenFiles)
// A setup of the other game opened in an editor: asked about first, on every way of opening;
// pado offers the editor of the game it fits, an editor alone knows only its own game.
void TestOpenFiles::setupOfAnotherGameIsAskedAbout_data()
{
    QTest::addColumn<QString>("how");    // "open", "drop", "command line" or "chosen"
    QTest::addColumn<bool>("everyGame"); // the program edits both games, as pado
    QTest::addColumn<QString>("answer"); // the verb, or "Cancel"
    QTest::addColumn<bool>("opens");     // the panel shows the file after
    for (const char* key : gameKeys()) {
        // The game's key has to lead the row's name, as init() reads the game from there.
        const auto row = [key](const char* name) { return QString("%1, %2").arg(key, name); };
        // "other" is no verb itself: the test replaces it with the one that names the other game's
        // editor.
        QTest::newRow(qPrintable(row("open in pado, the other editor")))
            << "open" << true << "other" << false;
        QTest::newRow(qPrintable(row("drop in pado, anyway")))
            << "drop" << true << "Open Anyway" << true;
        // The answer is empty because no question may come when the game was chosen.
        QTest::newRow(qPrintable(row("game chosen on the command line")))
            << "chosen" << true << "" << true;
    }
    // Alone, an editor has its own game's lists: a NASCAR Racing setup holds too few values on
    // IndyCar Racing II's for it to be one (an IndyCar Racing II setup holds most of its values on
    // NASCAR Racing's lists, which only pado, knowing both, can tell apart).
    for (const char* key : {"indycar"}) {
        const auto row = [key](const char* name) { return QString("%1, %2").arg(key, name); };
        QTest::newRow(qPrintable(row("open alone, cancelled")))
            << "open" << false << "Cancel" << false;
        QTest::newRow(qPrintable(row("open alone, anyway")))
            << "open" << false << "Open Anyway" << true;
        QTest::newRow(qPrintable(row("drop alone, anyway")))
            << "drop" << false << "Open Anyway" << true;
        QTest::newRow(qPrintable(row("command line alone, cancelled")))
            << "command line" << false << "Cancel" << false;
    }
}

void TestOpenFiles::setupOfAnotherGameIsAskedAbout()
{
    QFETCH(QString, how);
    QFETCH(bool, everyGame);
    QFETCH(QString, answer);
    QFETCH(bool, opens);
    // The game that the window does not edit; its first demo setup is the file that does not
    // belong.
    const Game& other = gameNamed(m_game->info.key == QByteArray("nascar") ? "indycar" : "nascar");
    const QString path = m_dir->filePath("downloads/other.stg");
    QVERIFY(writeBytes(path, tools::demoSetting(other, 0)));
    // Built here and not by open(), as the list of games decides whether the window can name the
    // game a setup fits. An empty span makes it an editor alone.
    auto w = std::make_unique<EditorWindow>(
        *m_game,
        editor::EditorContext{&m_nav,
                              nullptr,
                              {},
                              {},
                              everyGame ? games::allGames() : std::span<const Game* const>()});
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // Its own game's setups open without a word, those with values on no list among them.
    QVERIFY(w->panel(2).open(download("own.stg")));
    const QDir data(PADO_TEST_DATA);
    for (const QString& fixture :
         data.entryList({QLatin1String(m_game->info.key) + "-*.stg"}, QDir::Files)) {
        QVERIFY(w->panel(2).open(data.filePath(fixture)));
        // Taken for each file in turn, so a message about one is neither blamed on the next nor
        // counted with the question below.
        const auto shown = platform::messages::take(); // a short file is said
        // The empty case comes first, as there is no first message to read then.
        QVERIFY2(shown.isEmpty() || shown[0].title != "Setup of Another Game?",
                 qPrintable(fixture));
    }

    const QString before = w->panel(1).document().currentFile();
    const QString verb = answer == "other"
                             ? QString("Open in %1 Editor").arg(QLatin1String(other.info.name))
                             : answer;
    // Queued before the file is opened, as the question is answered while the opening runs.
    platform::messages::setNextVerbs({verb});
    if (how == "open") {
        platform::filedialog::setNextAnswers({path});
        w->findChild<QAction*>("mnuOpen1")->trigger();
    } else if (how == "drop") {
        QVERIFY(dropOnto(w->panel(1).fileBox(), {QUrl::fromLocalFile(path)}));
    } else {
        // The second argument says that the user chose the game, and then the file opens without a
        // question.
        w->openFiles({path}, how == "chosen");
    }
    const auto asked = platform::messages::take();
    if (how == "chosen") {
        QCOMPARE(asked.size(), 0);
    } else {
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].title, "Setup of Another Game?");
        QVERIFY2(asked[0].lines[0].contains(QLatin1String(m_game->info.name)),
                 qPrintable(asked[0].lines[0]));
        const QString fits = QString("It fits %1.").arg(QLatin1String(other.info.name));
        // Only a window that knows both games can say which one the setup fits, so the line has to
        // be missing from an editor alone.
        QCOMPARE(asked[0].lines.contains(fits), everyGame);
        // With both games the verbs are the other editor and "Open Anyway"; alone only the latter
        // is left. Cancel is not counted among them.
        QCOMPARE(asked[0].verbs.size(), everyGame ? 2 : 1);
        QVERIFY_WORDING(asked[0].lines, QString());
    }
    // Handing the file to the other editor leaves this panel as it was, just as Cancel does.
    QCOMPARE(w->panel(1).document().currentFile(), opens ? path : before);
    // The navigator gets the panel's number and the path as "1:" and the file, and only when the
    // other editor was picked.
    QCOMPARE(m_nav.filesShown, answer == "other" ? QStringList{"1:" + path} : QStringList());
    // The navigator outlives the row, so an entry left here would turn up in the next row's
    // comparison.
    m_nav.filesShown.clear();
}

#include "tst_openfiles.moc"
