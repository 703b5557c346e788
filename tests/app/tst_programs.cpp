/*
 * Runs whole programs inside the test process, from their start function through their windows to
 * what they leave in an ini file or in the recorded messages. init() makes a fresh temporary
 * folder with two demo games and an empty program folder; a test may write an ini file there, then
 * starts a program and reaches its widgets by object name. Messages are recorded, so a test must
 * take() those it expects before cleanup() closes the windows and compares what is left with zero.
 * Tests that end a program do so through endsProgram(), which runs a real event loop.
 */
#include "app/start.h"
#include "editor/editorwindow.h"
#include "editor/panel.h"
#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "platform/gui/messagebox.h"
#include "platform/profile.h"
#include "shell/gui/gamefoldersdialog.h"
#include "tests/app/programsupport.h"
#include "tests/testsupport.h"
#include "tests/wording.h"
#include "tools/demogame.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace testsupport;

namespace {

// Types `folder` into the Game Folders dialog over `w`, in the row of the game `suffix` names, and
// presses OK. False when the dialog is not there or has another row.
bool chooseFolder(QWidget* w, const char* suffix, const QString& folder, int rows)
{
    // A null `w` gives a null dialog, so a missing window ends in false just as a missing dialog
    // does. The caller must have opened the dialog first, by triggering mnuGameFolders, since it
    // is only looked up here.
    auto* dialog = w ? w->findChild<shell::GameFoldersDialog*>() : nullptr;
    if (!dialog || dialog->findChildren<QLineEdit*>().size() != rows)
        return false;
    // The suffix completes the object name: "Nascar" looks for txtFolderNascar.
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("txtFolder") + suffix);
    if (!field)
        return false;
    field->setText(folder);
    // click() emits its signal before it returns, so a dialog that is still visible on the next
    // line was not closed by OK, and the result is false.
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    return !dialog->isVisible();
}

// Runs the event loop until the program ends, doing `action` first.
bool endsProgram(const std::function<void()>& action)
{
    bool ended = false;
    // The zero timer fires only once exec() below is running. Called directly, an action that
    // quits would come before the loop exists, and the quit would be lost.
    QTimer::singleShot(0, [&] { action(); });
    // A program that does not end would hang the test. After five seconds this makes exec() return
    // 1, which the comparison with 0 turns into false.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    ended = QCoreApplication::exec() == 0;
    settle();
    return ended;
}

} // namespace

// QTest runs the private slots in the order they are declared, with init() before and cleanup()
// after each one, and for a test with a _data slot around each of its rows.
class TestPrograms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void padoFirstRunFindsNoGames();
    void padoButtonsAndMenus();
    void padoFolderChosenInAnEditor();
    void returningReReadsTheIni();
    void exitEndsEverything();
    void exitAsksEveryEditorFirst();
    void standaloneWithIni_data();
    void standaloneWithIni();
    void standaloneFirstRun_data();
    void standaloneFirstRun();
    // Shares the braxo and torvek rows of standaloneWithIni, so a change to those rows changes
    // this test as well.
    void standaloneWithoutTracks_data() { standaloneWithIni_data(); }
    void standaloneWithoutTracks();
    void standaloneChoosesItsFolder_data() { standaloneWithIni_data(); }
    void standaloneChoosesItsFolder();
    void closingTheLastWindowEnds();
    void eachProgramShowsItsOwnIcon();

private:
    void writeIni(const char* name, bool nascar, bool indycar);
    // Only builds a path and creates nothing. It takes nested names too, such as
    // "program/pado.ini".
    QString folder(const char* name) const { return m_dir->filePath(QLatin1String(name)); }
    // Optional so that emplace() in init() can destroy the previous test's folder and make a new
    // one; no test sees an ini file left by another.
    std::optional<QTemporaryDir> m_dir;
};

void TestPrograms::init()
{
    platform::messages::startRecording();
    m_dir.emplace();
    QVERIFY_OK(tools::makeDemoGame(nascar::game(), folder("nascar")));
    QVERIFY_OK(tools::makeDemoGame(indycar::game(), folder("icr2")));
    // The program folder starts without an ini file, so a test that starts a program without
    // calling writeIni() tests a first run.
    QVERIFY(QDir().mkpath(folder("program")));
}

void TestPrograms::cleanup()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    settle();
    // Taken after the windows are closed, so a question raised by closing one counts as well. A
    // test that leaves a message untaken fails here and not in its own body.
    QCOMPARE(platform::messages::take().size(), 0);
}

