/*
 * Checks an editor window's two panels against each other: which settings are marked as differing,
 * which boxes turn italic for unsaved changes, and how values travel between the panels, over the
 * undo stack and into files. init() builds a fresh demo game and picks the game by the row's name;
 * open() or openWith() then makes a window whose panel 2 shows the track's second file. Messages
 * are recorded, so an answer is queued before the step that asks for it, and a test takes the
 * messages it expects before cleanup() looks for leftovers.
 */
#include "editor/editorwindow.h"
#include "editor/panel.h"
#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/messagebox.h"
#include "setup/printout.h"
#include "shell/navigator.h"
#include "tests/games.h"
#include "tests/testsupport.h"
#include "tools/demogame.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>
#include <optional>

using editor::EditorWindow;
using editor::Panel;
using setup::Game;
using setup::Group;
using namespace testsupport;

namespace {

// Reads the list position of each setting, in setting order, and no value for a setting whose
// value is on no list. Comparing two such results shows that the wanted settings moved and that
// the others stayed. Two different values on no list both read as empty here and compare equal.
QList<std::optional<int>> positions(const Panel& p)
{
    QList<std::optional<int>> out;
    for (int i = 0; i < p.document().settingCount(); ++i)
        out.append(p.document().position(i));
    return out;
}

// No label or box is marked as differing, and no panel-2 box says how far it stands.
void expectNoMarks(EditorWindow& w)
{
    for (QLabel* l : w.findChildren<QLabel*>())
        QVERIFY2(!l->property("differs").toBool(), qPrintable(l->text()));
    for (int i = 0; i < w.panel(1).document().settingCount(); ++i) {
        for (int p = 1; p <= 2; ++p) {
            QVERIFY(!w.panel(p).valueBox(i)->property("differs").toBool());
            QVERIFY(!w.panel(p).valueBox(i)->mark().isValid());
        }
        QCOMPARE(w.panel(2).valueBox(i)->toolTip(), QString());
    }
}

} // namespace

// Differences between the panels, unsaved changes, carrying values across, undo and redo.
class TestCompareWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    // A message that the test did not take fails it here, so a test that expects messages has to
    // call take() itself.
    void cleanup() { QCOMPARE(platform::messages::take().size(), 0); }

    // Qt Test calls the _data slot first and then the test once for each row, with init() and
    // cleanup() around each run. A slot without a _data partner runs once and has no row name.
    void identicalSetups_data() { games(); }
    void identicalSetups();
    void differencesAreMarked_data() { games(); }
    void differencesAreMarked();
    void unsavedChangesInItalics_data() { games(); }
    void unsavedChangesInItalics();
    void copyOneSettingAndItsGroup_data() { games(); }
    void copyOneSettingAndItsGroup();
    void copyWholePanelThenUndoRedo_data() { games(); }
    void copyWholePanelThenUndoRedo();
    void loadingClearsUndo();
    void loadingDropsOnlyThatPanelsSteps();
    void saveWritesOnlyWhatWasChosen_data() { games(); }
    void saveWritesOnlyWhatWasChosen();
    void offListValuesCompareAsValues();
    void copyCarriesOffListValue_data();
    void copyCarriesOffListValue();
    void undoAfterSaveShowsOffListValue();
    void trackWithoutSetupIsNotCompared_data() { games(); }
    void trackWithoutSetupIsNotCompared();

private:
    // The number in the column is never fetched. Only the row's name counts, because init() reads
    // it to pick the game.
    void games()
    {
        QTest::addColumn<int>("unused");
        QTest::newRow("nascar") << 0;
        QTest::newRow("indycar") << 1;
    }
    // A window whose panel 2 shows the track's second file ("race.stg").
    std::unique_ptr<EditorWindow> open();
    // A window on a first track that holds `files` (fixtures, in this order); panel 2 shows the
    // second.
    std::unique_ptr<EditorWindow> openWith(const QList<const char*>& files);
    // Ends the whole test program when no label has exactly this text, so callers can use the
    // result without checking it for null.
    QLabel* rowLabel(EditorWindow& w, const char* text)
    {
        for (QLabel* l : w.findChildren<QLabel*>()) {
            if (l->text() == QLatin1String(text))
                return l;
        }
        qFatal("no label %s", text);
    }
    QString status(EditorWindow& w, const char* name)
    {
        return w.findChild<QLabel*>(QLatin1String(name))->text();
    }

    // Emplaced anew by init(), which removes the former folder with its files, so no run sees what
    // another one saved.
    std::optional<QTemporaryDir> m_dir;
    // The windows are given its address, so it has to outlive them: it is a member, while they are
    // locals of the tests.
    FakeNavigator m_nav;
    const Game* m_game = nullptr;
};

