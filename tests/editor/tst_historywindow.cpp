/*
 * Tests how the editor keeps earlier versions of setup files, by saving, changing and restoring
 * files in a demo window and reading the revisions back from the store. init() gives each test a
 * fresh data folder with a keeper installed on it, and open() then shows a demo window and waits
 * until the keeper reports a first change. Revisions are numbered from 0 for the newest, in the
 * store as in the dialog's list, so each save shifts the older ones up by one. Work done when the
 * window is idle is awaited through the keeper's changed signal, with the spy set up before the
 * action that causes it.
 */
#include "editor/editorwindow.h"
#include "editor/historydialog.h"
#include "editor/historykeeping.h"
#include "editor/panel.h"
#include "history/keeper.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/messagebox.h"
#include "setup/changesummary.h"
#include "setup/difference.h"
#include "setup/printout.h"
#include "tests/editor/demowindow.h"
#include "tests/games.h"
#include "tests/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUndoStack>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

using editor::EditorWindow;
using editor::HistoryDialog;
using editor::Panel;
using history::Keeper;
using history::Program;
using namespace testsupport;

namespace {

// The programs that kept each revision of `path`, newest first.
QStringList keptBy(Keeper& keeper, const QString& path)
{
    // A failed query comes back as a one-entry list with the error, so the comparison in the test
    // fails and prints the reason.
    const auto list = keeper.store().revisions(path);
    QStringList by;
    for (const history::Revision& r : list.value)
        by.append(history::programName(r.by));
    return list.ok() ? by : QStringList{"failed: " + list.error()};
}

QByteArray head(Keeper& keeper, const QString& path, int number)
{
    // Cut to 128 bytes, the length of the setup record; what follows it in a file takes no part in
    // these comparisons.
    return keeper.store().read(path, number).value.left(128);
}

// Picks the next entry of a value box of `panel`, as the user does.
void pickNext(Panel& panel, int setting = 0)
{
    QComboBox* box = panel.valueBox(setting);
    // Wraps round at the end: in a box of five entries, index 4 goes on to 0. The box needs at
    // least two entries for the value to change, and an empty one would divide by zero.
    const int next = (box->currentIndex() + 1) % box->count();
    box->setCurrentIndex(next);
    // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so it is
    // emitted by hand.
    Q_EMIT box->activated(next);
}

// The offset of the first byte that no setting of `game` shows.
int unshownByte(const setup::Game& game)
{
    // One flag for each byte of the record. Each setting marks its bytes from its offset over its
    // width, and the first flag still false is the answer: settings on bytes 0 to 3 and 5 would
    // give 4. If every byte were covered, the result would be Size, one past the record.
    std::vector<bool> shown(setup::SettingRecord::Size);
    for (const setup::Setting& s : game.settings)
        std::fill_n(shown.begin() + s.field.offset, s.field.width(), true);
    return int(std::find(shown.begin(), shown.end(), false) - shown.begin());
}

QAction* action(const EditorWindow& w, const char* name)
{
    return childNamed<QAction>(w, QLatin1String(name));
}

} // namespace

// The history of setups in the editor: what each save keeps, the files shown kept once the window
// is idle, the History dialog, and a history that fails.
class TestHistoryWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void shownFilesKeptOnceIdle();
    void savesKeepWhatTheyReplace_data();
    void savesKeepWhatTheyReplace();
    void changeByAnotherProgramKept();
    void menuOpensTheDialog_data();
    void menuOpensTheDialog();
    void dialogListsRevisions();
    void dialogSaysWhenNothingIsKept();
    void noteKeptAsTyped();
    void revisionShownInOtherPanel();
    void restoreIsOneStepUnsaved_data() { gameRows(); }
    void restoreIsOneStepUnsaved();
    void failureSaidOnceAndWhileItLasts();
    void helpOpensItsTopic();

