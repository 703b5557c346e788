/*
 * Drives a whole editor window through its boxes, buttons and menu actions and checks what the
 * panels show, what reaches the disk and which messages appear. init() builds a demo game in a
 * temporary folder and points a fake navigator at it; open() makes the window, and each test then
 * works on its panels. Message boxes and file dialogs take their answers from queues, which are
 * filled before the action that asks. The messages a test expects have to be taken from the
 * record, because cleanup() fails on any that are left.
 */
#include "editor/editorwindow.h"
#include "editor/panel.h"
#include "editor/panelcommands.h"
#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/messagebox.h"
#include "platform/profile.h"
#include "shell/gamepaths.h"
#include "shell/gui/gamefoldersdialog.h"
#include "shell/navigator.h"
#include "shell/program.h"
#include "tests/games.h"
#include "tests/testsupport.h"
#include "tests/wording.h"
#include "tools/demogame.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <memory>

using editor::EditorWindow;
using setup::Game;
using namespace testsupport;

// Qt Test runs init() and cleanup() around each row, so a test starts with a fresh folder,
// navigator and message record. Rows named "indycar" run on that game, all others on the NASCAR
// one.
class TestEditorWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void controlsCarryTheirNames_data() { games(); }
    void controlsCarryTheirNames();
    void loadStepShowsFirstTrackAndFile_data() { games(); }
    void loadStepShowsFirstTrackAndFile();
    void panelsAreIndependent_data() { games(); }
    void panelsAreIndependent();
    void boxesFollowTheirDocument();
    void trackWithoutSettingFiles_data() { games(); }
    void trackWithoutSettingFiles();
    void trackFolderRemovedAfterStart_data() { games(); }
    void trackFolderRemovedAfterStart();
    void editAndSave_data() { games(); }
    void editAndSave();
    void saveAsIntoTrackFolder_data() { games(); }
    void saveAsIntoTrackFolder();
    void saveAsDosNames_data();
    void saveAsDosNames();
    void emptyTrackGetsItsFirstSetup_data() { games(); }
    void emptyTrackGetsItsFirstSetup();
    void failedSaveSaysSoAndKeepsEdits();
    void saveWithoutFileSaysSo();
    void offListValueShownRawAndKept();
    void printoutsShowOffListValuesAsTheBoxes();
    void exportsSuggestTheSetupsNames_data();
    void exportsSuggestTheSetupsNames();
    void unreadableFileKeepsFormerFile();
    void navigationAndExit();
    void folderProblemSaidOnce_data();
    void folderProblemSaidOnce();
    void gameFoldersChosenHere_data();
    void gameFoldersChosenHere();

private:
    void games();
    std::unique_ptr<EditorWindow> open(const Game& game);
    // A folder below the temporary one, which leaves the level above free for exports, an ini file
    // and other game folders without mixing them with the game's files.
    QString gameFolder() const { return m_dir->filePath(QStringLiteral("game")); }
    template <class T> T* child(EditorWindow& w, const QString& name)
    {
        return childNamed<T>(w, name);
    }

    std::optional<QTemporaryDir> m_dir;
    // Windows keep using it through the address in their context, so it must outlive them. It also
    // notes the moves and exits asked of it, which navigationAndExit() reads.
    FakeNavigator m_nav;
    // Set by init() from the row's name, before the test body runs.
    const Game* m_game = nullptr;
};

// The tests use m_game and do not fetch the column; it is the row's name that init() goes by.
void TestEditorWindow::games()
{
    QTest::addColumn<QString>("game");
    QTest::newRow("nascar") << "nascar";
    QTest::newRow("indycar") << "indycar";
}

// Begins recording before a window exists, because opening one can already bring up a message.
void TestEditorWindow::init()
{
    platform::messages::startRecording();
    m_dir.emplace();
    // Assigned afresh so that moves, exits and folders of the former run do not count in this one.
    m_nav = FakeNavigator{};
    // A test without rows has no tag, so the null check comes before the comparison. Tests with
    // rows of their own, such as "cancel", fall to the NASCAR game too.
    const QString key = QTest::currentDataTag() && qstrcmp(QTest::currentDataTag(), "indycar") == 0
                            ? QStringLiteral("indycar")
                            : QStringLiteral("nascar");
    m_game = &gameNamed(key);
    QVERIFY_OK(tools::makeDemoGame(*m_game, gameFolder()));
    m_nav.setGameFolder("nascar", gameFolder());
    m_nav.setGameFolder("indycar", gameFolder());
}

void TestEditorWindow::cleanup()
{
    QCOMPARE(platform::messages::take().size(), 0); // every message was looked at
}

// Both panels are left as the window starts them, on the first track and its first file. The
// unique_ptr owns the window, so closing it must not delete it.
std::unique_ptr<EditorWindow> TestEditorWindow::open(const Game& game)
{
    auto w = std::make_unique<EditorWindow>(game, editor::EditorContext{&m_nav, nullptr, {}, {}});
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    return w;
}

