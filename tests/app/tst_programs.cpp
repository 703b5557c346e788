#include "app/start.h"
#include "editor/editorwindow.h"
#include "editor/panel.h"
#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "platform/messagebox.h"
#include "tests/testsupport.h"
#include "tools/demogame.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace testsupport;

namespace {

QWidget* window(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    }
    return nullptr;
}

int windowCount(const char* name)
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == QLatin1String(name) ? 1 : 0;
    return n;
}

// Lets closed windows go, as the event loop would.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

template <class T> T* child(QWidget* w, const char* name)
{
    T* c = w ? w->findChild<T*>(QLatin1String(name)) : nullptr;
    if (!c)
        qWarning("no %s", name);
    return c;
}

// Runs the event loop until the program ends, doing `action` first.
bool endsProgram(const std::function<void()>& action)
{
    bool ended = false;
    QTimer::singleShot(0, [&] { action(); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    ended = QCoreApplication::exec() == 0;
    settle();
    return ended;
}

} // namespace

class TestPrograms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void padoFirstRunFindsNoGames();
    void padoButtonsAndMenus();
    void returningReReadsTheIni();
    void exitEndsEverything();
    void exitAsksEveryEditorFirst();
    void standaloneWithIni_data();
    void standaloneWithIni();
    void standaloneFirstRun_data();
    void standaloneFirstRun();
    void closingTheLastWindowEnds();

private:
    void writeIni(const char* name, bool nascar, bool indycar);
    QString folder(const char* name) const { return m_dir->filePath(QLatin1String(name)); }
    std::optional<QTemporaryDir> m_dir;
};

void TestPrograms::init()
{
    platform::messages::startRecording();
    m_dir.emplace();
    QVERIFY_OK(tools::makeDemoGame(nascar::game(), folder("nascar")));
    QVERIFY_OK(tools::makeDemoGame(indycar::game(), folder("icr2")));
    QVERIFY(QDir().mkpath(folder("program")));
}

void TestPrograms::cleanup()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    settle();
    QCOMPARE(platform::messages::take().size(), 0);
}

void TestPrograms::writeIni(const char* name, bool nascar, bool indycar)
{
    QByteArray ini = "[Paths]\n";
    if (indycar)
        ini += "IndyCarIIPath=" + folder("icr2").toUtf8() + "\n";
    if (nascar)
        ini += "NascarPath=" + folder("nascar").toUtf8() + "\n";
    QVERIFY(writeBytes(folder("program") + "/" + name, ini));
}

void TestPrograms::padoFirstRunFindsNoGames()
{
    app::startPado(folder("program"));
    QWidget* start = window("frmPADO");
    QVERIFY(start);
    QCOMPARE(readBytes(folder("program/pado.ini")),
             QByteArray("[Paths]\nIndyCarIIPath=C:\\ICR2\nNascarPath=C:\\Nascar\n"));
    QVERIFY(!child<QPushButton>(start, "cmdNascar")->isEnabled());
    QVERIFY(!child<QPushButton>(start, "cmdIndyCar")->isEnabled());
    // The File menu still opens an editor, with empty panels.
    child<QAction>(start, "mnuNascar")->trigger();
    QWidget* editor = window("frmNascar");
    QVERIFY(editor);
    QVERIFY(window("frmPADO"));
    QCOMPARE(child<QComboBox>(editor, "cboTracks")->count(), 0);
}

