#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "platform/version.h"
#include "setup/settingrecord.h"
#include "setup/setuptextreader.h"
#include "stg/stgtool.h"
#include "tests/games.h"
#include "tests/recordsupport.h"
#include "tests/stg/stgrun.h"
#include "tests/testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// `target` with every field that `game` shows taken from `source`, its other bytes and its tail
// kept.
QByteArray shownFieldsCopied(const setup::Game& game, const QByteArray& source,
                             const QByteArray& target)
{
    // Both files are read as records so that the fields can be taken one by one. A field that the
    // game does not list keeps the target's value, which is what makes the result usable as the
    // expected bytes after apply or set.
    const setup::SettingRecord from = recordOf(source);
    setup::SettingRecord to = recordOf(target);
    for (const setup::Setting& s : game.settings)
        to.set(s.field, from[s.field]);
    // The record's bytes come first and then whatever the target holds past SettingRecord::Size. A
    // target that is no longer than that gives an empty tail.
    return bytesOf(to) + target.mid(setup::SettingRecord::Size);
}

} // namespace

// Qt Test runs each private slot as a test, except init() and the functions ending in _data, which
// fill the table for the slot of the same name. QFETCH reads the current row by column name, so a
// column renamed in a table must be renamed in its test as well.
class TestStgTool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and again before each row of its table, so a
    // file written for one row is gone in the next.
    void init();
    void printsTheGoldenPrintouts_data();
    void printsTheGoldenPrintouts();
    void changedShowsOnlyDifferingRows();
    void offListValuesAsTheBoxShowsThem_data();
    void offListValuesAsTheBoxShowsThem();
    void errors_data();
    void errors();
    void programExitCodes();
    void programOutputThatCannotBeWritten_data();
    void programOutputThatCannotBeWritten();
    // The rows have to supply the columns `game` and `fixture`, which roundTrips() fetches.
    void roundTrips_data() { fixtureRows(); }
    void roundTrips();
    void setChangesWhatItNames_data();
    void setChangesWhatItNames();
    void dryRunWritesNothing_data();
    void dryRunWritesNothing();
    void printsWhatItChanged_data();
    void printsWhatItChanged();
    void printsWhatItChangedIsTold();
    void jsonIsTheSetupAsWritten_data();
    void jsonIsTheSetupAsWritten();
    void showsJson();
    void refusedChangesWriteNothing_data();
    void refusedChangesWriteNothing();
    void unwritableFileIsAnError();
    void commandLineConventions();
    void inputWithoutEndIsRefused_data();
    void inputWithoutEndIsRefused();
    void twoWritersAtOnceBothLand();
    void gameOfTheFilesPlace_data();
    void gameOfTheFilesPlace();
    void filesOfAnotherGame_data();
    // QFETCH looks in the table of the test that is running, not of the function it stands in. The
    // shared body therefore sees the rows of filesOfAnotherGame_data() when it is called from
    // here.
    void filesOfAnotherGame() { gameOfTheFilesPlace(); }
    void namesOfAnyBytes_data();
    void namesOfAnyBytes();

private:
    // The two fixtures of a game in the folders of its first two tracks, as the golden
    // printouts show them.
    QStringList place(const QString& game);
    // Both tables that gameOfTheFilesPlace() reads call this first, so their columns cannot drift
    // apart.
    void placeColumns();
    // A copy of a fixture in the test's folder.
    QString copyOf(const char* fixture, const QString& name = "copy.stg");
    // A file of the test's folder that holds `text`.
    QString textFile(const QString& text, const QString& name = "setup.txt");
    // Runs `args` with COPY a copy of nascar-example.stg, which `copy` names, and TEXT a file of
    // `text`.
    Run runOnCopy(QStringList args, const QString& text, QString& copy);
    // Optional so that init() can build a new folder in place for each test. The object of the
    // previous test is destroyed before the next one is made.
    std::optional<testsupport::TemporaryDir> m_dir;
};

// A failed copy ends the whole run with qFatal(). QVERIFY cannot be used here, because it leaves
// the function with a bare return and this one must return a path.
QString TestStgTool::copyOf(const char* name, const QString& copy)
{
    const QString path = m_dir->filePath(copy);
    if (!writeBytes(path, fixture(name)))
        qFatal("cannot copy %s", name);
    return path;
}

QString TestStgTool::textFile(const QString& text, const QString& name)
{
    // The text is stored as UTF-8, and an existing file of that name is meant to be replaced. Two
    // texts in one test need two names, as roundTrips() gives them.
    const QString path = m_dir->filePath(name);
    if (!writeBytes(path, text.toUtf8()))
        qFatal("cannot write %s", qPrintable(name));
    return path;
}

Run TestStgTool::runOnCopy(QStringList args, const QString& text, QString& copy)
{
    copy = copyOf("nascar-example.stg");
    // replaceInStrings() matches inside each argument and minds the case, so an argument that
    // merely contains COPY or TEXT would be altered too.
    args.replaceInStrings("COPY", copy);
    // The text file is written even for rows that name no TEXT. For those it is an empty or unused
    // file beside the copy.
    args.replaceInStrings("TEXT", textFile(text));
    return run(args);
}

void TestStgTool::init()
{
    // emplace() first destroys the folder object left by the test before, then makes a new one.
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

// The order of the two paths matters to the caller: the example comes first, and
// printsTheGoldenPrintouts() drops the last one for show. Nothing here creates the folders on the
// way, so writeBytes() has to.
QStringList TestStgTool::place(const QString& game)
{
    const auto& catalogue = game == "nascar" ? nascar::game().catalogue : indycar::game().catalogue;
    // A DOS folder name finds its track too.
    const QString one =
        m_dir->filePath(QString("tracks/%1/race.stg").arg(QString(catalogue[0].folder).toUpper()));
    // The second file keeps the folder name as the catalogue spells it, so that one pair covers
    // both spellings.
    const QString two = m_dir->filePath(QString("tracks/%1/qualify.stg").arg(catalogue[1].folder));
    writeBytes(one, fixture(qPrintable(game + "-example.stg")));
    writeBytes(two, fixture(qPrintable(game + "-every-value-changed.stg")));
    return {one, two};
}

void TestStgTool::printsTheGoldenPrintouts_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("golden");
    for (const char* game : {"nascar", "indycar"}) {
        // The name of the golden file is built from the game: "nascar" gives nascar-single-1.txt
        // for show and nascar-comparison.txt for diff.
        QTest::addRow("%s show", game) << game << "show" << QString("%1-single-1.txt").arg(game);
        QTest::addRow("%s diff", game) << game << "diff" << QString("%1-comparison.txt").arg(game);
    }
}

void TestStgTool::printsTheGoldenPrintouts()
{
    QFETCH(QString, game);
    QFETCH(QString, verb);
    QFETCH(QString, golden);
    QStringList args{verb, "--game", game};
    args += place(game);
    // show takes exactly one file, and place() returned two. Removing the last argument leaves the
    // example file.
    if (verb == "show")
        args.removeLast();
    const Run r = run(args);
    // The two files differ: diff exits as diff(1) does.
    QCOMPARE(r.code, verb == "diff" ? 1 : 0);
    QCOMPARE(r.err, QString());
    const QStringList expected =
        QString::fromUtf8(readBytes(dataFile("printouts/") + golden)).split('\n');
    // Guards the comparison below: an empty golden file would split into a single empty line, and
    // an equally empty output would then match it.
    QVERIFY(expected.size() > 40);
    // Comparing lists of lines rather than one long string lets a failure name the first line that
    // differs. The split keeps empty parts, so blank lines and the final newline count as well.
    QCOMPARE(r.out.split('\n'), expected);
}