// Looks the controls up by object name, which is how the other tests reach them as well: a renamed
// control fails here with its name and not somewhere later.
void TestEditorWindow::controlsCarryTheirNames()
{
    auto w = open(*m_game);
    QCOMPARE(w->objectName(), QLatin1String(m_game->windowName));
    QCOMPARE(w->windowTitle(), QLatin1String(m_game->caption));
    // Panel 1's controls have no suffix and panel 2's end in 2, so the tracks are in cboTracks and
    // cboTracks2. The colour of the text tells the panels apart too: blue for panel 1, red for
    // panel 2.
    for (const char* suffix : {"", "2"}) {
        const QString s = QLatin1String(suffix);
        for (const auto& setting : m_game->settings) {
            auto* box = child<QComboBox>(*w, "cbo" + QLatin1String(setting.code) + s);
            QVERIFY(box);
            QVERIFY(!box->isEditable());
            const QColor expected = s.isEmpty() ? QColor(0, 0, 192) : QColor(192, 0, 0);
            QCOMPARE(box->palette().color(QPalette::ButtonText), expected);
            QVERIFY(box->font().bold());
        }
        QVERIFY(child<QComboBox>(*w, "cboTracks" + s));
        QVERIFY(child<QComboBox>(*w, "cboFiles" + s));
    }
    // Some names differ between the two games; these come from the game's own table, while the
    // literal ones below are common to both.
    const auto& n = m_game->names;
    const QStringList buttons{"cmdSave",
                              "cmdSave2",
                              "cmdSaveAs",
                              "cmdSaveAs2",
                              "cmdPrint",
                              "cmdPrint2",
                              "cmdPrintCompare",
                              "cmdExit",
                              QLatin1String(n.toMainButton),
                              QLatin1String(n.toOtherButton)};
    for (const QString& name : buttons)
        QVERIFY(child<QPushButton>(*w, name));
    // The ampersand marks the letter after it as the shortcut key, here the "e" of "Save".
    QCOMPARE(child<QPushButton>(*w, "cmdSaveAs2")->text(), "Sav&e 2 As");
    QCOMPARE(child<QPushButton>(*w, QLatin1String(n.toOtherButton))->text(),
             QLatin1String(n.toOtherCaption));
    const QStringList actions{"mnuSave",
                              "mnuSave2",
                              "mnuSaveAs",
                              "mnuSaveAs2",
                              "mnuSep1",
                              QLatin1String(n.toMainItem),
                              QLatin1String(n.toOtherItem),
                              "mnuSep2",
                              "mnuPrintCompare",
                              "mnuPrintFile1",
                              QLatin1String(n.printFile2Item),
                              "mnuExportFile1",
                              "mnuExportFile2",
                              "mnuExportCompare",
                              "mnuSep3",
                              "mnuGameFolders",
                              "mnuSep5",
                              "mnuExit",
                              QLatin1String(n.helpItem),
                              "mnuHelpAbout"};
    for (const QString& name : actions) {
        QAction* a = child<QAction>(*w, name);
        QVERIFY(a);
        QVERIFY(a->isVisible());
    }
    QVERIFY(child<QMenu>(*w, QLatin1String(n.fileMenu)));
    QVERIFY(child<QMenu>(*w, "mnuHelp"));
    QVERIFY(child<QLabel>(*w, QLatin1String(n.titleLabel)));
    QVERIFY(child<QWidget>(*w, QLatin1String(n.line)));
    QVERIFY(child<QLabel>(*w, "Image1"));
}

// Works out the expected texts from the demo record and the value lists, not from the panel's
// document, so an error in loading cannot hide in both sides of the comparison.
void TestEditorWindow::loadStepShowsFirstTrackAndFile()
{
    auto w = open(*m_game);
    const auto tracks = tools::demoTracks(*m_game);
    for (int p = 1; p <= 2; ++p) {
        editor::Panel& panel = w->panel(p);
        QCOMPARE(panel.trackBox()->count(), tracks.size());
        QCOMPARE(panel.trackBox()->currentText(), QLatin1String(m_game->catalogue[0].displayName));
        // Sorted by name: "qualify.stg" before "race.stg"; "notes.txt" is no setting file.
        QCOMPARE(panel.fileBox()->count(), 3);
        QCOMPARE(panel.fileBox()->currentText(), "qualify.stg");
        // The demo bytes are a temporary that lasts only to the end of this statement, so they are
        // decoded within it.
        const auto record = setup::SettingRecord::decode(
            {reinterpret_cast<const std::uint8_t*>(tools::demoSetting(*m_game, 0).constData()),
             128});
        for (int i = 0; i < int(m_game->settings.size()); ++i) {
            const setup::ValueList list(m_game->settings[i].list);
            // From the raw number to its place on the list and from there to the text: the same
            // way a box's text has to come about. Demo values have to be on their lists.
            const auto position = list.positionOf(record[m_game->settings[i].field]);
            QVERIFY(position);
            QCOMPARE(panel.valueBox(i)->currentText(), list.text(*position));
        }
    }
}

void TestEditorWindow::panelsAreIndependent()
{
    auto w = open(*m_game);
    editor::Panel& one = w->panel(1);
    editor::Panel& two = w->panel(2);
    const QString before = one.valueBox(0)->currentText();
    // A key press makes the box emit activated() as a user's pick does, so here, unlike after
    // setCurrentIndex(), nothing has to be emitted or called by hand.
    QTest::keyClick(two.fileBox(), Qt::Key_Down); // the next file, as a user picks it
    QCOMPARE(two.fileBox()->currentText(), "race.stg");
    QCOMPARE(two.document().currentFile().section(u'/', -1), "race.stg");
    QCOMPARE(one.fileBox()->currentText(), "qualify.stg");
    QCOMPARE(one.valueBox(0)->currentText(), before);
    // The two files have to differ in what the boxes show, or the checks on panel 1 would prove
    // little.
    QVERIFY(one.snapshot().shown != two.snapshot().shown);
}