private:
    // The demo window of `game`, its panels' files kept.
    [[nodiscard]] bool open(const setup::Game& game = nascar());
    static const setup::Game& nascar() { return gameNamed("nascar"); }
    // Read from the panel at each call, so it follows the panel if another file is shown.
    QString file() const { return m_demo->window->panel(1).document().currentFile(); }
    HistoryDialog* dialog(int panel) { return HistoryDialog::showFor(*m_demo->window, panel); }
    // Two saves of panel 1 after the file was kept as shown: three revisions.
    void saveTwice();

    // The order of these three matters: members are destroyed from the last to the first, so the
    // window goes before the keeper and the keeper before the folder with its data.
    std::optional<QTemporaryDir> m_data;
    std::optional<Keeper> m_keeper;
    std::optional<DemoWindow> m_demo;
};

void TestHistoryWindow::init()
{
    // Replaces the folder of the test before, so each test starts without any history.
    m_data.emplace();
    QVERIFY(m_data->isValid());
    // Saves made in these tests are therefore kept under the name "braxo"; files merely seen are
    // kept as "another program". The folder "pado" lies inside the scratch folder, where one test
    // puts a file in its way.
    m_keeper.emplace(Program::Braxo, m_data->filePath("pado"));
    m_keeper->install();
    editor::sayFirstFailure(*m_keeper);
    platform::messages::startRecording();
}

void TestHistoryWindow::cleanup()
{
    // The window goes first, while the keeper that it works with still exists.
    m_demo.reset();
    m_keeper.reset();
    (void)platform::messages::take();
}

bool TestHistoryWindow::open(const setup::Game& game)
{
    m_demo.emplace();
    // Listens from before the window opens, so a change reported during the opening is not missed.
    QSignalSpy kept(&*m_keeper, &Keeper::changed);
    if (!m_demo->open(game, DemoWindow::Kind::Shown))
        return false;
    // wait() returns true only for a signal that arrives after the call, so one already recorded
    // is looked for first. After five seconds without any, the result is false.
    return !kept.isEmpty() || kept.wait(5000);
}

void TestHistoryWindow::saveTwice()
{
    Panel& panel = m_demo->window->panel(1);
    // Round 0 changes setting 0 and round 1 setting 1, so neighbouring revisions differ in one
    // setting and the oldest and newest in two. A QVERIFY that fails here leaves only this helper,
    // not the test that called it.
    for (int i = 0; i < 2; ++i) {
        pickNext(panel, i);
        QVERIFY(panel.save());
    }
}

// A window's files go to the history once it has been idle, never while it starts.
void TestHistoryWindow::shownFilesKeptOnceIdle()
{
    m_demo.emplace();
    QVERIFY(m_demo->open(nascar(), DemoWindow::Kind::Hidden));
    // One pass over the pending events is not enough to count as idle, so the history's database
    // must not exist yet.
    QCoreApplication::processEvents();
    QVERIFY(!QFileInfo::exists(m_keeper->store().databasePath()));
    QSignalSpy kept(&*m_keeper, &Keeper::changed);
    QVERIFY(kept.wait(5000));
    // The signal's first argument is the path of the file that was kept.
    QCOMPARE(kept.at(0).at(0).toString(), file());
    QCOMPARE(keptBy(*m_keeper, file()), QStringList{"another program"});
    QCOMPARE(head(*m_keeper, file(), 0), readBytes(file()).left(128));
}

using Save = std::function<bool(EditorWindow&, const QString& folder)>;
// Lets a data row carry the function that does the save, so one test body serves all the ways of
// saving.
Q_DECLARE_METATYPE(Save)

