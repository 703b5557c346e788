/*
 * Tests the command line tool that prints and compares setting files. Most tests call it inside
 * the process through run(), which gathers the exit code and both streams as text; the last two
 * start the built program at PADO_STG, because real exit codes and a failing standard output need
 * a process of their own. The expected codes are 0 for a printout or the help, 1 when a file
 * cannot be read or the output cannot be written, and 2 for a wrong command line. Golden printouts
 * and setting files come from the test data folder.
 */
#include "app/stgtool.h"
#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "tests/testsupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

using namespace testsupport;

namespace {

struct Run
{
    int code;
    QString out;
    QString err;
};

// The two streams write into local strings, so a test can check normal output and error text apart
// from each other.
Run run(const QStringList& args)
{
    QString out;
    QString err;
    QTextStream o(&out);
    QTextStream e(&err);
    const int code = app::runStgTool(args, o, e);
    o.flush();
    e.flush();
    return {code, out, err};
}

} // namespace

class TestStgTool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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

private:
    // The two fixtures of a game in the folders of its first two tracks, as the golden
    // printouts show them.
    QStringList place(const QString& game);
    // Renewed by init() for each test and each row, so files placed for one game are gone before
    // the next row.
    std::optional<QTemporaryDir> m_dir;
};

void TestStgTool::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

QStringList TestStgTool::place(const QString& game)
{
    // Any name other than "nascar" takes the IndyCar catalogue; the rows use just "nascar" and
    // "indycar".
    const auto& catalogue = game == "nascar" ? nascar::game().catalogue : indycar::game().catalogue;
    // A DOS folder name finds its track too.
    const QString one =
        m_dir->filePath(QString("tracks/%1/race.stg").arg(QString(catalogue[0].folder).toUpper()));
    const QString two = m_dir->filePath(QString("tracks/%1/qualify.stg").arg(catalogue[1].folder));
    writeBytes(one, fixture(qPrintable(game + "-example.stg")));
    writeBytes(two, fixture(qPrintable(game + "-every-value-changed.stg")));
    // The order counts: "show" keeps only the first file, and "diff" compares the first with the
    // second.
    return {one, two};
}

void TestStgTool::printsTheGoldenPrintouts_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("golden");
    for (const char* game : {"nascar", "indycar"}) {
        // For nascar, the show row expects nascar-single-1.txt and the diff row below
        // nascar-comparison.txt.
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
    // place() returns two files, but "show" takes one and answers a second with code 2.
    if (verb == "show")
        args.removeLast();
    const Run r = run(args);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString());
    // Compared as lists of lines, so that a failure names the first line that differs instead of
    // showing two whole texts.
    const QStringList expected =
        QString::fromUtf8(readBytes(dataFile("printouts/") + golden)).split('\n');
    // An empty golden text would split into a single empty line. The minimum makes sure there is a
    // real printout to compare with.
    QVERIFY(expected.size() > 40);
    QCOMPARE(r.out.split('\n'), expected);
}

void TestStgTool::changedShowsOnlyDifferingRows()
{
    const Run r = run({"diff", "--changed", "--game", "nascar", dataFile("nascar-example.stg"),
                       dataFile("nascar-offlist.stg")});
    QCOMPARE(r.code, 0);
    // The two files differ in four settings, each off its list in the second file.
    for (const char* label : {"RF Compound:", "RF Camber:", "Stagger:", "Cross Weight:"})
        QVERIFY2(r.out.contains(QLatin1String(label)), label);
    // These settings are equal in both files, so --changed must leave their rows out.
    for (const char* label : {"RR Compound:", "RF Pressure:", "1st Gear:", "Fuel:", "Left Bias:"})
        QVERIFY2(!r.out.contains(QLatin1String(label)), label);
    // The heading is printed even though most rows are left out.
    QVERIFY(r.out.contains("NASCAR RACING Setting File Comparison"));

    // The other extreme: a file compared with itself has no differences, so no compound row may
    // appear.
    const Run same = run({"diff", "--changed", "--game", "nascar", dataFile("nascar-example.stg"),
                          dataFile("nascar-example.stg")});
    QVERIFY(!same.out.contains("Compound:"));
}

void TestStgTool::offListValuesAsTheBoxShowsThem_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("shown"); // on the row in this order; none: no row
    const QString example = dataFile("nascar-example.stg");
    const QString offList = dataFile("nascar-offlist.stg");
    const QString others = dataFile("offlist-tail-150.stg"); // other values off their lists
    // The question mark follows a value that is not on its setting's list: -255 is printed as
    // "-255 ?".
    QTest::newRow("show") << QStringList{"show", "--game", "nascar", offList}
                          << "RF Camber:" << QStringList{"-255 ?"};
    QTest::newRow("diff") << QStringList{"diff", "--game", "nascar", example, offList}
                          << "RF Compound:" << QStringList{"Hard", "3 ?"};
    // Only the first value is off the list here, so 7 gets the mark and -300 does not.
    QTest::newRow("changed, an entry and an off-list value")
        << QStringList{"diff", "--changed", "--game", "nascar", offList, others}
        << "Cross Weight:" << QStringList{"7 ?", "-300"};
    QTest::newRow("changed, two off-list values")
        << QStringList{"diff", "--changed", "--game", "nascar", offList, others}
        << "Stagger:" << QStringList{"1510 ?", "-205 ?"};
    // Both files hold the same compound, so there is no difference to print and the expected list
    // is empty.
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
    QCOMPARE(r.code, 0);
    QString row;
    for (const QString& line : r.out.split('\n')) {
        // Trimmed because a row may be indented. If several lines start with the label, the last
        // one is used.
        if (line.trimmed().startsWith(label))
            row = line;
    }
    // Either both are empty or neither is. For the row that expects nothing this is the whole
    // check, since the loop below then has no rounds.
    QCOMPARE(row.isEmpty(), shown.isEmpty());
    qsizetype at = 0;
    for (const QString& text : shown) {
        at = row.indexOf(text, at);
        QVERIFY2(at >= 0, qPrintable(row + " lacks " + text));
        // The next search starts behind the text just found, so the values must stand in the given
        // order. With "Hard" found at 20, the search for "3 ?" begins at 24.
        at += text.size();
    }
}