// Whatever changes a panel's document, its boxes and the status line show it, and a file shown
// anew takes the steps that changed the former one off the undo stack.
void TestEditorWindow::boxesFollowTheirDocument()
{
    auto w = open(*m_game);
    editor::Panel& panel = w->panel(1);
    setup::SetupDocument& document = panel.document();
    QComboBox* box = panel.valueBox(0);
    const auto unsaved = [&] { return child<QLabel>(*w, "lblUnsaved")->text(); };
    // An entry other than the current one, so that the change below is a real one: 1 when the box
    // stands at 2, else 2.
    const int other = box->currentIndex() == 2 ? 1 : 2;

    // Changes the document directly, past the box and the panel's own methods, to see that the
    // panel follows the document itself.
    document.setValue(0, document.list(0).value(other));
    QCOMPARE(box->currentIndex(), other);
    QVERIFY(box->font().italic());
    QVERIFY(unsaved().startsWith("Panel 1: 1 unsaved change;"));
    document.setValue(0, 123457); // on no list
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->placeholderText(), document.list(0).shownText(123457));
    QVERIFY(box->toolTip().contains("123457"));

    // A step acts on the document, and the box follows it both ways.
    const auto loaded = document.value(1);
    // QUndoStack owns the command and carries it out on push, so the value is already in the
    // document on the next line.
    w->undoStack().push(new editor::SetValue(document, 1, loaded, document.list(1).value(0)));
    QCOMPARE(panel.valueBox(1)->currentIndex(), 0);
    w->undoStack().undo();
    QCOMPARE(document.value(1), loaded);
    // The box shows index -1 for a value on no list, which is what value_or(-1) stands for.
    QCOMPARE(panel.valueBox(1)->currentIndex(), document.position(1).value_or(-1));

    // A file read anew: every box shows it, and the document's steps go.
    QVERIFY(document.initDisplay(document.currentFile()).ok());
    QCOMPARE(box->currentIndex(), document.position(0).value_or(-1));
    QVERIFY(!box->font().italic());
    QCOMPARE(w->undoStack().count(), 0);
    QCOMPARE(unsaved(), "Panel 1: no unsaved changes; Panel 2: no unsaved changes");

    // Its file gone, the panel keeps the values, all of them unsaved, and names no file.
    document.dropFile();
    // With no file to compare with, each setting counts as unsaved, so the status line gives the
    // number of all the game's settings.
    QCOMPARE(panel.fileBox()->currentIndex(), -1);
    QVERIFY(box->font().italic());
    QVERIFY(unsaved().startsWith(
        QStringLiteral("Panel 1: %1 unsaved changes;").arg(m_game->settings.size())));
}

void TestEditorWindow::trackWithoutSettingFiles()
{
    auto w = open(*m_game);
    editor::Panel& panel = w->panel(1);
    // The third demo track holds only a text file: it is offered, with no setting file.
    const QString name = panel.trackBox()->itemText(2);
    panel.trackBox()->setCurrentIndex(2);
    // Setting the index only moves the box; selectTrack() is what takes the panel to the track.
    panel.selectTrack(2);
    QCOMPARE(panel.trackBox()->currentText(), name);
    QCOMPARE(panel.fileBox()->count(), 0);
    QVERIFY(!panel.document().showsFile());
    // A panel without a setup shows no entry in its boxes instead of keeping those of the former
    // track.
    for (int i = 0; i < int(m_game->settings.size()); ++i)
        QCOMPARE(panel.valueBox(i)->currentIndex(), -1);
    QCOMPARE(w->panel(2).fileBox()->count(), 3);
}

void TestEditorWindow::trackFolderRemovedAfterStart()
{
    auto w = open(*m_game);
    const auto tracks = tools::demoTracks(*m_game);
    // Removed only after the window has listed the tracks, so the box still offers a folder that
    // is gone.
    QVERIFY(QDir(gameFolder() + "/tracks/" + tracks[1].folder).removeRecursively());
    for (int p = 1; p <= 2; ++p) {
        editor::Panel& panel = w->panel(p);
        // Noted before the failed change: the panel has to stay on this file, and its track box
        // has to go back to the first track although it was already moved to the second. Each
        // panel reports the problem for itself, once.
        const QString file = panel.document().currentFile();
        panel.trackBox()->setCurrentIndex(1);
        panel.selectTrack(1);
        const auto shown = platform::messages::take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, QLatin1String(m_game->pathTitle));
        QCOMPARE(shown[0].lines,
                 (QStringList{QLatin1String(m_game->pathLine),
                              "Please modify the PADO.INI to specify correct path."}));
        QCOMPARE(panel.document().currentFile(), file);
        QCOMPARE(panel.trackBox()->currentIndex(), 0);
        QCOMPARE(panel.fileBox()->currentText(), "qualify.stg");
    }
}

void TestEditorWindow::editAndSave()
{
    auto w = open(*m_game);
    editor::Panel& panel = w->panel(2);
    const QString path = panel.document().currentFile();
    const QByteArray before = readBytes(path);
    const int gear = indexOf(*m_game, "GR1");
    // Both panels show the same file. Saving panel 2 changes that file on disk, and panel 1 must
    // not be drawn along.
    const QString panelOneShows = w->panel(1).valueBox(gear)->currentText();
    QComboBox* box = panel.valueBox(gear);
    const int position = box->currentIndex() == 0 ? 1 : 0;
    box->setCurrentIndex(position);
    Q_EMIT box->activated(position);   // as when the user picks it
    QCOMPARE(readBytes(path), before); // nothing written yet
    child<QPushButton>(*w, "cmdSave2")->click();
    QByteArray expected = before;
    // The raw number that the chosen gear entry stands for: position 0 gives 250, position 1 gives
    // 260. Worked out here and not read from the list, so the list is checked as well.
    const qint32 value = 250 + 10 * position;
    // Exchanges only the four bytes at offset 80, with the number as it lies in memory. The
    // comparison of the whole file then shows that no other byte changed.
    expected.replace(80, 4, QByteArray(reinterpret_cast<const char*>(&value), 4));
    QCOMPARE(readBytes(path), expected);
    // Panel 1 shows the same file, and keeps what it showed.
    QCOMPARE(w->panel(1).valueBox(gear)->currentText(), panelOneShows);
}

