/*
 * Calls readPathFromIni(), iniPath(), isSystemFolder() and searchExe() directly, without a window,
 * to check where a program keeps its INI file and which game folders it takes from it. init()
 * gives every row its own temporary folder and sends XDG_CONFIG_HOME below it, so the fallback
 * place is under the test's control too. A test first lays out the disk, then calls and examines
 * the GameFolders returned: the path, whether the file was created, the problem and the folders.
 * Many then look at the disk again, since a file that cannot be used must also be left as it was.
 */
#include "shell/gamepaths.h"
#include "tests/games.h"
#include "tests/testsupport.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <optional>

using namespace shell;
using testsupport::readBytes;
using testsupport::writeBytes;

using testsupport::programNamed;

// The tests share nothing but m_dir. One that changes HOME puts it back itself, as init() does not
// set it.
class TestGamePaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir.emplace(); // a fresh folder for every test row
        QVERIFY(m_dir->isValid());
        // The configuration folder, too, so that no test writes the user's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder()));
    }
    void firstRunWritesAndUsesDefaults_data();
    void firstRunWritesAndUsesDefaults();
    void readsTheFile_data();
    void readsTheFile();
    void unreadableIni_data();
    void unreadableIni();
    void iniThatIsNoFileGivesTheDefaults_data();
    void iniThatIsNoFileGivesTheDefaults();
    void iniFolderThatCannotBeMade_data();
    void iniFolderThatCannotBeMade();
    void iniBesideTheProgram();
    void iniOfLockedProgramFolder();
    void systemFolder_data();
    void systemFolder();
    void installedProgramKeepsNothingBesideItself_data();
    void installedProgramKeepsNothingBesideItself();
    void programInTheSystemUsesTheConfigurationFolder();
    void searchExe_data();
    void searchExe();

private:
    // Only a path: init() does not make the folder, so a program that falls back to it has to
    // create it first.
    QString configFolder() const { return m_dir->filePath(QStringLiteral("config")); }

    std::optional<QTemporaryDir> m_dir;
};

void TestGamePaths::firstRunWritesAndUsesDefaults_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("nascar");
    QTest::addColumn<QString>("indycar");
    // A new file lists only the games of its program, IndyCar before Nascar, with plain "\n" line
    // ends.
    QTest::newRow("pado") << QString("pado") << "pado.ini"
                          << QByteArray("[Paths]\nIndyCarIIPath=C:\\ICR2\nNascarPath=C:\\Nascar\n")
                          << "C:\\Nascar"
                          << "C:\\ICR2";
    // The empty column is for a game this program does not have: value() returns an empty string
    // for a key that is not in the map.
    QTest::newRow("braxo") << QString("braxo") << "braxo.ini"
                           << QByteArray("[Paths]\nNascarPath=C:\\Nascar\n") << "C:\\Nascar"
                           << "";
    QTest::newRow("torvek") << QString("torvek") << "torvek.ini"
                            << QByteArray("[Paths]\nIndyCarIIPath=C:\\ICR2\n") << ""
                            << "C:\\ICR2";
}

// Reads twice: the first call has to create the file, the second has to find it and leave its
// bytes alone.
void TestGamePaths::firstRunWritesAndUsesDefaults()
{
    QFETCH(QString, program);
    QFETCH(QString, file);
    QFETCH(QByteArray, written);
    QFETCH(QString, nascar);
    QFETCH(QString, indycar);
    const GameFolders first = readPathFromIni(programNamed(program), m_dir->path());
    QCOMPARE(first.iniPath, m_dir->filePath(file));
    QVERIFY(first.created);
    QCOMPARE(first.problem, QString());
    QCOMPARE(readBytes(first.iniPath), written);
    QCOMPARE(first.folders.value("nascar"), nascar);
    QCOMPARE(first.folders.value("indycar"), indycar);

    // created tells this run from the first; the folders now come out of the file just written.
    const GameFolders second = readPathFromIni(programNamed(program), m_dir->path());
    QVERIFY(!second.created);
    QCOMPARE(second.folders.value("nascar"), nascar);
    QCOMPARE(readBytes(first.iniPath), written);
}

