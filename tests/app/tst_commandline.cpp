/*
 * Checks two functions of the editor programs: app::parseCommandLine, which turns arguments into a
 * game and files or ends with an exit code, and app::gameHolding, which tells from a path whose
 * game folder a file is in. Each test function takes its cases from the _data function of the same
 * name, one row at a time. The first test captures both streams in strings; the second builds a
 * small tree of folders in a temporary place, so no installed game is needed.
 */
#include "app/commandline.h"
#include "app/start.h"
#include "tests/games.h"
#include "tests/testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using namespace testsupport;

// The command lines of the editor programs, and which game folder holds a file.
class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test does not count a slot ending in _data as a test: it calls it to fill the table, then
    // runs the slot without that ending once for each row.
    void commandLines_data();
    void commandLines();
    void gameHolding_data();
    void gameHolding();
};

// The rows cover the three outcomes: the program goes on (-1), it has printed its help (0), or the
// command is wrong (2).
void TestCommandLine::commandLines_data()
{
    QTest::addColumn<QStringList>("arguments"); // the program's name first
    QTest::addColumn<int>("exitCode");          // -1: the program runs
    QTest::addColumn<QString>("game");          // the key of the game named
    QTest::addColumn<QStringList>("files");     // relative to the current folder
    QTest::addColumn<QString>("says");          // in its output or its error
    QTest::newRow("braxo alone") << QStringList{"braxo"} << -1 << "" << QStringList{} << "";
    // One path is relative and one absolute, so the row covers both ways a file can be given.
    QTest::newRow("braxo FILE1 FILE2") << QStringList{"braxo", "a.stg", "/x/b.stg"} << -1 << ""
                                       << QStringList{"a.stg", "/x/b.stg"} << "";
    QTest::newRow("torvek FILE1") << QStringList{"torvek", "a.stg"} << -1 << ""
                                  << QStringList{"a.stg"} << "";
    // The game options belong to pado: braxo must refuse --nascar as a wrong command and show its
    // own usage, which also sets a limit of two files.
    QTest::newRow("braxo names no game") << QStringList{"braxo", "--nascar", "a.stg"} << 2 << ""
                                         << QStringList{} << "Usage: braxo [FILE1 [FILE2]]";
    // Three files, one more than the usage of braxo allows, must all be kept in their order.
    QTest::newRow("pado --nascar FILE...")
        << QStringList{"pado", "--nascar", "a.stg", "b.stg", "c.stg"} << -1 << "nascar"
        << QStringList{"a.stg", "b.stg", "c.stg"} << "";
    // The option comes after the file here, so options must be recognised at any place before a
    // "--".
    QTest::newRow("pado FILE --indycar") << QStringList{"pado", "a.stg", "--indycar"} << -1
                                         << "indycar" << QStringList{"a.stg"} << "";
    QTest::newRow("pado --indycar alone")
        << QStringList{"pado", "--indycar"} << -1 << "indycar" << QStringList{} << "";
    QTest::newRow("pado FILE") << QStringList{"pado", "a.stg"} << -1 << "" << QStringList{"a.stg"}
                               << "";
    // Each option is valid by itself; it is the pair that must be refused.
    QTest::newRow("two games") << QStringList{"pado", "--nascar", "--indycar", "a.stg"} << 2 << ""
                               << QStringList{} << "give one game";
    QTest::newRow("an unknown option") << QStringList{"pado", "--fast", "a.stg"} << 2 << ""
                                       << QStringList{} << "Unknown option 'fast'";
    QTest::newRow("pado --help") << QStringList{"pado", "--help"} << 0 << "" << QStringList{}
                                 << "--nascar";
    QTest::newRow("torvek -h") << QStringList{"torvek", "-h"} << 0 << "" << QStringList{}
                               << "[FILE1 [FILE2]]";
    // After "--" a name that starts with dashes is a file, and the "--" itself must not appear
    // among the files.
    QTest::newRow("a file named like an option")
        << QStringList{"braxo", "--", "--x.stg"} << -1 << "" << QStringList{"--x.stg"} << "";
}