void TestEditorWindow::saveAsIntoTrackFolder()
{
    auto w = open(*m_game);
    editor::Panel& panel = w->panel(1);
    const QString original = panel.document().currentFile();
    const QString folder = panel.files().folder();
    const int fuel = indexOf(*m_game, "GAS");
    panel.choose(fuel, 0);
    // Two answers for two dialogs: a path for the menu action, then an empty string, which stands
    // for a cancelled dialog, for the button at the end.
    platform::filedialog::setNextAnswers({folder + "/mine.stg", QString()});
    w->findChild<QAction*>("mnuSaveAs")->trigger();
    QCOMPARE(platform::filedialog::lastOptions().title, "Save Setting File 1 As");
    QCOMPARE(platform::filedialog::lastOptions().folder, folder);
    QCOMPARE(platform::filedialog::lastOptions().filter, "Setting files (*.stg)");
    QCOMPARE(platform::filedialog::lastOptions().name, "qualify.stg");
    QCOMPARE(QFileInfo(folder + "/mine.stg").size(), 128);
    // The new file is added to the box and becomes the panel's current file, so later saves go
    // there and not to the original.
    QCOMPARE(panel.fileBox()->currentText(), "mine.stg");
    QCOMPARE(panel.document().currentFile(), folder + "/mine.stg");
    QCOMPARE(panel.valueBox(fuel)->currentIndex(), 0);
    QCOMPARE(readBytes(original), tools::demoSetting(*m_game, 0)); // the original is untouched
    // A cancelled dialog writes nothing.
    child<QPushButton>(*w, "cmdSaveAs")->click();
    // The track held three setting files and the first dialog added mine.stg; a fifth would come
    // from the cancelled one.
    QCOMPARE(QDir(folder).entryList({"*.stg"}).size(), 4);
}

// Each row gives the name typed, a file that is already there, the buttons to press in order, the
// name that ends up on disk and the titles of the questions. The number of answers matches the
// number of titles.
void TestEditorWindow::saveAsDosNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("there"); // a file in the track folder before
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("saved"); // empty: nothing saved
    QTest::addColumn<QStringList>("titles");
    const QStringList dos{"Not a DOS Name"};
    // A DOS name has at most eight characters before the dot, so "qualifying-fast" is cut to
    // "qualifyi".
    QTest::newRow("use the nearest name")
        << "qualifying-fast.stg"
        << "" << QStringList{"Use qualifyi.stg"} << "qualifyi.stg" << dos;
    QTest::newRow("keep the name")
        << "qualifying-fast.stg"
        << "" << QStringList{"Keep Name"} << "qualifying-fast.stg" << dos;
    QTest::newRow("cancel") << "qualifying-fast.stg"
                            << "" << QStringList{"Cancel"} << "" << dos;
    // The file there differs from the nearest name in case only. It has to be recognised as the
    // same name and replaced under its own spelling, not joined by a second file.
    QTest::newRow("the nearest name is there: replace it, as it is spelt")
        << "qualifying-fast.stg"
        << "QUALIFYI.STG" << QStringList{"Use qualifyi.stg", "Replace"} << "QUALIFYI.STG"
        << QStringList{"Not a DOS Name", "Replace Setting File?"};
    // Cancelling the second question drops the whole save, not only the replacing.
    QTest::newRow("the nearest name is there: cancel")
        << "qualifying-fast.stg"
        << "qualifyi.stg" << QStringList{"Use qualifyi.stg", "Cancel"} << ""
        << QStringList{"Not a DOS Name", "Replace Setting File?"};
    QTest::newRow("a DOS name asks nothing") << "fast.stg"
                                             << "" << QStringList{} << "fast.stg" << QStringList{};
}

void TestEditorWindow::saveAsDosNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, there);
    QFETCH(QStringList, answers);
    QFETCH(QString, saved);
    QFETCH(QStringList, titles);
    auto w = open(*m_game);
    editor::Panel& panel = w->panel(1);
    const QString folder = panel.files().folder();
    // The contents of another demo setup, so that a replaced file can be told from an untouched
    // one.
    const QByteArray old = tools::demoSetting(*m_game, 2);
    if (!there.isEmpty())
        QVERIFY(writeBytes(folder + "/" + there, old));
    const int fuel = indexOf(*m_game, "GAS");
    // Picks an entry other than the current one, so the panel has exactly one edit. The cancelled
    // rows check that this edit is still there.
    panel.choose(fuel, *panel.document().position(fuel) == 0 ? 1 : 0);
    // Taken before the save, as the bytes that the file has to hold afterwards.
    const auto record = panel.document().recordToSave().encode();
    const QByteArray setup(reinterpret_cast<const char*>(record.data()), 128);
    const QStringList before = QDir(folder).entryList(QDir::Files);
    platform::messages::setNextVerbs(answers);
    platform::filedialog::setNextAnswers({folder + "/" + typed});
    child<QPushButton>(*w, "cmdSaveAs")->click();
    QStringList shown;
    for (const auto& m : platform::messages::take())
        shown << m.title;
    QCOMPARE(shown, titles);
    // After a cancel the folder lists the same files, the edit is still unsaved and a file that
    // was in the way keeps its bytes.
    if (saved.isEmpty()) {
        QCOMPARE(QDir(folder).entryList(QDir::Files), before);
        QCOMPARE(panel.document().editedCount(), 1);
        if (!there.isEmpty())
            QCOMPARE(readBytes(folder + "/" + there), old);
        return;
    }
    QCOMPARE(readBytes(folder + "/" + saved), setup);
    // QDir matches name filters without regard to case unless told otherwise, so QUALIFYI.STG and
    // qualifyi.stg side by side would count as two.
    QCOMPARE(QDir(folder).entryList({saved}).size(), 1); // in one spelling alone
    QCOMPARE(panel.fileBox()->currentText(), saved);
}

