/*
 * Drives the two Save to Tracks commands of a real editor window against a demo game built in a
 * temporary directory, then reads the folders back to see what was written. Triggering the action
 * blocks while the dialog is open, so a test first arms an answer with whenDialogShown; that
 * answer runs inside the dialog's own event loop, and the checks follow once the action returns.
 * Message boxes are recorded instead of shown: replies are queued before the action, and what was
 * said is taken after it. A message left untaken fails cleanup, so a test has to take whatever it
 * provokes.
 */
#include "editor/editorwindow.h"
#include "editor/panel.h"
#include "platform/gui/messagebox.h"
#include "tests/games.h"
#include "tests/testsupport.h"
#include "tests/wording.h"
#include "tools/demogame.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using editor::EditorWindow;
using editor::Panel;
using setup::Game;
using namespace testsupport;

namespace {

// What the user does in dlgSaveToTracks once it is shown.
using Answer = std::function<void(QDialog&)>;

// Has to be called before the action is triggered, because trigger() does not return until the
// dialog is closed. The zero timer fires as soon as an event loop runs, which is then the loop of
// the dialog itself.
void whenDialogShown(Answer answer)
{
    // The answer is captured by value, since this function has returned long before the timer
    // fires. What the answer itself captures by reference must still outlive the dialog.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Until the right dialog is the active modal widget the timer is set again, so the wait
        // has no limit. Arm it only where a dialog is expected: an answer that is never used goes
        // on polling and would act on the next dialog of that name.
        if (!dialog || dialog->objectName() != "dlgSaveToTracks") {
            whenDialogShown(answer);
            return;
        }
        answer(*dialog);
    });
}

// Null when the dialog has no such list; the callers use the result unchecked.
QListWidget* trackList(QDialog& d)
{
    return d.findChild<QListWidget*>("lstTracks");
}

// Found by its standard role and not by its text, so the wording or language of the button does
// not matter.
QPushButton* saveButton(QDialog& d)
{
    return d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save);
}

// Checks the tracks named, types `name` and saves.
Answer saveInto(const QStringList& tracks, const QString& name)
{
    // Both arguments are copied into the answer, so temporaries can be passed. The answer can be
    // handed to whenDialogShown or called directly on a dialog that is already open, as refusals()
    // does.
    return [tracks, name](QDialog& d) {
        for (const QString& track : tracks) {
            const auto items = trackList(d)->findItems(track, Qt::MatchExactly);
            // A name that is missing or listed twice closes the dialog unsaved. Leaving it open
            // would keep trigger() from returning; this way the test goes on and fails at its own
            // comparison.
            if (items.size() != 1) {
                qWarning("no track %s", qPrintable(track));
                d.reject();
                return;
            }
            items[0]->setCheckState(Qt::Checked);
        }
        d.findChild<QLineEdit*>("txtFileName")->setText(name);
        // click() does nothing on a disabled button, so the tracks and the name have to be set
        // first. A dialog that refuses the name stays open, and closing it is then up to the
        // caller.
        saveButton(d)->click();
    };
}

// Joins the 128 bytes of a setup with other bytes after them. A file of 128 bytes and the tail
// "tail" give 132 bytes; whatever followed byte 127 before is dropped.
QByteArray withTail(QByteArray bytes, const QByteArray& tail)
{
    return bytes.left(128) + tail;
}

} // namespace

// Save 1 to Tracks and Save 2 to Tracks: one setup written into the folders of other tracks.
class TestSaveToTracks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and before each data row, so every row starts from a new game folder.
    void init();
    void cleanup();

    // The tests on gameRows() fetch no column: init() has already picked the game from the tag of
    // the row when the body starts.
    void dialogListsTheTrackFolders_data() { gameRows(); }
    void dialogListsTheTrackFolders();
    void writesTheSetupIntoEachTrackChecked_data() { gameRows(); }
    void writesTheSetupIntoEachTrackChecked();
    void filesThereAlready_data();
    void filesThereAlready();
    void dosNames_data();
    void dosNames();
    void refusals();
    void aTrackThatCannotBeWritten();

