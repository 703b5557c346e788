/*
 * Tests copying a setup as text and pasting text into a panel, through the menu actions of a real
 * editor window and the application clipboard. Each test opens a window on two fixture files, one
 * a panel, triggers actions by name and compares the setting values before and after. The result
 * is also read from the undo stack, the status line and the recorded messages. Setup files are
 * written before the window is made, and any message a test provokes has to be taken before
 * cleanup, which fails on leftovers.
 */
#include "editor/editorwindow.h"
#include "editor/panel.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/messagebox.h"
#include "setup/difference.h"
#include "tests/games.h"
#include "tests/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>
#include <optional>

using editor::EditorWindow;
using editor::Panel;
using namespace testsupport;

namespace {

// Triggers the window's action `name`, which must be there and enabled.
bool trigger(EditorWindow& w, const char* name)
{
    // A missing or disabled action gives false and nothing is run. Calling QAction::trigger() on a
    // disabled action would do nothing silently, and the test would fail later in a less obvious
    // place.
    QAction* action = w.findChild<QAction*>(QLatin1String(name));
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

// A snapshot by value of every setting in document order. It stays as it is when the panel
// changes, so it can be compared after a paste or an undo.
std::vector<std::optional<std::int32_t>> valuesOf(const Panel& panel)
{
    std::vector<std::optional<std::int32_t>> values;
    for (int i = 0; i < panel.document().settingCount(); ++i)
        values.push_back(panel.document().value(i));
    return values;
}

QString statusOf(EditorWindow& w)
{
    return w.statusBar()->currentMessage();
}

} // namespace

// Copy Setup as Text and Paste Setup into Panel in the editor windows.
class TestSetupPaste : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and data row, with a new directory each time.
    void init();
    // A test that expects messages takes them itself, so whatever is left here was not expected.
    void cleanup() { QCOMPARE(platform::messages::take().size(), 0); }

    void editMenuHoldsTheTextCommands_data() { gameRows(); }
    void editMenuHoldsTheTextCommands();
    void copyThenPasteMakesThePanelsEqual_data() { fixtureRows(); }
    void copyThenPasteMakesThePanelsEqual();
    void pastesRetypedLinesAsOneStep();
    void refusedPasteSetsNothing_data();
    void refusedPasteSetsNothing();

private:
    // A window of `game` whose panel 1 shows `one` and panel 2 `two` (fixtures).
    std::unique_ptr<EditorWindow> open(const QString& game, const QString& one, const QString& two);

    // Optional so that each init() can replace it, which removes the files of the row before.
    std::optional<QTemporaryDir> m_dir;
    FakeNavigator m_nav;
};

void TestSetupPaste::init()
{
    platform::messages::startRecording();
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_nav.setFolders(m_dir->path());
    // The clipboard is shared by the whole application, so text from an earlier row would
    // otherwise still be there to paste.
    QApplication::clipboard()->clear();
}

std::unique_ptr<EditorWindow> TestSetupPaste::open(const QString& game, const QString& one,
                                                   const QString& two)
{
    const setup::Game& g = gameNamed(game);
    // Both files go into the folder of the first catalogue track.
    const QString track = m_dir->filePath("tracks/") + QLatin1String(g.catalogue[0].folder);
    // The names fix the order in the file box: 1.stg comes first and is what panel 1 shows on
    // opening, 2.stg is at index 1, where panel 2 is sent below.
    writeBytes(track + "/1.stg", fixture(qPrintable(one)));
    writeBytes(track + "/2.stg", fixture(qPrintable(two)));
    auto w = std::make_unique<EditorWindow>(g, editor::EditorContext{&m_nav, nullptr, {}, {}});
    // The caller owns the window through the unique_ptr, so closing must not delete it too.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->panel(2).selectFile(1);
    return w;
}

void TestSetupPaste::editMenuHoldsTheTextCommands()
{
    QFETCH(QString, game);
    auto w = open(game, "nascar-example.stg", "nascar-example.stg");
    const QMenu* edit = w->findChild<QMenu*>("mnuEdit");
    QVERIFY(edit);
    QStringList texts;
    // The names are in the same order as the texts expected below. Being a child of the window is
    // not enough: the action must also be in the Edit menu.
    for (const char* name : {"mnuCopyText1", "mnuCopyText2", "mnuPasteText1", "mnuPasteText2"}) {
        QAction* action = w->findChild<QAction*>(name);
        QVERIFY2(action && edit->actions().contains(action), name);
        texts.append(action->text());
    }
    QCOMPARE(texts, (QStringList{"Copy Setup 1 as Text", "Copy Setup 2 as Text",
                                 "Paste Setup into Panel 1", "Paste Setup into Panel 2"}));
}