// Writes only the keys asked for. A game that is left out has no path in the file, and the program
// then falls back to its default folder, C:\Nascar for the NASCAR game, which does not exist here.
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
    // The test wrote no ini file, so the start itself must have made this one with the default
    // folders. The bytes are compared, so the order of the keys and the line ends count too.
    QCOMPARE(readBytes(folder("program/pado.ini")),
             QByteArray("[Paths]\nIndyCarIIPath=C:\\ICR2\nNascarPath=C:\\Nascar\n"));
    QVERIFY(!child<QPushButton>(start, "cmdNascar")->isEnabled());
    QVERIFY(!child<QPushButton>(start, "cmdIndyCar")->isEnabled());
    // The File menu still opens an editor, with empty panels, and says why once.
    child<QAction>(start, "mnuNascar")->trigger();
    QWidget* editor = window("frmNascar");
    QVERIFY(editor);
    QVERIFY(window("frmPADO"));
    QCOMPARE(child<QComboBox>(editor, "cboTracks")->count(), 0);
    // Taken after both the start and the menu, so a size of 1 also shows that the start window
    // raised no message of its own and that the missing IndyCar folder went unmentioned.
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, "Game Folder Not Found");
    QCOMPARE(shown[0].lines[0], "The NASCAR Racing folder C:\\Nascar does not exist.");
}

void TestPrograms::padoFolderChosenInAnEditor()
{
    // Leaves out the NASCAR path alone, so that its button starts disabled and the folder chosen
    // later is what enables it.
    writeIni("pado.ini", false, true);
    app::startPado(folder("program"));
    QWidget* start = window("frmPADO");
    QVERIFY(!child<QPushButton>(start, "cmdNascar")->isEnabled());
    child<QAction>(start, "mnuNascar")->trigger();
    QWidget* editor = window("frmNascar");
    QCOMPARE(platform::messages::take().size(), 1); // C:\Nascar does not exist

    child<QAction>(editor, "mnuGameFolders")->trigger();
    // Two rows, because this program serves both games; the standalone programs show one.
    QVERIFY(chooseFolder(editor, "Nascar", folder("nascar"), 2));
    // The editor lists the tracks, the start window can open it at once.
    QCOMPARE(child<QComboBox>(editor, "cboTracks")->count(),
             tools::demoTracks(nascar::game()).size());
    QCOMPARE(child<QComboBox>(editor, "cboFiles2")->currentText(), "qualify.stg");
    // `start` is the same window as before: it was kept because the editor was opened from the
    // menu. The new folder must therefore reach a window that is already open.
    QVERIFY(child<QPushButton>(start, "cmdNascar")->isEnabled());
    QVERIFY(!child<QLabel>(start, "lblNotFoundNascar")->isVisible());
    // Reads the file back, to show that the choice was stored and not only held in memory.
    QCOMPARE(platform::readProfileString(folder("program/pado.ini"), "Paths", "NascarPath", {}),
             folder("nascar"));
    // An editor made later uses the new folder too.
    child<QPushButton>(editor, "cmdToIndyCar")->click();
    settle();
    // The way through the IndyCar editor forces a new NASCAR editor, since leaving an editor for
    // the other destroys it. From the click above on, `editor` must not be used.
    child<QAction>(window("frmIndyCar"), "mnuNascar")->trigger();
    settle();
    QCOMPARE(child<QComboBox>(window("frmNascar"), "cboFiles")->currentText(), "qualify.stg");
}

void TestPrograms::padoButtonsAndMenus()
{
    writeIni("pado.ini", true, true);
    app::startPado(folder("program"));
    // A QPointer turns null when its widget is destroyed, which is what the checks such as !start
    // and !nascar below rely on. A plain pointer would dangle.
    QPointer<QWidget> start = window("frmPADO");
    QVERIFY(start);
    QVERIFY(child<QPushButton>(start, "cmdNascar")->isEnabled());

    // The menu shows an editor and keeps the start window; a second time it shows the same one.
    child<QAction>(start, "mnuNascar")->trigger();
    QPointer<QWidget> nascar = window("frmNascar");
    QVERIFY(nascar);
    auto* box = child<QComboBox>(nascar, "cboGR1");
    box->setCurrentIndex(0);
    // Qt emits activated() only when a user picks an entry, not on setCurrentIndex(), so the test
    // emits it by hand to have the change treated as an edit.
    Q_EMIT box->activated(0);
    child<QAction>(start, "mnuNascar")->trigger();
    settle();
    QCOMPARE(window("frmNascar"), nascar.data());
    // The index 0 set above serves as a mark: a rebuilt editor would show the demo file's first
    // gear again, which is not the first entry.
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
    // Counted before settle(), so the question must have been asked and answered within the click.
    // That is why the answer is set beforehand.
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
    // Adding the two counts is enough, as neither can be negative: a sum of 0 means that no editor
    // of either kind is left.
    QCOMPARE(windowCount("frmNascar") + windowCount("frmIndyCar"), 0);
}