void TestGamePaths::readsTheFile_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("nascar");
    QTest::addColumn<QString>("indycar");
    QTest::newRow("both") << QByteArray("[Paths]\nNascarPath=/g/nascar\nIndyCarIIPath=/g/icr2\n")
                          << "/g/nascar"
                          << "/g/icr2";
    // The default is used but not added to the file: readsTheFile() compares its bytes at the end.
    QTest::newRow("missing key takes the default")
        << QByteArray("[Paths]\nNascarPath=/g/nascar\n") << "/g/nascar"
        << "C:\\ICR2";
    QTest::newRow("no Paths section") << QByteArray("[Other]\nNascarPath=/x\n") << "C:\\Nascar"
                                      << "C:\\ICR2";
    // An empty file still counts as present, so created stays false and no defaults are written
    // into it.
    QTest::newRow("empty file") << QByteArray() << "C:\\Nascar"
                                << "C:\\ICR2";
    // The path has 54 characters. Cut at 49 it would end in "NASCAR RACING" and lose exactly
    // "/GAME", which is another valid-looking folder.
    QTest::newRow("longer than 49 characters used whole")
        << QByteArray(
               "[Paths]\nNascarPath=/home/player/.dosbox/drive_c/SIERRA/NASCAR RACING/GAME\n")
        << "/home/player/.dosbox/drive_c/SIERRA/NASCAR RACING/GAME"
        << "C:\\ICR2";
    QTest::newRow("trailing separator kept")
        << QByteArray("[Paths]\nNascarPath=/g/nascar/\n") << "/g/nascar/"
        << "C:\\ICR2";
    // The separator is the whole path here, so dropping trailing separators would leave nothing.
    QTest::newRow("drive root") << QByteArray("[Paths]\nNascarPath=/\n") << "/"
                                << "C:\\ICR2";
    // The bytes c3 a4 and c3 b6 are UTF-8 for the two letters in the expected path; read as
    // Latin-1 they would give four.
    QTest::newRow("spaces and non-ASCII")
        << QByteArray("[Paths]\nIndyCarIIPath=/Spiele/Indy Car \xc3\xa4\xc3\xb6\n") << "C:\\Nascar"
        << QStringLiteral("/Spiele/Indy Car \u00e4\u00f6");
    // The home folder is /home/tester here.
    QTest::newRow("~/ is the home folder")
        << QByteArray("[Paths]\nNascarPath=~/dosbox/NASCAR\nIndyCarIIPath=\"~/my games/icr2\"\n")
        << "/home/tester/dosbox/NASCAR"
        << "/home/tester/my games/icr2";
    // In "~player" no slash follows the "~", and in "/g/~/icr2" it is not at the start, so neither
    // is expanded.
    QTest::newRow("any other ~ used as written")
        << QByteArray("[Paths]\nNascarPath=~player/nascar\nIndyCarIIPath=/g/~/icr2\n")
        << "~player/nascar"
        << "/g/~/icr2";
    QTest::newRow("~ alone used as written") << QByteArray("[Paths]\nNascarPath=~\n") << "~"
                                             << "C:\\ICR2";
}

void TestGamePaths::readsTheFile()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, nascar);
    QFETCH(QString, indycar);
    QVERIFY(writeBytes(m_dir->filePath("pado.ini"), ini));
    // HOME is changed for the one call only and restored ahead of the checks, because a failing
    // check returns at once and would leave it changed for later tests.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", "/home/tester");
    const GameFolders f = readPathFromIni(programNamed("pado"), m_dir->path());
    qputenv("HOME", home);
    QVERIFY(!f.created);
    QCOMPARE(f.problem, QString());
    QCOMPARE(f.folders.value("nascar"), nascar);
    QCOMPARE(f.folders.value("indycar"), indycar);
    // Reading must not add missing keys, change quotation marks or expand "~/" in the file itself.
    QCOMPARE(readBytes(m_dir->filePath("pado.ini")), ini);
}