// Panel 2 stands on a track without files and gets its setup from panel 1. The test follows it
// through a single setting, a whole copy, undo and redo, and saves it at last under its first
// name.
void TestEditorWindow::emptyTrackGetsItsFirstSetup()
{
    // Panel 1 shows a file whose fields that no box shows are not 0.
    QByteArray filled(128, '\x5a');
    auto record = setup::SettingRecord::decode(
        {reinterpret_cast<const std::uint8_t*>(filled.constData()), 128});
    const auto demo = setup::SettingRecord::decode(
        {reinterpret_cast<const std::uint8_t*>(tools::demoSetting(*m_game, 1).constData()), 128});
    // Only the fields that have boxes get demo values; the others keep the filler. A copy that
    // carried just the visible settings would lose the filler and fail the comparison with the
    // saved file.
    for (const auto& s : m_game->settings)
        record.set(s.field, demo[s.field]);
    const auto bytes = record.encode();
    const QByteArray source(reinterpret_cast<const char*>(bytes.data()), 128);
    const QString first = gameFolder() + "/tracks/" + tools::demoTracks(*m_game)[0].folder;
    QVERIFY(writeBytes(first + "/race.stg", source));
    auto w = open(*m_game);
    // race.stg, the file just written, comes second by name after qualify.stg.
    w->panel(1).selectFile(1);
    // Panel 2 shows the third track, which holds no setting file.
    editor::Panel& two = w->panel(2);
    two.selectTrack(2);
    const QString empty = two.files().folder();

    // A single setting carried is no whole setup.
    w->copySetting(1, 0);
    child<QPushButton>(*w, "cmdSaveAs2")->click();
    auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, "Nothing to Save");
    // Takes the single setting back, so that the next copy starts from an empty panel again.
    w->undoStack().undo();

    w->copyAll(1);
    QCOMPARE(two.snapshot().shown, w->panel(1).snapshot().shown);
    // Save has no file to write to, and says to use Save As.
    child<QPushButton>(*w, "cmdSave2")->click();
    shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].lines[1],
             "Its setup, copied from the other panel, needs a name: use Save As.");
    // Undone, the panel holds no setup again.
    w->undoStack().undo();
    // The undo took the setup away, so Save As refuses once more. The redo then brings the setup
    // back for the save that succeeds.
    child<QPushButton>(*w, "cmdSaveAs2")->click();
    QCOMPARE(platform::messages::take().size(), 1);
    w->undoStack().redo();

    platform::filedialog::setNextAnswers({empty + "/first.stg"});
    child<QPushButton>(*w, "cmdSaveAs2")->click();
    QCOMPARE(platform::filedialog::lastOptions().folder, empty);
    // There is no former file whose name could be offered, so the dialog opens with none, yet in
    // the folder of panel 2's track.
    QCOMPARE(platform::filedialog::lastOptions().name, QString());
    QCOMPARE(readBytes(empty + "/first.stg"), source); // the whole record, as panel 1 holds it
    QCOMPARE(two.fileBox()->count(), 1);
    QCOMPARE(two.fileBox()->currentText(), "first.stg");
    QCOMPARE(two.document().currentFile(), empty + "/first.stg");
    // Once saved, the copied setup is the file's own content and no longer counts as edits.
    QCOMPARE(two.document().editedCount(), 0);
}

void TestEditorWindow::failedSaveSaysSoAndKeepsEdits()
{
    auto w = open(*m_game);
    editor::Panel& panel = w->panel(1);
    panel.choose(0, 1);
    // The folder in this path does not exist, so the file cannot be created there.
    platform::filedialog::setNextAnswers({m_dir->filePath("no/such/folder/x.stg")});
    child<QPushButton>(*w, "cmdSaveAs")->click();
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, "Cannot Save Setting File");
    QVERIFY(shown[0].lines[0].contains("x.stg"));
    // The edit has to survive the failure in both the box and the document, so that the user can
    // try another place.
    QCOMPARE(panel.valueBox(0)->currentIndex(), 1);
    QCOMPARE(panel.document().position(0), std::optional<int>(1));
}

void TestEditorWindow::saveWithoutFileSaysSo()
{
    auto w = open(*m_game);
    editor::Panel& panel = w->panel(2);
    panel.selectTrack(2); // no setting files there
    // Neither Save nor Save As opens a file dialog here; each gives its own message, which makes
    // two.
    child<QPushButton>(*w, "cmdSave2")->click();
    w->findChild<QAction*>("mnuSaveAs2")->trigger();
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].title, "Nothing to Save");
    QCOMPARE(shown[0].lines[0], "Panel 2 shows no setting file.");
}

