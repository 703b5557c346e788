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

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>

using editor::EditorWindow;
using namespace testsupport;

// An editor window worked from the keyboard alone: the keys of its commands and the order in
// which Tab walks its controls.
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

QTEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