private:
    std::unique_ptr<EditorWindow> open();
    QString game() const { return m_dir->filePath("game"); }
    // The path uses the catalogue's spelling of the folder. For a demo track whose folder is spelt
    // in another letter case this is a different path on a case-sensitive file system, so such a
    // track needs its name from demoTracks instead.
    QString folder(int catalogueEntry) const
    {
        return game() + "/tracks/" + QLatin1String(m_game->catalogue[catalogueEntry].folder);
    }
    // The name the dialog and the messages show, as opposed to the folder name on disk.
    QString trackName(int catalogueEntry) const
    {
        return QLatin1String(m_game->catalogue[catalogueEntry].displayName);
    }
    // The catalogue entry of demo track `demo`.
    int entryOf(int demo) const
    {
        // Demo tracks and catalogue entries are numbered separately. The folder name links them,
        // compared without regard to case because one demo folder is in upper case.
        const QString folder = tools::demoTracks(*m_game)[demo].folder;
        for (int i = 0; i < int(m_game->catalogue.size()); ++i) {
            if (folder.compare(QLatin1String(m_game->catalogue[i].folder), Qt::CaseInsensitive) ==
                0)
                return i;
        }
        // qFatal ends the program, which is why no value is returned after it.
        qFatal("no catalogue entry for %s", qPrintable(folder));
    }

    // Optional so that init() can replace it: emplace() destroys the directory of the previous
    // row, with its files, before making a new one.
    std::optional<QTemporaryDir> m_dir;
    // Each window gets a pointer to this, so it has to outlive them. It does, because the windows
    // are locals of the tests.
    FakeNavigator m_nav;
    // Null until init() has run; game-dependent helpers such as folder() and trackName() must not
    // be used before that.
    const Game* m_game = nullptr;
    bool m_dialogShown = false;
};

// The order matters: the game has to be chosen before its files are made, and the files have to be
// there before the navigator is pointed at them and a window is opened.
void TestSaveToTracks::init()
{
    platform::messages::startRecording();
    m_dir.emplace();
    // The tag is null in a test without data rows. Such tests, and rows with a tag other than
    // "indycar", such as "replace all", run on the NASCAR game.
    const char* tag = QTest::currentDataTag();
    m_game = &gameNamed(tag && QByteArray(tag) == "indycar" ? "indycar" : "nascar");
    QVERIFY_OK(tools::makeDemoGame(*m_game, game()));
    // The fourth demo track is in DOS upper case; the third catalogue track's folder is there,
    // but empty.
    QVERIFY(QDir().mkpath(folder(2)));
    // Done last, so that the navigator sees the finished tree, the empty folder included.
    m_nav.setFolders(game());
}

// Catches what a test did not expect: a message nobody took, or a dialog still open that would
// hold up the tests after it.
void TestSaveToTracks::cleanup()
{
    QCOMPARE(platform::messages::take().size(), 0);
    QVERIFY(!QApplication::activeModalWidget());
}

std::unique_ptr<EditorWindow> TestSaveToTracks::open()
{
    auto w =
        std::make_unique<EditorWindow>(*m_game, editor::EditorContext{&m_nav, nullptr, {}, {}});
    // The unique_ptr owns the window. If closing deleted it as well, it would be destroyed twice.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    return w;
}

void TestSaveToTracks::dialogListsTheTrackFolders()
{
    auto w = open();
    QAction* second = w->findChild<QAction*>("mnuSaveToTracks2");
    QCOMPARE(second->text(), "Save 2 to Tracks...");
    QCOMPARE(w->findChild<QAction*>("mnuSaveToTracks")->text(), "Save 1 to Tracks...");
    // Panel 2 moves to its second file, race.stg, whose name the dialog is expected to offer.
    w->panel(2).selectFile(1);
    QStringList listed;
    bool anyChecked = false;
    QString name;
    // The three savable flags start at the opposite of what is expected, so the test cannot pass
    // on them if the answer never runs.
    bool savable = true;
    bool savableOnceChecked = false;
    bool savableWithoutName = true;
    // The answer only collects; the comparisons come after trigger(). A failing QCOMPARE in here
    // would return from the lambda alone, skip reject() and leave the dialog open.
    whenDialogShown([&](QDialog& d) {
        QListWidget* list = trackList(d);
        for (int i = 0; i < list->count(); ++i) {
            listed << list->item(i)->text();
            anyChecked |= list->item(i)->checkState() != Qt::Unchecked;
        }
        auto* fileName = d.findChild<QLineEdit*>("txtFileName");
        name = fileName->text();
        savable = saveButton(d)->isEnabled();
        // Save is read in three states: nothing checked, one track checked, and one track checked
        // but no name. Each step builds on the one before, so their order counts.
        list->item(0)->setCheckState(Qt::Checked);
        savableOnceChecked = saveButton(d)->isEnabled();
        fileName->clear();
        savableWithoutName = saveButton(d)->isEnabled();
        d.reject();
    });
    // Returns only after the answer has called reject(), so the variables captured by reference
    // are filled from here on.
    second->trigger();
    // Every catalogue track whose folder is there, an empty one too, in catalogue order.
    QList<int> entries{2};
    for (int demo = 0; demo < tools::demoTracks(*m_game).size(); ++demo)
        entries << entryOf(demo);
    // The demo tracks come in their own order and entry 2 was put first, so the entries are sorted
    // to match the catalogue order of the list.
    std::sort(entries.begin(), entries.end());
    QStringList expected;
    for (int entry : entries)
        expected << trackName(entry);
    QCOMPARE(listed, expected);
    QVERIFY(!anyChecked);
    QCOMPARE(name, "race.stg");
    QVERIFY(!savable);
    QVERIFY(savableOnceChecked);
    QVERIFY(!savableWithoutName);
    QCOMPARE(QDir(folder(2)).entryList(QDir::Files).size(), 0); // cancelled: nothing written
}

