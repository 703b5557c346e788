#include "editor/editorwindow.h"
#include "editor/panel.h"
#include "platform/gui/messagebox.h"
#include "tests/editor/demowindow.h"
#include "tests/games.h"
#include "tests/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>

using editor::EditorWindow;
using namespace testsupport;

// An editor window worked from the keyboard alone: the keys of its commands, the order in which
// Tab walks its controls, and the steps its arrows make to undo.
class TestWindowKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { platform::messages::startRecording(); }
    void cleanup() { QCOMPARE(platform::messages::take().size(), 0); }

    void keysRunTheirCommands_data();
    void keysRunTheirCommands();
    void tabWalksPanelByPanel_data();
    void tabWalksPanelByPanel();
    void copyMenuFromTheKeyboard_data() { gameRows(); }
    void copyMenuFromTheKeyboard();
    void stepsOfOneBoxAreOneUndoStep_data();
    void stepsOfOneBoxAreOneUndoStep();
};

void TestWindowKeys::keysRunTheirCommands_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("keys");
    const QList<std::pair<const char*, const char*>> items{{"mnuSave", "Ctrl+S"},
                                                           {"mnuSaveAs", "Ctrl+Shift+S"},
                                                           {"mnuSave2", "Ctrl+Alt+S"},
                                                           {"mnuSaveAs2", "Ctrl+Alt+Shift+S"},
                                                           {"mnuExit", "Ctrl+Q"},
                                                           {"mnuPrintFile1", "Ctrl+P"},
                                                           {"mnuPrintCompare", "Ctrl+Shift+P"}};
    for (const char* key : gameKeys()) {
        for (const auto& [item, keys] : items)
            QTest::addRow("%s %s", key, item) << key << item << keys;
        const char* printTwo = gameNamed(QLatin1String(key)).names.printFile2Item;
        QTest::addRow("%s %s", key, printTwo) << key << printTwo << "Ctrl+Alt+P";
    }
}

void TestWindowKeys::keysRunTheirCommands()
{
    QFETCH(QString, game);
    QFETCH(QString, item);
    QFETCH(QString, keys);
    DemoWindow demo;
    QVERIFY(demo.open(gameNamed(game), DemoWindow::Kind::Shown));
    EditorWindow* w = demo.window.get();
    auto* action = w->findChild<QAction*>(item);
    QVERIFY(action);
    QCOMPARE(action->shortcut(), QKeySequence(keys));
    // The File menu shows it beside the item.
    QVERIFY(
        w->findChild<QMenu*>(QLatin1String(w->game().names.fileMenu))->actions().contains(action));
    // What the command does is tested elsewhere; here only that the keys reach it.
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QSignalSpy triggered(action, &QAction::triggered);
    QTest::keySequence(w, QKeySequence(keys));
    QCOMPARE(triggered.count(), 1);
}

void TestWindowKeys::tabWalksPanelByPanel_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<bool>("alone");
    for (const char* key : gameKeys()) {
        QTest::addRow("%s", key) << key << false;
        QTest::addRow("%s alone", key) << key << true;
    }
}

void TestWindowKeys::tabWalksPanelByPanel()
{
    QFETCH(QString, game);
    QFETCH(bool, alone);
    const setup::Game& g = gameNamed(game);
    DemoWindow demo;
    QVERIFY(demo.open(g, alone ? DemoWindow::Kind::Alone : DemoWindow::Kind::Shown));

    // Each panel as it is read: the tyres a wheel at a time, then the groups below from the left.
    std::vector<int> reading(g.settings.size());
    std::iota(reading.begin(), reading.end(), 0);
    std::ranges::stable_sort(reading, {}, [&g](int i) {
        const setup::Place& at = g.settings[i].place;
        return at.block == setup::Block::Tyres ? std::pair(at.row, at.column)
                                               : std::pair(4 + at.column, at.row);
    });
    QStringList expected;
    for (const QString suffix : {"", "2"}) {
        expected << "cboTracks" + suffix << "cboFiles" + suffix;
        for (int i : reading)
            expected << "cbo" + QLatin1String(g.settings[i].code) + suffix;
        expected << "cmdSave" + suffix << "cmdSaveAs" + suffix << "cmdPrint" + suffix;
    }
    if (!alone)
        expected << QLatin1String(g.names.toMainButton) << QLatin1String(g.names.toOtherButton);
    expected << "cmdPrintCompare"
             << "cmdExit";

    QWidget* first = demo.window->panel(1).trackBox();
    first->setFocus();
    QStringList walked;
    for (QWidget* at = first; walked.size() <= expected.size(); at = QApplication::focusWidget()) {
        QVERIFY(at);
        walked << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
    }
    QCOMPARE(walked, expected);
}