void TestEditorWindow::offListValueShownRawAndKept()
{
    const QString track = gameFolder() + "/tracks/" + QLatin1String(m_game->catalogue[0].folder);
    // With qualify.stg gone, offlist.stg comes first by name before race.stg, and both panels open
    // on it.
    QVERIFY(QFile::remove(track + "/qualify.stg"));
    QVERIFY(QFile::copy(dataFile("nascar-offlist.stg"), track + "/offlist.stg"));
    auto w = open(*m_game);
    editor::Panel& panel = w->panel(1);
    QCOMPARE(panel.fileBox()->currentText(), "offlist.stg");
    QComboBox* camber = panel.valueBox(indexOf(*m_game, "CamRF"));
    QCOMPARE(camber->currentIndex(), -1);
    QCOMPARE(camber->placeholderText(), "-255 ?");
    QVERIFY(camber->toolTip().contains("-255"));
    QComboBox* pressure = panel.valueBox(indexOf(*m_game, "PRF"));
    // A value that is on its list appears as the entry's text, with the leading space as the list
    // has it, and needs no tool tip.
    QCOMPARE(pressure->currentText(), " 51");
    QVERIFY(pressure->toolTip().isEmpty());
    // Saves without any edit: the value on no list has to go back to the file unchanged, not as
    // the nearest entry or as 0.
    child<QPushButton>(*w, "cmdSave")->click();
    QCOMPARE(readBytes(track + "/offlist.stg"), fixture("nascar-offlist.stg"));
}

// Takes the texts from panel 1's boxes and looks for them in the exported text, once in the
// printout of a single setup and once in the comparison.
void TestEditorWindow::printoutsShowOffListValuesAsTheBoxes()
{
    const QString track = gameFolder() + "/tracks/" + QLatin1String(m_game->catalogue[0].folder);
    QVERIFY(QFile::remove(track + "/qualify.stg"));
    QVERIFY(QFile::copy(dataFile("nascar-offlist.stg"), track + "/offlist.stg"));
    auto w = open(*m_game);
    for (const char* action : {"mnuExportFile1", "mnuExportCompare"}) {
        const QString file = m_dir->filePath(QString(action) + ".txt");
        platform::filedialog::setNextAnswers({file});
        w->findChild<QAction*>(action)->trigger();
        const QStringList lines = QString::fromUtf8(readBytes(file)).split('\n');
        QStringList offList;
        for (int i = 0; i < int(m_game->settings.size()); ++i) {
            // Only a box with a value on no list has a placeholder, so an empty one means that
            // there is nothing to look for in this row.
            const QString shown = w->panel(1).valueBox(i)->placeholderText();
            if (shown.isEmpty())
                continue;
            offList.append(shown);
            const QString label = QString::fromLatin1(m_game->settings[i].print.label).trimmed();
            // The row is the first line that begins with the setting's printed label, without
            // regard to how far either is indented.
            const auto row = std::find_if(lines.begin(), lines.end(), [&](const QString& line) {
                return line.trimmed().startsWith(label);
            });
            QVERIFY2(row != lines.end(), qPrintable(label));
            QVERIFY2(row->contains(shown), qPrintable(*row + " lacks " + shown));
        }
        // Makes sure that the loop above found something; without a value on no list it would pass
        // and check nothing.
        QVERIFY(offList.contains("-255 ?"));
    }
}

void TestEditorWindow::exportsSuggestTheSetupsNames_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("panel"); // whose track folder the first export opens in
    // Names the three parts of a row, so that the table below reads without counting columns.
    struct Export
    {
        const char* action;
        const char* name;
        int panel;
    };
    for (const Export& e :
         {Export{"mnuExportFile1", "qualify.txt", 1}, Export{"mnuExportFile2", "long-run.txt", 2},
          Export{"mnuExportCompare", "qualify vs long-run.txt", 1}})
        QTest::newRow(e.action) << e.action << e.name << e.panel;
}

// An export offers the setup's name with the export's suffix, in its track's folder; once an
// export is saved, the next opens where it went.
void TestEditorWindow::exportsSuggestTheSetupsNames()
{
    QFETCH(QString, action);
    QFETCH(QString, name);
    QFETCH(int, panel);
    // Forgets the folder of the last export. A folder left in the settings by a former row would
    // be offered instead of the track's folder.
    shell::programSettings(QCoreApplication::applicationName()).clear();
    auto w = open(*m_game);
    // Puts panel 2 on another track and file than panel 1, so that a name or folder taken from the
    // wrong panel shows.
    w->panel(2).selectTrack(1);
    w->panel(2).selectFile(1);
    QCOMPARE(QFileInfo(w->panel(2).document().currentFile()).fileName(), "long-run.stg");
    platform::filedialog::setNextAnswers({m_dir->filePath(name)});
    w->findChild<QAction*>(action)->trigger();
    QCOMPARE(platform::filedialog::lastOptions().name, name);
    QCOMPARE(platform::filedialog::lastOptions().folder, w->panel(panel).folder());
    QVERIFY(QFileInfo::exists(m_dir->filePath(name)));
    // The second dialog is cancelled. Only the folder it opened in matters, which is now where the
    // first export went.
    platform::filedialog::setNextAnswers({QString()});
    w->findChild<QAction*>(action)->trigger();
    QCOMPARE(platform::filedialog::lastOptions().folder, m_dir->path());
}