void TestSaveToTracks::writesTheSetupIntoEachTrackChecked()
{
    // Panel 1's file holds bytes after 127, which a copy does not carry.
    const QString source = folder(0) + "/qualify.stg";
    QVERIFY(writeBytes(source, withTail(readBytes(source), "the game's own bytes")));
    auto w = open();
    Panel& one = w->panel(1);
    Panel& two = w->panel(2);
    two.selectTrack(1);
    const int fuel = indexOf(*m_game, "GAS");
    // Picks whichever of the first two entries is not in use, so the choice is sure to be a
    // change: position 0 goes to 1, any other position goes to 0.
    one.choose(fuel, *one.document().position(fuel) == 0 ? 1 : 0); // an unsaved change goes too
    // Taken after the change and before saving, so it holds the edited setup. Only its 128 bytes
    // are expected in the copies, without the tail added to the source.
    const auto expected = one.document().recordToSave().encode();
    const QByteArray bytes(reinterpret_cast<const char*>(expected.data()), 128);

    // One target track already holds files and the other is the empty one. Neither has a
    // carried.stg, so no question is asked.
    whenDialogShown(saveInto({trackName(1), trackName(2)}, "carried.stg"));
    w->findChild<QAction*>("mnuSaveToTracks")->trigger();
    QCOMPARE(readBytes(folder(1) + "/carried.stg"), bytes);
    QCOMPARE(readBytes(folder(2) + "/carried.stg"), bytes);
    // The tail is 20 bytes long, so the source still has 148. A save that had gone to the panel's
    // own file is further ruled out by the edit still counting as unsaved.
    QCOMPARE(readBytes(source).size(), 128 + 20); // the panel's own file is untouched
    QCOMPARE(one.document().editedCount(), 1);
    // The empty track joins both track boxes in catalogue order; each panel keeps its track.
    for (Panel* p : {&one, &two}) {
        QCOMPARE(p->trackBox()->count(), tools::demoTracks(*m_game).size() + 1);
        QCOMPARE(p->trackBox()->itemText(2), trackName(2));
    }
    // The new entry goes in at index 2, behind the tracks both panels show, so indexes 0 and 1
    // still mean the same tracks.
    QCOMPARE(one.trackBox()->currentIndex(), 0);
    QCOMPARE(two.trackBox()->currentIndex(), 1);
    // Panel 2 shows a track written to: its file box lists the new file, and keeps its own.
    QCOMPARE(two.fileBox()->count(), 3);
    QVERIFY(two.files().names().contains("carried.stg"));
    QCOMPARE(two.fileBox()->currentText(), "baseline.stg");
    // Panel 1 shows a track that was not written to, so its file count stays as it was.
    QCOMPARE(one.fileBox()->count(), 3);
}

void TestSaveToTracks::filesThereAlready_data()
{
    // An answer can settle more than its own question. In "skip, then replace all" the first file
    // is kept, the second question is answered with Replace All, and the third file is replaced
    // unasked: two questions for three files.
    QTest::addColumn<QStringList>("answers");  // one a question, in track order
    QTest::addColumn<QList<bool>>("replaced"); // the first, second and fourth demo tracks
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("cancelled"); // the last line of the message when cancelled
    QTest::newRow("replace, skip, replace")
        << QStringList{"Replace", "Skip", "Replace"} << QList<bool>{true, false, true} << 3 << "";
    QTest::newRow("replace all") << QStringList{"Replace All"} << QList<bool>{true, true, true} << 1
                                 << "";
    QTest::newRow("skip, then replace all")
        << QStringList{"Skip", "Replace All"} << QList<bool>{false, true, true} << 2 << "";
    // Cancelling does not take back what is done: the first file stays replaced, the second and
    // third are left alone. The message count is then 2 questions plus 1 closing message, 3 in
    // all.
    QTest::newRow("replace, cancel") << QStringList{"Replace", "Cancel"}
                                     << QList<bool>{true, false, false} << 2 << "Saved to: %1.";
    QTest::newRow("cancel at once")
        << QStringList{"Cancel"} << QList<bool>{false, false, false} << 1 << "Nothing was saved.";
}