// Starts the recording before a window can report anything, then builds the demo game. Both game
// names lead to the same folder, since a run fills it for one game only.
void TestCompareWindow::init()
{
    platform::messages::startRecording();
    m_dir.emplace();
    const char* tag = QTest::currentDataTag();
    // Only a row named "indycar" picks that game. Rows such as "setting" or "group", and tests
    // without rows, get the NASCAR game, which the tests on the nascar fixtures rely on.
    m_game = tag && qstrcmp(tag, "indycar") == 0 ? &indycar::game() : &nascar::game();
    QVERIFY_OK(tools::makeDemoGame(*m_game, m_dir->path()));
    m_nav.setGameFolder("nascar", m_dir->path());
    m_nav.setGameFolder("indycar", m_dir->path());
}

std::unique_ptr<EditorWindow> TestCompareWindow::open()
{
    auto w =
        std::make_unique<EditorWindow>(*m_game, editor::EditorContext{&m_nav, nullptr, {}, {}});
    // The unique_ptr owns the window; if closing deleted it as well, it would be destroyed twice.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->panel(2).selectFile(1);
    return w;
}

// Clears the first track of its setting files and writes the fixtures as 1.stg, 2.stg and so on,
// so that sorting by name keeps the order of the list. Needs at least two fixtures, because open()
// puts panel 2 on the second file.
std::unique_ptr<EditorWindow> TestCompareWindow::openWith(const QList<const char*>& files)
{
    const QString track = m_dir->path() + "/tracks/" + QLatin1String(m_game->catalogue[0].folder);
    for (const QString& name : QDir(track).entryList({"*.stg"}))
        QFile::remove(track + "/" + name);
    for (int i = 0; i < files.size(); ++i)
        writeBytes(QStringLiteral("%1/%2.stg").arg(track).arg(i + 1), fixture(files[i]));
    return open();
}

void TestCompareWindow::identicalSetups()
{
    // The window is made here and not by open(), which would move panel 2 to another file. Both
    // panels stay on the file they start with, so they have to agree.
    auto w =
        std::make_unique<EditorWindow>(*m_game, editor::EditorContext{&m_nav, nullptr, {}, {}});
    QCOMPARE(status(*w, "lblDifferences"), "Setups are identical");
    QCOMPARE(status(*w, "lblUnsaved"), "Panel 1: no unsaved changes; Panel 2: no unsaved changes");
    for (QLabel* l : w->findChildren<QLabel*>())
        QVERIFY(!l->property("differs").toBool());
    for (int i = 0; i < int(m_game->settings.size()); ++i)
        QCOMPARE(w->panel(2).valueBox(i)->toolTip(), QString());
}

void TestCompareWindow::differencesAreMarked()
{
    auto w = open();
    Panel& one = w->panel(1);
    Panel& two = w->panel(2);
    int differ = 0;
    int apart = 0;
    for (int i = 0; i < int(m_game->settings.size()); ++i) {
        // Counted from panel 1 to panel 2: position 5 against 2 gives +3 and the tip "+3 steps", 1
        // against 2 gives "-1 step". These two alone would make 2 settings differ, 4 steps apart,
        // since the total adds distances without their sign. Both positions are dereferenced, so
        // both files must hold values from the lists.
        const int steps = *two.document().position(i) - *one.document().position(i);
        differ += steps != 0 ? 1 : 0;
        apart += std::abs(steps);
        // The pair of boxes is marked too, on a face of its own.
        for (Panel* p : {&one, &two}) {
            const editor::ListBox* box = p->valueBox(i);
            QCOMPARE(box->property("differs").toBool(), steps != 0);
            QCOMPARE(box->mark().isValid(), steps != 0);
        }
        const QString tip = two.valueBox(i)->toolTip();
        if (steps == 0)
            QCOMPARE(tip, QString());
        else
            QCOMPARE(tip, QStringLiteral("%1%2 %3")
                              .arg(steps > 0 ? "+" : "")
                              .arg(steps)
                              .arg(std::abs(steps) == 1 ? "step" : "steps"));
    }
    // The status text expected next is in the plural, which holds only from two differing settings
    // on.
    QVERIFY(differ > 1);
    // How far apart the setups are in all: the list steps of every differing setting.
    QCOMPARE(status(*w, "lblDifferences"),
             QStringLiteral("%1 settings differ, %2 steps apart").arg(differ).arg(apart));

    // Make the gears the same: their labels lose the mark, the others keep it.
    const int gear = indexOf(*m_game, "GR1");
    two.choose(gear, one.document().position(gear));
    QVERIFY(!rowLabel(*w, "1st Gear:")->property("differs").toBool());
    QVERIFY(!one.valueBox(gear)->property("differs").toBool());
    QVERIFY(!two.valueBox(gear)->mark().isValid());
    QCOMPARE(two.valueBox(gear)->toolTip(), QString());
    // A tyre row has one label for several settings, so the label keeps its mark as long as one
    // setting of row 0 still differs. Whether one does depends on the game's demo files and is
    // worked out here.
    const bool frontDiffers = [&] {
        for (int i = 0; i < int(m_game->settings.size()); ++i) {
            const auto& s = m_game->settings[i];
            if (s.place.block == setup::Block::Tyres && s.place.row == 0 &&
                one.document().position(i) != two.document().position(i))
                return true;
        }
        return false;
    }();
    QCOMPARE(rowLabel(*w, "Right Front:")->property("differs").toBool(), frontDiffers);
}

