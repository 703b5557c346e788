/*
 * Types folders into the rows of a GameFoldersDialog, presses OK, Cancel or Browse, and compares
 * the state lines, the recorded messages and the bytes left in pado.ini. Before each row of a
 * test, init() makes a temporary folder, writes keptIni into it and points HOME at a subfolder, so
 * the tests build their paths from root(), home() and ini(). open() shows a dialog on that file
 * and keeps it in m_dialog. A test that provokes a message has to take() it, because cleanup()
 * fails when one is left over.
 */
#include "platform/gui/filedialog.h"
#include "platform/gui/messagebox.h"
#include "platform/profile.h"
#include "shell/gui/gamefoldersdialog.h"
#include "tests/games.h"
#include "tests/testsupport.h"
#include "tests/wording.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using shell::GameFoldersDialog;
using namespace testsupport;

namespace {

// pado.ini as a player keeps it: Windows line ends, a comment, another section and key.
const QByteArray keptIni =
    "; my games\r\n[Paths]\r\nIndyCarIIPath=C:\\ICR2\r\nNascarPath=C:\\Nascar"
    "\r\nExtra=kept\r\n\r\n[Window]\r\nLeft=10\r\n";

} // namespace

// The Game Folders dialog: its rows, what each folder typed is said to hold, and what OK writes
// or refuses.
class TestGameFoldersDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase() once, and init() and cleanup() around each row of each test. A
    // slot ending in _data only fills the table for the slot it is named after.
    void initTestCase();
    void init();
    void cleanup();

    void rowsOfEachProgram_data();
    void rowsOfEachProgram();
    void typedFolder_data();
    void typedFolder();
    void okKeepsEveryOtherLine();
    void okWritesTheIniAsFound_data();
    void okWritesTheIniAsFound();
    void unwritableIni();
    void browse();

private:
    // m_dialog keeps ownership, so the pointer returned is good only until the next open() or
    // cleanup().
    GameFoldersDialog* open(const char* program = "pado");
    // A game folder below the temporary folder: the executable as a DOS install spells it, one
    // track with a setup and one with only a note.
    void install(const QString& folder, const char* game);
    // The three paths need the folder that init() makes; before that m_dir is empty and must not
    // be dereferenced.
    QString root() const { return m_dir->path(); }
    QString home() const { return m_dir->filePath("home"); }
    QString ini() const { return m_dir->filePath("pado.ini"); }
    // `{root}` and `{home}` in a row of a table, filled in.
    QString filled(QString text) const
    {
        return text.replace("{root}", root()).replace("{home}", home());
    }
    // A QVERIFY that fails in a helper such as this one or install() leaves only the helper: the
    // test is marked failed but runs on in the caller.
    void pressOk();

    QByteArray m_home;
    // Optional so that init() can replace it: emplace() first destroys the previous folder with
    // its files, then makes a new one.
    std::optional<QTemporaryDir> m_dir;
    std::unique_ptr<GameFoldersDialog> m_dialog;
};

void TestGameFoldersDialog::initTestCase()
{
    platform::messages::startRecording();
    // Kept for cleanup(), since init() overwrites HOME before every row.
    m_home = qgetenv("HOME");
}

void TestGameFoldersDialog::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(home()));
    // "~/" in a typed folder and the start folder of Browse depend on HOME. Pointing it below the
    // temporary folder keeps the real home folder out of the results.
    qputenv("HOME", home().toLocal8Bit());
    QVERIFY(writeBytes(ini(), keptIni));
}

void TestGameFoldersDialog::cleanup()
{
    // Destroyed before the count below, so that a message raised while the dialog goes away is
    // counted too.
    m_dialog.reset();
    qputenv("HOME", m_home);
    QCOMPARE(platform::messages::take().size(), 0); // every message was looked at
}

GameFoldersDialog* TestGameFoldersDialog::open(const char* program)
{
    // The new dialog is built, and has read the INI file, before the assignment deletes the old
    // one. Pointers to the old dialog or its fields dangle from here on.
    m_dialog = std::make_unique<GameFoldersDialog>(programNamed(program), ini());
    // show() returns at once, so the test can type and click without a nested event loop.
    m_dialog->show();
    return m_dialog.get();
}

