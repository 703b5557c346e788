#include "editor/editorwindow.h"
#include "editor/panel.h"
#include "platform/messagebox.h"
#include "tests/editor/demowindow.h"
#include "tests/games.h"
#include "tests/testsupport.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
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
};

void TestWindowKeys::keysRunTheirCommands_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("keys");
    const QList<std::pair<const char*, const char*>> items{{"mnuSave", "Ctrl+S"},
                                                           {"mnuSaveAs", "Ctrl+Shift+S"},
                                                           {"mnuSave2", "Ctrl+Alt+S"},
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
    QVERIFY(demo.open(gameNamed(game), true));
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

QTEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