void TestPrograms::returningReReadsTheIni()
{
    writeIni("pado.ini", true, true);
    app::startPado(folder("program"));
    child<QPushButton>(window("frmPADO"), "cmdIndyCar")->click();
    settle();
    QVERIFY(!window("frmPADO"));
    // Changes the file while the program runs. The IndyCar button worked a moment ago, so finding
    // it disabled below shows that the way back read the file again.
    writeIni("pado.ini", true, false); // IndyCar Racing II now at its default, not there
    child<QPushButton>(window("frmIndyCar"), "cmdMainMenu")->click();
    settle();
    QWidget* start = window("frmPADO");
    QVERIFY(start);
    // NASCAR kept its path, so this tells a fresh read from a start window that lost both games.
    QVERIFY(child<QPushButton>(start, "cmdNascar")->isEnabled());
    QVERIFY(!child<QPushButton>(start, "cmdIndyCar")->isEnabled());
}

void TestPrograms::exitEndsEverything()
{
    writeIni("pado.ini", true, true);
    app::startPado(folder("program"));
    QWidget* start = window("frmPADO");
    // The menu keeps the start window open, so the exit has two windows to end.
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
    // The order matters further down, where editors[1] is taken as the NASCAR editor.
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
    // Both questions are asked before any editor goes. If the first closed as soon as it got
    // Discard, the Cancel for the second would come too late and the loop below would find a
    // window missing.
    QCOMPARE(platform::messages::take().size(), 2);
    QVERIFY(start && start->isVisible());
    for (QWidget* editor : editors) {
        QVERIFY(editor && editor->isVisible());
        // The edit is still in the box as well: a Discard followed by a Cancel must not put the
        // old value back.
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
    // The ini file gets the program's own key alone: the braxo row writes NascarPath, the torvek
    // row IndyCarIIPath.
    writeIni(nascar ? "braxo.ini" : "torvek.ini", nascar, !nascar);
    nascar ? app::startBraxo(folder("program")) : app::startTorvek(folder("program"));
    const setup::Game& game = nascar ? nascar::game() : indycar::game();
    QWidget* w = window(game.windowName);
    QVERIFY(w);
    QCOMPARE(windowCount("frmPADO"), 0);
    // child() is expected to find these controls: they stay in the window and are only hidden when
    // there is no start window or other game to go to.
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
    // Holds just the first two lines of the message. The lines after them contain a path that
    // changes with the temporary folder, so the test checks those by themselves.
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
    // Unlike the first run of the program for both games, only the key of the program's own game
    // is written.
    QCOMPARE(readBytes(path), written);
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, title);
    QCOMPARE(shown[0].lines.mid(0, 2), lines);
    // Then where that file is, and the other way to the folder.
    QVERIFY_WORDING(shown[0].lines, QDir::toNativeSeparators(path));
    QCOMPARE(shown[0].lines.last(), "Or choose the game's folder in File > Game Folders.");
    QWidget* w = window(nascar ? "frmNascar" : "frmIndyCar");
    QVERIFY(w);
    QCOMPARE(child<QComboBox>(w, "cboTracks")->count(), 0);
}

void TestPrograms::standaloneWithoutTracks()
{
    QFETCH(bool, nascar);
    const setup::Game& game = nascar ? nascar::game() : indycar::game();
    const QString only = folder("only-the-game");
    // The folder holds the game's executable but no tracks, so the message must be about the
    // tracks and not, as on a first run, about the executable.
    QVERIFY(writeBytes(only + "/" + QString::fromLatin1(game.info.exeName), "MZ"));
    // Written by hand because writeIni() can only point at the complete demo games.
    QVERIFY(writeBytes(folder("program") + (nascar ? "/braxo.ini" : "/torvek.ini"),
                       "[Paths]\n" + QByteArray(game.info.iniKey) + "=" + only.toUtf8() + "\n"));
    nascar ? app::startBraxo(folder("program")) : app::startTorvek(folder("program"));
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, "No Tracks Found");
    QVERIFY(shown[0].lines[0].contains(only));
    QCOMPARE(child<QComboBox>(window(game.windowName), "cboTracks")->count(), 0);
}