void TestSaveToTracks::filesThereAlready()
{
    QFETCH(QStringList, answers);
    QFETCH(QList<bool>, replaced);
    QFETCH(int, questions);
    QFETCH(QString, cancelled);
    // "setup.stg" lies in three tracks, in other letter cases, one with bytes after 127.
    const QByteArray old = tools::demoSetting(*m_game, 3);
    // The third path takes its folder name from demoTracks, because folder() would give the
    // catalogue's spelling and not the upper-case folder that is on disk.
    const QStringList paths{folder(0) + "/setup.stg", folder(1) + "/SETUP.STG",
                            game() + "/tracks/" + tools::demoTracks(*m_game)[3].folder +
                                "/Setup.Stg"};
    QVERIFY(writeBytes(paths[0], old));
    QVERIFY(writeBytes(paths[1], withTail(old, "tail")));
    QVERIFY(writeBytes(paths[2], old));
    auto w = open();
    w->panel(2).selectFile(2);
    const auto record = w->panel(2).document().recordToSave().encode();
    const QByteArray setup(reinterpret_cast<const char*>(record.data()), 128);

    // The replies are used up in order, one a question, so they have to be queued before the
    // action is triggered.
    platform::messages::setNextVerbs(answers);
    whenDialogShown(saveInto({trackName(0), trackName(1), trackName(entryOf(3))}, "setup.stg"));
    w->findChild<QAction*>("mnuSaveToTracks2")->trigger();
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), questions + (cancelled.isEmpty() ? 0 : 1));
    for (int i = 0; i < questions; ++i) {
        QCOMPARE(shown[i].title, "Replace Setting File?");
        // Cancel is not among the recorded verbs, although it can be given as a reply.
        QCOMPARE(shown[i].verbs, (QStringList{"Replace", "Skip", "Replace All"}));
        QCOMPARE(shown[i].lines[1], "Replace it with the setup of panel 2?");
    }
    // The second question, where there is one, is about the second track's file, as it is spelt.
    if (questions >= 2)
        QCOMPARE(
            shown[1].lines[0],
            QStringLiteral("\"SETUP.STG\" already exists in the folder of %1.").arg(trackName(1)));
    // A replaced file keeps its own bytes after 127, so "tail" is expected in the second file
    // whether it was replaced or skipped. A file written new gets no such bytes.
    const QByteArray tails[] = {"", "tail", ""};
    for (int t = 0; t < 3; ++t) {
        QCOMPARE(readBytes(paths[t]), withTail(replaced[t] ? setup : old, tails[t]));
        // Name filters of QDir ignore case unless told otherwise, so this finds Setup.Stg too. Two
        // matches would mean that a second file was written beside the old one in another
        // spelling.
        QCOMPARE(QDir(QFileInfo(paths[t]).path()).entryList({"setup.stg"}).size(), 1);
    }
    if (!cancelled.isEmpty()) {
        QCOMPARE(shown.last().title, "Save to Tracks Cancelled");
        // "%1" stands for the only track written before the cancel, the first. A text without it,
        // as in "Nothing was saved.", passes through unchanged.
        QCOMPARE(shown.last().lines.last(), QString(cancelled).replace("%1", trackName(0)));
    }
}

void TestSaveToTracks::dosNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written"); // empty: nothing
    QTest::addColumn<QStringList>("buttons");
    const QStringList offered{"Use qualifyi.stg", "Keep Name"};
    // The part before the dot is cut to eight characters: "qualifying-fast" becomes "qualifyi".
    // The extension stays.
    QTest::newRow("use the nearest name") << "qualifying-fast.stg"
                                          << "Use qualifyi.stg"
                                          << "qualifyi.stg" << offered;
    QTest::newRow("keep the name") << "qualifying-fast.stg"
                                   << "Keep Name"
                                   << "qualifying-fast.stg" << offered;
    QTest::newRow("cancel") << "qualifying-fast.stg"
                            << "Cancel"
                            << "" << offered;
    // Here the length is fine, but the blank is not: it is dropped, and the missing extension is
    // added, giving "mysetup.stg".
    QTest::newRow("a blank in the name")
        << "my setup"
        << "Use mysetup.stg"
        << "mysetup.stg" << QStringList{"Use mysetup.stg", "Keep Name"};
    // With every character before the dot ruled out no name is left to offer, so keeping the typed
    // one is the only verb.
    QTest::newRow("no character DOS allows") << "+++.stg"
                                             << "Keep Name"
                                             << "+++.stg" << QStringList{"Keep Name"};
    // The missing extension is added without a question, so "fast" is written as fast.stg.
    QTest::newRow("a DOS name asks nothing") << "fast"
                                             << ""
                                             << "fast.stg" << QStringList{};
}