void TestStgTool::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    const QString example = dataFile("nascar-example.stg");
    QTest::newRow("missing file") << QStringList{"show", "--game", "nascar", "/no/such.stg"} << 1
                                  << "/no/such.stg";
    // The test data folder itself is passed as the file: it exists, so the message must say what
    // is wrong with it.
    QTest::newRow("a folder") << QStringList{"show", "--game", "indycar", PADO_TEST_DATA} << 1
                              << "is a folder";
    QTest::newRow("second file missing")
        << QStringList{"diff", "--game", "nascar", example, "/no/other.stg"} << 1 << "other.stg";
    QTest::newRow("wrong game") << QStringList{"show", "--game", "f1", example} << 2
                                << "unknown game \"f1\"";
    QTest::newRow("no game") << QStringList{"show", example} << 2 << "--game is missing";
    QTest::newRow("no command") << QStringList{} << 2 << "no command";
    QTest::newRow("show takes one")
        << QStringList{"show", "--game", "nascar", example, example} << 2 << "one file";
    QTest::newRow("empty file") << QStringList{"show", "--game", "nascar", ""} << 2
                                << "a file name is empty";
    QTest::newRow("empty second file")
        << QStringList{"diff", "--game", "nascar", example, ""} << 2 << "a file name is empty";
    QTest::newRow("changed without diff")
        << QStringList{"show", "--changed", "--game", "nascar", example} << 2 << "--changed";
    QTest::newRow("unknown option") << QStringList{"show", "-x"} << 2 << "\"-x\"";
}

void TestStgTool::errors()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    const Run r = run(args);
    QCOMPARE(r.code, code);
    // Nothing may be printed on an error, even in the row where the first file of a "diff" can be
    // read and only the second is missing.
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.startsWith("pado-stg: ") && r.err.contains(message), qPrintable(r.err));

    // Asking for help is a success and goes to the normal output, while calling the tool with no
    // command at all is an error.
    const Run help = run({"--help"});
    QCOMPARE(help.code, 0);
    QVERIFY(help.out.startsWith("Usage: pado-stg show"));
}

void TestStgTool::programExitCodes()
{
    QProcess p;
    // A file of only 100 bytes is still printed with code 0. The note about its size goes to the
    // error stream, so it does not mix with the printout.
    p.start(PADO_STG, {"show", "--game", "nascar", dataFile("nascar-short-100.stg")});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(p.readAllStandardError().contains("holds 100 bytes"));
    QVERIFY(p.readAllStandardOutput().contains("SETTING FILE:         nascar-short-100.stg"));
    p.start(PADO_STG, {"show", "--game", "nascar", "/no/such.stg"});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 1);
}

void TestStgTool::programOutputThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("reason");
    // /dev/full is a Linux device on which every write fails with ENOSPC. The expected reason
    // comes from strerror(), so the system's wording is not fixed here.
    QTest::newRow("full disk") << "/dev/full" << QString::fromLocal8Bit(std::strerror(ENOSPC));
    // "pipe" is not a file name but a mark that makes the test below set up a broken pipe.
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
            // This runs in the child between fork and exec, so it leaves the test's own
            // descriptors and signals alone. Only calls allowed after a fork, such as dup2() and
            // _exit(), may be added here.
            int ends[2];
            // With the reading end closed, a write to descriptor 1 has no reader and fails. If the
            // set-up itself goes wrong the child leaves with 99, which the check for code 1 below
            // reports.
            if (::pipe(ends) != 0 || ::close(ends[0]) != 0 || ::dup2(ends[1], 1) < 0)
                ::_exit(99);
            // By default SIGPIPE kills the process. The check for NormalExit below then proves
            // that the program gets past the signal and reports the error itself.
            std::signal(SIGPIPE, SIG_DFL);
        });
    } else {
        p.setStandardOutputFile(output);
    }
    // A printout and the help text must both notice a failed write. The output chosen above stays
    // set on `p` for both starts.
    for (const QStringList& args :
         {QStringList{"show", "--game", "nascar", dataFile("nascar-offlist.stg")},
          QStringList{"--help"}}) {
        p.start(PADO_STG, args);
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        // Compares the whole error text, so no other message may come with it.
        QCOMPARE(QString::fromLocal8Bit(p.readAllStandardError()),
                 "pado-stg: the output could not be written: " + reason + "\n");
    }
}

// No widgets are made here, so a QCoreApplication is enough and the test needs no display.
QTEST_GUILESS_MAIN(TestStgTool)
#include "tst_stgtool.moc"