void TestHistoryWindow::savesKeepWhatTheyReplace_data()
{
    QTest::addColumn<Save>("save");
    QTest::addColumn<QString>("target"); // in the folder of panel 1's file
    QTest::addColumn<QStringList>("keptBy");

    // An empty target means panel 1's own file. What it held was already kept when the file was
    // shown, and the save adds the revision by braxo.
    QTest::newRow("Save") << Save([](EditorWindow& w, const QString&) {
        pickNext(w.panel(1));
        return w.panel(1).save();
    }) << "" << QStringList{"braxo", "another program"};
    // The new name has no past of its own, so its oldest revision is what the source file held
    // before the unsaved pick.
    QTest::newRow("Save As onto a new name starts from the file shown")
        << Save([](EditorWindow& w, const QString& folder) {
               pickNext(w.panel(1));
               platform::filedialog::setNextAnswers({folder + "/new.stg"});
               return w.panel(1).saveAs();
           })
        << "new.stg" << QStringList{"braxo", "another program"};
    // The file is written with 128 bytes of 'x' behind the editor's back, so its older revision
    // can only come from the save itself keeping what it is about to replace.
    QTest::newRow("Save As over another file keeps what it held")
        << Save([](EditorWindow& w, const QString& folder) {
               if (!writeBytes(folder + "/other.stg", QByteArray(128, 'x')))
                   return false;
               platform::filedialog::setNextAnswers({folder + "/other.stg"});
               return w.panel(1).saveAs();
           })
        << "other.stg" << QStringList{"braxo", "another program"};
    // Nothing is picked here, so the copy equals the file shown and one revision is enough, kept
    // under the name of another program.
    QTest::newRow("a copy to a new name written by the panel")
        << Save([](EditorWindow& w, const QString& folder) {
               return w.panel(1).writeCopy(folder + "/copy.stg").ok();
           })
        << "copy.stg" << QStringList{"another program"};
}

void TestHistoryWindow::savesKeepWhatTheyReplace()
{
    QFETCH(Save, save);
    QFETCH(QString, target);
    QFETCH(QStringList, keptBy);
    QVERIFY(open());
    const QString folder = QFileInfo(file()).absolutePath();
    const QString path = target.isEmpty() ? file() : folder + u'/' + target;
    // Read before the save, which may replace these bytes.
    const QByteArray shown = readBytes(file()).left(128);
    QVERIFY(save(*m_demo->window, folder));
    // The fetched variable hides the helper of the same name, hence the leading colons.
    QCOMPARE(::keptBy(*m_keeper, path), keptBy);
    QCOMPARE(head(*m_keeper, path, 0), readBytes(path).left(128));
    // What it replaced, or the file the new one came from.
    if (target != "other.stg")
        QCOMPARE(head(*m_keeper, path, keptBy.size() - 1), shown);
    QCOMPARE(m_keeper->problem(), QString());
}

void TestHistoryWindow::changeByAnotherProgramKept()
{
    QVERIFY(open());
    QByteArray bytes = readBytes(file());
    // XOR with a value other than zero changes the byte whatever it was, so the file surely
    // differs from the revision kept.
    bytes[127] = char(bytes[127] ^ 0x55); // a byte that the game changes and no box shows
    QSignalSpy kept(&*m_keeper, &Keeper::changed);
    QVERIFY(writeBytes(file(), bytes));
    // Nothing in the test tells the editor of the change; the signal arrives only once the new
    // contents have been noticed and kept.
    QVERIFY(kept.wait(5000));
    QCOMPARE(keptBy(*m_keeper, file()), (QStringList{"another program", "another program"}));
    QCOMPARE(head(*m_keeper, file(), 0), bytes.left(128));
}

void TestHistoryWindow::menuOpensTheDialog_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("panel");
    QTest::newRow("panel 1") << "mnuHistory1"
                             << "Ctrl+H" << 1;
    QTest::newRow("panel 2") << "mnuHistory2"
                             << "Ctrl+Alt+H" << 2;
}

void TestHistoryWindow::menuOpensTheDialog()
{
    QFETCH(QString, item);
    QFETCH(QString, key);
    QFETCH(int, panel);
    QVERIFY(open());
    EditorWindow& w = *m_demo->window;
    QAction* a = action(w, qPrintable(item));
    QVERIFY(a);
    QCOMPARE(a->shortcut().toString(), key);
    // The File menu is taken to be the first of the menu bar.
    auto* fileMenu = w.menuBar()->actions().first()->menu();
    QVERIFY(fileMenu->actions().contains(a));
    a->trigger();
    auto* shown = w.findChild<HistoryDialog*>();
    QVERIFY(shown && shown->isVisible());
    QCOMPARE(shown->objectName(), QString("dlgHistory"));
    QCOMPARE(shown->windowTitle(), QString("History of Setup %1").arg(panel));
    // The ampersand that marks the button's shortcut letter is removed before comparing. 3 - panel
    // is the other panel: 2 for 1, and 1 for 2.
    QCOMPARE(childNamed<QPushButton>(*shown, "cmdShowInOtherPanel")->text().remove('&'),
             QString("Show in Panel %1").arg(3 - panel));
    // The same dialog again, not a second one.
    a->trigger();
    QCOMPARE(w.findChildren<HistoryDialog*>().size(), 1);
}

