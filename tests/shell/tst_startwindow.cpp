/*
 * Opens the start window on a temporary folder with its own pado.ini and checks its controls, the
 * games it finds and what it asks of the program. FakeNavigator stands in for the program and
 * notes each request as a text in calls, without opening or closing anything. A test lays out
 * pado.ini and the game folders first and then calls open(), because the window reads the file as
 * it is built. The window destroys itself when closed, so m_window is a QPointer that turns null
 * by itself. Message boxes are recorded, and the tests take and compare them.
 */
#include "app/start.h"
#include "platform/gui/messagebox.h"
#include "platform/profile.h"
#include "shell/gui/gamefoldersdialog.h"
#include "shell/gui/startwindow.h"
#include "shell/navigator.h"
#include "tests/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <optional>

using shell::StartWindow;
using shell::Window;
using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

// Records what the start window asks of the program.
class FakeNavigator : public shell::Navigator
{
public:
    // Notes the window to be left but does not close it, which is why the start window is still
    // open after a moveTo in commands().
    void moveTo(const Window& to, QWidget* from) override
    {
        calls.append("moveTo " + name(to));
        froms.append(from);
    }
    void show(const Window& to) override { calls.append("show " + name(to)); }
    // Drops the other two arguments, so in calls a showFile() looks just like a show().
    void showFile(const Window& to, int, const QString&) override { show(to); }
    // Never holds the exit back, so the tests see the exit commands go all the way through.
    [[nodiscard]] bool mayExit() override { return true; }
    // watched turns null once the window is destroyed, so a closed and a deleted window both give
    // plain "exit". A window still visible gives a text that no row expects, and the comparison
    // fails.
    void exit() override
    {
        // The start window is to be closed before the program ends.
        calls.append(watched && watched->isVisible() ? "exit, start window open" : "exit");
    }
    [[nodiscard]] bool has(const Window&) const override { return true; }

    static QString name(const Window& w) { return w.isStart() ? "start" : w.game; }

    QStringList calls;
    // Filled by moveTo() alone, so its entries line up with calls only while nothing else has been
    // asked.
    QList<QWidget*> froms;
    QPointer<QWidget> watched;
};

// Skips viewers that are hidden and returns an empty text when none is open, which matches no
// address a test expects.
QString helpSource()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "helpViewer" && w->isVisible())
            if (auto* b = w->findChild<QTextBrowser*>("helpBrowser"))
                return b->source().toString();
    return {};
}

} // namespace

class TestStartWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { platform::messages::startRecording(); }
    void init();
    void cleanup();
    void controlsAndMenus();
    void menuBarItemByItem();
    void buttonsFollowTheGames_data();
    void buttonsFollowTheGames();
    void firstRunWritesIni();
    void newWindowRereadsIni();
    void homeFolderInIni();
    void gameFoldersChosenHere_data();
    void gameFoldersChosenHere();
    void iniThatIsAPipe();
    void commands_data();
    void commands();
    void helpNoticeAndAbout();
    void f1OpensTopic_data();
    void f1OpensTopic();
    void sizeAndPlace();

private:
    StartWindow* open();
    void writeIni(const QString& indycar, const QString& nascar);
    void installGames();
    void trigger(const char* action);

    std::optional<QTemporaryDir> m_dir;
    // Replaced in init() for an empty record. By then cleanup() has deleted the window that was
    // given the old one.
    std::optional<FakeNavigator> m_navigator;
    // Not an owner: open() and cleanup() delete the window, or it deletes itself on closing.
    QPointer<StartWindow> m_window;
};

// Also throws away messages that a failed test left behind, so they are not blamed on the next
// one.
void TestStartWindow::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_navigator.emplace();
    (void)platform::messages::take();
}

void TestStartWindow::cleanup()
{
    // Harmless after an exit test: the window has then destroyed itself, the QPointer is null, and
    // deleting null does nothing.
    delete m_window.data();
}