void TestStgTool::changedShowsOnlyDifferingRows()
{
    const Run r = run({"diff", "--changed", "--game", "nascar", dataFile("nascar-example.stg"),
                       dataFile("nascar-offlist.stg")});
    QCOMPARE(r.code, 1);
    // The two files differ in four settings, each off its list in the second file.
    for (const char* label : {"RF Compound:", "RF Camber:", "Stagger:", "Cross Weight:"})
        QVERIFY2(r.out.contains(QLatin1String(label)), label);
    // These settings are equal in both files, so --changed has to leave their rows out.
    for (const char* label : {"RR Compound:", "RF Pressure:", "1st Gear:", "Fuel:", "Left Bias:"})
        QVERIFY2(!r.out.contains(QLatin1String(label)), label);
    QVERIFY(r.out.contains("NASCAR RACING Setting File Comparison"));

    // A file compared with itself leaves no row to print, and the exit code is 0 where differing
    // files give 1.
    const Run same = run({"diff", "--changed", "--game", "nascar", dataFile("nascar-example.stg"),
                          dataFile("nascar-example.stg")});
    QVERIFY(!same.out.contains("Compound:"));
    QCOMPARE(same.code, 0);
}

void TestStgTool::offListValuesAsTheBoxShowsThem_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("shown"); // on the row in this order; none: no row
    const QString example = dataFile("nascar-example.stg");
    const QString offList = dataFile("nascar-offlist.stg");
    const QString others = dataFile("offlist-tail-150.stg"); // other values off their lists
    // A stored value that is no entry of its list is shown as the raw number followed by " ?",
    // here -255.
    QTest::newRow("show") << QStringList{"show", "--game", "nascar", offList}
                          << "RF Camber:" << QStringList{"-255 ?"};
    QTest::newRow("diff") << QStringList{"diff", "--game", "nascar", example, offList}
                          << "RF Compound:" << QStringList{"Hard", "3 ?"};
    // Each column is judged by itself: the first file's 7 is off the list and gets the mark, the
    // second file's -300 is an entry and does not.
    QTest::newRow("changed, an entry and an off-list value")
        << QStringList{"diff", "--changed", "--game", "nascar", offList, others}
        << "Cross Weight:" << QStringList{"7 ?", "-300"};
    QTest::newRow("changed, two off-list values")
        << QStringList{"diff", "--changed", "--game", "nascar", offList, others}
        << "Stagger:" << QStringList{"1510 ?", "-205 ?"};
    // Being off the list is not a difference. Both files hold the same value here, so --changed
    // prints no row, which the empty list of expected texts stands for.
    QTest::newRow("changed, the same off-list value")
        << QStringList{"diff", "--changed", "--game", "nascar", offList, others}
        << "RF Compound:" << QStringList{};
}

void TestStgTool::offListValuesAsTheBoxShowsThem()
{
    QFETCH(QStringList, args);
    QFETCH(QString, label);
    QFETCH(QStringList, shown);
    const Run r = run(args);
    QCOMPARE(r.code, args.first() == "diff" ? 1 : 0); // every pair of files differs
    // Stays empty when no line begins with the label. If several did, the last would be kept.
    QString row;
    for (const QString& line : r.out.split('\n')) {
        if (line.trimmed().startsWith(label))
            row = line;
    }
    // Ties the two cases together: a row must exist exactly when texts are expected on it.
    QCOMPARE(row.isEmpty(), shown.isEmpty());
    // The search for each text starts where the one before ended, so the order on the row is
    // checked too. For "1510 ?" and "-205 ?" the second must stand to the right of the first, and
    // swapped columns would fail.
    qsizetype at = 0;
    for (const QString& text : shown) {
        at = row.indexOf(text, at);
        QVERIFY2(at >= 0, qPrintable(row + " lacks " + text));
        at += text.size();
    }
}

// The codes follow a pattern: 1 for show, set or apply on a file that cannot be used, 2 for a
// command that is wrong in itself. diff uses 2 for both, because its 1 already means that the
// files differ.
void TestStgTool::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    const QString example = dataFile("nascar-example.stg");
    QTest::newRow("missing file") << QStringList{"show", "--game", "nascar", "/no/such.stg"} << 1
                                  << "/no/such.stg";
    QTest::newRow("a folder") << QStringList{"show", "--game", "indycar", PADO_TEST_DATA} << 1
                              << "is a folder";
    // The same fault as in the first row, but under diff, hence 2 and not 1.
    QTest::newRow("second file missing")
        << QStringList{"diff", "--game", "nascar", example, "/no/other.stg"} << 2 << "other.stg";
    QTest::newRow("wrong game") << QStringList{"show", "--game", "f1", example} << 2
                                << "unknown game \"f1\"";
    QTest::newRow("no game") << QStringList{"show", example} << 2 << "--game is missing";
    QTest::newRow("no command") << QStringList{} << 2 << "no command";
    QTest::newRow("show takes one")
        << QStringList{"show", "--game", "nascar", example, example} << 2 << "one file";
    // An empty argument is refused as a name, before it could be taken for a file that is missing.
    QTest::newRow("empty file") << QStringList{"show", "--game", "nascar", ""} << 2
                                << "a file name is empty";
    QTest::newRow("empty second file")
        << QStringList{"diff", "--game", "nascar", example, ""} << 2 << "a file name is empty";
    QTest::newRow("changed without diff")
        << QStringList{"show", "--changed", "--game", "nascar", example} << 2 << "--changed";
    QTest::newRow("unknown option") << QStringList{"show", "-x"} << 2 << "\"-x\"";
    QTest::newRow("unknown command")
        << QStringList{"copy", "--game", "nascar", example} << 2 << "unknown command \"copy\"";
    // The value may follow --game after an equals sign or as the next argument. Both forms have to
    // reach the same check.
    QTest::newRow("wrong game after =")
        << QStringList{"show", "--game=f1", example} << 2 << "unknown game \"f1\"";
    QTest::newRow("no game after --game")
        << QStringList{"show", example, "--game"} << 2 << "Missing value after '--game'";
    QTest::newRow("unknown format")
        << QStringList{"show", "--game", "nascar", "--format", "xml", example} << 2
        << "unknown format \"xml\": use text or json";
    QTest::newRow("diff of a folder")
        << QStringList{"diff", "--game", "nascar", example, PADO_TEST_DATA} << 2 << "is a folder";
    // --dry-run is an option of set and apply, so diff treats it as unknown instead of ignoring
    // it.
    QTest::newRow("diff with an unknown option")
        << QStringList{"diff", "--game", "nascar", "--dry-run", example, example} << 2
        << "unknown option \"--dry-run\"";
    const QString none = "/no/such.stg"; // never read: the command is wrong before
    QTest::newRow("set without settings") << QStringList{"set", "--game", "nascar", none} << 2
                                          << "set takes LABEL=VALUE settings or --from-json";
    // Settings on the command line and --from-json exclude each other. a.json need not exist,
    // since the command is refused before anything is opened.
    QTest::newRow("set with settings and JSON")
        << QStringList{"set", "--game", "nascar", "--from-json", "a.json", none, "Fuel=18"} << 2
        << "set takes LABEL=VALUE settings or --from-json";
    QTest::newRow("set with an empty JSON name")
        << QStringList{"set", "--game", "nascar", "--from-json", "", none} << 2
        << "a file name is empty";
    QTest::newRow("set with an empty file")
        << QStringList{"set", "--game", "nascar", "", "Fuel=18"} << 2 << "a file name is empty";
    QTest::newRow("apply without a file")
        << QStringList{"apply", "--game", "nascar"} << 2 << "apply takes FILE and at most one";
    QTest::newRow("apply with two texts")
        << QStringList{"apply", "--game", "nascar", none, "a", "b"} << 2
        << "apply takes FILE and at most one";
    QTest::newRow("apply with an empty text name")
        << QStringList{"apply", "--game", "nascar", none, ""} << 2 << "a file name is empty";
    // The command is complete here, so the tool does go on to read the file. Its absence is then
    // the failure, which gives 1 where the incomplete commands above give 2.
    QTest::newRow("set of a missing file")
        << QStringList{"set", "--game", "nascar", none, "Fuel=18"} << 1 << "/no/such.stg";
}