// Copy as Text puts the exported printout on the clipboard; pasting it into the other panel makes
// the two equal, off-list values included, as one step to undo; either way round.
void TestSetupPaste::copyThenPasteMakesThePanelsEqual()
{
    QFETCH(QString, game);
    QFETCH(QString, fixture);
    // The other panel gets a different fixture file, so that a paste has something to change.
    auto w = open(game, fixture,
                  fixture == "nascar-example.stg" ? "offlist-tail-150.stg" : "nascar-example.stg");
    // Takes the messages that loading gave, so that cleanup finds only what the commands add. A
    // title other than this one fails the row.
    for (const auto& m : platform::messages::take())
        QCOMPARE(m.title, "Short Setting File"); // a file of 100 bytes, when it is loaded
    // Runs panel 1 into panel 2, then panel 2 into panel 1, in the same window.
    for (const auto& [from, to] : {std::pair{1, 2}, std::pair{2, 1}}) {
        const auto before = valuesOf(w->panel(to));
        const QString exported = m_dir->filePath(QStringLiteral("exported%1.txt").arg(from));
        // The file name has to be waiting before the export asks for it. It differs between the
        // two directions, so the second does not run into the first one's file.
        platform::filedialog::setNextAnswers({exported});
        QVERIFY(trigger(*w, qPrintable(QStringLiteral("mnuExportFile%1").arg(from))));
        QVERIFY(trigger(*w, qPrintable(QStringLiteral("mnuCopyText%1").arg(from))));
        // The file and the clipboard must hold the same text, so the export serves as the measure
        // for the copy.
        QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8(readBytes(exported)));

        // The index is compared, not the count. After the undo that ends the first direction the
        // stack holds 1 step at index 0; the next paste discards that step and adds its own, so
        // the count stays 1 while the index goes from 0 to 1.
        const int steps = w->undoStack().index();
        QVERIFY(trigger(*w, qPrintable(QStringLiteral("mnuPasteText%1").arg(to))));
        QCOMPARE(valuesOf(w->panel(to)), valuesOf(w->panel(from)));
        QCOMPARE(
            setup::differingCount(setup::compare(w->panel(1).document(), w->panel(2).document())),
            0);
        QCOMPARE(w->findChild<QLabel*>("lblDifferences")->text(), "Setups are identical");
        // An exported text names every setting, so the number set equals the number the document
        // has.
        QCOMPARE(statusOf(*w), QStringLiteral("Panel %1: %2 settings set from the text.")
                                   .arg(to)
                                   .arg(w->panel(to).document().settingCount()));
        // By now both panels are equal, so this asks whether the paste changed anything; if not,
        // no step is looked for. The undo also gives the panel its own values back, so the second
        // direction again starts from two different setups.
        if (before != valuesOf(w->panel(from))) {
            QCOMPARE(w->undoStack().index(), steps + 1);
            QCOMPARE(w->undoStack().undoText(),
                     QStringLiteral("Paste Setup into Panel %1").arg(to));
            QVERIFY(trigger(*w, "mnuUndo"));
            QCOMPARE(valuesOf(w->panel(to)), before);
        }
    }
}