void TestCompareWindow::unsavedChangesInItalics()
{
    auto w = open();
    Panel& one = w->panel(1);
    QComboBox* box = one.valueBox(0);
    QVERIFY(!box->font().italic());
    const int was = box->currentIndex();
    box->setCurrentIndex(was == 0 ? 1 : 0);
    // Setting the index from code does not make QComboBox emit activated(), which it does for a
    // user's pick. The test emits it by hand, or the panel would not hear of the change.
    Q_EMIT box->activated(box->currentIndex());
    QVERIFY(box->font().italic());
    QCOMPARE(status(*w, "lblUnsaved"), "Panel 1: 1 unsaved change; Panel 2: no unsaved changes");
    // Back to the file's own entry: no longer a change.
    box->setCurrentIndex(was);
    Q_EMIT box->activated(was);
    QVERIFY(!box->font().italic());
    // Once more an entry other than the file's, this time saved: the italics go because the file
    // now holds the new entry, not because the old one came back.
    box->setCurrentIndex(was == 0 ? 1 : 0);
    Q_EMIT box->activated(box->currentIndex());
    one.save();
    QVERIFY(!box->font().italic());
    QCOMPARE(status(*w, "lblUnsaved"), "Panel 1: no unsaved changes; Panel 2: no unsaved changes");
}

void TestCompareWindow::copyOneSettingAndItsGroup()
{
    auto w = open();
    Panel& one = w->panel(1);
    Panel& two = w->panel(2);
    const int gear = indexOf(*m_game, "GR2");
    // The menu for a box of panel 1 copies from panel 1. The test owns the menu and finds its
    // actions by object name.
    std::unique_ptr<QMenu> menu(w->valueMenu(1, gear));
    QAction* single = menu->findChild<QAction*>("actCopySetting");
    QAction* group = menu->findChild<QAction*>("actCopyGroup");
    QVERIFY(single && group);
    QCOMPARE(single->text(), "Copy to Panel 2");
    QCOMPARE(group->text(), "Copy Gears to Panel 2");

    // Makes sure the gear differs first, so that the copy has something to change.
    if (two.document().position(gear) == one.document().position(gear))
        two.choose(gear, *one.document().position(gear) == 0 ? 1 : 0);
    // The expected state is panel 2's own with one entry exchanged. Comparing whole lists also
    // catches a copy that touches a setting it should leave alone.
    auto before = positions(two);
    single->trigger();
    before[gear] = one.document().position(gear);
    QCOMPARE(positions(two), before);
    // The step to undo names the setting as the printouts do.
    QCOMPARE(w->undoStack().undoText(), "Copy 2nd Gear to Panel 2");

    group->trigger();
    for (int i = 0; i < int(m_game->settings.size()); ++i) {
        if (m_game->settings[i].group == Group::Gears)
            before[i] = one.document().position(i);
    }
    QCOMPARE(positions(two), before);
    // From panel 2 the menu copies the other way, and fuel has no group.
    std::unique_ptr<QMenu> back(w->valueMenu(2, indexOf(*m_game, "GAS")));
    QCOMPARE(back->findChild<QAction*>("actCopySetting")->text(), "Copy to Panel 1");
    QVERIFY(!back->findChild<QAction*>("actCopyGroup"));
    // The tyres' group in the window's word.
    std::unique_ptr<QMenu> tyres(w->valueMenu(1, indexOf(*m_game, "CRF")));
    QCOMPARE(tyres->findChild<QAction*>("actCopyGroup")->text(), "Copy Tires to Panel 2");
}