void TestStgTool::errors()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    const Run r = run(args);
    QCOMPARE(r.code, code);
    // An error must leave standard output empty, so that a script reading the output never takes a
    // message for a printout.
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.startsWith("pado-stg: ") && r.err.contains(message), qPrintable(r.err));

    // Help that was asked for is not an error: it goes to standard output with code 0. The check
    // does not depend on the row and simply runs again with each.
    const Run help = run({"--help"});
    QCOMPARE(help.code, 0);
    QVERIFY(help.out.startsWith("Usage: pado-stg show"));
}

// Looks at the codes a shell would see, by starting the built program. waitForFinished() is also
// false when the program could not be started or ran longer than its default of 30 seconds, so the
// codes are read only after a real end.
void TestStgTool::programExitCodes()
{
    QProcess p;
    // A file of 100 bytes is still shown. The remark on its size goes to standard error, the
    // printout to standard output, and the exit code stays 0.
    p.start(PADO_STG, {"show", "--game", "nascar", dataFile("nascar-short-100.stg")});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(p.readAllStandardError().contains("holds 100 bytes"));
    QVERIFY(p.readAllStandardOutput().contains("SETTING FILE:         nascar-short-100.stg"));
    p.start(PADO_STG, {"show", "--game", "nascar", "/no/such.stg"});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 1);
    const QString example = dataFile("nascar-example.stg");
    const QString offList = dataFile("nascar-offlist.stg");
    // diff as diff(1): the same, different, trouble.
    for (const auto& [files, code] :
         {std::pair{QStringList{example, example}, 0}, std::pair{QStringList{example, offList}, 1},
          std::pair{QStringList{example, "/no/such.stg"}, 2}}) {
        p.start(PADO_STG, QStringList{"diff", "--game", "nascar"} + files);
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), code);
    }
    // With no --game the command fails with 2, and asking for JSON makes no difference to that.
    p.start(PADO_STG, {"show", "--format", "json", example});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 2);
}

void TestStgTool::programOutputThatCannotBeWritten_data()
{
    // `output` is either a path that standard output is sent to or the word "pipe", which the test
    // treats as a case of its own.
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("reason");
    // The expected reason is taken from strerror() rather than written out, because its wording
    // depends on the C library and the locale. Writing to /dev/full fails with ENOSPC.
    QTest::newRow("full disk") << "/dev/full" << QString::fromLocal8Bit(std::strerror(ENOSPC));
    QTest::newRow("closed pipe") << "pipe" << QString::fromLocal8Bit(std::strerror(EPIPE));
}

// What was asked for was not printed: the program says so and fails.
void TestStgTool::programOutputThatCannotBeWritten()
{
    QFETCH(QString, output);
    QFETCH(QString, reason);
    QProcess p;
    if (output == "pipe") {
        // A pipe whose reading end is closed, with the signal a write to it raises as a shell
        // leaves it.
        p.setChildProcessModifier([] {
            // This runs in the forked child before the program is loaded, where only
            // async-signal-safe calls are allowed. That is why it uses bare system calls and
            // _exit(), and why it checks nothing with QVERIFY.
            int ends[2];
            // The reading end is closed first, then the writing end takes the place of standard
            // output, descriptor 1. If a step fails, the child ends with 99, which matches neither
            // expected code, so the test fails rather than passing on a wrong setup.
            if (::pipe(ends) != 0 || ::close(ends[0]) != 0 || ::dup2(ends[1], 1) < 0)
                ::_exit(99);
            // An ignored signal stays ignored in the program that is started. Setting the default
            // back makes SIGPIPE deadly again, so the program has to deal with it itself to get as
            // far as its message.
            std::signal(SIGPIPE, SIG_DFL);
        });
    } else {
        // The file is opened as the child's standard output. For /dev/full opening works, and it
        // is the writing that fails.
        p.setStandardOutputFile(output);
    }
    for (const QStringList& args :
         {QStringList{"show", "--game", "nascar", dataFile("nascar-offlist.stg")},
          QStringList{"--help"},
          QStringList{"diff", "--game", "nascar", dataFile("nascar-example.stg"),
                      dataFile("nascar-offlist.stg")}}) {
        p.start(PADO_STG, args);
        QVERIFY(p.waitForFinished());
        // A program killed by SIGPIPE would end as a crash, and its exit code would mean nothing.
        // This has to hold before the code is compared.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        // The files given to diff do differ, so a 1 here would read as an ordinary result even
        // though nothing was printed.
        QCOMPARE(p.exitCode(), args.first() == "diff" ? 2 : 1); // diff's trouble is 2
        // The whole of standard error is compared, so the message must come once and with nothing
        // beside it.
        QCOMPARE(QString::fromLocal8Bit(p.readAllStandardError()),
                 "pado-stg: the output could not be written: " + reason + "\n");
    }
}

// show then apply, and show's JSON then set --from-json, onto a copy of another file: every
// shown field is the first file's, off-list values included; the other bytes and the tail are the
// second file's. A file of one game is read as the other's with --force.
void TestStgTool::roundTrips()
{
    QFETCH(QString, game);
    QFETCH(QString, fixture);
    const setup::Game& g = gameNamed(game);
    // entryList() sorts by name by default, so each fixture is paired with the same neighbour on
    // every run.
    const QStringList files = QDir(PADO_TEST_DATA).entryList({"*.stg"});
    // The next file in the list, with the last one wrapping round to the first: in a list of five,
    // index 4 gives (4 + 1) % 5 = 0.
    const QString other = files[(files.indexOf(fixture) + 1) % files.size()];
    // The namespace has to be written out because the fetched variable `fixture` hides the
    // function of that name.
    QByteArray target = testsupport::fixture(qPrintable(other));
    // A short file is first filled up with zero bytes to a whole record, so that the tail begins
    // exactly at SettingRecord::Size. A longer file is not cut. The added bytes 0xff and 0x01 are
    // not plain text and would show up any conversion on the way.
    target = target.leftJustified(setup::SettingRecord::Size, '\0') + "a tail\xff\x01";
    const QByteArray source = testsupport::fixture(qPrintable(fixture));
    const QByteArray expected = shownFieldsCopied(g, source, target);
    // Makes sure that the row proves something: either the change alters the target, or the source
    // already begins with the same record. Otherwise a command that did nothing could pass.
    QVERIFY(expected != target || source.startsWith(target.left(setup::SettingRecord::Size)));

    for (const QString format : {"text", "json"}) {
        const Run shown = run(
            {"show", "--force", "--game", game, "--format", format, dataFile(qPrintable(fixture))});
        QCOMPARE(shown.code, 0);
        // Each format gets its own copy that starts from the same target, so the second pass
        // cannot profit from the first.
        const QString copy = m_dir->filePath(format + ".stg");
        QVERIFY(writeBytes(copy, target));
        const QString text = textFile(shown.out, "shown." + format);
        // apply takes the text as a second file name, while set takes the JSON as the value of
        // --from-json, here placed after the setup to show that options may follow file names.
        const Run changed =
            format == "text" ? run({"apply", "--force", "--game", game, copy, text})
                             : run({"set", "--force", "--game", game, copy, "--from-json", text});
        QVERIFY2(changed.code == 0, qPrintable(changed.err));
        // Bytes are compared as spaced hex digits so that a failure prints something readable. The
        // lengths are covered too, since a lost tail shortens the string.
        QCOMPARE(readBytes(copy).toHex(' '), expected.toHex(' '));
    }
}