void TestGamePaths::unreadableIni_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("nascar");
    QTest::newRow("pado uses the defaults") << QString("pado") << "C:\\Nascar";
    // The programs differ here: with a folder in the file's place pado falls back to its defaults,
    // but braxo is left without a game folder.
    QTest::newRow("braxo uses no folder") << QString("braxo") << "";
}

void TestGamePaths::unreadableIni()
{
    QFETCH(QString, program);
    QFETCH(QString, nascar);
    const QString ini = m_dir->filePath(programNamed(program).iniFileName());
    // A folder with the INI file's name: the name is taken, yet there is nothing to read and no
    // file can be created.
    QVERIFY(QDir().mkpath(ini));
    const GameFolders f = readPathFromIni(programNamed(program), m_dir->path());
    QVERIFY(!f.created);
    // Only one word of the reason is checked, so the rest of its wording may change.
    QVERIFY(f.problem.contains(QStringLiteral("folder")));
    QCOMPARE(f.folders.value("nascar"), nascar);
    QVERIFY(QFileInfo(ini).isDir());
}

void TestGamePaths::iniThatIsNoFileGivesTheDefaults_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // Both programs must give the same result for these kinds, unlike in unreadableIni(), where
    // braxo ends up with no folder.
    for (const char* program : {"pado", "braxo"}) {
        QTest::addRow("%s, a pipe", program) << program << "pipe"
                                             << "it is a pipe";
        QTest::addRow("%s, a link to /dev/zero", program) << program << "device"
                                                          << "it is a device";
        QTest::addRow("%s, 2 GiB", program) << program << "large"
                                            << "it is larger than 1 MiB, too large for an INI file";
    }
}

// Taken as missing, but not written over; the reason is told.
void TestGamePaths::iniThatIsNoFileGivesTheDefaults()
{
    QFETCH(QString, program);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString ini = m_dir->filePath(programNamed(program).iniFileName());
    // Each kind defeats a plain read in its own way: a pipe without a writer blocks, /dev/zero has
    // no end, and 2 GiB is 2048 times the limit of 1 MiB. resize() gives the file that length
    // without writing its contents, and the LL keeps 2 << 30 from overflowing an int.
    if (kind == "pipe")
        QVERIFY(testsupport::makePipe(ini));
    else if (kind == "device")
        QVERIFY(QFile::link("/dev/zero", ini));
    else
        QVERIFY(writeBytes(ini, "[Paths]\n") && QFile(ini).resize(2LL << 30));

    // Has to outlive the call below: a blocking read would otherwise hang the test run without a
    // word.
    const testsupport::Watchdog guard("reading the INI file");
    const GameFolders f = readPathFromIni(programNamed(program), m_dir->path());
    QCOMPARE(f.problem, QDir::toNativeSeparators(ini) + " could not be read: " + reason);
    QVERIFY(!f.created);
    QCOMPARE(f.folders.value("nascar"), "C:\\Nascar");
    // What stood in the file's place must still be there: the pipe a pipe, the link a link, and
    // the large file at its full length.
    QCOMPARE(testsupport::isPipe(ini), kind == "pipe");
    QCOMPARE(QFileInfo(ini).isSymLink(), kind == "device");
    if (kind == "large")
        QCOMPARE(QFileInfo(ini).size(), 2LL << 30);
}

void TestGamePaths::iniFolderThatCannotBeMade_data()
{
    QTest::addColumn<bool>("home"); // HOME set, to a folder that cannot be written
    QTest::newRow("HOME unset") << false;
    QTest::newRow("HOME in a locked folder") << true;
}