void TestGameFoldersDialog::install(const QString& folder, const char* game)
{
    const setup::Game& g = gameNamed(game);
    // Upper case on disk, while the state line names "nascar.exe": the rows that accept this
    // folder also prove that the search ignores case.
    QVERIFY(writeBytes(folder + "/" + QString::fromLatin1(g.info.exeName).toUpper(), "MZ"));
    // Only the first track of the catalogue gets a setup file. The second gets a note, so a count
    // of track folders would give 2 where the state line must say "1 track with setups".
    QVERIFY(writeBytes(folder + "/TRACKS/" + QString::fromLatin1(g.catalogue[0].folder).toUpper() +
                           "/RACE.STG",
                       QByteArray(128, '\0')));
    QVERIFY(writeBytes(folder + "/TRACKS/" + QString::fromLatin1(g.catalogue[1].folder).toUpper() +
                           "/NOTES.TXT",
                       "x"));
}

void TestGameFoldersDialog::pressOk()
{
    // click() runs the dialog's handlers before it returns, so the result, the messages and the
    // file can be checked straight after pressOk().
    auto* box = m_dialog->findChild<QDialogButtonBox*>();
    QVERIFY(box);
    box->button(QDialogButtonBox::Ok)->click();
}

void TestGameFoldersDialog::rowsOfEachProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("games"); // object name suffixes of the rows
    QTest::addColumn<QStringList>("folders");
    // The order inside the lists counts: the test compares them with the fields in the order
    // findChildren() returns them.
    QTest::newRow("pado") << "pado" << QStringList{"IndyCar", "Nascar"}
                          << QStringList{"C:\\ICR2", "C:\\Nascar"};
    QTest::newRow("braxo") << "braxo" << QStringList{"Nascar"} << QStringList{"C:\\Nascar"};
    QTest::newRow("torvek") << "torvek" << QStringList{"IndyCar"} << QStringList{"C:\\ICR2"};
}

// Starts from the fields that exist rather than from the names expected, so a row too many for the
// program fails as surely as a missing one.
void TestGameFoldersDialog::rowsOfEachProgram()
{
    QFETCH(QString, program);
    QFETCH(QStringList, games);
    QFETCH(QStringList, folders);
    GameFoldersDialog* d = open(qPrintable(program));
    QCOMPARE(d->objectName(), "dlgGameFolders");
    QVERIFY(d->findChild<QDialogButtonBox*>());
    QStringList rows;
    QStringList shown;
    for (QLineEdit* field : d->findChildren<QLineEdit*>()) {
        // Cutting the 9 characters of "txtFolder" from "txtFolderNascar" leaves "Nascar", the
        // ending that the row's Browse button and state label must share.
        const QString suffix = field->objectName().mid(QString("txtFolder").size());
        rows.append(suffix);
        shown.append(field->text());
        QVERIFY(d->findChild<QPushButton*>("cmdBrowse" + suffix));
        // No game is in C:\ on this machine, and its line says so.
        auto* state = d->findChild<QLabel*>("lblFolder" + suffix);
        QVERIFY(state);
        QVERIFY2(state->text().endsWith("does not exist"), qPrintable(state->text()));
    }
    QCOMPARE(rows, games);
    QCOMPARE(shown, folders);
}