void TestStgTool::setChangesWhatItNames_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("fields"); // "CODE=stored value"
    // `fields` holds stored numbers, not shown ones. Fuel is stored in hundredths, so 18 gallons
    // become 1800, while the pressure is stored as it is shown.
    QTest::newRow("labels as printed") << "nascar" << QStringList{"RF Pressure=51", "Fuel=18"}
                                       << QStringList{"PRF=51", "GAS=1800"};
    QTest::newRow("any case, a colon, a unit")
        << "nascar" << QStringList{"rf pressure:=51", "FUEL: = 18 gallons", "RF Shock=55"}
        << QStringList{"PRF=51", "GAS=1800", "SRF=55"};
    // A number followed by " ?" is stored as it stands, without a look at the list. -32768 is the
    // lowest value a signed 16-bit number can hold.
    QTest::newRow("a value on no list as the box shows it")
        << "nascar" << QStringList{"LF Camber=-255 ?", "Cross Weight=-32768 ?"}
        << QStringList{"CamLF=-255", "CWT=-32768"};
    // Boost is stored one below what is shown, so 4 becomes 3. The anti-roll bar in the same row
    // has no such shift and shows that the offset belongs to the setting.
    QTest::newRow("a shown number above the stored")
        << "indycar" << QStringList{"Boost=4", "Front Anti-Roll=8"}
        << QStringList{"BST=3", "ARF=8"};
    QTest::newRow("labels the window shows")
        << "indycar" << QStringList{"Boost Level=4", "Front Anti-Roll Bar=7", "Fuel (gallons)=20"}
        << QStringList{"BST=3", "ARF=7", "GAS=2000"};
    // The wheel and the column may be spelled out instead of the short printed label. A word from
    // the list stands for its stored number, here Hard for 2.
    QTest::newRow("a tyre's wheel and column")
        << "nascar" << QStringList{"Right Front Pressure=51", "Left Rear Tire Compound=Hard"}
        << QStringList{"PRF=51", "CLR=2"};
}

// Only the settings named change; every other byte and the tail stay.
void TestStgTool::setChangesWhatItNames()
{
    QFETCH(QString, game);
    QFETCH(QStringList, settings);
    QFETCH(QStringList, fields);
    const setup::Game& g = gameNamed(game);
    // This file holds values that are on no list, so the test also shows that set leaves such
    // values alone when they are not named. The indycar rows use it as well, without --force.
    const QString copy = copyOf("offlist-tail-150.stg");
    const QByteArray before = readBytes(copy);
    const Run r = run(QStringList{"set", "--game", game, copy} + settings);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    setup::SettingRecord expected = recordOf(before);
    QStringList changed; // a line a setting that changed, which begins with its label
    for (const QString& field : fields) {
        const QStringList f = field.split('=');
        const setup::Setting& s = g.settings[indexOf(g, qPrintable(f[0]))];
        // The comparison must come before expected.set() below. A setting that already holds the
        // value prints no line, so it must not be counted.
        if (expected[s.field] != f[1].toInt())
            changed << setup::printedLabel(s) + ": ";
        expected.set(s.field, f[1].toInt());
    }
    // Empty parts are skipped because the output ends in a newline, which would add one line too
    // many to the count.
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // The equal count rules out lines for settings that were not named; the loop below then finds
    // each expected one. A row must change at least one setting, because otherwise set prints a
    // single line saying that nothing changed and the counts differ.
    QCOMPARE(lines.size(), changed.size());
    for (const QString& label : changed) {
        QVERIFY2(std::any_of(
                     lines.begin(), lines.end(),
                     [&](const QString& l) { return l.startsWith(label) && l.contains(" -> "); }),
                 qPrintable(r.out));
    }
    // Checks the whole file at once: the named fields as computed here, the rest of the record and
    // the tail as they were before.
    QCOMPARE(readBytes(copy).toHex(' '),
             (bytesOf(expected) + before.mid(setup::SettingRecord::Size)).toHex(' '));
}

void TestStgTool::dryRunWritesNothing_data()
{
    QTest::addColumn<QStringList>("args"); // COPY: the file, TEXT: a text that sets the fuel
    QTest::addColumn<QString>("shows");
    QTest::newRow("set") << QStringList{"set", "--dry-run", "--game", "nascar", "COPY", "Fuel=20"}
                         << "Fuel: 18 -> 20 gallons.\n";
    QTest::newRow("apply") << QStringList{"apply", "--game", "nascar", "--dry-run", "COPY", "TEXT"}
                           << "Fuel: 18 -> 20 gallons.\n";
    // In JSON the value is a string without its unit, so the text to look for is "20" and not "20
    // gallons".
    QTest::newRow("as JSON") << QStringList{"set",  "--game",    "nascar", "--format",
                                            "json", "--dry-run", "COPY",   "Fuel=20"}
                             << "\"value\": \"20\"";
}

void TestStgTool::dryRunWritesNothing()
{
    QFETCH(QStringList, args);
    QFETCH(QString, shows);
    QString copy;
    const Run r = runOnCopy(args, "Fuel: 20 gallons\n", copy);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains(shows), qPrintable(r.out));
    // Keeps the comparison below from holding trivially: an unreadable or empty fixture would
    // equal an empty copy.
    QVERIFY(!readBytes(dataFile("nascar-example.stg")).isEmpty());
    QCOMPARE(readBytes(copy), fixture("nascar-example.stg"));
}