// The menu key on a value box opens the menu the right mouse button opens, and its items are
// picked with the arrows and Return.
void TestWindowKeys::copyMenuFromTheKeyboard()
{
    QFETCH(QString, game);
    DemoWindow demo;
    QVERIFY(demo.open(gameNamed(game), DemoWindow::Kind::Shown));
    EditorWindow& w = *demo.window;
    w.panel(2).selectFile(1);
    const int gear = indexOf(w.game(), "GR1");
    QComboBox* box = w.panel(1).valueBox(gear);
    w.panel(2).choose(gear, w.panel(1).document().position(gear).value_or(0) + 1);
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    // What the window system makes of the menu key, or of Shift+F10.
    const QPoint at = box->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &request);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = static_cast<QMenu*>(QApplication::activePopupWidget());
    QTest::keyClick(menu, Qt::Key_Down);
    QVERIFY(menu->activeAction());
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // Its first item copies the setting across.
    QCOMPARE(w.panel(2).document().position(gear), w.panel(1).document().position(gear));
}

void TestWindowKeys::stepsOfOneBoxAreOneUndoStep_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("label"); // as the Undo item names the step
    for (const char* key : gameKeys()) {
        QTest::addRow("%s panel 1", key) << key << 1 << "PRF"
                                         << "Panel 1 RF Pressure";
        QTest::addRow("%s panel 2", key) << key << 2 << "GR1"
                                         << "Panel 2 1st Gear";
    }
}

// The arrows on one box make one step to undo while the box keeps the focus, and arrows back to
// where it was none; another box, or the same box once it has had the focus again, a step of its
// own. The Undo and Redo items name the step.
void TestWindowKeys::stepsOfOneBoxAreOneUndoStep()
{
    QFETCH(QString, game);
    QFETCH(int, panel);
    QFETCH(QString, code);
    QFETCH(QString, label);
    DemoWindow demo;
    QVERIFY(demo.open(gameNamed(game), DemoWindow::Kind::Shown));
    EditorWindow& w = *demo.window;
    const int setting = indexOf(w.game(), qPrintable(code));
    const setup::SetupDocument& document = w.panel(panel).document();
    QComboBox* box = w.panel(panel).valueBox(setting);
    const int start = *document.position(setting);
    // Towards the longer end of the list.
    const Qt::Key away = start < box->count() / 2 ? Qt::Key_Down : Qt::Key_Up;
    const Qt::Key back = away == Qt::Key_Down ? Qt::Key_Up : Qt::Key_Down;
    const int direction = away == Qt::Key_Down ? 1 : -1;
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClick(box, away);
    QTest::keyClick(box, back);
    QCOMPARE(w.undoStack().count(), 0);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(box, away);
    QCOMPARE(document.position(setting), start + 3 * direction);
    QCOMPARE(w.undoStack().count(), 1);
    QCOMPARE(w.undoStack().undoText(), label);
    QCOMPARE(w.findChild<QAction*>("mnuUndo")->text(), "&Undo " + label);

    QTest::keyClick(box, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    QVERIFY(next != box);
    QTest::keyClick(next, Qt::Key_Down);
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClick(box, away);
    QCOMPARE(w.undoStack().count(), 3);
    w.undoStack().undo();
    QCOMPARE(document.position(setting), start + 3 * direction);
    w.undoStack().undo();
    w.undoStack().undo();
    QCOMPARE(document.position(setting), start);
    QCOMPARE(w.findChild<QAction*>("mnuRedo")->text(), "&Redo " + label);
}

QTEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