void TestGameFoldersDialog::typedFolder_data()
{
    QTest::addColumn<QString>("game"); // the row typed into
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line"); // the row's state line
    // False means that OK has to keep the dialog open, show one message and leave the file alone.
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the game") << "nascar"
                              << "{root}/nascar"
                              << "nascar.exe found; 1 track with setups" << true;
    // The blanks are dropped before the folder is looked up, and they are not written to the file
    // either.
    QTest::newRow("with blanks around") << "indycar"
                                        << "  {root}/icr2 "
                                        << "indycar.exe found; 1 track with setups" << true;
    QTest::newRow("in the home folder") << "nascar"
                                        << "~/nascar"
                                        << "nascar.exe found; 1 track with setups" << true;
    QTest::newRow("no executable") << "nascar"
                                   << "{root}/empty"
                                   << "nascar.exe is not in {root}/empty" << false;
    // The folder does hold a game, but each row looks for its own executable only.
    QTest::newRow("the other game's executable") << "indycar"
                                                 << "{root}/nascar"
                                                 << "indycar.exe is not in {root}/nascar" << false;
    QTest::newRow("missing folder") << "nascar"
                                    << "{root}/none"
                                    << "{root}/none does not exist" << false;
    QTest::newRow("missing folder in the home folder") << "nascar"
                                                       << "~/none"
                                                       << "{home}/none does not exist" << false;
    // Only "~/" stands for the home folder. "~nascar" stays a plain name, and the message repeats
    // it unexpanded.
    QTest::newRow("~ without a slash is a name") << "nascar"
                                                 << "~nascar"
                                                 << "~nascar does not exist" << false;
    // The path exists but is a file, which gets a message of its own instead of "does not exist".
    QTest::newRow("the executable itself") << "nascar"
                                           << "{root}/nascar/NASCAR.EXE"
                                           << "{root}/nascar/NASCAR.EXE is not a folder" << false;
    QTest::newRow("nothing") << "nascar"
                             << ""
                             << "No folder is given" << false;
}

// Checks the state line as soon as the text is set, then presses OK and follows one of two paths:
// written and closed, or refused with that same state line in the message.
void TestGameFoldersDialog::typedFolder()
{
    QFETCH(QString, game);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(bool, accepted);
    install(root() + "/nascar", "nascar");
    install(root() + "/icr2", "indycar");
    install(home() + "/nascar", "nascar");
    // A track folder without an executable: the row "no executable" shows that tracks alone do not
    // make a game folder.
    QVERIFY(QDir().mkpath(root() + "/empty/tracks/atlanta"));
    const QString suffix = QLatin1String(gameNamed(game).info.objectSuffix);

    GameFoldersDialog* d = open();
    auto* field = d->findChild<QLineEdit*>("txtFolder" + suffix);
    auto* state = d->findChild<QLabel*>("lblFolder" + suffix);
    QVERIFY(field && state);
    // setText() emits textChanged() but not textEdited(), so the state line has to follow the
    // former to pass here.
    field->setText(filled(typed));
    QCOMPARE(state->text(), filled(line));
    pressOk();
    // Taken once, ahead of both branches, because taking empties the record that cleanup() expects
    // to find empty.
    const auto shown = platform::messages::take();
    if (accepted) {
        QCOMPARE(shown.size(), 0);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(!d->isVisible());
        // Written as typed, "~/" and all, trimmed; read back it is the home folder.
        const QString key = QLatin1String(gameNamed(game).info.iniKey);
        QCOMPARE(platform::readProfileString(ini(), "Paths", key, {}), filled(typed).trimmed());
        // Only the changed row is reported, under the game's name and not under its INI key. The
        // other row still shows C:\ICR2 and is absent.
        QCOMPARE(d->written(), (QMap<QString, QString>{{game, filled(typed).trimmed()}}));
        return;
    }
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, "Game Folders");
    const QString name = QLatin1String(gameNamed(game).info.name);
    // The first line is built from the state line the row already showed, so the two texts cannot
    // drift apart unnoticed.
    QCOMPARE(shown[0].lines,
             (QStringList{platform::sentence(name + ": " + filled(line)),
                          "Nothing was written: give each game the folder that holds its "
                          "program, or Cancel."}));
    QVERIFY_WORDING(shown[0].lines, QString());
    QVERIFY(d->isVisible());
    QCOMPARE(readBytes(ini()), keptIni);
}