void TestPrograms::standaloneChoosesItsFolder()
{
    QFETCH(bool, nascar);
    const setup::Game& game = nascar ? nascar::game() : indycar::game();
    const QString ini = folder("program") + (nascar ? "/braxo.ini" : "/torvek.ini");
    nascar ? app::startBraxo(folder("program")) : app::startTorvek(folder("program"));
    QCOMPARE(platform::messages::take().size(), 1); // the executable is not in C:\ here
    QWidget* w = window(game.windowName);
    child<QAction>(w, "mnuGameFolders")->trigger();
    // Its own game alone.
    const QString chosen = folder(nascar ? "nascar" : "icr2");
    QVERIFY(chooseFolder(w, game.info.objectSuffix, chosen, 1));
    // The chosen folder must be stored in the program's own ini file, under its own game's key.
    QCOMPARE(platform::readProfileString(ini, "Paths", QLatin1String(game.info.iniKey), {}),
             chosen);
    QCOMPARE(child<QComboBox>(w, "cboTracks")->count(), tools::demoTracks(game).size());
    QCOMPARE(child<QComboBox>(w, "cboFiles2")->currentText(), "qualify.stg");
}

void TestPrograms::closingTheLastWindowEnds()
{
    writeIni("braxo.ini", true, false);
    app::startBraxo(folder("program"));
    QWidget* w = window("frmNascar");
    QVERIFY(w);
    // No exit button or menu is used: closing the only window must itself end the event loop with
    // code 0.
    QVERIFY(endsProgram([w] { w->close(); }));
    QCOMPARE(windowCount("frmNascar"), 0);
}

// Each program's windows carry its own icon, the small sizes drawn on their own pixels, and
// belong to its desktop entry.
void TestPrograms::eachProgramShowsItsOwnIcon()
{
    // All three ini files name existing games, so that no start raises a message that cleanup()
    // would count as a failure.
    writeIni("pado.ini", true, true);
    writeIni("braxo.ini", true, false);
    writeIni("torvek.ini", false, true);
    struct Started
    {
        app::StartFunction start;
        const char* window;
        const char* id;
    };
    const Started programs[] = {{app::startPado, "frmPADO", "io.github.pado.Pado"},
                                {app::startBraxo, "frmNascar", "io.github.pado.Braxo"},
                                {app::startTorvek, "frmIndyCar", "io.github.pado.Torvek"}};
    QList<QImage> small;
    for (const Started& p : programs) {
        // The second argument has to be written out, since a default argument is not carried along
        // when a function is called through a StartFunction.
        p.start(folder("program"), {});
        QWidget* w = window(p.window);
        QVERIFY(w);
        // The desktop name and the window icon belong to the whole application, so each start must
        // replace what the previous program in this loop set.
        QCOMPARE(QGuiApplication::desktopFileName(), QLatin1String(p.id));
        const QIcon icon = w->windowIcon();
        for (int size : {16, 32, 48, 256})
            QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        // The program keeps it too, for every window made after the first.
        QCOMPARE(QGuiApplication::windowIcon().availableSizes(), icon.availableSizes());
        const QImage drawn(QStringLiteral(":/icons/16x16/apps/%1.png").arg(QLatin1String(p.id)));
        QVERIFY(!drawn.isNull());
        // Both images are brought to one format because QImage does not treat images in different
        // formats as equal, even if they show the same picture.
        small.append(icon.pixmap(QSize(16, 16))
                         .toImage()
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied));
        QCOMPARE(small.last(), drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // Closed before the next round, so the programs do not overlap.
        w->close();
        settle();
    }
    // Each icon matched its own file, which would also hold if the three files had the same
    // picture. These three pairs rule that out.
    QVERIFY(small[0] != small[1] && small[1] != small[2] && small[0] != small[2]);
}

// The class with Q_OBJECT is in a .cpp file, so its moc output has to be included after it, as the
// next line does.
QTEST_MAIN(TestPrograms)
#include "tst_programs.moc"