StartWindow* TestStartWindow::open()
{
    // The old window goes before the new one is built, so a pointer from an earlier open() must
    // not be used afterwards.
    delete m_window.data();
    // The temporary folder is passed as the program's folder, so pado.ini is looked for, and on a
    // first run created, in there.
    m_window = new StartWindow(*m_navigator, app::padoProgram(), m_dir->path(), ":/help/pado.html");
    m_navigator->watched = m_window.data();
    return m_window;
}

// Replaces the whole file with three lines, so it can be called again to change the folders in the
// middle of a test.
void TestStartWindow::writeIni(const QString& indycar, const QString& nascar)
{
    QVERIFY(writeBytes(
        m_dir->filePath("pado.ini"),
        ("[Paths]\nIndyCarIIPath=" + indycar + "\nNascarPath=" + nascar + "\n").toUtf8()));
}

// Ends by pointing pado.ini at both folders. A test that wants other paths has to call writeIni()
// after this, not before.
void TestStartWindow::installGames()
{
    QVERIFY(writeBytes(m_dir->filePath("icr2/INDYCAR.EXE"), "MZ"));
    QVERIFY(writeBytes(m_dir->filePath("nascar/NASCAR.EXE"), "MZ"));
    writeIni(m_dir->filePath("icr2"), m_dir->filePath("nascar"));
}

void TestStartWindow::trigger(const char* name)
{
    auto* action = m_window->findChild<QAction*>(name);
    QVERIFY2(action, name);
    // Triggering a disabled action does nothing, so without this check a test would fail later
    // with no hint of the cause.
    QVERIFY2(action->isEnabled(), name);
    action->trigger();
}

void TestStartWindow::controlsAndMenus()
{
    StartWindow* w = open();
    QCOMPARE(w->objectName(), QString("frmPADO"));
    QCOMPARE(w->windowTitle(), QString("Pado - 2.1"));
    // Closing the window is thus enough to destroy it, which commands() checks.
    QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));

    auto* banner = w->findChild<QLabel*>("Image1");
    QVERIFY(banner);
    QCOMPARE(banner->pixmap().size(), QSize(580, 90));

    const QList<std::pair<const char*, QString>> buttons = {
        {"cmdIndyCar", "&IndyCar Racing II Editor"},
        {"cmdNascar", "&NASCAR Racing Editor"},
        {"cmdExit", "E&xit"},
    };
    QList<QPushButton*> found;
    for (const auto& [name, caption] : buttons) {
        auto* b = w->findChild<QPushButton*>(name);
        QVERIFY2(b, name);
        QCOMPARE(b->text(), caption);
        QVERIFY(b->font().bold());
        // At 96 dots per inch 14.25 points come to 14.25 * 96 / 72 = 19 pixels.
        QCOMPARE(b->font().pointSizeF(), 14.25);
        found.append(b);
    }
    // The Tab key has to move through the buttons from top to bottom, with nothing in between.
    QCOMPARE(found[0]->nextInFocusChain(), found[1]);
    QCOMPARE(found[1]->nextInFocusChain(), found[2]);
}

// The menu bar, item for item: names, captions, separators, no shortcut keys but Exit's.
void TestStartWindow::menuBarItemByItem()
{
    StartWindow* w = open();
    // Each item is its object name, a blank and its caption, with "-" for the caption of a
    // separator. The lists are compared whole, so a missing, added or moved item fails.
    const QList<std::pair<QString, QStringList>> menus = {
        {"mnuFile &File",
         {"mnuIndyCar &Torvek", "mnuSep1 -", "mnuNascar &Braxo", "mnuSep2 -",
          "mnuGameFolders &Game Folders...", "mnuSep3 -", "mnuExit E&xit"}},
        {"mnuHelp &Help", {"mnuPadoHelp &Pado Help", "mnuHelpAbout &About"}},
    };
    QList<std::pair<QString, QStringList>> shown;
    for (QAction* bar : w->menuBar()->actions()) {
        QMenu* menu = bar->menu();
        QVERIFY(menu);
        QStringList items;
        for (QAction* a : menu->actions()) {
            items.append(a->objectName() + " " + (a->isSeparator() ? "-" : a->text()));
            // Compared for every item, so a shortcut added to any other one fails as well.
            QCOMPARE(a->shortcut(), a->objectName() == "mnuExit"
                                        ? QKeySequence(Qt::CTRL | Qt::Key_Q)
                                        : QKeySequence());
            QVERIFY(a->isVisible());
        }
        shown.append({menu->objectName() + " " + menu->title(), items});
    }
    QCOMPARE(shown, menus);
}