// Opens three dialogs in turn on one pado.ini. Each starts from what the one before left there,
// and the whole file is compared every time.
void TestGameFoldersDialog::okKeepsEveryOtherLine()
{
    install(root() + "/nascar", "nascar");
    install(root() + "/icr2", "indycar");
    // Only NASCAR Racing is changed: the IndyCar Racing II folder, not installed, is not refused.
    GameFoldersDialog* d = open();
    d->findChild<QLineEdit*>("txtFolderNascar")->setText(root() + "/nascar");
    pressOk();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QByteArray expected = keptIni;
    // The key is part of the text replaced, so only that line changes. The "\r\n" behind it is
    // not, so Windows line ends have to survive.
    expected.replace("NascarPath=C:\\Nascar", "NascarPath=" + (root() + "/nascar").toUtf8());
    QCOMPARE(readBytes(ini()), expected);

    // Both changed: both written, in one go.
    d = open();
    // HOME is {root}/home, so "~/../nascar" leads to {root}/nascar and is accepted. The file must
    // hold it as typed, not resolved.
    d->findChild<QLineEdit*>("txtFolderNascar")->setText("~/../nascar");
    d->findChild<QLineEdit*>("txtFolderIndyCar")->setText(root() + "/icr2");
    pressOk();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    expected = keptIni;
    expected.replace("NascarPath=C:\\Nascar", "NascarPath=~/../nascar");
    expected.replace("IndyCarIIPath=C:\\ICR2", "IndyCarIIPath=" + (root() + "/icr2").toUtf8());
    QCOMPARE(readBytes(ini()), expected);

    // Cancel writes nothing.
    d = open();
    // OK would refuse this folder for NASCAR Racing. Cancel must not check it at all: a message
    // would remain and fail cleanup().
    d->findChild<QLineEdit*>("txtFolderNascar")->setText(root() + "/icr2");
    d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(readBytes(ini()), expected);
}

void TestGameFoldersDialog::okWritesTheIniAsFound_data()
{
    QTest::addColumn<QString>("how");
    // The text in "how" is more than a label: the test compares it to decide how pado.ini is laid
    // out.
    QTest::newRow("through a symbolic link") << "link";
    QTest::newRow("a player's file, mode 640") << "player's";
    QTest::newRow("a last line without a line end") << "no last line end";
    QTest::newRow("a second name") << "second name";
}

// The file the player keeps stays theirs, where it is, with every byte but the folder changed.
void TestGameFoldersDialog::okWritesTheIniAsFound()
{
    QFETCH(QString, how);
    install(root() + "/nascar", "nascar");
    const QString kept = m_dir->filePath("kept/pado.ini");
    // keptIni ends in "Left=10\r\n"; chopping 2 bytes leaves "Left=10" as an open last line, which
    // must not gain a line end.
    const QByteArray before = how == "no last line end" ? keptIni.chopped(2) : keptIni;
    QVERIFY(writeBytes(kept, before));
    const QByteArray file = QFile::encodeName(kept);
    // Root gives the file to another user, so a rewritten file that ended up owned by root would
    // show. An ordinary user cannot give files away and keeps its own id.
    const uid_t player = runningAsRoot() ? 65534 : ::getuid(); // the user nobody
    QVERIFY(::chown(file.constData(), player, player) == 0 && ::chmod(file.constData(), 0640) == 0);
    // init() has already written a pado.ini, and linking or renaming onto a name that exists
    // fails.
    QVERIFY(QFile::remove(ini()));
    // A hard link gives one file two names, a symbolic link makes pado.ini point at the kept file,
    // and in the other cases that file is moved into place.
    if (how == "second name")
        QVERIFY(::link(file.constData(), QFile::encodeName(ini()).constData()) == 0);
    else if (how == "link")
        QVERIFY(QFile::link(kept, ini()));
    else
        QVERIFY(QFile::rename(kept, ini()));
    // The file whose bytes must change: behind a symbolic link that is its target.
    const QString written = how == "link" ? kept : ini();
    struct stat old;
    QVERIFY(::stat(QFile::encodeName(written).constData(), &old) == 0);

    GameFoldersDialog* d = open();
    d->findChild<QLineEdit*>("txtFolderNascar")->setText(root() + "/nascar");
    pressOk();
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QByteArray expected = before;
    expected.replace("NascarPath=C:\\Nascar", "NascarPath=" + (root() + "/nascar").toUtf8());
    QCOMPARE(readBytes(written), expected);
    // A link that had been replaced by an ordinary file would fail here, even with the right
    // contents.
    QCOMPARE(QFileInfo(ini()).isSymLink(), how == "link");
    struct stat now;
    QVERIFY(::stat(QFile::encodeName(written).constData(), &now) == 0);
    QCOMPARE(now.st_uid, old.st_uid);
    QCOMPARE(now.st_gid, old.st_gid);
    // st_mode holds the file type along with the permission bits, so this covers mode 0640 as
    // well.
    QCOMPARE(now.st_mode, old.st_mode);
    // A new file took the name at once, so the second name keeps the folders as they were.
    if (how == "second name") {
        QCOMPARE(readBytes(kept), before);
        // The file had two names before OK. The new one under pado.ini has a single name, and the
        // old contents live on under the other.
        QCOMPARE(now.st_nlink, nlink_t(1));
    }
}

