/*
 * Runs one command per data row on a fresh demo game and checks the sentence it leaves in the
 * status line, and that no message other than the replace question came up. The window that speaks
 * is the editor, or the garage when the command belongs to it. Answers to dialogs and messages are
 * prepared before the action is triggered, because the action blocks until they are given. The
 * final check waits, since some results arrive only after events have been handled.
 */
#include "editor/editorwindow.h"
#include "editor/garagewindow.h"
#include "editor/panel.h"
#include "garage/garagemodel.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/messagebox.h"
#include "tests/games.h"
#include "tests/testsupport.h"
#include "tools/demogame.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using editor::EditorWindow;
using editor::Panel;
using namespace testsupport;

namespace {

// Checks the first two tracks of the Save to Tracks dialog, once it is shown, and saves.
void saveIntoTwoTracks()
{
    // Call this before triggering the action; the timer then fires inside the dialog's event loop.
    // It sets itself again until a modal dialog is up and takes the first one it meets without
    // checking its name, so it must not be armed where another dialog could come first.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            saveIntoTwoTracks();
            return;
        }
        auto* tracks = dialog->findChild<QListWidget*>("lstTracks");
        // The list needs at least two entries. Two are checked because the messages expected say
        // "2 tracks".
        for (int i = 0; i < 2; ++i)
            tracks->item(i)->setCheckState(Qt::Checked);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
    });
}

// Picks, in a value box of `panel`, an entry other than the one shown.
void edit(Panel& panel, int setting)
{
    QComboBox* box = panel.valueBox(setting);
    // An entry at index 0 gives 1, any other gives 0, so the box needs two entries or more.
    const int other = box->currentIndex() == 0 ? 1 : 0;
    box->setCurrentIndex(other);
    // setCurrentIndex() does not emit activated(), which Qt sends only for a choice by the user.
    // Emitting it by hand makes the change count as one.
    Q_EMIT box->activated(other);
}

// Opens for reading and writing so that the file is not emptied first. Bytes are overwritten from
// the start, so the new content should be as long as the old; a shorter one would leave the old
// end in place.
bool writeInPlace(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.write(bytes) == bytes.size();
}

} // namespace

// What the status line of an editor window, or of its garage, says after a command.
class TestStatusLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { platform::messages::startRecording(); }
    // A dialog left open would block the rows that follow.
    void cleanup() { QVERIFY(!QApplication::activeModalWidget()); }

    void saysWhatWasDone_data();
    void saysWhatWasDone();
};

void TestStatusLine::saysWhatWasDone_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("said"); // FILE: the name of the file panel 1 shows
    // All but the last are names of actions to trigger. "mnuSave2" expects FILE as well, since
    // panel 2 opens on a file of the same name as panel 1.
    const QList<std::pair<const char*, const char*>> commands{
        {"mnuSave", "Saved FILE"},
        {"mnuSave2", "Saved FILE"},
        {"mnuSaveAs", "Saved new.stg"},
        {"mnuSaveToTracks", "Saved to 2 tracks"},
        {"actCopyToTracks", "Copied to 2 tracks"},
        {"another program", "FILE was changed by another program and read again"}};
    // Each command is run for each game, under a tag such as "nascar mnuSave".
    for (const char* key : gameKeys()) {
        for (const auto& [command, said] : commands)
            QTest::addRow("%s %s", key, command) << key << command << said;
    }
}

void TestStatusLine::saysWhatWasDone()
{
    QFETCH(QString, game);
    QFETCH(QString, command);
    QFETCH(QString, said);
    const setup::Game& g = gameNamed(game);
    QTemporaryDir dir;
    QVERIFY_OK(tools::makeDemoGame(g, dir.path()));
    FakeNavigator nav;
    // The game is made first and the navigator is set before the window, which reads its tracks
    // through it. The navigator is also declared before the window and so outlives it.
    nav.setFolders(dir.path());
    EditorWindow w(g, {&nav, nullptr, {}, {}});
    // The window is a local variable, so closing it must not delete it.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    Panel& one = w.panel(1);
    const QString file = one.document().currentFile();
    // Done before any command runs, while the panel still shows the file it opened; Save As could
    // change that.
    said.replace("FILE", QFileInfo(file).fileName());
    // Points to the window whose status line is read at the end; the garage branch changes it.
    QMainWindow* saying = &w;
    // Where a file is there already, it is replaced.
    platform::messages::setNextVerbs({"Replace All"});
    if (command == "another program") {
        QByteArray bytes = readBytes(file);
        // Raising one byte by 1 makes the content differ while the length stays the same, as
        // writeInPlace needs.
        bytes[0] = char(bytes[0] + 1);
        QVERIFY(writeInPlace(file, bytes));
    } else if (command == "actCopyToTracks") {
        editor::GarageWindow* garage = editor::GarageWindow::showFor(w);
        // The rows may arrive after the window is shown, so this handles events until there is one
        // to select.
        QTRY_VERIFY(garage->model().rowCount() > 0);
        garage->table()->selectRow(0);
        saying = garage;
        saveIntoTwoTracks();
        garage->findChild<QAction*>(command)->trigger();
    } else {
        // Gives panel 1 an unsaved change, so the save commands have something to write.
        edit(one, indexOf(g, "GR1"));
        // Queued for Save As, which asks for a file name; the new file goes beside the one that is
        // open.
        platform::filedialog::setNextAnswers({QFileInfo(file).absoluteDir().filePath("new.stg")});
        if (command.startsWith("mnuSaveToTracks"))
            saveIntoTwoTracks();
        // This command saves panel 2, so that panel needs a change of its own.
        if (command == "mnuSave2")
            edit(w.panel(2), indexOf(g, "GR1"));
        w.findChild<QAction*>(command)->trigger();
    }
    // Retries while handling events, because a change on disk is noticed some time after it is
    // made and not within a call from here.
    QTRY_COMPARE(saying->statusBar()->currentMessage(), said);
    // Nothing else was said.
    for (const platform::ShownMessage& asked : platform::messages::take())
        QCOMPARE(asked.title, "Replace Setting File?");
}

QTEST_MAIN(TestStatusLine)
#include "tst_statusline.moc"