void TestStartWindow::buttonsFollowTheGames_data()
{
    QTest::addColumn<QString>("indycarExe"); // below the game folder "icr2"; empty for none
    QTest::addColumn<QString>("nascarExe");  // below "nascar"
    QTest::addColumn<bool>("indycar");
    QTest::addColumn<bool>("nascar");
    // The file names on disk come first, then whether each button must be usable.
    QTest::newRow("neither") << ""
                             << "" << false << false;
    QTest::newRow("IndyCar Racing II only") << "INDYCAR.EXE"
                                            << "" << true << false;
    QTest::newRow("NASCAR Racing only, lower case") << ""
                                                    << "nascar.exe" << false << true;
    QTest::newRow("both") << "INDYCAR.EXE"
                          << "NASCAR.EXE" << true << true;
    // Both programs are there, but in each other's folder: each button must look for its own
    // executable.
    QTest::newRow("each game's folder holds the other's program")
        << "NASCAR.EXE"
        << "INDYCAR.EXE" << false << false;
    // The slash at the end makes the test create a folder of that name, which must not pass for
    // the program.
    QTest::newRow("a folder named like the program") << "indycar.exe/"
                                                     << "" << false << false;
}

void TestStartWindow::buttonsFollowTheGames()
{
    QFETCH(QString, indycarExe);
    QFETCH(QString, nascarExe);
    QFETCH(bool, indycar);
    QFETCH(bool, nascar);
    for (const auto& [folder, exe] :
         {std::pair{QString("icr2"), indycarExe}, {"nascar", nascarExe}}) {
        // Made even when no program goes into it, so that a missing executable is what disables
        // the button and not a missing folder.
        QVERIFY(QDir().mkpath(m_dir->filePath(folder)));
        if (exe.endsWith('/'))
            QVERIFY(QDir().mkpath(m_dir->filePath(folder + "/" + exe)));
        else if (!exe.isEmpty())
            QVERIFY(writeBytes(m_dir->filePath(folder + "/" + exe), "MZ"));
    }
    writeIni(m_dir->filePath("icr2"), m_dir->filePath("nascar"));
    StartWindow* w = open();

    // FakeNavigator does not override gameFolder(), so this shows that the window passed on the
    // folders it read to the navigator, whether or not a game is in them.
    QCOMPARE(m_navigator->gameFolder("indycar"), m_dir->filePath("icr2"));
    QCOMPARE(m_navigator->gameFolder("nascar"), m_dir->filePath("nascar"));
    const QList<std::tuple<const char*, bool, QString, QString>> buttons = {
        {"cmdIndyCar", indycar, "indycar.exe", "IndyCarIIPath"},
        {"cmdNascar", nascar, "nascar.exe", "NascarPath"},
    };
    for (const auto& [name, enabled, exe, key] : buttons) {
        auto* b = w->findChild<QPushButton*>(name);
        QCOMPARE(b->isEnabled(), enabled);
        // In the window, not only in the tooltip: a line for each game not found, with the link.
        auto* line = w->findChild<QLabel*>(QString(name).replace("cmd", "lblNotFound"));
        QVERIFY(line);
        // The window is never shown in this test, so isVisible() would be false for every label.
        // isVisibleTo() tells whether the label would appear along with the window.
        QCOMPARE(line->isVisibleTo(w), !enabled);
        const QString tip = b->toolTip();
        if (enabled) {
            QVERIFY2(!tip.contains("not found"), qPrintable(tip));
            continue;
        }
        // The line names the executable and the folder searched, with the name in lower case
        // whatever the case on disk.
        QVERIFY2(line->text().startsWith(exe + " was not found in " +
                                         QDir::toNativeSeparators(m_dir->filePath(
                                             name == QString("cmdNascar") ? "nascar" : "icr2"))),
                 qPrintable(line->text()));
        QVERIFY2(line->text().contains(">Game Folders...</a>"), qPrintable(line->text()));
        // A button that cannot be used says what is missing where, and what to change.
        for (const QString& part :
             {exe, QDir::toNativeSeparators(m_dir->path()), key, QString("[Paths]"),
              QDir::toNativeSeparators(m_dir->filePath("pado.ini"))})
            QVERIFY2(tip.contains(part), qPrintable(tip + " lacks " + part));
    }
    QVERIFY(w->findChild<QPushButton*>("cmdExit")->isEnabled());
    // The menu items stay usable without the games: commands() opens both editors from the menu
    // when neither is installed.
    for (QAction* a : w->findChildren<QAction*>())
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    // A game that is not found is told in the window and never in a message box.
    QVERIFY(platform::messages::take().isEmpty());
}