void TestGameFoldersDialog::unwritableIni()
{
    // Permission bits do not hold root back, so as root the write below would succeed.
    RUN_AS_ORDINARY_USER();
    install(root() + "/nascar", "nascar");
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    // Both locks are needed: the read-only file stops writing in place, and the read-only folder
    // stops a new file from taking its name.
    QVERIFY(QFile::setPermissions(ini(), QFileDevice::ReadOwner));
    QVERIFY(QFile::setPermissions(root(), readOnly));
    GameFoldersDialog* d = open();
    d->findChild<QLineEdit*>("txtFolderNascar")->setText(root() + "/nascar");
    pressOk();
    const auto shown = platform::messages::take();
    // Unlocked before the first check, because a failing check returns at once and the temporary
    // folder could then not be emptied.
    QVERIFY(QFile::setPermissions(root(), readOnly | QFileDevice::WriteOwner));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, "Game Folders");
    QCOMPARE(shown[0].lines.size(), 2);
    QVERIFY2(shown[0].lines[0].startsWith(ini() + " could not be written: "),
             qPrintable(shown[0].lines[0]));
    // At least two characters must follow the colon. The reason comes from the system, so its
    // presence is checked and not its wording.
    QVERIFY(shown[0].lines[0].size() > (ini() + " could not be written: ").size() + 1);
    QCOMPARE(shown[0].lines[1], "The game folders stay as they were; press OK again once the "
                                "file can be written, or Cancel.");
    QVERIFY_WORDING(shown[0].lines, ini());
    QVERIFY(d->isVisible());
    QVERIFY(d->written().isEmpty());
    QCOMPARE(readBytes(ini()), keptIni);
}

void TestGameFoldersDialog::browse()
{
    install(root() + "/nascar", "nascar");
    // This program has the NASCAR Racing row only, and the file sets it to C:\Nascar, which does
    // not exist here.
    GameFoldersDialog* d = open("braxo");
    auto* field = d->findChild<QLineEdit*>("txtFolderNascar");
    auto* button = d->findChild<QPushButton*>("cmdBrowseNascar");
    // From a folder that does not exist, the dialog starts at home.
    platform::filedialog::setNextAnswers({root() + "/nascar"});
    // The answer was queued beforehand because the file dialog is asked for, and answered, inside
    // click().
    button->click();
    QCOMPARE(platform::filedialog::lastOptions().folder, home());
    QCOMPARE(field->text(), root() + "/nascar");
    QCOMPARE(d->findChild<QLabel*>("lblFolderNascar")->text(),
             "nascar.exe found; 1 track with setups");
    // From the folder shown; a cancelled dialog changes nothing.
    platform::filedialog::setNextAnswers({QString()});
    // The empty answer queued above stands for a cancelled file dialog.
    button->click();
    QCOMPARE(platform::filedialog::lastOptions().folder, root() + "/nascar");
    QCOMPARE(field->text(), root() + "/nascar");
}

// Creates the QApplication that widgets need. The .moc file is included because a class with
// Q_OBJECT is defined in this source file.
QTEST_MAIN(TestGameFoldersDialog)
#include "tst_gamefoldersdialog.moc"