void TestStgTool::printsWhatItChanged_data()
{
    QTest::addColumn<QStringList>("args"); // COPY: a copy of nascar-example.stg, TEXT: `text`
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<bool>("written");
    // The lines follow the order of the settings table and not of the command line: Fuel is given
    // first but printed last.
    QTest::newRow("set, in the table's order")
        << QStringList{"set", "--game", "nascar", "COPY", "Fuel=20", "RF Pressure=46"} << ""
        << "RF Pressure: 51 -> 46 psi.\nFuel: 18 -> 20 gallons.\n"
        << true;
    // The word is matched in any case but printed as the list spells it. LF Camber has no unit, so
    // the full stop comes straight after the number.
    QTest::newRow("set, a word and a number of no unit")
        << QStringList{"set", "--game", "nascar", "COPY", "RF Compound=soft", "LF Camber=1.00"}
        << ""
        << "RF Compound: Hard -> Soft.\nLF Camber: -0.10 -> 1.00.\n"
        << true;
    // A value on no list ends in its question mark, and no full stop is added after it.
    QTest::newRow("set, a value on no list")
        << QStringList{"set", "--game", "nascar", "COPY", "LF Camber=-255 ?"} << ""
        << "LF Camber: -0.10 -> -255 ?\n"
        << true;
    // `written` says that the command was no dry run, not that the bytes differ. The comparison at
    // the end of the test allows for this row.
    QTest::newRow("set, the values it holds")
        << QStringList{"set", "--game", "nascar", "COPY", "Fuel=18"} << ""
        << "No setting changed: the file holds these values already.\n"
        << true;
    QTest::newRow("set, a dry run")
        << QStringList{"set", "--dry-run", "--game", "nascar", "COPY", "Rear Spoiler=60"} << ""
        << "Rear Spoiler: 70 -> 60 degrees.\n"
        << false;
    // The text gives two settings, but the file already holds a stagger of 0.800, so only Cross
    // Weight gets a line.
    QTest::newRow("apply") << QStringList{"apply", "--game", "nascar", "COPY", "TEXT"}
                           << "Cross Weight: -10 lbs\nStagger: 0.800\n"
                           << "Cross Weight: 25 -> -10 lbs.\n"
                           << true;
    // The text has no newline at its end, so a last line without one must count as well.
    QTest::newRow("apply, a dry run")
        << QStringList{"apply", "--game", "nascar", "--dry-run", "COPY", "TEXT"}
        << "Left Bias: 1800 lbs"
        << "Left Bias: 1900 -> 1800 lbs.\n"
        << false;
}

// set and apply print a line for each setting they changed, or would change.
void TestStgTool::printsWhatItChanged()
{
    QFETCH(QStringList, args);
    QFETCH(QString, text);
    QFETCH(QString, printed);
    QFETCH(bool, written);
    QString copy;
    const Run r = runOnCopy(args, text, copy);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(r.out, printed);
    // The file may differ from the fixture only if the command was allowed to write and had
    // something to write. For "Fuel=18" `written` is true, but the output begins with "No
    // setting", so the bytes must be unchanged.
    QCOMPARE(readBytes(copy) != fixture("nascar-example.stg"),
             written && !printed.startsWith("No setting"));
}

// The help, the README and the man page tell what set and apply print.
void TestStgTool::printsWhatItChangedIsTold()
{
    // The same example line is looked for in three places, so a change to the format of the output
    // has to be carried into each of them.
    const Run help = run({"--help"});
    QVERIFY2(help.out.contains("\"RF Pressure: 51 -> 46 psi.\""), qPrintable(help.out));
    const QString readme = QString::fromUtf8(readBytes(PADO_TEST_DATA "/../../README.md"));
    QVERIFY(readme.contains("`RF Pressure: 51 -> 46 psi.`"));
    const QString man =
        QString::fromUtf8(readBytes(PADO_TEST_DATA "/../../packaging/man/pado-stg.1"));
    // A man page writes a minus sign as \- so that it is not set as a hyphen. The doubled
    // backslash is only the C++ spelling of that single one.
    QVERIFY(man.contains("RF Pressure: 51 \\-> 46 psi."));
}

void TestStgTool::jsonIsTheSetupAsWritten_data()
{
    QTest::addColumn<QStringList>("args"); // COPY: a copy of nascar-example.stg, TEXT: a text
    QTest::newRow("set") << QStringList{"set",  "--game",  "nascar",
                                        "COPY", "Fuel=20", "RF Pressure=46"};
    QTest::newRow("apply") << QStringList{"apply", "--game", "nascar", "COPY", "TEXT"};
}

// With --format json, set and apply print the setup as show prints it once it is written, and a
// dry run prints the same.
void TestStgTool::jsonIsTheSetupAsWritten()
{
    QFETCH(QStringList, args);
    // runOnCopy() would not do here, because it makes a fresh copy on each call and both runs must
    // work on the same file.
    const QString copy = copyOf("nascar-example.stg");
    args.replaceInStrings("COPY", copy);
    args.replaceInStrings("TEXT", textFile("Fuel: 20 gallons\nRF Pressure: 46 psi.\n"));
    // Position 1 is directly after the command word, so the list becomes "set --format=json --game
    // ..." and the order of the rest is kept.
    args.insert(1, "--format=json");
    QStringList dryRun = args;
    dryRun.insert(1, "--dry-run");
    // The dry run has to come first. After the real run the file would already hold the new
    // values, and a dry run that printed the file unchanged would look right.
    const Run dry = run(dryRun);
    QVERIFY2(dry.code == 0, qPrintable(dry.err));
    QCOMPARE(readBytes(copy), fixture("nascar-example.stg"));
    const Run changed = run(args);
    QVERIFY2(changed.code == 0, qPrintable(changed.err));
    QVERIFY(readBytes(copy) != fixture("nascar-example.stg"));
    // show must be given the same path as the two runs before it, because the JSON names the file
    // and the outputs are compared as a whole.
    const Run shown = run({"show", "--game", "nascar", "--format", "json", copy});
    QCOMPARE(changed.out, shown.out);
    QCOMPARE(dry.out, shown.out);
    // Shows that the three equal outputs really hold the new fuel value, and are not equal only
    // because each is empty or old.
    QVERIFY(shown.out.contains("\"value\": \"20\""));
}

void TestStgTool::showsJson()
{
    const QString offList = dataFile("nascar-offlist.stg");
    // The names of the game and of the format are accepted in any case, while the JSON below gives
    // the game in lower case.
    const Run shown = run({"show", "--game=NASCAR", "--format=JSON", offList});
    QCOMPARE(shown.code, 0);
    const QJsonObject json = QJsonDocument::fromJson(shown.out.toUtf8()).object();
    QCOMPARE(json.value("game").toString(), "nascar");
    QCOMPARE(json.value("file").toString(), offList);
    QCOMPARE(json.value("settings").toArray().size(), int(nascar::game().settings.size()));
    const QJsonObject first = json.value("settings").toArray().first().toObject();
    // QJsonObject returns its keys sorted, so this is an alphabetical list and says nothing about
    // the order in which they are printed.
    QCOMPARE(first.keys(), (QStringList{"code", "label", "onList", "raw", "value"}));

    const Run compared = run({"diff", "--game", "nascar", "--format", "json", "--changed",
                              dataFile("nascar-example.stg"), offList});
    QCOMPARE(compared.code, 1);
    const QJsonArray rows =
        QJsonDocument::fromJson(compared.out.toUtf8()).object().value("settings").toArray();
    // The same four settings whose rows changedShowsOnlyDifferingRows() looks for.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.first().toObject().keys(),
             (QStringList{"code", "differs", "label", "onList1", "onList2", "raw1", "raw2", "steps",
                          "value1", "value2"}));
    // How far apart: each setting's steps, none for a value on no list, and their sum.
    const QJsonObject whole = QJsonDocument::fromJson(compared.out.toUtf8()).object();
    // The totals are added up again from the rows and then compared with those the tool reports.
    // Steps can be negative, so their absolute values are summed, and a null counts as 0 because
    // toInt() gives 0 for it.
    int steps = 0;
    int notCounted = 0;
    for (const QJsonValue& row : rows) {
        const QJsonValue s = row.toObject().value("steps");
        const bool onLists =
            row.toObject().value("onList1").toBool() && row.toObject().value("onList2").toBool();
        // A distance exists only between two entries of a list, so one value off its list is
        // enough to make the steps null.
        QCOMPARE(s.isNull(), !onLists);
        steps += std::abs(s.toInt());
        notCounted += s.isNull() ? 1 : 0;
    }
    // Without such a row the null case would go untested. In this pair the second file is off its
    // list in all four settings, so notCounted is 4 and the sum of steps is 0.
    QVERIFY(notCounted > 0);
    QCOMPARE(whole.value("stepsApart").toInt(), steps);
    QCOMPARE(whole.value("notCounted").toInt(), notCounted);
}