void TestCompareWindow::copyWholePanelThenUndoRedo()
{
    auto w = open();
    Panel& one = w->panel(1);
    Panel& two = w->panel(2);
    const auto oneBefore = positions(one);
    const auto twoBefore = positions(two);
    w->findChild<QAction*>("mnuCopy2To1")->trigger();
    QCOMPARE(positions(one), twoBefore);
    QCOMPARE(status(*w, "lblDifferences"), "Setups are identical");
    // Box 0 is italic after the copy unless both panels held the same entry there, in which case
    // nothing changed for it.
    QVERIFY(one.valueBox(0)->font().italic() || oneBefore[0] == twoBefore[0]);

    QAction* undo = w->findChild<QAction*>("mnuUndo");
    QAction* redo = w->findChild<QAction*>("mnuRedo");
    QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    undo->trigger(); // the whole copy is one step
    QCOMPARE(positions(one), oneBefore);
    // The counts depend on the game's demo files, so only the form of the text is checked.
    QVERIFY(status(*w, "lblDifferences")
                .contains(QRegularExpression("^\\d+ settings differ, \\d+ steps apart$")));
    redo->trigger();
    QCOMPARE(positions(one), twoBefore);

    // A pick by hand is a step too.
    QComboBox* box = two.valueBox(1);
    const int was = box->currentIndex();
    box->setCurrentIndex(was == 0 ? 1 : 0);
    Q_EMIT box->activated(box->currentIndex());
    // The redo left the panels identical, so this pick is the only difference and its distance is
    // the whole sum: from entry 4 to 0 reads "4 steps", from 0 to 1 reads "1 step".
    const int moved = std::abs(box->currentIndex() - was);
    QCOMPARE(
        status(*w, "lblDifferences"),
        QStringLiteral("1 setting differs, %1 step%2 apart").arg(moved).arg(moved == 1 ? "" : "s"));
    undo->trigger();
    QCOMPARE(box->currentIndex(), was);
    QCOMPARE(two.document().position(1), std::optional<int>(was));
    QCOMPARE(status(*w, "lblDifferences"), "Setups are identical");
}

void TestCompareWindow::loadingClearsUndo()
{
    m_game = &nascar::game();
    auto w = open();
    w->copyAll(1);
    QVERIFY(w->undoStack().canUndo());
    // Loading over the unsaved copy asks first, so the answer has to be waiting before
    // selectFile() runs.
    platform::messages::setNextChoices({platform::Answer::Discard});
    w->panel(2).selectFile(0);
    QCOMPARE(platform::messages::take().size(), 1); // the question about the copy
    QVERIFY(!w->undoStack().canUndo());
    QVERIFY(!w->findChild<QAction*>("mnuUndo")->isEnabled());
}

void TestCompareWindow::loadingDropsOnlyThatPanelsSteps()
{
    m_game = &nascar::game();
    auto w = open();
    Panel& one = w->panel(1);
    QComboBox* box = one.valueBox(1);
    const int was = box->currentIndex();
    // Gives three different entries whatever the file holds: was 0 gives 1 and 2, was 1 gives 0
    // and 2, was 2 gives 0 and 3.
    const int first = was == 0 ? 1 : 0;
    const int second = was == 2 ? 3 : 2;
    auto pick = [box](int position) {
        box->setCurrentIndex(position);
        Q_EMIT box->activated(position);
    };
    pick(first);
    w->copyAll(1); // a step of panel 2, between panel 1's
    pick(second);
    QAction* undo = w->findChild<QAction*>("mnuUndo");
    QAction* redo = w->findChild<QAction*>("mnuRedo");
    // The stack now holds panel 1's first pick, panel 2's copy and panel 1's second pick, with the
    // last one undone. Loading a file in panel 2 has to take out the copy from the middle and
    // leave the two picks around it, one on each side of the current point.
    undo->trigger(); // the second pick waits to be done again

    platform::messages::setNextChoices({platform::Answer::Discard});
    w->panel(2).selectFile(0);
    QCOMPARE(platform::messages::take().size(), 1);
    // Panel 1's steps stay as they were: one done, one to do again.
    QCOMPARE(w->undoStack().count(), 2);
    QCOMPARE(box->currentIndex(), first);
    const auto twoNow = positions(w->panel(2));
    redo->trigger();
    QCOMPARE(box->currentIndex(), second);
    undo->trigger();
    undo->trigger();
    QCOMPARE(box->currentIndex(), was);
    QVERIFY(!undo->isEnabled());
    QCOMPARE(positions(w->panel(2)), twoNow); // nothing of panel 2 was undone
}