void TestSetupPaste::pastesRetypedLinesAsOneStep()
{
    auto w = open("nascar", "nascar-example.stg", "nascar-example.stg");
    const setup::Game& g = w->game();
    const auto before = valuesOf(w->panel(1));
    // Lines are matched loosely: lower case, leading blanks, a missing colon, a tab and a unit are
    // all accepted. The first and last lines name no setting and are passed over, so three
    // settings are set.
    QApplication::clipboard()->setText("Here is what I run at Atlanta:\n"
                                       "  rf pressure 33\n"
                                       "FUEL:\t18 gallons\n"
                                       "RF Camber: -255 ?\n"
                                       "Have fun!\n");
    QVERIFY(trigger(*w, "mnuPasteText1"));
    const Panel& p = w->panel(1);
    QCOMPARE(p.valueBox(indexOf(g, "PRF"))->currentText(), " 33");
    QCOMPARE(p.valueBox(indexOf(g, "GAS"))->currentText(), " 18");
    // -255 is not an entry of the box's list, so it is held as a value and shown through the
    // placeholder instead of a selected entry.
    QCOMPARE(p.document().value(indexOf(g, "CamRF")), -255);
    QCOMPARE(p.valueBox(indexOf(g, "CamRF"))->placeholderText(), "-255 ?");
    // Short in the line, beside its counter; the whole list in its tooltip.
    const QString said = QStringLiteral("Panel 1: 3 settings set from the text; %1 not in it.")
                             .arg(g.settings.size() - 3);
    QCOMPARE(statusOf(*w), said);
    const QString details = w->statusBar()->toolTip();
    // The tooltip names the settings the text left alone. Fuel was in the text, so it must not
    // appear among them.
    QVERIFY(details.startsWith("Panel 1: 3 settings set from the text; not in it: RF "
                               "Compound, RR Compound, "));
    QVERIFY(details.endsWith(", 4th Gear."));
    QVERIFY(!details.contains("Fuel"));
    w->show();
    // Widths are settled only once the window is laid out on screen, so the comparison below has
    // to wait for it.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QWidget* counter = w->findChild<QLabel*>("lblUnsaved");
    // The message shares the status bar with the unsaved counter, so it has to fit into what the
    // counter leaves.
    QVERIFY(QFontMetrics(w->statusBar()->font()).horizontalAdvance(said) <
            w->statusBar()->width() - counter->width());
    // Three settings changed, yet one step was added, so a single undo takes back the whole paste.
    QCOMPARE(w->undoStack().count(), 1);
    QVERIFY(trigger(*w, "mnuUndo"));
    QCOMPARE(valuesOf(w->panel(1)), before);
    // The paste undone, nothing is said of it.
    QCOMPARE(statusOf(*w), QString());
    QCOMPARE(w->statusBar()->toolTip(), QString());
    QVERIFY(trigger(*w, "mnuRedo"));
    // The value is held in hundredths: the 18 gallons of the text are 1800 in the document and "
    // 18" in the box.
    QCOMPARE(p.document().value(indexOf(g, "GAS")), 1800);
}

void TestSetupPaste::refusedPasteSetsNothing_data()
{
    QTest::addColumn<QString>("text");
    // Only the beginning of each line is given, so the rest of the wording can change without
    // touching the rows.
    QTest::addColumn<QStringList>("lines"); // what each line of the message begins with
    const QString first = "The text was not pasted into Panel 2; nothing was changed.";
    // The first line of the text is valid. It is there to show that one line at fault holds back
    // the good ones as well.
    QTest::newRow("a value on no list")
        << "Fuel: 18\nRF Pressure: 99 psi."
        << QStringList{first, "Line 2 \"RF Pressure: 99 psi.\": \"99 psi.\" is not on the list"};
    QTest::newRow("a label twice with two values")
        << "Fuel: 18\nFuel: 19" << QStringList{first, "Line 2 \"Fuel: 19\": Fuel was given"};
    QTest::newRow("no setting line") << "Hello!" << QStringList{first, "The text holds no setting"};
    QTest::newRow("an empty clipboard") << "" << QStringList{first, "The text holds no setting"};
    QString many;
    QStringList listed{first};
    for (int i = 1; i <= 25; ++i) {
        many += "Fuel: 99\n";
        if (i <= 20)
            listed.append(QStringLiteral("Line %1 ").arg(i));
    }
    listed.append("... and 5 more.");
    QTest::newRow("many lines at fault") << many << listed;
}

// One message lists each line at fault; no box changes, no step is kept, the status line says
// nothing.
void TestSetupPaste::refusedPasteSetsNothing()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    auto w = open("nascar", "nascar-example.stg", "nascar-offlist.stg");
    const auto before = valuesOf(w->panel(2));
    QApplication::clipboard()->setText(text);
    QVERIFY(trigger(*w, "mnuPasteText2"));
    // take() also empties the record, so cleanup finds nothing left.
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, "Cannot Paste Setup");
    // Checked before the loop, which uses the same index for both lists and would otherwise run
    // past the shorter one.
    QCOMPARE(shown[0].lines.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(shown[0].lines[i].startsWith(lines[i]), qPrintable(shown[0].lines[i]));
    QCOMPARE(valuesOf(w->panel(2)), before);
    // Unlike an undone paste, a refused one must not leave even a step that could be redone.
    QCOMPARE(w->undoStack().count(), 0);
    QCOMPARE(statusOf(*w), QString());
}

QTEST_MAIN(TestSetupPaste)
#include "tst_setuppaste.moc"