void TestEditorWindow::unreadableFileKeepsFormerFile()
{
    auto w = open(*m_game);
    editor::Panel& panel = w->panel(1);
    const QString track = panel.files().folder();
    const QString shownBefore = panel.document().currentFile();
    // An unsaved edit, which makes the change of file ask first and lets the end of the test see
    // whether the edit was kept.
    panel.choose(1, 2);
    // The file vanishes between listing and loading.
    QVERIFY(QFile::remove(track + "/race.stg"));
    panel.fileBox()->setCurrentIndex(1);
    // Answers the question about the edit. The failure to read comes only after that, which the
    // order of the two messages shows.
    platform::messages::setNextChoices({platform::Answer::Discard});
    panel.selectFile(1);
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].title, "Unsaved Changes");
    QCOMPARE(shown[1].title, "Cannot Read Setting File");
    QCOMPARE(shown[1].lines[1], "Panel 1 still shows \"qualify.stg\"; pick another file, or "
                                "this one again once it can be read.");
    QVERIFY_WORDING(shown[1].lines, QDir::toNativeSeparators(track + "/race.stg"));
    QCOMPARE(panel.document().currentFile(), shownBefore);
    // The box was already moved to the missing file, so it has to be put back. Box, file list and
    // document then all name the former file.
    QCOMPARE(panel.fileBox()->currentText(), "qualify.stg");
    QCOMPARE(panel.files().selectedName(), "qualify.stg");
    // The user agreed to discard the edit, but as nothing took its place the edit is still there.
    QCOMPARE(panel.document().position(1), std::optional<int>(2));
}

void TestEditorWindow::navigationAndExit()
{
    auto w = open(nascar::game());
    // The button and the menu item only ask the navigator, which notes each move as the window
    // wanted and the window that asked.
    child<QPushButton>(*w, "cmdToIndyCar")->click();
    w->findChild<QAction*>("mnuToMainMenu")->trigger();
    QCOMPARE(m_nav.moves.size(), 2);
    QCOMPARE(m_nav.moves[0].first, shell::Window::editor("indycar"));
    QCOMPARE(m_nav.moves[0].second, w.get());
    QCOMPARE(m_nav.moves[1].first, shell::Window::start());
    // A second window on the same navigator, so its move is added to the two before and is read as
    // the last one.
    auto icr = open(indycar::game());
    child<QPushButton>(*icr, "cmdNascar")->click();
    QCOMPARE(m_nav.moves.last().first, shell::Window::editor("nascar"));
    w->findChild<QAction*>("mnuExit")->trigger();
    child<QPushButton>(*icr, "cmdExit")->click();
    // One exit from the menu of the first window and one from the button of the second.
    QCOMPARE(m_nav.exits, 2);
}

namespace {

// A game folder below `root` as a row of the tables below names it: "none" (not there), "exe"
// (the executable alone), "empty tracks" (the executable and track folders without a file),
// "demo" (the demo game) or "no exe" (the demo game without its executable).
QString gameFolderOfKind(const Game& game, const QString& root, const QString& kind)
{
    // The kind becomes part of the path with its spaces as dashes: "empty tracks" lies in
    // "empty-tracks". For "none" the path is returned without being created.
    const QString folder = root + "/" + QString(kind).replace(' ', '-');
    const QString exe = folder + "/" + QString::fromLatin1(game.info.exeName).toUpper();
    if (kind == "exe" || kind == "empty tracks")
        writeBytes(exe, "MZ");
    if (kind == "empty tracks") {
        QDir().mkpath(folder + "/tracks/" + QLatin1String(game.catalogue[0].folder));
        // The second track folder is not empty, but what it holds is a folder and not a file, so
        // it still does not count as a track.
        QDir().mkpath(folder + "/tracks/" + QLatin1String(game.catalogue[1].folder) + "/sub");
    }
    if (kind == "demo" || kind == "no exe")
        (void)tools::makeDemoGame(game, folder);
    if (kind == "no exe")
        QFile::remove(exe);
    return folder;
}

} // namespace

// Each game gets four rows, named with its key in front. None of the names is "indycar" alone, so
// the test goes by the column and not by m_game.
void TestEditorWindow::folderProblemSaidOnce_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("kind");  // see gameFolderOfKind
    QTest::addColumn<QString>("title"); // empty: no message
    QTest::addColumn<QString>("said");  // the first line, after the game's name and folder
    for (const char* key : gameKeys()) {
        QTest::addRow("%s, folder not there", key) << key << "none"
                                                   << "Game Folder Not Found"
                                                   << " does not exist.";
        QTest::addRow("%s, executable alone", key)
            << key << "exe"
            << "No Tracks Found"
            << " holds no track: no track folder below its tracks folder holds a file.";
        QTest::addRow("%s, track folders without files", key)
            << key << "empty tracks"
            << "No Tracks Found"
            << " holds no track: no track folder below its tracks folder holds a file.";
        // The start window said that the executable is missing; the tracks can still be edited.
        QTest::addRow("%s, tracks without the executable", key) << key << "no exe"
                                                                << ""
                                                                << "";
    }
}

