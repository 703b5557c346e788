/*
 * Checks how the editor finds tracks and setup files when a folder is crowded, when names vary in
 * letter case, and when the INI file naming the game folder is broken or names a folder beyond
 * plain ASCII. The folder tests open a window directly through WindowOpener, while the INI tests
 * run the program's start function and then look for the window it left on screen. Messages are
 * recorded from init() on, so a test has to take those it causes before cleanup() demands that
 * none is left. The crowded folder is written once for the whole class; the other tests build what
 * they need in a directory made new for each data row.
 */
#include "app/start.h"
#include "editor/editorwindow.h"
#include "editor/panel.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/messagebox.h"
#include "setup/valuelist.h"
#include "tests/faults/faultsupport.h"
#include "tests/games.h"
#include "tests/testsupport.h"
#include "tests/wording.h"
#include "tools/demogame.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using editor::EditorWindow;
using editor::Panel;
using setup::Game;
using namespace faultsupport;
using namespace testsupport;

namespace {

// Must stay within the five digits that manyName() pads to, or the names would differ in length
// and no longer sort by number.
constexpr int ManyFiles = 10000;

// Setup file `i` of the crowded track: every third name in the upper case of a DOS install, so
// that the sorted order is the numbered one only when case is ignored.
QString manyName(int i)
{
    // Zero padding makes text order follow the numbers: 3 gives "S00003.STG" and 4 gives
    // "s00004.stg". Sorted by case, the upper-case third would come first as a block.
    const QString name = QStringLiteral("s%1.stg").arg(i, 5, 10, QLatin1Char('0'));
    return i % 3 == 0 ? name.toUpper() : name;
}

// The first and the last file differ from the others.
const QByteArray& manyBytes(int i)
{
    // Built on the first call and kept, since initTestCase() asks ten thousand times; the returned
    // reference stays valid for the whole run.
    static const QByteArray bytes[] = {tools::demoSetting(gameNamed("nascar"), 0),
                                       tools::demoSetting(gameNamed("nascar"), 1),
                                       tools::demoSetting(gameNamed("nascar"), 2)};
    // File 0 gets demo setting 1, file 9999 gets setting 2 and those between get setting 0, so a
    // panel that loaded a wrong neighbour of either end shows a different record.
    return bytes[i == 0 ? 1 : i == ManyFiles - 1 ? 2 : 0];
}

// A name in one of the spellings players' installs have.
QString spelt(const QString& name, const QString& how)
{
    // The word "lower" matches none of the branches and falls through to the last line, which
    // returns the name just as it was passed in.
    if (how == "upper")
        return name.toUpper();
    if (how == "capitalised")
        return name.left(1).toUpper() + name.mid(1);
    if (how == "mixed") {
        QString s = name;
        // Starts at the second letter and takes every other one, so "abcd" becomes "aBcD".
        for (qsizetype i = 1; i < s.size(); i += 2)
            s[i] = s[i].toUpper();
        return s;
    }
    return name;
}

// startProgram() hands back no window, so the tests search the top-level widgets for a visible
// editor. Null means that none is on screen; callers check this before using the result.
EditorWindow* editorWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* e = qobject_cast<EditorWindow*>(w); e && e->isVisible())
            return e;
    }
    return nullptr;
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, but initTestCase() only once. A slot
// ending in _data supplies the rows of the test whose name it extends.
class TestGameFolders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void tenThousandSetupFiles_data() { gameRows(); }
    void tenThousandSetupFiles();
    void letterCase_data();
    void letterCase();
    void brokenIni_data();
    void brokenIni();
    void iniNamesAnUnusualFolder_data();
    void iniNamesAnUnusualFolder();

private:
    static void startProgram(bool nascar, const QString& programFolder);

    QTemporaryDir m_many; // written once: the files are many
    // Optional so that init() can put a new directory in its place; the old one is destroyed then,
    // and its files go with it.
    std::optional<QTemporaryDir> m_dir;
    WindowOpener m_windows;
};

// A failed check here makes Qt Test skip the test functions altogether, so a half-written crowded
// folder is never tested.
void TestGameFolders::initTestCase()
{
    // A folder both catalogues name, and the only track: the first in both editors.
    const QString track =
        m_many.filePath("tracks/") + QLatin1String(gameNamed("nascar").catalogue[0].folder);
    QVERIFY(QDir().mkpath(track));
    // Written from the last to the first, so that no order of the folder gives the sorted one.
    for (int i = ManyFiles - 1; i >= 0; --i) {
        QFile f(track + "/" + manyName(i));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A setup record is 128 bytes. The file closes at the end of each round, so the loop holds
        // one handle at a time and the bytes are on disk before a window reads them.
        QCOMPARE(f.write(manyBytes(i)), 128);
    }
}