void TestStartWindow::firstRunWritesIni()
{
    const QString ini = m_dir->filePath("pado.ini");
    // The window must create the file itself, so the test first makes sure that none is there.
    QVERIFY(!QFileInfo::exists(ini));
    StartWindow* w = open();
    QCOMPARE(readBytes(ini),
             QByteArray("[Paths]\nIndyCarIIPath=C:\\ICR2\nNascarPath=C:\\Nascar\n"));
    // The defaults reach the navigator in the same run that writes them, without a second start.
    QCOMPARE(m_navigator->gameFolder("indycar"), QString("C:\\ICR2"));
    QCOMPARE(m_navigator->gameFolder("nascar"), QString("C:\\Nascar"));
    QVERIFY(!w->findChild<QPushButton*>("cmdIndyCar")->isEnabled());
    QVERIFY(w->findChild<QPushButton*>("cmdIndyCar")->toolTip().contains("C:\\ICR2"));
    QVERIFY(!w->findChild<QPushButton*>("cmdNascar")->isEnabled());
    QVERIFY(platform::messages::take().isEmpty());
}

void TestStartWindow::newWindowRereadsIni()
{
    // Both paths lead to a folder that does not exist, so the window starts with both buttons
    // disabled.
    writeIni(m_dir->filePath("none"), m_dir->filePath("none"));
    open();
    QVERIFY(!m_window->findChild<QPushButton*>("cmdNascar")->isEnabled());

    installGames(); // the user edits pado.ini while the program runs
    // The open window does not follow changes to the file; only the window built next sees them.
    QVERIFY(!m_window->findChild<QPushButton*>("cmdNascar")->isEnabled());
    open(); // an editor's "To Main Menu" makes the start window anew
    QVERIFY(m_window->findChild<QPushButton*>("cmdNascar")->isEnabled());
    QVERIFY(m_window->findChild<QPushButton*>("cmdIndyCar")->isEnabled());
    QCOMPARE(m_navigator->gameFolder("nascar"), m_dir->filePath("nascar"));
    QCOMPARE(m_navigator->gameFolder("indycar"), m_dir->filePath("icr2"));
}

void TestStartWindow::homeFolderInIni()
{
    const QByteArray home = qgetenv("HOME");
    // With the temporary folder as home, "~/icr2" and the folder that installGames() fills are the
    // same place.
    qputenv("HOME", m_dir->path().toLocal8Bit());
    installGames();
    // Replaces the full paths that installGames() has just written.
    writeIni("~/icr2", "~/nascar");
    StartWindow* w = open();
    // The file is read inside open(), so HOME is needed no longer. It is restored ahead of the
    // checks because a failing one returns at once.
    qputenv("HOME", home);
    QVERIFY(w->findChild<QPushButton*>("cmdNascar")->isEnabled());
    QVERIFY(w->findChild<QPushButton*>("cmdIndyCar")->isEnabled());
    // The navigator gets the expanded path, so its users never meet a "~/".
    QCOMPARE(m_navigator->gameFolder("nascar"), m_dir->filePath("nascar"));
    QCOMPARE(m_navigator->gameFolder("indycar"), m_dir->filePath("icr2"));
}

void TestStartWindow::gameFoldersChosenHere_data()
{
    QTest::addColumn<QString>("from"); // the command that opens the dialog
    QTest::newRow("File menu") << "mnuGameFolders";
    QTest::newRow("the line of the game not found") << "lblNotFoundNascar";
}