void TestHistoryWindow::dialogListsRevisions()
{
    QVERIFY(open());
    saveTwice();
    HistoryDialog* d = dialog(1);
    auto* list = childNamed<QTreeWidget>(*d, "lstHistory");
    QCOMPARE(list->topLevelItemCount(), 3);
    const auto revisions = m_keeper->store().revisions(file()).value;
    const QStringList programs{"braxo", "braxo", "another program"};
    for (int row = 0; row < 3; ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        // The store's time is converted to local time, which is what the dialog shows.
        QCOMPARE(item->text(0), revisions[row].seen.toLocalTime().toString("yyyy-MM-dd HH:mm"));
        QCOMPARE(item->text(2), programs[row]);
        QCOMPARE(item->text(3), QString());
    }
    // Each save changed one setting from the revision before.
    const QString label = QString::fromLatin1(nascar().settings[1].print.label).remove(':');
    QVERIFY2(list->topLevelItem(0)->text(1).startsWith(label.trimmed() + ' '),
             qPrintable(list->topLevelItem(0)->text(1)));
    // The text " more" would mean that further settings differ from the revision before.
    QVERIFY(!list->topLevelItem(0)->text(1).contains(" more"));
    QCOMPARE(list->topLevelItem(2)->text(1), QString("the first revision kept"));
    QCOMPARE(list->currentItem(), list->topLevelItem(0));
    QCOMPARE(d->revisionName(2),
             QFileInfo(file()).fileName() + " of " + list->topLevelItem(2)->text(0));
}

void TestHistoryWindow::dialogSaysWhenNothingIsKept()
{
    m_demo.emplace();
    QVERIFY(m_demo->open(nascar(), DemoWindow::Kind::Hidden));
    // Asked before the window's files were kept: nothing is kept yet.
    HistoryDialog* d = dialog(1);
    QCOMPARE(childNamed<QLabel>(*d, "lblHistory")->text(),
             QString("No revision of \"%1\" is kept yet.").arg(QFileInfo(file()).fileName()));
    QCOMPARE(childNamed<QTreeWidget>(*d, "lstHistory")->topLevelItemCount(), 0);
    // Without a revision there is nothing to restore and nothing to attach a note to, so both
    // controls are off until the first one arrives.
    QVERIFY(!childNamed<QPushButton>(*d, "cmdRestore")->isEnabled());
    QVERIFY(!childNamed<QLineEdit>(*d, "txtNote")->isEnabled());
    // The file kept, the open dialog lists it.
    QSignalSpy kept(&*m_keeper, &Keeper::changed);
    QVERIFY(kept.wait(5000));
    // The dialog is not opened again: it takes up the new revision by itself while it stays open.
    QCOMPARE(childNamed<QTreeWidget>(*d, "lstHistory")->topLevelItemCount(), 1);
    QVERIFY(childNamed<QPushButton>(*d, "cmdRestore")->isEnabled());
}

void TestHistoryWindow::noteKeptAsTyped()
{
    QVERIFY(open());
    saveTwice();
    HistoryDialog* d = dialog(1);
    auto* list = childNamed<QTreeWidget>(*d, "lstHistory");
    auto* note = childNamed<QLineEdit>(*d, "txtNote");
    // The middle revision, so that a note written to the newest or the oldest by mistake would be
    // noticed.
    list->setCurrentItem(list->topLevelItem(1));
    QTest::keyClicks(note, "loose");
    // Typing alone stores the note; no button is pressed and the field is not left.
    QCOMPARE(m_keeper->store().revisions(file()).value[1].note, QString("loose"));
    QCOMPARE(list->topLevelItem(1)->text(3), QString("loose"));
    // The newest revision has no note, so the search has to go on to the next older one.
    QCOMPARE(m_keeper->store().newestNote(file()).value, QString("loose"));
    // Going to another row and back shows that the field follows the selected revision and does
    // not carry its text over.
    list->setCurrentItem(list->topLevelItem(0));
    QCOMPARE(note->text(), QString());
    list->setCurrentItem(list->topLevelItem(1));
    QCOMPARE(note->text(), QString("loose"));
    note->selectAll();
    QTest::keyClick(note, Qt::Key_Backspace);
    // An emptied note no longer counts as one, and no other revision has any, so the result is
    // empty.
    QCOMPARE(m_keeper->store().newestNote(file()).value, QString());
}