void TestGameFolders::init()
{
    platform::messages::startRecording();
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

void TestGameFolders::cleanup()
{
    // The start functions leave their windows open with no owner in the test, so they are closed
    // here, before editorWindow() could find one in the next row.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    // A widget that deletes itself on close does so through a posted event, and no event loop runs
    // at this point. Sending the event by hand, after the closing that posts it, lets the widget
    // go now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(platform::messages::take().size(), 0); // every message was looked at
}

void TestGameFolders::startProgram(bool nascar, const QString& programFolder)
{
    nascar ? app::startBraxo(programFolder) : app::startTorvek(programFolder);
}

void TestGameFolders::tenThousandSetupFiles()
{
    QFETCH(QString, game);
    const Game& g = gameNamed(game);
    // Numbered order is the expected list order. The entries carry their spelling on disk, so a
    // list that changed a name's case would fail too.
    QStringList sorted;
    for (int i = 0; i < ManyFiles; ++i)
        sorted.append(manyName(i));
    auto w = m_windows.open(g, m_many.path());
    for (int p = 1; p <= 2; ++p) {
        Panel& panel = w->panel(p);
        QCOMPARE(panel.trackBox()->count(), 1);
        QCOMPARE(itemsOf(panel.fileBox()), sorted);
        QCOMPARE(panel.fileBox()->currentIndex(), 0);
        QCOMPARE(panel.document().currentFile(), panel.files().folder() + "/" + sorted.first());
        QCOMPARE(panel.document().record(), recordOf(manyBytes(0)));
    }
    Panel& panel = w->panel(2);
    // Setting the index in code does not send the combo box's activated signal that a user's pick
    // would, so selectFile() is called as a second step to load the file.
    panel.fileBox()->setCurrentIndex(ManyFiles - 1);
    panel.selectFile(ManyFiles - 1);
    QCOMPARE(panel.files().selectedName(), sorted.last());
    QCOMPARE(panel.document().record(), recordOf(manyBytes(ManyFiles - 1)));
    // Panel 1 must still show the first file after panel 2 moved to the last, which shows that the
    // panels do not share a document.
    QCOMPARE(w->panel(1).document().record(), recordOf(manyBytes(0)));
}

void TestGameFolders::letterCase_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("folder"); // how the track folder is spelt
    // The order in which the files are written. A name's place here is also the number of its demo
    // setting, which is how the test knows each file's bytes again.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("sorted");
    for (const char* key : gameKeys()) {
        QTest::addRow("%s lower", key) << key << "lower" << QStringList{"race.stg", "qualify.stg"}
                                       << QStringList{"qualify.stg", "race.stg"};
        QTest::addRow("%s capitalised", key)
            << key << "capitalised" << QStringList{"Race.STG", "Qualify.Stg"}
            << QStringList{"Qualify.Stg", "Race.STG"};
        QTest::addRow("%s upper", key) << key << "upper" << QStringList{"RACE.STG", "QUALIFY.STG"}
                                       << QStringList{"QUALIFY.STG", "RACE.STG"};
        // A sort by character code would give Race.STG, WET.STG, qualify.stg, as capitals come
        // before small letters; the expected order holds only when case is ignored.
        QTest::addRow("%s mixed in one folder", key)
            << key << "mixed" << QStringList{"WET.STG", "Race.STG", "qualify.stg"}
            << QStringList{"qualify.stg", "Race.STG", "WET.STG"};
    }
}