void TestEditorWindow::folderProblemSaidOnce()
{
    QFETCH(QString, game);
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, said);
    const Game& g = gameNamed(game);
    const QString folder = gameFolderOfKind(g, m_dir->filePath("kinds"), kind);
    // Replaces the folder that init() set for this game. This has to come before open(), since the
    // window reports the problem as it opens.
    m_nav.setGameFolder(game, folder);
    auto w = open(g);
    const auto shown = platform::messages::take();
    // The row without a message: the tracks are listed in full although the executable is missing.
    if (title.isEmpty()) {
        QCOMPARE(shown.size(), 0);
        QCOMPARE(w->panel(1).trackBox()->count(), tools::demoTracks(g).size());
        return;
    }
    QCOMPARE(shown.size(), 1); // once, not once a panel
    QCOMPARE(shown[0].title, title);
    // The first line is put together from the game's name, the folder and the row's ending, which
    // brings its own leading space: "The ... folder ... does not exist."
    QCOMPARE(shown[0].lines,
             (QStringList{"The " + QLatin1String(g.info.name) + " folder " + folder + said,
                          "Choose the game's folder in File > Game Folders."}));
    // Both panels stay empty, even though only one message was shown for the two of them.
    for (int p = 1; p <= 2; ++p) {
        QCOMPARE(w->panel(p).trackBox()->count(), 0);
        QCOMPARE(w->panel(p).fileBox()->count(), 0);
        QCOMPARE(w->panel(p).valueBox(0)->currentIndex(), -1);
    }
}

// One folder brings tracks and the other none, so the new choice is seen to be taken over in both
// cases, the second with a message.
void TestEditorWindow::gameFoldersChosenHere_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("kind"); // the folder chosen; see gameFolderOfKind
    for (const char* key : gameKeys()) {
        QTest::addRow("%s, a game with tracks", key) << key << "demo";
        QTest::addRow("%s, the executable alone", key) << key << "exe";
    }
}

void TestEditorWindow::gameFoldersChosenHere()
{
    QFETCH(QString, game);
    QFETCH(QString, kind);
    const Game& g = gameNamed(game);
    const Game& other = gameNamed(QLatin1String(g.otherGame));
    const QString ini = m_dir->filePath("pado.ini");
    // Holds a path for both games, as the program's ini file would; the entry of the game under
    // test has to be rewritten by the dialog.
    QVERIFY(writeBytes(ini, "[Paths]\nIndyCarIIPath=C:\\ICR2\nNascarPath=C:\\Nascar\n"));
    // The navigator is given the address of this program, so it is static and outlives each row.
    // It is built once and points at the games' own records.
    static const shell::Program pado = [] {
        shell::Program p{.name = "pado"};
        for (const Game* each : games::allGames())
            p.games.push_back(&each->info);
        return p;
    }();
    m_nav.setGameFolders(&pado, ini, m_nav.gameFolders());
    // Starts from a folder that is not there, so the window opens with empty panels and the tracks
    // counted later can only come from the folder chosen.
    m_nav.setGameFolder(game, m_dir->filePath("none"));
    auto w = open(g);
    QCOMPARE(platform::messages::take().size(), 1); // the folder is not there
    // The other editor is open too, with an edit: its folder stays, and so does the edit.
    auto o = open(other);
    // Moves setting 0 to another entry, 1 when it stands at 0 and else 0, and returns the new
    // position for comparing later.
    auto edit = [](editor::Panel& panel) {
        panel.choose(0, panel.document().position(0) == 0 ? 1 : 0);
        return panel.document().position(0);
    };
    const auto edited = edit(o->panel(1));

    const QString chosen = gameFolderOfKind(g, m_dir->filePath("kinds"), kind);
    // The action returns while the dialog is still open, so the test can find it among the
    // window's children, fill it in and press OK.
    w->findChild<QAction*>("mnuGameFolders")->trigger();
    auto* dialog = w->findChild<shell::GameFoldersDialog*>();
    QVERIFY(dialog);
    const QString suffix = QLatin1String(g.info.objectSuffix);
    // Each game has its own field, told apart by the game's suffix. The other game's field is left
    // as it is.
    dialog->findChild<QLineEdit*>("txtFolder" + suffix)->setText(chosen);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();

    // The choice has to arrive in two places: in the navigator for the windows that are open, and
    // in the ini file for the next start.
    QCOMPARE(m_nav.gameFolders().value(game), chosen);
    QCOMPARE(platform::readProfileString(ini, "Paths", QLatin1String(g.info.iniKey), {}), chosen);
    const auto shown = platform::messages::take();
    // Only the demo folder has tracks. With the executable alone the count is 0, and exactly one
    // message says so, not one for each panel.
    const int tracks = kind == "demo" ? int(tools::demoTracks(g).size()) : 0;
    QCOMPARE(shown.size(), tracks > 0 ? 0 : 1);
    if (tracks == 0)
        QCOMPARE(shown[0].title, "No Tracks Found");
    for (int p = 1; p <= 2; ++p) {
        QCOMPARE(w->panel(p).gameFolder(), chosen);
        QCOMPARE(w->panel(p).trackBox()->count(), tracks);
    }
    // The other game's folder did not change, so its window must not load anew: that would lose
    // the edit made above.
    QCOMPARE(o->panel(1).document().position(0), edited);
    QCOMPARE(o->panel(1).document().editedCount(), 1);

    // OK with nothing changed: the panels keep what they show.
    if (tracks > 0) {
        // A fresh edit in the panel that was just loaded. If OK without a change loaded the tracks
        // again, the edit would be gone and its count 0.
        const auto mine = edit(w->panel(1));
        w->findChild<QAction*>("mnuGameFolders")->trigger();
        dialog = w->findChild<shell::GameFoldersDialog*>();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(w->panel(1).document().position(0), mine);
        QCOMPARE(w->panel(1).document().editedCount(), 1);
    }
}

// The macro creates the application that the widgets need and runs the slots. The test class is
// declared in a source file, so the output of moc is included after it.
QTEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"