// Parses the row's arguments for the program they name first, then compares the exit code, the
// game, the files and the text printed.
void TestCommandLine::commandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, game);
    QFETCH(QStringList, files);
    QFETCH(QString, says);
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    app::CommandLine line;
    const auto ended = app::parseCommandLine(programNamed(arguments[0]), arguments, out, err, line);
    // An empty optional means that the program is to run; it becomes the -1 of the table, which no
    // row uses for a real exit code.
    QCOMPARE(ended.value_or(-1), exitCode);
    // A null game is compared as an empty string, so a row without a game also checks that none
    // was set.
    QCOMPARE(line.game ? QString::fromLatin1(line.game->key) : QString(), game);
    QStringList absolute;
    // The parser is expected to give absolute paths. absoluteFilePath() leaves "/x/b.stg" as it is
    // and puts the current folder before "a.stg".
    for (const QString& f : files)
        absolute << QDir::current().absoluteFilePath(f);
    // Rows that end with 0 or 2 list no files, so this also checks that none are left in the
    // result then.
    QCOMPARE(line.files, absolute);
    // Help is asked for and goes to out; the reason for a refusal goes to err.
    const QString& text = exitCode == 0 ? outText : errText;
    QVERIFY2(text.contains(says), qPrintable(text));
    // A program that goes on to run must have printed nothing on either stream.
    if (exitCode < 0)
        QCOMPARE(outText + errText, QString());
}

// The folders and the file are given relative to the temporary folder, which gameHolding() puts
// before them.
void TestCommandLine::gameHolding_data()
{
    QTest::addColumn<QString>("nascar"); // the game folders, below the temporary folder
    QTest::addColumn<QString>("indycar");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("game"); // empty: none
    QTest::newRow("in a track") << "nascar"
                                << "icr2"
                                << "nascar/tracks/atlanta/a.stg"
                                << "nascar";
    // The file lies in the game folder itself, so a tracks folder is not needed for a match. The
    // result is the game's key, indycar, not the folder's name.
    QTest::newRow("in the game folder") << "nascar"
                                        << "icr2"
                                        << "icr2/a.stg"
                                        << "indycar";
    QTest::newRow("elsewhere") << "nascar"
                               << "icr2"
                               << "downloads/a.stg"
                               << "";
    // The text "nascar" begins "nascar2" too, so comparing the paths as bare prefixes would give a
    // false match; whole folder names must agree.
    QTest::newRow("a folder named like a game's") << "nascar"
                                                  << "icr2"
                                                  << "nascar2/a.stg"
                                                  << "";
    // Both folders contain the file, and the inner one, games/icr2, decides.
    QTest::newRow("one folder inside the other") << "games"
                                                 << "games/icr2"
                                                 << "games/icr2/tracks/laguna/a.stg"
                                                 << "indycar";
    // The same two folders, but the file is only in the outer one, so the inner one must not claim
    // it.
    QTest::newRow("outside the inner one") << "games"
                                           << "games/icr2"
                                           << "games/a.stg"
                                           << "nascar";
    // Both games have the same folder, so the path cannot tell them apart.
    QTest::newRow("one folder for both") << "games"
                                         << "games"
                                         << "games/a.stg"
                                         << "";
    // The path starts with the link's name, not the folder's, so it matches only when links are
    // resolved before the comparison.
    QTest::newRow("through a link") << "nascar"
                                    << "icr2"
                                    << "link/tracks/atlanta/a.stg"
                                    << "nascar";
    // The test creates no folder "none", so neither that game folder nor the file in it exists.
    QTest::newRow("a folder that is not there") << "none"
                                                << "icr2"
                                                << "none/a.stg"
                                                << "";
}

// Builds the whole tree anew for each row, in a folder that is removed when the function returns,
// so rows cannot affect one another.
void TestCommandLine::gameHolding()
{
    QFETCH(QString, nascar);
    QFETCH(QString, indycar);
    QFETCH(QString, file);
    QFETCH(QString, game);
    QTemporaryDir dir;
    for (const char* path : {"nascar/tracks/atlanta/a.stg", "icr2/a.stg", "downloads/a.stg",
                             "nascar2/a.stg", "games/icr2/tracks/laguna/a.stg", "games/a.stg"})
        QVERIFY(writeBytes(dir.filePath(path), "x"));
    QVERIFY(QFile::link(dir.filePath("nascar"), dir.filePath("link")));
    // Keyed by the games' keys, the same strings that the result is compared with below.
    const QMap<QString, QString> folders{{"nascar", dir.filePath(nascar)},
                                         {"indycar", dir.filePath(indycar)}};
    const setup::GameInfo* found =
        app::gameHolding(app::padoProgram(), folders, dir.filePath(file));
    QCOMPARE(found ? QString::fromLatin1(found->key) : QString(), game);
}

// Supplies main(). The moc output is included after it because the class with Q_OBJECT is defined
// in this source file, not in a header.
QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