void TestSaveToTracks::dosNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(QStringList, buttons);
    auto w = open();
    platform::messages::setNextVerbs({answer});
    // Saves into the track whose folder starts out empty, so the listing at the end holds exactly
    // what this save wrote.
    whenDialogShown(saveInto({trackName(2)}, typed));
    w->findChild<QAction*>("mnuSaveToTracks")->trigger();
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), buttons.isEmpty() ? 0 : 1);
    if (!buttons.isEmpty()) {
        QCOMPARE(shown[0].title, "Not a DOS Name");
        QCOMPARE(shown[0].verbs, buttons);
    }
    const QStringList files = QDir(folder(2)).entryList(QDir::Files);
    // Compares the whole listing and not just one name, so a file written under both the typed and
    // the offered name would fail.
    QCOMPARE(files, written.isEmpty() ? QStringList{} : QStringList{written});
}

void TestSaveToTracks::refusals()
{
    auto w = open();
    // A name with a folder in it: said, and the dialog stays for another name.
    bool stayed = false;
    whenDialogShown([&](QDialog& d) {
        // Runs the saving answer on the open dialog. The refusal is recorded and not shown, so
        // click() returns at once and the visibility can be read.
        saveInto({trackName(2)}, "../escape.stg")(d);
        stayed = d.isVisible();
        // The dialog is still open after the refusal; without this, trigger() would never return.
        d.reject();
    });
    w->findChild<QAction*>("mnuSaveToTracks")->trigger();
    auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, "Not a File Name");
    QVERIFY(stayed);
    // From a track folder, "../escape.stg" would land one level up, in the tracks folder itself.
    QVERIFY(!QFileInfo::exists(game() + "/tracks/escape.stg"));

    // A panel that holds no setup has nothing to carry; no dialog is shown.
    w->panel(1).selectTrack(2);
    // No answer is armed for this command or the next, because neither is to open a dialog.
    w->findChild<QAction*>("mnuSaveToTracks")->trigger();
    shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, "Nothing to Save");

    // A game folder without track folders: there is nowhere to save.
    QVERIFY(QDir(game() + "/tracks").removeRecursively());
    // Uses panel 2, which still holds the setup it read earlier. Panel 1 is on the empty track and
    // would be refused for having nothing to save.
    w->findChild<QAction*>("mnuSaveToTracks2")->trigger();
    shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, "No Track Folders");
    QVERIFY_WORDING(shown[0].lines, QDir::toNativeSeparators(game()));
}

void TestSaveToTracks::aTrackThatCannotBeWritten()
{
    // In the second track a folder has the name: that track fails, the others are written.
    QVERIFY(QDir().mkpath(folder(1) + "/race.stg"));
    auto w = open();
    // The second file of the first track is race.stg, which is why its content is expected in the
    // copy at the end.
    w->panel(1).selectFile(1);
    whenDialogShown(saveInto({trackName(1), trackName(2)}, "race.stg"));
    // A folder of that name counts as something already there, so the question comes first and the
    // write fails only after Replace. That makes two messages: the question and the summary.
    platform::messages::setNextVerbs({"Replace"});
    w->findChild<QAction*>("mnuSaveToTracks")->trigger();
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].title, "Replace Setting File?");
    QCOMPARE(shown[1].title, "Not Saved to Every Track");
    QCOMPARE(shown[1].lines,
             (QStringList{trackName(1) + ": \"race.stg\" could not be written: it is a folder.",
                          "Saved to: " + trackName(2) + ".",
                          "Save to those tracks again once their folders can be written."}));
    QVERIFY_WORDING(shown[1].lines, QString());
    // The failing track comes first in the order of writing, so this also shows that the save went
    // on after the failure.
    QCOMPARE(readBytes(folder(2) + "/race.stg"), tools::demoSetting(*m_game, 1));
}

QTEST_MAIN(TestSaveToTracks)
#include "tst_savetotracks.moc"