void TestStgTool::refusedChangesWriteNothing_data()
{
    QTest::addColumn<QStringList>("args"); // COPY: the file to change, TEXT: a file of `text`
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // One bad setting refuses the whole command, even when a valid one comes before it. The
    // message quotes the argument as typed and gives the range of the list.
    QTest::newRow("a value on no list")
        << QStringList{"set", "--game", "nascar", "COPY", "Fuel=18", "RF Pressure=99"} << ""
        << "pado-stg: \"RF Pressure=99\": \"99\" is not on the list of RF Pressure: 30 to 60 "
           "psi.\n";
    QTest::newRow("no such label") << QStringList{"set", "--game", "nascar", "COPY", "Wing=3"} << ""
                                   << "no setting is labelled \"Wing\"";
    QTest::newRow("a label mistyped")
        << QStringList{"set", "--game", "nascar", "COPY", "RF Presure=51"} << ""
        << "pado-stg: \"RF Presure=51\": no setting is labelled \"RF Presure\"; did you mean \"RF "
           "Pressure\"?\n";
    // The label is matched in any case, so both arguments name the same setting. Two different
    // values for it are refused rather than letting the last one win.
    QTest::newRow("two values") << QStringList{"set",  "--game",  "nascar",
                                               "COPY", "Fuel=18", "fuel=19"}
                                << ""
                                << "Fuel was given another value before";
    // For a text the message gives the line's number and content, so the line can be found in a
    // longer file.
    QTest::newRow("a text with a line at fault")
        << QStringList{"apply", "--game", "nascar", "COPY", "TEXT"}
        << "Fuel: 18\nRF Pressure: 99 psi.\n"
        << "pado-stg: Line 2 \"RF Pressure: 99 psi.\": \"99 psi.\" is not on the list of RF "
           "Pressure: 30 to 60 psi.\n";
    QTest::newRow("a text with no setting line")
        << QStringList{"apply", "--game", "nascar", "COPY", "TEXT"} << "Hello!\n"
        << "The text holds no setting line with a value.";
    // The expected text stops after the path, since the reason that follows comes from the system.
    // The text file that runOnCopy() writes is not used in this row.
    QTest::newRow("a text that cannot be read")
        << QStringList{"apply", "--game", "nascar", "COPY", "/no/text.txt"} << ""
        << "pado-stg: /no/text.txt: ";
    // The game named in the JSON is checked against --game, although the code and raw value alone
    // could have been applied.
    QTest::newRow("JSON of another game")
        << QStringList{"set", "--game", "nascar", "COPY", "--from-json", "TEXT"}
        << R"({"game": "indycar", "settings": [{"code": "CRF", "raw": 1}]})"
        << "The JSON holds a setup of \"indycar\", not of \"nascar\".";
    QTest::newRow("not JSON") << QStringList{"set",  "--game",      "nascar",
                                             "COPY", "--from-json", "TEXT"}
                              << "RF Pressure: 51"
                              << "The JSON cannot be read";
}

// A command that is refused changes nothing, and says why on standard error.
void TestStgTool::refusedChangesWriteNothing()
{
    QFETCH(QStringList, args);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QString copy;
    const Run r = runOnCopy(args, text, copy);
    // These commands are well formed and fail on their content, hence 1. A malformed command gives
    // 2, as in errors_data().
    QCOMPARE(r.code, 1);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(readBytes(copy), fixture("nascar-example.stg"));
}

void TestStgTool::unwritableFileIsAnError()
{
    // Permission bits do not stop root, for whom the write below would succeed.
    RUN_AS_ORDINARY_USER();
    const QString copy = copyOf("nascar-example.stg");
    // The folder keeps its execute bit, without which the file in it could not even be opened for
    // reading, and the command would fail earlier and for another reason.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    QVERIFY(QFile::setPermissions(copy, QFileDevice::ReadOwner));
    // Closing the file alone is not enough: in a writable folder a new file could still be renamed
    // over the old one.
    QVERIFY(QFile::setPermissions(m_dir->path(), readOnly));
    const Run r = run({"set", "--game", "nascar", copy, "Fuel=18"});
    // The folder is opened again before any result is checked. A failed check returns at once, and
    // the temporary folder could not then be emptied.
    QVERIFY(QFile::setPermissions(m_dir->path(), readOnly | QFileDevice::WriteOwner));
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.startsWith("pado-stg: " + copy + " could not be written: "), qPrintable(r.err));
    // The reason a sentence of its own before what became of the file.
    QVERIFY2(r.err.endsWith(". Nothing was saved.\n"), qPrintable(r.err));
    QCOMPARE(readBytes(copy), fixture("nascar-example.stg"));
}

// The program: the version, "--" before a file that begins with a dash, and a text read from
// standard input.
void TestStgTool::commandLineConventions()
{
    QProcess p;
    p.start(PADO_STG, {"--version"});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardOutput(), QByteArray("pado-stg " PADO_VERSION "\n"));

    // The leading dash is the point of the name: without "--" it would be read as an option.
    copyOf("nascar-example.stg", "-a.stg");
    // The program runs in the folder so that the argument can be the bare name. With a full path
    // it would begin with a slash and not test anything.
    p.setWorkingDirectory(m_dir->path());
    p.start(PADO_STG, {"show", "--game=Nascar", "--", "-a.stg"});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(p.readAllStandardOutput().contains("SETTING FILE:         -a.stg\n"));

    // Leaving out the text's name and giving "-" both mean standard input.
    for (const QStringList& from : {QStringList{"-"}, QStringList{}}) {
        p.start(PADO_STG, QStringList{"apply", "--game", "nascar", "--", "-a.stg"} + from);
        QVERIFY(p.waitForStarted());
        // The two rounds write different amounts, so the second cannot pass on what the first left
        // in the file.
        p.write(from.isEmpty() ? "Fuel: 19\n" : "Fuel: 18\n");
        // The program reads its input to the end. Without closing the channel it would go on
        // waiting, and so would the test.
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished());
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        const Run shown = run({"show", "--game", "nascar", m_dir->filePath("-a.stg")});
        QVERIFY(shown.out.contains(from.isEmpty() ? "19 gallons" : "18 gallons"));
    }
}

void TestStgTool::inputWithoutEndIsRefused_data()
{
    // The commands are run by a shell, which fills in the variables, opens the devices and builds
    // the pipes.
    QTest::addColumn<QString>("command"); // for sh: $STG the program, $FILE the setup, $BIG a text
    QTest::newRow("a text file") << "$STG apply --game nascar \"$FILE\" \"$BIG\"";
    QTest::newRow("a JSON file") << "$STG set --game nascar \"$FILE\" --from-json \"$BIG\"";
    // /dev/zero has no end and no useful size to ask for, so the limit has to be kept while
    // reading and not by looking at the file's length beforehand.
    QTest::newRow("a device as text") << "$STG apply --game nascar \"$FILE\" /dev/zero";
    QTest::newRow("a device as JSON") << "$STG set --game nascar \"$FILE\" --from-json /dev/zero";
    // `yes` prints lines for ever and stops only once its reader is gone. The exit code of a pipe
    // is that of its last command, so the test still sees the tool's own.
    QTest::newRow("standard input") << "yes | $STG apply --game nascar \"$FILE\" -";
    QTest::newRow("standard input as JSON")
        << "yes | $STG set --game nascar \"$FILE\" --from-json -";
}