void TestHistoryWindow::revisionShownInOtherPanel()
{
    QVERIFY(open());
    saveTwice();
    EditorWindow& w = *m_demo->window;
    HistoryDialog* d = dialog(1);
    auto* list = childNamed<QTreeWidget>(*d, "lstHistory");
    // The oldest of the three revisions, from before both saves.
    list->setCurrentItem(list->topLevelItem(2));
    // Panel 2's unsaved change is asked about first: Cancel keeps it.
    pickNext(w.panel(2), 3);
    // Remembered after the pick, so the check after Cancel shows that the unsaved value is still
    // there.
    const auto unsaved = w.panel(2).document().value(3);
    platform::messages::setNextChoices({platform::Answer::Cancel});
    childNamed<QPushButton>(*d, "cmdShowInOtherPanel")->click();
    QCOMPARE(platform::messages::take().size(), 1);
    QCOMPARE(w.panel(2).document().value(3), unsaved);

    platform::messages::setNextChoices({platform::Answer::Discard});
    childNamed<QPushButton>(*d, "cmdShowInOtherPanel")->click();
    (void)platform::messages::take();
    const setup::SetupDocument& two = w.panel(2).document();
    // The panel now holds a setup that belongs to no file. The revision counts as its starting
    // point, so nothing in it is edited.
    QVERIFY(!two.showsFile());
    QVERIFY(two.holdsSetup());
    QCOMPARE(two.editedCount(), 0);
    const auto encoded = two.record().encode();
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(encoded.data()), 128),
             head(*m_keeper, file(), 2));
    QCOMPARE(w.panel(2).setupName(), d->revisionName(2));
    QCOMPARE(w.panel(2).fileBox()->placeholderText(), d->revisionName(2));
    // The comparison printout names it, and panel 1's two changes since are marked.
    QCOMPARE(w.panel(2).snapshot().file, d->revisionName(2));
    // Panel 1 holds both changes of saveTwice(), to settings 0 and 1, while panel 2 shows the
    // state before them.
    QCOMPARE(setup::differingCount(setup::compare(w.panel(1).document(), two)), 2);
}

void TestHistoryWindow::restoreIsOneStepUnsaved()
{
    QFETCH(QString, game);
    QVERIFY(open(gameNamed(game)));
    const QString path = file();
    // What no box shows changes too: the game wrote such a byte since.
    QByteArray theirs = readBytes(path) + "tail";
    const int unshown = unshownByte(gameNamed(game));
    // The byte is sure to change, and no value box shows it, so the restore has to bring back the
    // whole record and not just the visible settings.
    theirs[unshown] = char(theirs[unshown] ^ 0x0f);
    QSignalSpy kept(&*m_keeper, &Keeper::changed);
    QVERIFY(writeBytes(path, theirs));
    QVERIFY(kept.wait(5000));
    // The keeper may report the change before the panel has read it. The saves below have to build
    // on the new bytes, so the panel is waited for as well.
    QTRY_COMPARE(m_demo->window->panel(1).document().lastRead().bytes, theirs.left(128));
    saveTwice();
    // After two saves, 0 and 1 are those saves, 2 is the change made outside and 3 is the file as
    // first shown.
    const QByteArray revision = head(*m_keeper, path, 3); // as the panel first showed it
    EditorWindow& w = *m_demo->window;
    HistoryDialog* d = dialog(1);
    auto* list = childNamed<QTreeWidget>(*d, "lstHistory");
    QCOMPARE(list->topLevelItemCount(), 4);
    list->setCurrentItem(list->topLevelItem(3));
    const int steps = w.undoStack().count();
    childNamed<QPushButton>(*d, "cmdRestore")->click();
    QCOMPARE(w.undoStack().count(), steps + 1);
    // Two settings and the byte no box shows: three unsaved changes, nothing written.
    QCOMPARE(w.panel(1).document().editedCount(), 3);
    // The file still equals the newest revision, so the restore has changed only the panel.
    QCOMPARE(readBytes(path).left(128), head(*m_keeper, path, 0));
    w.undoStack().undo();
    // One undo takes back all three changes together, the byte that no box shows included; redo
    // brings them back for the save.
    QCOMPARE(w.panel(1).document().editedCount(), 0);
    w.undoStack().redo();
    QVERIFY(w.panel(1).save());
    // The file now consists of the oldest revision's 128 bytes and the untouched tail.
    QCOMPARE(readBytes(path), revision + "tail");
    QCOMPARE(keptBy(*m_keeper, path).first(), QString("braxo"));
    // Saving a restored revision adds a fifth one; the four before it stay.
    QCOMPARE(list->topLevelItemCount(), 5);
}