void TestPrograms::padoButtonsAndMenus()
{
    writeIni("pado.ini", true, true);
    app::startPado(folder("program"));
    QPointer<QWidget> start = window("frmPADO");
    QVERIFY(start);
    QVERIFY(child<QPushButton>(start, "cmdNascar")->isEnabled());

    // The menu shows an editor and keeps the start window; a second time it shows the same one.
    child<QAction>(start, "mnuNascar")->trigger();
    QPointer<QWidget> nascar = window("frmNascar");
    QVERIFY(nascar);
    auto* box = child<QComboBox>(nascar, "cboGR1");
    box->setCurrentIndex(0);
    Q_EMIT box->activated(0);
    child<QAction>(start, "mnuNascar")->trigger();
    settle();
    QCOMPARE(window("frmNascar"), nascar.data());
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(windowCount("frmNascar"), 1);

    // The button with the editor open: the start window goes, the editor is not rebuilt.
    child<QPushButton>(start, "cmdNascar")->click();
    settle();
    QVERIFY(!start);
    QCOMPARE(window("frmNascar"), nascar.data());
    QCOMPARE(box->currentIndex(), 0);

    // From editor to editor: the one left is destroyed, the other made. The edit is dropped
    // once the user says so.
    platform::messages::setNextChoices({platform::Answer::Discard});
    child<QPushButton>(nascar, "cmdToIndyCar")->click();
    QCOMPARE(platform::messages::take().size(), 1);
    settle();
    QVERIFY(!nascar);
    QPointer<QWidget> indycar = window("frmIndyCar");
    QVERIFY(indycar);
    QCOMPARE(child<QComboBox>(indycar, "cboFiles2")->currentText(), "qualify.stg");
    child<QAction>(indycar, "mnuNascar")->trigger();
    settle();
    QVERIFY(!indycar);
    nascar = window("frmNascar");
    QVERIFY(nascar);
    // Made anew: the earlier edit is gone (the demo file's first gear is not the first entry).
    QVERIFY(child<QComboBox>(nascar, "cboGR1")->currentIndex() > 0);
    child<QAction>(nascar, "mnuToMainMenu")->trigger();
    settle();
    QVERIFY(!nascar);
    QVERIFY(window("frmPADO"));
    QCOMPARE(windowCount("frmNascar") + windowCount("frmIndyCar"), 0);
}

void TestPrograms::returningReReadsTheIni()
{
    writeIni("pado.ini", true, true);
    app::startPado(folder("program"));
    child<QPushButton>(window("frmPADO"), "cmdIndyCar")->click();
    settle();
    QVERIFY(!window("frmPADO"));
    writeIni("pado.ini", true, false); // IndyCar Racing II now at its default, not there
    child<QPushButton>(window("frmIndyCar"), "cmdMainMenu")->click();
    settle();
    QWidget* start = window("frmPADO");
    QVERIFY(start);
    QVERIFY(child<QPushButton>(start, "cmdNascar")->isEnabled());
    QVERIFY(!child<QPushButton>(start, "cmdIndyCar")->isEnabled());
}

void TestPrograms::exitEndsEverything()
{
    writeIni("pado.ini", true, true);
    app::startPado(folder("program"));
    QWidget* start = window("frmPADO");
    child<QAction>(start, "mnuIndyCar")->trigger();
    QVERIFY(window("frmIndyCar"));
    QVERIFY(endsProgram([start] { child<QPushButton>(start, "cmdExit")->click(); }));
    QCOMPARE(windowCount("frmPADO") + windowCount("frmIndyCar"), 0);
}

void TestPrograms::exitAsksEveryEditorFirst()
{
    writeIni("pado.ini", true, true);
    app::startPado(folder("program"));
    QPointer<QWidget> start = window("frmPADO");
    child<QAction>(start, "mnuNascar")->trigger();
    child<QAction>(start, "mnuIndyCar")->trigger();
    const QPointer<QWidget> editors[] = {window("frmIndyCar"), window("frmNascar")};
    for (QWidget* editor : editors) {
        auto* box = child<QComboBox>(editor, "cboGR1");
        box->setCurrentIndex(0); // the demo file's first gear is not the first entry
        Q_EMIT box->activated(0);
    }
    // One editor's changes may go, the other's are kept: nothing goes.
    platform::messages::setNextChoices({platform::Answer::Discard, platform::Answer::Cancel});
    child<QPushButton>(start, "cmdExit")->click();
    settle();
    QCOMPARE(platform::messages::take().size(), 2);
    QVERIFY(start && start->isVisible());
    for (QWidget* editor : editors) {
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(child<QComboBox>(editor, "cboGR1")->currentIndex(), 0);
    }
    // From an editor, both may go: a question each, then the program ends without another.
    platform::messages::setNextChoices({platform::Answer::Discard, platform::Answer::Discard});
    QWidget* nascar = editors[1];
    QVERIFY(endsProgram([nascar] { child<QAction>(nascar, "mnuExit")->trigger(); }));
    QCOMPARE(platform::messages::take().size(), 2);
    QCOMPARE(windowCount("frmPADO") + windowCount("frmIndyCar") + windowCount("frmNascar"), 0);
}