// A setup as text is a few KiB: input far larger is refused before it fills the memory, and the
// file is left as it was.
void TestStgTool::inputWithoutEndIsRefused()
{
    QFETCH(QString, command);
    const QString copy = copyOf("nascar-example.stg");
    // One line is 17 bytes, so 70000 of them make 1,190,000 bytes, a little over the limit of 1
    // MiB, which is 1,048,576.
    const QString big = textFile(QString("Fuel: 18 gallons\n").repeated(70000));
    QProcess p;
    // Starts from the environment of the test, so that the shell still has its PATH and finds
    // `yes`.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("STG", PADO_STG);
    environment.insert("FILE", copy);
    environment.insert("BIG", big);
    p.setProcessEnvironment(environment);
    p.start("/bin/sh", {"-c", command});
    // -1 waits without a time limit, so a tool that never stopped reading would hang here and not
    // fail at this line.
    QVERIFY(p.waitForFinished(-1));
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    QCOMPARE(p.exitCode(), 1);
    QVERIFY2(err.contains("is larger than 1 MiB"), qPrintable(err));
    QCOMPARE(readBytes(copy), fixture("nascar-example.stg"));
}

// Two set runs on one file at once, each naming another setting: both changes land, in whichever
// order they ran, every time.
void TestStgTool::twoWritersAtOnceBothLand()
{
    // Each command reads the file, changes one field and writes the file back. If both read before
    // either has written, the later one puts the other's old value back, so reading and writing
    // must form one step that the other run cannot enter.
    const setup::Game& g = nascar::game();
    const setup::Field fuel = g.settings[indexOf(g, "GAS")].field;
    const setup::Field pressure = g.settings[indexOf(g, "PRF")].field;
    const QByteArray before = fixture("nascar-example.stg");
    // The fixture must not hold the new values already, or a lost change could not be noticed. 12
    // gallons are stored as 1200.
    QVERIFY(recordOf(before)[fuel] != 1200 && recordOf(before)[pressure] != 45);
    const QString copy = copyOf("nascar-example.stg");
    int lost = 0;
    for (int i = 0; i < 100; ++i) {
        // Puts the old values back before each round, otherwise only the first would test
        // anything.
        QVERIFY(writeBytes(copy, before));
        QProcess one;
        QProcess two;
        // Both are started before either is waited for, which is what lets them overlap.
        one.start(PADO_STG, {"set", "--game", "nascar", copy, "Fuel=12"});
        two.start(PADO_STG, {"set", "--game", "nascar", copy, "RF Pressure=45"});
        QVERIFY(one.waitForFinished(-1) && two.waitForFinished(-1));
        QVERIFY2(one.exitCode() == 0, one.readAllStandardError().constData());
        QVERIFY2(two.exitCode() == 0, two.readAllStandardError().constData());
        const setup::SettingRecord after = recordOf(readBytes(copy));
        // Counts rounds, not settings: a round adds 1 if either change is missing. The loop runs
        // to the end, so a failure tells how often out of 100 it happened.
        lost += after[fuel] != 1200 || after[pressure] != 45 ? 1 : 0;
    }
    QCOMPARE(lost, 0);
}

// The columns of gameOfTheFilesPlace(). NTIGHT, IRACE: setups in the game folders of NASCAR
// Racing and IndyCar Racing II; NLOOSE, ILOOSE: setups of each in no game folder; TEXT: a text
// that sets the boost.
void TestStgTool::placeColumns()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("says"); // on standard error, or on standard output when done
    QTest::addColumn<QString>("file"); // the file the command would change
    QTest::addColumn<bool>("changes");
}

void TestStgTool::gameOfTheFilesPlace_data()
{
    placeColumns();
    // Left open after the bracket so that rows can either add the folder's path or stop there. TOP
    // is the test's temporary folder.
    const QString nascarFolder = "NTIGHT lies in the game folder of NASCAR Racing (";
    QTest::newRow("set, --game against the folder")
        << QStringList{"set", "--game", "indycar", "NTIGHT", "Boost=5"} << 2
        << nascarFolder + "TOP/nascar): it is a setup of NASCAR Racing, not of IndyCar Racing II"
        << "NTIGHT" << false;
    QTest::newRow("apply, --game against the folder")
        << QStringList{"apply", "--game", "nascar", "IRACE", "TEXT"} << 2
        << "IRACE lies in the game folder of IndyCar Racing II (TOP/ICR2): it is a setup of "
           "IndyCar Racing II, not of NASCAR Racing"
        << "IRACE" << false;
    // --force does not get past this check: the game whose folder holds the file decides, even for
    // a command that only reads.
    QTest::newRow("show, --game against the folder, --force all the same")
        << QStringList{"show", "--force", "--game", "indycar", "NTIGHT"} << 2 << nascarFolder << ""
        << false;
    QTest::newRow("show, the game of the folder")
        << QStringList{"show", "NTIGHT"} << 0 << "NASCAR RACING Setting File"
        << "" << false;
    QTest::newRow("show, --game as the folder")
        << QStringList{"show", "--game=NASCAR", "NTIGHT"} << 0 << "NASCAR RACING Setting File"
        << "" << false;
    QTest::newRow("set, the game of the folder")
        << QStringList{"set", "NTIGHT", "Fuel=12"} << 0 << ""
        << "NTIGHT" << true;
    QTest::newRow("apply, the game of the folder")
        << QStringList{"apply", "IRACE", "TEXT"} << 0 << ""
        << "IRACE" << true;
    // With neither --game nor a game folder there is nothing to tell the game by, and the tool
    // does not guess it from the values.
    QTest::newRow("show, no --game, no game folder")
        << QStringList{"show", "NLOOSE"} << 2 << "--game is missing: NLOOSE lies in no game folder"
        << "" << false;
    // left() cuts the last two characters, the blank and the bracket, so that the sentence reads
    // "... NASCAR Racing and IRACE in that of ...".
    QTest::newRow("diff, the folders of two games")
        << QStringList{"diff", "NTIGHT", "IRACE"} << 2
        << nascarFolder.left(nascarFolder.size() - 2) +
               " and IRACE in that of IndyCar Racing II: they are setups of two games"
        << "" << false;
    // One file in a game folder settles the game for both. The two hold the same bytes, so diff
    // gives 0.
    QTest::newRow("diff, one game folder")
        << QStringList{"diff", "NTIGHT", "NLOOSE"} << 0 << "Setting File Comparison"
        << "" << false;
}