void TestStartWindow::gameFoldersChosenHere()
{
    QFETCH(QString, from);
    QVERIFY(writeBytes(m_dir->filePath("games/NASCAR/NASCAR.EXE"), "MZ"));
    // Neither folder holds a game, so the lines for both show. The test puts only the NASCAR
    // Racing folder right.
    writeIni("C:\\ICR2", m_dir->filePath("none"));
    StartWindow* w = open();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto* line = w->findChild<QLabel*>("lblNotFoundNascar");
    QVERIFY(line->isVisible());
    // The name in the row is either a label or a menu action. For "mnuGameFolders" no label is
    // found, and the action is triggered instead.
    if (auto* link = w->findChild<QLabel*>(from)) {
        // The address is taken from the label's own text, so the signal carries what a click on
        // the link would, whatever the address is.
        const auto href =
            QRegularExpression("href=\"([^\"]*)\">Game Folders...</a>").match(link->text());
        QVERIFY2(href.hasMatch(), qPrintable(link->text()));
        Q_EMIT link->linkActivated(href.captured(1));
    } else {
        trigger(qPrintable(from));
    }
    // The dialog is a child of the window, and the command returns while it is still open, so the
    // test can go on to fill it in.
    auto* dialog = w->findChild<shell::GameFoldersDialog*>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLineEdit*>("txtFolderNascar")->text(), m_dir->filePath("none"));
    QCOMPARE(dialog->findChild<QLineEdit*>("txtFolderIndyCar")->text(), "C:\\ICR2");
    // The IndyCar row keeps its missing folder. OK accepts that, as it checks only the rows that
    // were changed.
    dialog->findChild<QLineEdit*>("txtFolderNascar")->setText(m_dir->filePath("games/NASCAR"));
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();

    // Checked again at once: the button can be used, the line has gone.
    QVERIFY(w->findChild<QPushButton*>("cmdNascar")->isEnabled());
    // The same label as before: the open window is brought up to date and not replaced by a new
    // one.
    QVERIFY(!line->isVisible());
    // Correcting one game leaves the other as it was, with its button disabled and its line
    // showing.
    QVERIFY(!w->findChild<QPushButton*>("cmdIndyCar")->isEnabled());
    QVERIFY(w->findChild<QLabel*>("lblNotFoundIndyCar")->isVisible());
    QCOMPARE(m_navigator->gameFolder("nascar"), m_dir->filePath("games/NASCAR"));
    QCOMPARE(platform::readProfileString(m_dir->filePath("pado.ini"), "Paths", "NascarPath", {}),
             m_dir->filePath("games/NASCAR"));
    QCOMPARE(readBytes(m_dir->filePath("pado.ini")).count("\n"), 3); // no line more or less
    // Choosing folders concerns the window alone; no other window may be asked for on the way.
    QVERIFY(m_navigator->calls.isEmpty());
    QVERIFY(platform::messages::take().isEmpty());
}

// Never waited on: the defaults are used, the pipe is left, and the reason is told on standard
// error, in the status line and in the buttons' tips.
void TestStartWindow::iniThatIsAPipe()
{
    const QString ini = m_dir->filePath("pado.ini");
    QVERIFY(testsupport::makePipe(ini));
    const QString problem = QDir::toNativeSeparators(ini) + " could not be read: it is a pipe";
    // Has to come before open(), where the warning is given. Qt Test also fails the test if the
    // message never arrives, so this line checks the output on standard error.
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QCoreApplication::applicationName() + ": " + problem));
    StartWindow* w = nullptr;
    {
        // The inner block limits the guard to the opening. Reading a pipe without a writer would
        // block there, and the checks further down need no time limit.
        const testsupport::Watchdog guard("opening the start window");
        w = open();
    }
    QCOMPARE(m_navigator->gameFolder("nascar"), QString("C:\\Nascar"));
    QCOMPARE(m_navigator->gameFolder("indycar"), QString("C:\\ICR2"));
    const auto* status = w->findChild<QLabel*>("lblProblem");
    QVERIFY(status);
    QCOMPARE(status->text(), problem);
    for (const char* name : {"cmdIndyCar", "cmdNascar"}) {
        const auto* b = w->findChild<QPushButton*>(name);
        // Disabled because the default folders hold no game here, not because of the pipe itself.
        QVERIFY(!b->isEnabled());
        QVERIFY2(b->toolTip().contains(problem), qPrintable(b->toolTip()));
    }
    // The defaults must not have been written over the pipe.
    QVERIFY(testsupport::isPipe(ini));
    QVERIFY(platform::messages::take().isEmpty());
}