void TestPrograms::standaloneWithIni_data()
{
    QTest::addColumn<bool>("nascar");
    QTest::newRow("braxo") << true;
    QTest::newRow("torvek") << false;
}

void TestPrograms::standaloneWithIni()
{
    QFETCH(bool, nascar);
    writeIni(nascar ? "braxo.ini" : "torvek.ini", nascar, !nascar);
    nascar ? app::startBraxo(folder("program")) : app::startTorvek(folder("program"));
    const editor::Game& game = nascar ? nascar::game() : indycar::game();
    QWidget* w = window(game.windowName);
    QVERIFY(w);
    QCOMPARE(windowCount("frmPADO"), 0);
    QVERIFY(!child<QPushButton>(w, game.names.toMainButton)->isVisible());
    QVERIFY(!child<QPushButton>(w, game.names.toOtherButton)->isVisible());
    QVERIFY(!child<QAction>(w, game.names.toMainItem)->isVisible());
    QVERIFY(!child<QAction>(w, game.names.toOtherItem)->isVisible());
    QVERIFY(!child<QLabel>(w, game.names.titleLabel)->isVisible());
    QCOMPARE(child<QComboBox>(w, "cboFiles")->currentText(), "qualify.stg");
    QCOMPARE(child<QComboBox>(w, "cboTracks2")->currentText(),
             QLatin1String(game.catalogue[0].displayName));
}

void TestPrograms::standaloneFirstRun_data()
{
    QTest::addColumn<bool>("nascar");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("braxo") << true << "braxo.ini" << QByteArray("[Paths]\nNascarPath=C:\\Nascar\n")
                           << "Nascar.exe not found!"
                           << QStringList{"Your Nascar.exe file has not been found.",
                                          "Check the braxo.ini file for correct path."};
    QTest::newRow("torvek") << false << "torvek.ini"
                            << QByteArray("[Paths]\nIndyCarIIPath=C:\\ICR2\n")
                            << "Indycar.exe not found!"
                            << QStringList{"Your Indycar.exe file has not been found.",
                                           "Check the torvek.ini file for correct path."};
}

void TestPrograms::standaloneFirstRun()
{
    QFETCH(bool, nascar);
    QFETCH(QString, ini);
    QFETCH(QByteArray, written);
    QFETCH(QString, title);
    QFETCH(QStringList, lines);
    nascar ? app::startBraxo(folder("program")) : app::startTorvek(folder("program"));
    const QString path = folder("program") + "/" + ini;
    QCOMPARE(readBytes(path), written);
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, title);
    QCOMPARE(shown[0].lines.mid(0, 2), lines);
    QVERIFY(shown[0].lines.last().contains(QDir::toNativeSeparators(path)));
    QWidget* w = window(nascar ? "frmNascar" : "frmIndyCar");
    QVERIFY(w);
    QCOMPARE(child<QComboBox>(w, "cboTracks")->count(), 0);
}

void TestPrograms::closingTheLastWindowEnds()
{
    writeIni("braxo.ini", true, false);
    app::startBraxo(folder("program"));
    QWidget* w = window("frmNascar");
    QVERIFY(w);
    QVERIFY(endsProgram([w] { w->close(); }));
    QCOMPARE(windowCount("frmNascar"), 0);
}

QTEST_MAIN(TestPrograms)
#include "tst_programs.moc"