void TestGameFolders::letterCase()
{
    QFETCH(QString, game);
    QFETCH(QString, folder);
    QFETCH(QStringList, files);
    QFETCH(QStringList, sorted);
    const Game& g = gameNamed(game);
    const QString root = m_dir->filePath("game");
    const QString track = root + "/tracks/" + spelt(QLatin1String(g.catalogue[0].folder), folder);
    for (int i = 0; i < files.size(); ++i)
        QVERIFY(writeBytes(track + "/" + files[i], tools::demoSetting(g, i)));
    // In the mixed row "WET.STG" stands first in `files` and so maps to demo setting 0, though it
    // is last in the sorted list.
    auto bytesOf = [&](const QString& name) {
        return tools::demoSetting(g, int(files.indexOf(name)));
    };

    auto w = m_windows.open(g, root);
    for (int p = 1; p <= 2; ++p) {
        const Panel& panel = w->panel(p);
        // The track box shows the catalogue's display name whatever the folder's spelling, while
        // the document's path below must keep the spelling on disk.
        QCOMPARE(itemsOf(panel.trackBox()), QStringList{QLatin1String(g.catalogue[0].displayName)});
        QCOMPARE(itemsOf(panel.fileBox()), sorted);
        QCOMPARE(panel.document().currentFile(), track + "/" + sorted.first());
        QCOMPARE(panel.document().record(), recordOf(bytesOf(sorted.first())));
    }

    // Save writes the file as it is spelt on disk, and makes no other.
    Panel& panel = w->panel(2);
    panel.fileBox()->setCurrentIndex(int(sorted.size()) - 1);
    panel.selectFile(int(sorted.size()) - 1);
    const int gear = indexOf(g, "GR1");
    panel.choose(gear, 0);
    w->findChild<QPushButton*>("cmdSave2")->click();
    QByteArray expected = bytesOf(sorted.last());
    // The value is stored as four raw bytes in the machine's own order, laid over the field at its
    // offset. The array keeps its length, so any other byte the save changed would show in the
    // comparison.
    const qint32 firstGear = setup::ValueList(g.settings[gear].list).value(0);
    expected.replace(g.settings[gear].field.offset, 4,
                     QByteArray(reinterpret_cast<const char*>(&firstGear), 4));
    QCOMPARE(readBytes(track + "/" + sorted.last()), expected);
    // Listing the folder without regard to case gives the order of `sorted`. A second file made
    // under another spelling would appear here as an extra entry.
    QCOMPARE(QDir(track).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase), sorted);

    // Save As starts in the folder as spelt on disk and lists the new file there.
    platform::filedialog::setNextAnswers({track + "/new.stg"});
    // The answer queued above stands in for the user's choice in the dialog, so it has to be set
    // before the click.
    w->findChild<QPushButton*>("cmdSaveAs2")->click();
    QCOMPARE(platform::filedialog::lastOptions().folder, track);
    QCOMPARE(readBytes(track + "/new.stg"), expected.left(128));
    QVERIFY(itemsOf(panel.fileBox()).contains("new.stg"));
    QCOMPARE(panel.fileBox()->currentText(), "new.stg");
    QCOMPARE(panel.document().currentFile(), track + "/new.stg");
}

void TestGameFolders::brokenIni_data()
{
    QTest::addColumn<bool>("nascar");
    QTest::addColumn<QString>("kind"); // what the INI file is: a file, or why it is not read
    QTest::addColumn<QByteArray>("ini");
    // The first byte is zero, so as a C string this would be empty; the length is taken from
    // sizeof, less the closing zero.
    static constexpr char garbage[] = "\x00\x01[Paths\n=\xff\xfe\n[[]]\nNascarPath\r\r\n\x7f";
    // The %1 is filled in by the test, because the data function runs before init() makes the
    // directory. The row without a Paths section holds correct keys under another heading, so a
    // reader that ignored headings would find the game and fail the test.
    const QList<std::pair<const char*, QByteArray>> contents{
        {"empty", {}},
        {"no Paths section", "[Games]\nNascarPath=%1\nIndyCarIIPath=%1\n"},
        {"garbage", QByteArray(garbage, sizeof garbage - 1)},
    };
    for (const bool nascar : {true, false}) {
        const char* program = nascar ? "braxo" : "torvek";
        // These texts are also the end of the expected problem message, so a new wording here
        // changes what brokenIni() demands of the editor.
        for (const char* kind : {"it is a folder", "it is a pipe", "it is a device"})
            QTest::addRow("%s, %s", program, kind) << nascar << kind << QByteArray();
        for (const auto& [name, bytes] : contents)
            QTest::addRow("%s, %s", program, name) << nascar << "file" << bytes;
    }
}