void TestCompareWindow::saveWritesOnlyWhatWasChosen()
{
    auto w = open();
    Panel& one = w->panel(1);
    Panel& two = w->panel(2);
    const QString path = two.document().currentFile();
    // Read before the save and then patched field by field, so that the final comparison covers
    // the bytes outside the tyre group too.
    QByteArray expected = readBytes(path);
    w->copyGroup(1, Group::Tyres);
    two.save();
    for (int i = 0; i < int(m_game->settings.size()); ++i) {
        const auto& s = m_game->settings[i];
        if (s.group != Group::Tyres)
            continue;
        const setup::ValueList list(s.list);
        // A position is turned back into the raw number that the file stores, taken from panel 1,
        // the source of the copy.
        const qint32 v = list.value(*one.document().position(i));
        // Takes the first width() bytes of the number as it lies in memory. For a field narrower
        // than four bytes these are its low bytes on a little-endian machine.
        expected.replace(s.field.offset, s.field.width(),
                         QByteArray(reinterpret_cast<const char*>(&v), s.field.width()));
    }
    QCOMPARE(readBytes(path), expected);
}

void TestCompareWindow::offListValuesCompareAsValues()
{
    // Panels 1 and 2 start on two files of the same content; the third differs from them in the
    // camber and is picked later.
    auto w =
        openWith({"nascar-offlist.stg", "nascar-offlist.stg", "nascar-offlist-camber-257.stg"});
    Panel& two = w->panel(2);
    const int camber = indexOf(*m_game, "CamRF");
    // The same values on no list: nothing differs.
    QCOMPARE(status(*w, "lblDifferences"), "Setups are identical");
    for (const char* label : {"Right Front:", "Stagger:", "Cross Weight:"})
        QVERIFY2(!rowLabel(*w, label)->property("differs").toBool(), label);
    QCOMPARE(two.valueBox(camber)->toolTip(), two.offListNote(camber));

    // Another value on no list in one box: that setting differs, by no number of steps.
    two.selectFile(2);
    QCOMPARE(two.valueBox(camber)->placeholderText(), "-257 ?");
    // A value on no list has no position, so no distance can be counted for it: the setting counts
    // as differing, adds 0 steps and is named in the brackets.
    QCOMPARE(status(*w, "lblDifferences"),
             "1 setting differs, 0 steps apart (1 setting on no list not counted)");
    QVERIFY(rowLabel(*w, "Right Front:")->property("differs").toBool());
    QVERIFY(!rowLabel(*w, "Stagger:")->property("differs").toBool());
    QCOMPARE(two.valueBox(camber)->toolTip(), two.offListNote(camber));
}

void TestCompareWindow::copyCarriesOffListValue_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("setting") << "setting";
    QTest::newRow("group") << "group";
    QTest::newRow("panel") << "panel";
}

void TestCompareWindow::copyCarriesOffListValue()
{
    QFETCH(QString, what);
    auto w = openWith({"nascar-offlist.stg", "nascar-example.stg"});
    Panel& two = w->panel(2);
    const QString path = two.document().currentFile();
    const int camber = indexOf(*m_game, "CamRF");
    const auto own = two.document().position(camber);
    // The value that the copy replaces has to be on the list, or the undo at the end could not be
    // told from the copied state by its position.
    QVERIFY(own);
    if (what == "setting")
        w->copySetting(1, camber);
    else if (what == "group")
        w->copyGroup(1, Group::Cambers);
    else
        w->findChild<QAction*>("mnuCopy1To2")->trigger();

    QComboBox* box = two.valueBox(camber);
    // No entry fits the copied value, so the box has no current index and shows the raw number as
    // its placeholder.
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->placeholderText(), "-255 ?");
    QVERIFY(box->font().italic());
    if (what == "panel")
        QCOMPARE(status(*w, "lblDifferences"), "Setups are identical");
    two.save();
    // The raw number itself has to reach the file, not a nearby list entry. After a copy of the
    // whole panel the saved file equals the source file byte for byte.
    QCOMPARE(readBytes(path).mid(48, 4), fixture("nascar-offlist.stg").mid(48, 4));
    if (what == "panel")
        QCOMPARE(readBytes(path), fixture("nascar-offlist.stg"));

    // The save does not end the undo history: the former entry comes back and the raw number
    // leaves the box.
    w->undoStack().undo();
    QCOMPARE(two.document().position(camber), own);
    QCOMPARE(box->placeholderText(), QString());
}