// Outside a game folder, a file that looks like the other game's setup is that game's.
void TestStgTool::filesOfAnotherGame_data()
{
    placeColumns();
    const QString fitsNascar =
        "NLOOSE lies in no game folder and does not look like a setup of IndyCar Racing II: its "
        "values fit NASCAR Racing (--game nascar)";
    QTest::newRow("show, another game's file outside a game folder")
        << QStringList{"show", "--game", "indycar", "NLOOSE"} << 2 << fitsNascar << "" << false;
    QTest::newRow("set, another game's file outside a game folder")
        << QStringList{"set", "--game", "indycar", "NLOOSE", "Boost=5"} << 2 << fitsNascar
        << "NLOOSE" << false;
    QTest::newRow("show, another game's file, --force")
        << QStringList{"show", "--force", "--game", "indycar", "NLOOSE"} << 0 << "5th Gear:"
        << "" << false;
    // Outside a game folder --force does overrule the check, and the setup is then written as one
    // of the game given.
    QTest::newRow("set, another game's file, --force")
        << QStringList{"set", "--game", "indycar", "--force", "NLOOSE", "Boost=5"} << 0 << ""
        << "NLOOSE" << true;
    QTest::newRow("set, a file of the game given outside a game folder")
        << QStringList{"set", "--game", "indycar", "ILOOSE", "Boost=5"} << 0 << ""
        << "ILOOSE" << true;
    // The game comes from NTIGHT's folder, and ILOOSE is then held against it although no --game
    // was given.
    QTest::newRow("diff, a game folder and another game's file")
        << QStringList{"diff", "NTIGHT", "ILOOSE"} << 2
        << "ILOOSE lies in no game folder and does not look like a setup of NASCAR Racing"
        << "" << false;
    // --game suits the first file, but the second lies in the folder of the other game, which
    // decides.
    QTest::newRow("diff, another game's file and a game folder")
        << QStringList{"diff", "--game", "indycar", "ILOOSE", "NTIGHT"} << 2
        << "it is a setup of NASCAR Racing, not of IndyCar Racing II"
        << "" << false;
}

// The game is the one whose folder holds the file; --game is needed only outside one, and a file
// of one game is never read or written as the other's.
void TestStgTool::gameOfTheFilesPlace()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, says);
    QFETCH(QString, file);
    QFETCH(bool, changes);
    const QString top = m_dir->path();
    // The keys are replaced inside strings, one after another, so no path here may contain a key.
    // The lower-case names and the slash in MIAMI/RACE.STG keep them apart.
    const QMap<QString, QString> files{
        {"NTIGHT", top + "/nascar/tracks/atlanta/tight.stg"},
        {"IRACE", top + "/ICR2/TRACKS/MIAMI/RACE.STG"},
        {"NLOOSE", top + "/downloads/nascar.stg"},
        {"ILOOSE", top + "/downloads/indycar.stg"},
        {"TEXT", textFile("Boost: 5\n")},
    };
    // Each of the two game folders gets a program file, downloads gets none. Folder and file names
    // mix upper and lower case on purpose, since DOS names may come in either.
    QVERIFY(writeBytes(top + "/nascar/NASCAR.EXE", "MZ") &&
            writeBytes(top + "/ICR2/indycar.exe", "MZ"));
    for (const char* key : {"NTIGHT", "NLOOSE"})
        QVERIFY(writeBytes(files[key], fixture("nascar-example.stg")));
    for (const char* key : {"IRACE", "ILOOSE"})
        QVERIFY(writeBytes(files[key], fixture("indycar-example.stg")));
    // Read after the setups are written and before the command runs. A row with an empty `file`
    // has nothing to compare, and the last check skips it.
    const QByteArray before = file.isEmpty() ? QByteArray() : readBytes(files[file]);
    for (auto f = files.begin(); f != files.end(); ++f) {
        args.replaceInStrings(f.key(), f.value());
        says.replace(f.key(), f.value());
    }
    says.replace("TOP", top);
    const Run r = run(args);
    QVERIFY2(r.code == code, qPrintable(r.err));
    // The code decides which stream is searched. An empty `says` is contained in any text, so for
    // those rows only the code and the file count.
    QVERIFY2((code == 0 ? r.out : r.err).contains(says), qPrintable(r.out + r.err));
    QVERIFY(code == 0 || r.out.isEmpty());
    // Compares two truths: whether the bytes differ now and whether they should. This catches both
    // a refused command that wrote and an accepted one that did not.
    QVERIFY(file.isEmpty() || (readBytes(files[file]) != before) == changes);
}

void TestStgTool::namesOfAnyBytes_data()
{
    // For sh in the test's folder: $STG the program; the files odd\351.stg, a setup, and
    // odd\351.txt, a text that sets the fuel, by names that are not UTF-8.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("changes");
    // printf turns the octal \351 into the single byte 0xE9, which is é in Latin-1 but no valid
    // UTF-8 by itself. The output is expected to show it as é in proper UTF-8.
    QTest::newRow("show") << "$STG show --game nascar \"$(printf 'odd\\351.stg')\""
                          << QString("SETTING FILE:         odd\u00e9.stg\n") << false;
    // An absolute name by way of $PWD. The expected text includes the closing quote, the comma and
    // the newline, so the name must end there.
    QTest::newRow("show as JSON")
        << "$STG show --game nascar --format json \"$PWD/$(printf 'odd\\351.stg')\""
        << QString("/odd\u00e9.stg\",\n") << false;
    // The file is compared with itself, which gives the 0 that the test asks of each row.
    QTest::newRow("diff") << "$STG diff --game nascar \"$(printf 'odd\\351.stg')\" "
                             "\"$(printf 'odd\\351.stg')\""
                          << "NASCAR RACING Setting File Comparison" << false;
    QTest::newRow("set") << "$STG set --game nascar \"$(printf 'odd\\351.stg')\" Fuel=12"
                         << "" << true;
    QTest::newRow("apply a text of such a name")
        << "$STG apply --game nascar \"$(printf 'odd\\351.stg')\" \"$(printf 'odd\\351.txt')\""
        << "" << true;
}

// File names on the command line are used as the bytes they are, and shown as people read them.
void TestStgTool::namesOfAnyBytes()
{
    QFETCH(QString, command);
    QFETCH(QString, says);
    QFETCH(bool, changes);
    const QByteArray folder = QFile::encodeName(m_dir->path());
    // The path is put together as bytes, because a QString passed through QFile would be encoded
    // and could not be relied on to give this lone byte.
    const QByteArray setup = folder + "/odd\xe9.stg";
    const QByteArray example = fixture("nascar-example.stg");
    for (const auto& [name, bytes] :
         {std::pair{setup, example},
          std::pair{folder + "/odd\xe9.txt", QByteArray("Fuel: 12\n")}}) {
        // Plain open() takes the name byte for byte. The file is read back the same way at the
        // end.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QVERIFY(fd >= 0 && ::write(fd, bytes.constData(), bytes.size()) == bytes.size());
        ::close(fd);
    }
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("STG", PADO_STG);
    p.setProcessEnvironment(environment);
    // The commands use relative names, so the shell has to start in the folder that holds the
    // files.
    p.setWorkingDirectory(m_dir->path());
    p.start("/bin/sh", {"-c", command});
    QVERIFY(p.waitForFinished(-1));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    QVERIFY2(out.contains(says), qPrintable(out));
    const int fd = ::open(setup.constData(), O_RDONLY);
    // The buffer must have room for the whole setup: a longer one would be cut at 200 bytes and
    // could not equal `example` in the rows that change nothing.
    QByteArray now(200, '\0');
    // read() fills the buffer while it still has its full size, and the count it returns then
    // becomes the new size. A file that cannot be opened leaves it empty.
    now.resize(fd < 0 ? 0 : ::read(fd, now.data(), now.size()));
    ::close(fd);
    QCOMPARE(now != example, changes);
}

// Runs the tests with a QCoreApplication and so without a display. The .moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestStgTool)
#include "tst_stgtool.moc"