void TestStartWindow::commands_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("gamesInstalled");
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("stays"); // the start window is still open afterwards
    // The buttons move to an editor, while the menu items below show one beside the start window.
    // The window stays here too, because FakeNavigator closes nothing.
    QTest::newRow("cmdIndyCar") << "cmdIndyCar" << true << "moveTo indycar" << true;
    QTest::newRow("cmdNascar") << "cmdNascar" << true << "moveTo nascar" << true;
    // The menu commands work without the game, where the button for it would be disabled.
    QTest::newRow("mnuIndyCar, game not found") << "mnuIndyCar" << false << "show indycar" << true;
    QTest::newRow("mnuNascar, game not found") << "mnuNascar" << false << "show nascar" << true;
    QTest::newRow("cmdExit") << "cmdExit" << true << "exit" << false;
    QTest::newRow("mnuExit") << "mnuExit" << false << "exit" << false;
    QTest::newRow("Ctrl+Q") << "Ctrl+Q" << false << "exit" << false;
}

void TestStartWindow::commands()
{
    QFETCH(QString, control);
    QFETCH(bool, gamesInstalled);
    QFETCH(QString, call);
    QFETCH(bool, stays);
    // Without the games the window finds no pado.ini and writes one with the defaults, as on a
    // first run.
    if (gamesInstalled)
        installGames();
    StartWindow* w = open();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QByteArray name = control.toLatin1();
    // The name decides how the command is given: a button is clicked, a key sequence is typed, and
    // anything else is triggered as a menu action.
    if (auto* button = w->findChild<QPushButton*>(control)) {
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    } else if (control.startsWith("Ctrl+")) {
        w->activateWindow();
        // A shortcut is acted on only in the active window, so the key is not sent before the
        // window is one.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keySequence(w, QKeySequence(control));
    } else {
        trigger(name.constData());
    }
    // Compares the whole list, so a command that asks twice or asks for something more fails too.
    QCOMPARE(m_navigator->calls, QStringList{call});
    if (call.startsWith("moveTo")) // the navigator closes the start window it is given
        QCOMPARE(m_navigator->froms, QList<QWidget*>{w});
    // Closing only posts the deletion, so w can still be asked here even after an exit. Past the
    // next statement it may dangle, and only m_window is used.
    QCOMPARE(w->isVisible(), stays);
    // Posted deletions wait for an event loop, and the test does not return to one, so they are
    // carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_window.isNull(), !stays); // closed means destroyed
    QVERIFY(platform::messages::take().isEmpty());
}

void TestStartWindow::helpNoticeAndAbout()
{
    open();
    trigger("mnuPadoHelp");
    QList<platform::ShownMessage> shown = platform::messages::take();
    // Checked before shown[0] is used, since a failing comparison returns and so keeps an empty
    // list from being indexed.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QString("Pado Help"));
    QCOMPARE(shown[0].lines, QStringList({"No help is available at this screen.",
                                          "Select IndyCar or NASCAR editor. You",
                                          "can access the help file from there."}));

    trigger("mnuHelpAbout");
    shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QString("Pado"));
    // Beyond the first line, only the number of lines and the absence of blank ones are checked,
    // so the rest of the notice may be reworded.
    QVERIFY(shown[0].lines.size() >= 2);
    QCOMPARE(shown[0].lines[0], QString("  Pado - Version 2.1"));
    for (const QString& line : shown[0].lines)
        QVERIFY(!line.trimmed().isEmpty());
    // Help and About are answered by the window itself and must not reach the navigator.
    QVERIFY(m_navigator->calls.isEmpty());
}