// An installed program whose configuration folder cannot be made says why, truly.
void TestGamePaths::iniFolderThatCannotBeMade()
{
    // Root may write to the locked folder, so the failure wanted here would not occur.
    RUN_AS_ORDINARY_USER();
    QFETCH(bool, home);
    const QString locked = m_dir->filePath("locked");
    QVERIFY(QDir().mkpath(locked));
    // Read and enter but not write: the program's own folder cannot take the INI file, and nothing
    // can be made below it.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // Restores both variables however the test ends. A null value means that XDG_CONFIG_HOME was
    // unset, and it is then unset again instead of being set to an empty text.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
    });
    // init() has set this, and while it is set the configuration folder does not depend on HOME.
    qunsetenv("XDG_CONFIG_HOME");
    // The home folder named does not exist and cannot be made in the locked one. With HOME unset,
    // Qt takes the root folder as home, where an ordinary user may not write either, so both rows
    // expect EACCES.
    home ? qputenv("HOME", QFile::encodeName(locked + "/home")) : qunsetenv("HOME");

    const GameFolders f = readPathFromIni(programNamed("braxo"), locked);
    QVERIFY(!f.iniPath.startsWith(locked + "/braxo.ini"));
    QVERIFY(!f.created);
    // The message joins three parts: the path, the step that failed and the system's own text for
    // the error.
    QCOMPARE(f.problem, QDir::toNativeSeparators(f.iniPath) +
                            " could not be created: its folder could not be made: " +
                            QString::fromLocal8Bit(std::strerror(EACCES)));
    // The problem is reported, but the game folders still get their defaults.
    QCOMPARE(f.folders.value("nascar"), "C:\\Nascar");
}

void TestGamePaths::iniBesideTheProgram()
{
    // A program at the root looks beside itself, not in a "//" path; only root can write there.
    const QString atRoot = iniPath(programNamed("pado"), QStringLiteral("/"));
    // An ordinary user cannot write at the root and is sent to the configuration folder, where
    // "pado" is the folder and "pado.ini" the file.
    if (!testsupport::runningAsRoot())
        QVERIFY(atRoot.endsWith(QStringLiteral("/pado/pado.ini")));
    else
        QCOMPARE(atRoot, QStringLiteral("/pado.ini"));
    // A separator at the end of the program folder must not be doubled in the path.
    QCOMPARE(iniPath(programNamed("braxo"), m_dir->path() + u'/'), m_dir->filePath("braxo.ini"));
}

// A program whose folder it may not write to keeps its INI file in the configuration folder.
void TestGamePaths::iniOfLockedProgramFolder()
{
    RUN_AS_ORDINARY_USER();
    const QString locked = m_dir->filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(locked));
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QVERIFY(!iniPath(programNamed("torvek"), locked).startsWith(locked));
    // The folder is called pado for torvek as well: the programs share one configuration folder,
    // each with a file of its own.
    QVERIFY(iniPath(programNamed("torvek"), locked).endsWith(QStringLiteral("pado/torvek.ini")));
}

void TestGamePaths::systemFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("system");
    QTest::newRow("the system's programs") << "/usr/bin" << true;
    QTest::newRow("the local ones") << "/usr/local/bin" << true;
    // The folder itself counts, not only what lies below it, and its trailing separator makes no
    // difference.
    QTest::newRow("the system folder itself") << "/usr/" << true;
    // Comparing only the start of the text would accept this one; the name has to end where "/usr"
    // ends.
    QTest::newRow("a name that starts alike") << "/usrdata/bin" << false;
    // The ".." is resolved first: the path is /home/player/pado, outside /usr despite how it
    // begins.
    QTest::newRow("out of it again") << "/usr/../home/player/pado" << false;
    QTest::newRow("elsewhere") << "/opt/pado" << false;
    QTest::newRow("the root") << "/" << false;
    // An empty name must not be read as the current folder, which might lie in the system.
    QTest::newRow("no folder") << "" << false;
}

void TestGamePaths::systemFolder()
{
    QFETCH(QString, folder);
    QFETCH(bool, system);
    QCOMPARE(isSystemFolder(folder), system);
}

void TestGamePaths::installedProgramKeepsNothingBesideItself_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("folder");  // below the temporary folder, whose "usr" is the system's
    QTest::addColumn<bool>("leftBeside"); // an INI file naming other folders lies beside it
    QTest::newRow("pado") << "pado"
                          << "usr/bin" << false;
    QTest::newRow("braxo, a file left beside it") << "braxo"
                                                  << "usr/bin" << true;
    QTest::newRow("torvek below the system folder") << "torvek"
                                                    << "usr/local/bin" << true;
    // By its text "link" lies outside "usr". It leads to usr/bin, so the link has to be followed
    // before the folders are compared.
    QTest::newRow("pado reached through a link") << "pado"
                                                 << "link" << true;
}