void TestHistoryWindow::failureSaidOnceAndWhileItLasts()
{
    // A file where the history's folder should be.
    QVERIFY(writeBytes(m_data->filePath("pado"), "not a folder"));
    // open() is not used here, as it would wait for a change to be kept, which cannot happen in
    // this state.
    m_demo.emplace();
    QVERIFY(m_demo->open(nascar(), DemoWindow::Kind::Shown));
    EditorWindow& w = *m_demo->window;
    // Each save has to succeed although its earlier version cannot be kept, and the three failures
    // together may raise only one message.
    for (int i = 0; i < 3; ++i) {
        pickNext(w.panel(1));
        QVERIFY(w.panel(1).save());
    }
    QCoreApplication::processEvents(); // the message waits for the save to end
    const QList<platform::ShownMessage> shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QString("History of Setups"));
    QVERIFY2(shown[0].lines.value(0).startsWith("No earlier version of a setup is being kept: "),
             qPrintable(shown[0].lines.value(0)));
    auto* label = childNamed<QLabel>(w, "lblHistory");
    QVERIFY(label && label->isVisibleTo(&w));
    QVERIFY(label->text().startsWith("No earlier versions kept: "));

    // With the file out of the way the folder can be made, so the next save works without a new
    // keeper or window.
    QVERIFY(QFile::remove(m_data->filePath("pado")));
    pickNext(w.panel(1));
    QVERIFY(w.panel(1).save());
    QVERIFY(!label->isVisibleTo(&w));
    // The saves made during the failure left no revisions: there is only this save and what it
    // replaced. That replaced version counts as another program's, since the history did not know
    // it.
    QCOMPARE(keptBy(*m_keeper, file()), (QStringList{"braxo", "another program"}));
    QCOMPARE(platform::messages::take().size(), 0);
}

void TestHistoryWindow::helpOpensItsTopic()
{
    m_demo.emplace();
    QVERIFY(m_demo->open(nascar(), DemoWindow::Kind::Hidden));
    // A second editor on the demo's folder, because the help document is given in the constructor.
    // It lives on the stack, so deletion on close is switched off below.
    EditorWindow w(nascar(), {&m_demo->nav, nullptr, {}, ":/help/braxo.html"});
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    HistoryDialog* d = HistoryDialog::showFor(w, 1);
    QVERIFY(QTest::qWaitForWindowActive(d));
    auto* list = childNamed<QTreeWidget>(*d, "lstHistory");
    list->setFocus();
    // F1 is pressed in the list and not in the dialog itself, so the key has to work from a child
    // that has the focus.
    QTest::keyClick(list, Qt::Key_F1);
    QTextBrowser* browser = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "helpViewer" && top->isVisible())
            browser = top->findChild<QTextBrowser*>("helpBrowser");
    }
    QVERIFY(browser);
    QCOMPARE(browser->source(),
             QUrl("qrc:/help/braxo.html#topic-" + QString::number(setup::HistoryHelpTopic)));
    QVERIFY(browser->toHtml().contains("History window"));
    // The viewer is a separate window and would stay visible after this test.
    browser->window()->close();
}

QTEST_MAIN(TestHistoryWindow)
#include "tst_historywindow.moc"