void TestStartWindow::f1OpensTopic_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("opened");
    QTest::newRow("cmdIndyCar") << "cmdIndyCar"
                                << "qrc:/help/pado.html#topic-2";
    // The topic depends on the button that has the focus, so each game's button leads to a
    // different place in the same page.
    QTest::newRow("cmdNascar") << "cmdNascar"
                               << "qrc:/help/pado.html#topic-3";
    // Without a topic of its own the button opens the page at its start, with no "#" part in the
    // address.
    QTest::newRow("cmdExit: the contents") << "cmdExit"
                                           << "qrc:/help/pado.html";
}

void TestStartWindow::f1OpensTopic()
{
    QFETCH(QString, control);
    QFETCH(QString, opened);
    installGames(); // a disabled button cannot have the focus
    StartWindow* w = open();
    w->show();
    w->activateWindow();
    // Only a control in the active window has the keyboard focus, so hasFocus() below would fail
    // without this wait.
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto* button = w->findChild<QPushButton*>(control);
    button->setFocus();
    QVERIFY(button->hasFocus());
    QTest::keyClick(button, Qt::Key_F1);
    QCOMPARE(helpSource(), opened);
    QVERIFY(m_navigator->calls.isEmpty());
}

void TestStartWindow::sizeAndPlace()
{
    StartWindow* w = open();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const qreal dpi = w->logicalDpiY();
    // The sizes are in 1/1440 inch and grow with the screen's resolution. At 96 dots per inch the
    // window must be at least 9480 * 96 / 1440 = 632 wide and 6510 * 96 / 1440 = 434 high.
    QVERIFY(w->width() >= qRound(9480 * dpi / 1440));
    QVERIFY(w->height() >= qRound(6510 * dpi / 1440));
    // With large fonts the layout may need more than the size above, and the window then has to be
    // larger.
    QVERIFY(w->width() >= w->minimumSizeHint().width());
    QVERIFY(w->height() >= w->minimumSizeHint().height());

    // Centred up to the frame, which is not known before the window is first shown.
    const QPoint off = w->frameGeometry().center() - w->screen()->availableGeometry().center();
    // The width of the left border and the height of the title bar. With 4 and 30 pixels the
    // centre may be off by at most 5 across and 31 down, the extra pixel being for rounding.
    const QPoint frame = w->geometry().topLeft() - w->frameGeometry().topLeft();
    QVERIFY2(qAbs(off.x()) <= frame.x() + 1 && qAbs(off.y()) <= frame.y() + 1,
             qPrintable(QString("%1 %2 off the centre").arg(off.x()).arg(off.y())));

    // Every control lies inside the window, none is cut short, and none covers another. On a first
    // run neither game is found: the lines of both are shown, wrapped to the window's width.
    const QRect area = w->centralWidget()->rect();
    QList<QRect> taken;
    // Each control is compared with those before it in the list, so six controls give all 15 pairs
    // without comparing any pair twice.
    for (const char* name : {"Image1", "cmdIndyCar", "cmdNascar", "cmdExit", "lblNotFoundIndyCar",
                             "lblNotFoundNascar"}) {
        auto* c = w->findChild<QWidget*>(name);
        QVERIFY2(c->isVisible(), name);
        // geometry() is relative to the parent, so this comparison is right only for direct
        // children of the central widget.
        QVERIFY2(area.contains(c->geometry()), name);
        // A wrapped label has no single size it needs: its height depends on its width, so it is
        // measured at the width it got. The other controls must have at least the size they ask
        // for.
        const bool whole = c->hasHeightForWidth() ? c->height() >= c->heightForWidth(c->width())
                                                  : c->width() >= c->sizeHint().width() &&
                                                        c->height() >= c->sizeHint().height();
        QVERIFY2(whole, name);
        for (const QRect& other : taken)
            QVERIFY2(!other.intersects(c->geometry()), name);
        // Added after the comparison, or the control would be found to cover itself.
        taken.append(c->geometry());
    }
}

// The tests need a QApplication and windows that can be shown and made active, so the run needs a
// display platform that supports both.
QTEST_MAIN(TestStartWindow)
#include "tst_startwindow.moc"