// The system's folder can be written to, as root can write /usr/bin, and still holds no INI file.
void TestGamePaths::installedProgramKeepsNothingBesideItself()
{
    QFETCH(QString, program);
    QFETCH(QString, folder);
    QFETCH(bool, leftBeside);
    const Program& p = programNamed(program);
    // Passed below as the system folder, so the test can create and change files without touching
    // the real /usr.
    const QString system = m_dir->filePath("usr");
    QVERIFY(QDir().mkpath(system + "/bin") && QDir().mkpath(system + "/local/bin"));
    QVERIFY(QFile::link(system + "/bin", m_dir->filePath("link")));
    const QString programFolder = m_dir->filePath(folder);
    const QString beside = QDir(programFolder).filePath(p.iniFileName());
    // Neither path is a default, so a program that read this file would show it in folderOf().
    const QByteArray left("[Paths]\nNascarPath=/beside\nIndyCarIIPath=/beside\n");
    if (leftBeside)
        QVERIFY(writeBytes(beside, left));

    const GameFolders f = readPathFromIni(p, programFolder, system);
    QCOMPARE(f.iniPath, configFolder() + "/pado/" + p.iniFileName());
    // The configuration folder holds no INI file yet, so one must be created there even if another
    // lies beside the program.
    QVERIFY(f.created);
    for (const setup::GameInfo* game : p.games)
        QCOMPARE(f.folderOf(*game), QLatin1String(game->defaultFolder));
    // Counts the files beside the program: the one left there beforehand or none, but never a new
    // one.
    QCOMPARE(QDir(programFolder).entryList(QDir::Files).size(), leftBeside ? 1 : 0);
    if (leftBeside)
        QCOMPARE(readBytes(beside), left);
}

// Gives iniPath() the real /usr/bin and no system folder of the test's own, so the built-in choice
// of system folder is covered as well.
void TestGamePaths::programInTheSystemUsesTheConfigurationFolder()
{
    for (const char* program : {"pado", "braxo", "torvek"}) {
        const Program& p = programNamed(QLatin1String(program));
        QCOMPARE(iniPath(p, QStringLiteral("/usr/bin")),
                 configFolder() + "/pado/" + p.iniFileName());
    }
}

void TestGamePaths::searchExe_data()
{
    QTest::addColumn<QString>("onDisk");
    QTest::addColumn<QString>("folder"); // below the temporary folder
    QTest::addColumn<bool>("found");
    QTest::newRow("DOS name") << "game/NASCAR.EXE"
                              << "game" << true;
    QTest::newRow("lower case") << "game/nascar.exe"
                                << "game" << true;
    QTest::newRow("trailing separator") << "game/NASCAR.EXE"
                                        << "game/" << true;
    QTest::newRow("other game") << "game/INDYCAR.EXE"
                                << "game" << false;
    // The slash at the end tells searchExe() the test, not the function, to make a folder instead
    // of a file.
    QTest::newRow("a folder of that name") << "game/nascar.exe/"
                                           << "game" << false;
    QTest::newRow("missing folder") << "game/NASCAR.EXE"
                                    << "elsewhere" << false;
}

void TestGamePaths::searchExe()
{
    QFETCH(QString, onDisk);
    QFETCH(QString, folder);
    QFETCH(bool, found);
    if (onDisk.endsWith(u'/'))
        QVERIFY(QDir().mkpath(m_dir->filePath(onDisk)));
    else
        QVERIFY(writeBytes(m_dir->filePath(onDisk), "MZ"));
    // The name asked for is in lower case in every row, so finding NASCAR.EXE depends on ignoring
    // case.
    QCOMPARE(shell::searchExe(m_dir->filePath(folder), QStringLiteral("nascar.exe")), found);
    // Whatever the row put on disk, an empty folder name finds no program.
    QVERIFY(!shell::searchExe(QString(), QStringLiteral("nascar.exe")));
}

// A QCoreApplication is enough, as no test here makes a widget, so no display is needed.
QTEST_GUILESS_MAIN(TestGamePaths)
#include "tst_gamepaths.moc"