// Each kind of INI file must lead to the same result: one message, a window of the right game with
// empty panels, and the INI path left as it was.
void TestGameFolders::brokenIni()
{
    QFETCH(bool, nascar);
    QFETCH(QString, kind);
    QFETCH(QByteArray, ini);
    const Game& g = nascar ? gameNamed("nascar") : gameNamed("indycar");
    // A game is there, so that nothing but the INI file keeps the editor from it.
    QVERIFY_OK(tools::makeDemoGame(g, m_dir->filePath("game")));
    ini.replace("%1", m_dir->filePath("game").toUtf8());
    const QString program = m_dir->filePath("program");
    const QString iniName = nascar ? "braxo.ini" : "torvek.ini";
    const QString path = program + "/" + iniName;
    QVERIFY(QDir().mkpath(program));
    if (kind == "it is a folder")
        QVERIFY(QDir().mkpath(path + "/inner"));
    else if (kind == "it is a pipe")
        QVERIFY(makePipe(path));
    else if (kind == "it is a device")
        QVERIFY(QFile::link("/dev/zero", path));
    else
        QVERIFY(writeBytes(path, ini));
    const bool file = kind == "file";
    const QString problem = QDir::toNativeSeparators(path) + " could not be read: " + kind;
    // The expectation must be set before the start, and Qt Test also fails the row if the warning
    // never comes.
    if (!file) // told on standard error as well
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QCoreApplication::applicationName() + ": " + problem));

    {
        // Opening a pipe without a writer blocks and /dev/zero has no end, so an editor that tried
        // to read either would hang in this block. The guard covers the start alone.
        const Watchdog guard("starting the editor");
        startProgram(nascar, program);
    }
    const QString exe = nascar ? "Nascar.exe" : "Indycar.exe";
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, exe + " not found!");
    const QString where = "It is " + QDir::toNativeSeparators(path) + ".";
    QCOMPARE(shown[0].lines, (QStringList{"Your " + exe + " file has not been found.",
                                          "Check the " + iniName + " file for correct path.",
                                          file ? where : problem + ".",
                                          "Or choose the game's folder in File > Game Folders."}));
    QVERIFY_WORDING(shown[0].lines, QDir::toNativeSeparators(path));
    EditorWindow* w = editorWindow();
    QVERIFY(w);
    QCOMPARE(w->objectName(), QLatin1String(g.windowName));
    // A missing label counts as empty text, which is what the rows with a readable file expect;
    // the others must show the problem in it.
    const auto* status = w->findChild<QLabel*>("lblProblem");
    QCOMPARE(status ? status->text() : QString(), file ? QString() : problem);
    for (int p = 1; p <= 2; ++p) {
        QCOMPARE(w->panel(p).trackBox()->count(), 0);
        QVERIFY(!w->panel(p).document().showsFile());
    }
    // The INI file is never rewritten once it exists.
    if (kind == "it is a folder")
        QCOMPARE(QDir(path).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{"inner"});
    else if (file)
        QCOMPARE(readBytes(path), ini);
    QCOMPARE(isPipe(path), kind == "it is a pipe");
    // For a path that is no link the target is empty, so this one line checks that the device link
    // is still there and that no other row turned into a link.
    QCOMPARE(QFileInfo(path).symLinkTarget(), kind == "it is a device" ? "/dev/zero" : "");
}

void TestGameFolders::iniNamesAnUnusualFolder_data()
{
    QTest::addColumn<bool>("nascar");
    QTest::addColumn<QString>("folder");
    // In Latin-1 the letter ä is the single byte E4, which is not valid UTF-8 before a "g". The
    // other row holds Japanese letters, which Latin-1 cannot express, so it must be written as
    // UTF-8.
    QTest::addColumn<bool>("latin1"); // the INI file's bytes, as a Western Windows editor saves
    for (const bool nascar : {true, false}) {
        const char* program = nascar ? "braxo" : "torvek";
        QTest::addRow("%s, spaces and letters beyond ASCII", program)
            << nascar << "Meine Spiele/Rennen Größe ø 日本 (1995)" << false;
        QTest::addRow("%s, Latin-1 INI", program) << nascar << "Spiele/Jäger Rennwagen" << true;
    }
}

// No message is expected, which cleanup() confirms. The panels must hold the folder in native
// spelling, list the demo tracks and load a setup, so the path survived decoding as well as
// lookup.
void TestGameFolders::iniNamesAnUnusualFolder()
{
    QFETCH(bool, nascar);
    QFETCH(QString, folder);
    QFETCH(bool, latin1);
    const Game& g = nascar ? gameNamed("nascar") : gameNamed("indycar");
    const QString root = m_dir->filePath(folder);
    QVERIFY_OK(tools::makeDemoGame(g, root));
    const QString program = m_dir->filePath("program");
    const QString path = program + (nascar ? "/braxo.ini" : "/torvek.ini");
    const QString native = QDir::toNativeSeparators(root);
    const QByteArray ini = QByteArray("[Paths]\r\n") + (nascar ? "NascarPath=" : "IndyCarIIPath=") +
                           (latin1 ? native.toLatin1() : native.toUtf8()) + "\r\n";
    QVERIFY(writeBytes(path, ini));

    startProgram(nascar, program);
    EditorWindow* w = editorWindow();
    QVERIFY(w);
    for (int p = 1; p <= 2; ++p) {
        const Panel& panel = w->panel(p);
        QCOMPARE(panel.gameFolder(), native);
        QCOMPARE(panel.trackBox()->count(), tools::demoTracks(g).size());
        QCOMPARE(panel.fileBox()->currentText(), "qualify.stg");
        QCOMPARE(panel.document().record(), recordOf(tools::demoSetting(g, 0)));
    }
    // Starting the program must not rewrite the INI file, not even into another encoding.
    QCOMPARE(readBytes(path), ini);
}

QTEST_MAIN(TestGameFolders)
#include "tst_gamefolders.moc"