void TestCompareWindow::undoAfterSaveShowsOffListValue()
{
    auto w = openWith({"nascar-offlist.stg", "nascar-example.stg"});
    Panel& one = w->panel(1);
    const QString path = one.document().currentFile();
    QComboBox* box = one.valueBox(indexOf(*m_game, "CamRF"));
    box->setCurrentIndex(0);
    Q_EMIT box->activated(0); // as when the user picks it
    // Puts the picked entry into the file, so that the undo below goes back to a value the file no
    // longer holds.
    one.save();
    QAction* undo = w->findChild<QAction*>("mnuUndo");
    undo->trigger();
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->placeholderText(), "-255 ?");
    QVERIFY(box->toolTip().contains("-255"));
    QVERIFY(!box->toolTip().contains("The file holds"));
    // The file holds the entry now: the value on no list is a change to save.
    QVERIFY(box->font().italic());
    QCOMPARE(status(*w, "lblUnsaved"), "Panel 1: 1 unsaved change; Panel 2: no unsaved changes");
    // Saving the restored value gives back the very bytes of the fixture, and the redo after that
    // still leads to the picked entry.
    one.save();
    QCOMPARE(readBytes(path), fixture("nascar-offlist.stg"));
    w->findChild<QAction*>("mnuRedo")->trigger();
    QCOMPARE(box->currentIndex(), 0);
}

// A panel on a track whose folder holds no setup file holds no setup: nothing is marked against
// it, nothing is copied from it, and it says so.
void TestCompareWindow::trackWithoutSetupIsNotCompared()
{
    auto w = open();
    Panel& one = w->panel(1);
    Panel& two = w->panel(2);
    two.selectTrack(2); // the third demo track holds no setting file
    QVERIFY(!two.document().showsFile());
    QCOMPARE(status(*w, "lblDifferences"), "Panel 2: no setup on this track");
    QCOMPARE(status(*w, "lblUnsaved"), "Panel 1: no unsaved changes; Panel 2: no unsaved changes");
    expectNoMarks(*w);
    // A failed check inside expectNoMarks() leaves only that function, so the test has to ask
    // whether to stop.
    if (QTest::currentTestFailed())
        return;

    // Nothing is copied from it, and each copy says why.
    const auto before = positions(one);
    w->copyAll(2);
    w->copyGroup(2, Group::Tyres);
    w->copySetting(2, 0);
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 3);
    for (const auto& m : shown) {
        QCOMPARE(m.title, "Nothing to Copy");
        QCOMPARE(m.lines[0], "Panel 2 holds no setup to copy.");
    }
    QCOMPARE(positions(one), before);
    QCOMPARE(w->undoStack().count(), 0);

    // Nor saved under a name; its printout is the blank sheet.
    w->findChild<QAction*>("mnuSaveAs2")->trigger();
    // value(0) gives an empty message when none was shown, so a missing message fails the
    // comparison instead of reading past the end of the list.
    QCOMPARE(platform::messages::take().value(0).title, "Nothing to Save");
    const QString exported = m_dir->filePath("blank.txt");
    platform::filedialog::setNextAnswers({exported});
    w->findChild<QAction*>("mnuExportFile2")->trigger();
    // The expected sheet has the track's name, no file name and one empty text for each setting.
    const setup::PanelSnapshot blank{two.trackBox()->currentText(), QString(),
                                     QStringList(qsizetype(m_game->settings.size()))};
    QCOMPARE(QString::fromUtf8(readBytes(exported)),
             setup::printoutText(setup::singlePrintout(*m_game, 2, blank)));

    // Both on such a track; then panel 2 given the whole of panel 1.
    one.selectTrack(2);
    QCOMPARE(status(*w, "lblDifferences"),
             "Panel 1: no setup on this track; Panel 2: no setup on this track");
    one.selectTrack(0);
    // Panel 2 still has no file of its own, but with a whole setup copied in it is compared again.
    w->copyAll(1);
    QCOMPARE(status(*w, "lblDifferences"), "Setups are identical");
}

QTEST_MAIN(TestCompareWindow)
#include "tst_comparewindow.moc"
