#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "platform/version.h"
#include "setup/settingrecord.h"
#include "setup/setuptextreader.h"
#include "stg/stgtool.h"
#include "tests/games.h"
#include "tests/testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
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

Run run(const QStringList& args)
{
    QString out;
    QString err;
    QTextStream o(&out);
    QTextStream e(&err);
    const int code = stg::runStgTool(args, o, e);
    o.flush();
    e.flush();
    return {code, out, err};
}

// The record at the start of `bytes`, the missing bytes as 0.
setup::SettingRecord recordOf(const QByteArray& bytes)
{
    return setup::SettingRecord::decode(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
}

QByteArray bytesOf(const setup::SettingRecord& record)
{
    const auto bytes = record.encode();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
}

// `target` with every field that `game` shows taken from `source`, its other bytes and its tail
// kept.
QByteArray shownFieldsCopied(const setup::Game& game, const QByteArray& source,
                             const QByteArray& target)
{
    const setup::SettingRecord from = recordOf(source);
    setup::SettingRecord to = recordOf(target);
    for (const setup::Setting& s : game.settings)
        to.set(s.field, from[s.field]);
    return bytesOf(to) + target.mid(setup::SettingRecord::Size);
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

private:
    // The two fixtures of a game in the folders of its first two tracks, as the golden
    // printouts show them.
    QStringList place(const QString& game);
    // A copy of a fixture in the test's folder.
    QString copyOf(const char* fixture, const QString& name = "copy.stg");
    // A file of the test's folder that holds `text`.
    QString textFile(const QString& text, const QString& name = "setup.txt");
    // Runs `args` with COPY a copy of nascar-example.stg, which `copy` names, and TEXT a file of
    // `text`.
    Run runOnCopy(QStringList args, const QString& text, QString& copy);
    std::optional<QTemporaryDir> m_dir;
};

QString TestStgTool::copyOf(const char* name, const QString& copy)
{
    const QString path = m_dir->filePath(copy);
    if (!writeBytes(path, fixture(name)))
        qFatal("cannot copy %s", name);
    return path;
}

QString TestStgTool::textFile(const QString& text, const QString& name)
{
    const QString path = m_dir->filePath(name);
    if (!writeBytes(path, text.toUtf8()))
        qFatal("cannot write %s", qPrintable(name));
    return path;
}

Run TestStgTool::runOnCopy(QStringList args, const QString& text, QString& copy)
{
    copy = copyOf("nascar-example.stg");
    args.replaceInStrings("COPY", copy);
    args.replaceInStrings("TEXT", textFile(text));
    return run(args);
}

void TestStgTool::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

QStringList TestStgTool::place(const QString& game)
{
    const auto& catalogue = game == "nascar" ? nascar::game().catalogue : indycar::game().catalogue;
    // A DOS folder name finds its track too.
    const QString one =
        m_dir->filePath(QString("tracks/%1/race.stg").arg(QString(catalogue[0].folder).toUpper()));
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
    if (verb == "show")
        args.removeLast();
    const Run r = run(args);
    // The two files differ: diff exits as diff(1) does.
    QCOMPARE(r.code, verb == "diff" ? 1 : 0);
    QCOMPARE(r.err, QString());
    const QStringList expected =
        QString::fromUtf8(readBytes(dataFile("printouts/") + golden)).split('\n');
    QVERIFY(expected.size() > 40);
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
    for (const char* label : {"RR Compound:", "RF Pressure:", "1st Gear:", "Fuel:", "Left Bias:"})
        QVERIFY2(!r.out.contains(QLatin1String(label)), label);
    QVERIFY(r.out.contains("NASCAR RACING Setting File Comparison"));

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
    QTest::newRow("show") << QStringList{"show", "--game", "nascar", offList}
                          << "RF Camber:" << QStringList{"-255 ?"};
    QTest::newRow("diff") << QStringList{"diff", "--game", "nascar", example, offList}
                          << "RF Compound:" << QStringList{"Hard", "3 ?"};
    QTest::newRow("changed, an entry and an off-list value")
        << QStringList{"diff", "--changed", "--game", "nascar", offList, others}
        << "Cross Weight:" << QStringList{"7 ?", "-300"};
    QTest::newRow("changed, two off-list values")
        << QStringList{"diff", "--changed", "--game", "nascar", offList, others}
        << "Stagger:" << QStringList{"1510 ?", "-205 ?"};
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
    QString row;
    for (const QString& line : r.out.split('\n')) {
        if (line.trimmed().startsWith(label))
            row = line;
    }
    QCOMPARE(row.isEmpty(), shown.isEmpty());
    qsizetype at = 0;
    for (const QString& text : shown) {
        at = row.indexOf(text, at);
        QVERIFY2(at >= 0, qPrintable(row + " lacks " + text));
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
    QTest::newRow("a folder") << QStringList{"show", "--game", "indycar", PADO_TEST_DATA} << 1
                              << "is a folder";
    QTest::newRow("second file missing")
        << QStringList{"diff", "--game", "nascar", example, "/no/other.stg"} << 2 << "other.stg";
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
    QTest::newRow("unknown command")
        << QStringList{"copy", "--game", "nascar", example} << 2 << "unknown command \"copy\"";
    QTest::newRow("wrong game after =")
        << QStringList{"show", "--game=f1", example} << 2 << "unknown game \"f1\"";
    QTest::newRow("no game after --game")
        << QStringList{"show", example, "--game"} << 2 << "Missing value after '--game'";
    QTest::newRow("unknown format")
        << QStringList{"show", "--game", "nascar", "--format", "xml", example} << 2
        << "unknown format \"xml\": use text or json";
    QTest::newRow("diff of a folder")
        << QStringList{"diff", "--game", "nascar", example, PADO_TEST_DATA} << 2 << "is a folder";
    QTest::newRow("diff with an unknown option")
        << QStringList{"diff", "--game", "nascar", "--dry-run", example, example} << 2
        << "unknown option \"--dry-run\"";
    const QString none = "/no/such.stg"; // never read: the command is wrong before
    QTest::newRow("set without settings") << QStringList{"set", "--game", "nascar", none} << 2
                                          << "set takes LABEL=VALUE settings or --from-json";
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
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.startsWith("pado-stg: ") && r.err.contains(message), qPrintable(r.err));

    const Run help = run({"--help"});
    QCOMPARE(help.code, 0);
    QVERIFY(help.out.startsWith("Usage: pado-stg show"));
}

void TestStgTool::programExitCodes()
{
    QProcess p;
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
    p.start(PADO_STG, {"show", "--format", "json", example});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 2);
}

void TestStgTool::programOutputThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("reason");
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
            int ends[2];
            if (::pipe(ends) != 0 || ::close(ends[0]) != 0 || ::dup2(ends[1], 1) < 0)
                ::_exit(99);
            std::signal(SIGPIPE, SIG_DFL);
        });
    } else {
        p.setStandardOutputFile(output);
    }
    for (const QStringList& args :
         {QStringList{"show", "--game", "nascar", dataFile("nascar-offlist.stg")},
          QStringList{"--help"},
          QStringList{"diff", "--game", "nascar", dataFile("nascar-example.stg"),
                      dataFile("nascar-offlist.stg")}}) {
        p.start(PADO_STG, args);
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), args.first() == "diff" ? 2 : 1); // diff's trouble is 2
        QCOMPARE(QString::fromLocal8Bit(p.readAllStandardError()),
                 "pado-stg: the output could not be written: " + reason + "\n");
    }
}

// show then apply, and show's JSON then set --from-json, onto a copy of another file: every
// shown field is the first file's, off-list values included; the other bytes and the tail are the
// second file's.
void TestStgTool::roundTrips()
{
    QFETCH(QString, game);
    QFETCH(QString, fixture);
    const setup::Game& g = gameNamed(game);
    const QStringList files = QDir(PADO_TEST_DATA).entryList({"*.stg"});
    const QString other = files[(files.indexOf(fixture) + 1) % files.size()];
    QByteArray target = testsupport::fixture(qPrintable(other));
    target = target.leftJustified(setup::SettingRecord::Size, '\0') + "a tail\xff\x01";
    const QByteArray source = testsupport::fixture(qPrintable(fixture));
    const QByteArray expected = shownFieldsCopied(g, source, target);
    QVERIFY(expected != target || source.startsWith(target.left(setup::SettingRecord::Size)));

    for (const QString format : {"text", "json"}) {
        const Run shown =
            run({"show", "--game", game, "--format", format, dataFile(qPrintable(fixture))});
        QCOMPARE(shown.code, 0);
        const QString copy = m_dir->filePath(format + ".stg");
        QVERIFY(writeBytes(copy, target));
        const QString text = textFile(shown.out, "shown." + format);
        const Run changed = format == "text"
                                ? run({"apply", "--game", game, copy, text})
                                : run({"set", "--game", game, copy, "--from-json", text});
        QVERIFY2(changed.code == 0, qPrintable(changed.err));
        QCOMPARE(readBytes(copy).toHex(' '), expected.toHex(' '));
    }
}

void TestStgTool::setChangesWhatItNames_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("fields"); // "CODE=stored value"
    QTest::newRow("labels as printed") << "nascar" << QStringList{"RF Pressure=51", "Fuel=18"}
                                       << QStringList{"PRF=51", "GAS=1800"};
    QTest::newRow("any case, a colon, a unit")
        << "nascar" << QStringList{"rf pressure:=51", "FUEL: = 18 gallons", "RF Shock=55"}
        << QStringList{"PRF=51", "GAS=1800", "SRF=55"};
    QTest::newRow("a value on no list as the box shows it")
        << "nascar" << QStringList{"LF Camber=-255 ?", "Cross Weight=-32768 ?"}
        << QStringList{"CamLF=-255", "CWT=-32768"};
    QTest::newRow("a shown number above the stored")
        << "indycar" << QStringList{"Boost=4", "Front Anti-Roll=8"}
        << QStringList{"BST=3", "ARF=8"};
    QTest::newRow("labels the window shows")
        << "indycar" << QStringList{"Boost Level=4", "Front Anti-Roll Bar=7", "Fuel (gallons)=20"}
        << QStringList{"BST=3", "ARF=7", "GAS=2000"};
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
    const QString copy = copyOf("offlist-tail-150.stg");
    const QByteArray before = readBytes(copy);
    const Run r = run(QStringList{"set", "--game", game, copy} + settings);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    setup::SettingRecord expected = recordOf(before);
    QStringList changed; // a line a setting that changed, which begins with its label
    for (const QString& field : fields) {
        const QStringList f = field.split('=');
        const setup::Setting& s = g.settings[indexOf(g, qPrintable(f[0]))];
        if (expected[s.field] != f[1].toInt())
            changed << setup::printedLabel(s) + ": ";
        expected.set(s.field, f[1].toInt());
    }
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), changed.size());
    for (const QString& label : changed) {
        QVERIFY2(std::any_of(
                     lines.begin(), lines.end(),
                     [&](const QString& l) { return l.startsWith(label) && l.contains(" -> "); }),
                 qPrintable(r.out));
    }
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
    QVERIFY(!readBytes(dataFile("nascar-example.stg")).isEmpty());
    QCOMPARE(readBytes(copy), fixture("nascar-example.stg"));
}

void TestStgTool::printsWhatItChanged_data()
{
    QTest::addColumn<QStringList>("args"); // COPY: a copy of nascar-example.stg, TEXT: `text`
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<bool>("written");
    QTest::newRow("set, in the table's order")
        << QStringList{"set", "--game", "nascar", "COPY", "Fuel=20", "RF Pressure=46"} << ""
        << "RF Pressure: 51 -> 46 psi.\nFuel: 18 -> 20 gallons.\n"
        << true;
    QTest::newRow("set, a word and a number of no unit")
        << QStringList{"set", "--game", "nascar", "COPY", "RF Compound=soft", "LF Camber=1.00"}
        << ""
        << "RF Compound: Hard -> Soft.\nLF Camber: -0.10 -> 1.00.\n"
        << true;
    QTest::newRow("set, a value on no list")
        << QStringList{"set", "--game", "nascar", "COPY", "LF Camber=-255 ?"} << ""
        << "LF Camber: -0.10 -> -255 ?\n"
        << true;
    QTest::newRow("set, the values it holds")
        << QStringList{"set", "--game", "nascar", "COPY", "Fuel=18"} << ""
        << "No setting changed: the file holds these values already.\n"
        << true;
    QTest::newRow("set, a dry run")
        << QStringList{"set", "--dry-run", "--game", "nascar", "COPY", "Rear Spoiler=60"} << ""
        << "Rear Spoiler: 70 -> 60 degrees.\n"
        << false;
    QTest::newRow("apply") << QStringList{"apply", "--game", "nascar", "COPY", "TEXT"}
                           << "Cross Weight: -10 lbs\nStagger: 0.800\n"
                           << "Cross Weight: 25 -> -10 lbs.\n"
                           << true;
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
    QCOMPARE(readBytes(copy) != fixture("nascar-example.stg"),
             written && !printed.startsWith("No setting"));
}

// The help, the README and the man page tell what set and apply print.
void TestStgTool::printsWhatItChangedIsTold()
{
    const Run help = run({"--help"});
    QVERIFY2(help.out.contains("\"RF Pressure: 51 -> 46 psi.\""), qPrintable(help.out));
    const QString readme = QString::fromUtf8(readBytes(PADO_TEST_DATA "/../../README.md"));
    QVERIFY(readme.contains("`RF Pressure: 51 -> 46 psi.`"));
    const QString man =
        QString::fromUtf8(readBytes(PADO_TEST_DATA "/../../packaging/man/pado-stg.1"));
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
    const QString copy = copyOf("nascar-example.stg");
    args.replaceInStrings("COPY", copy);
    args.replaceInStrings("TEXT", textFile("Fuel: 20 gallons\nRF Pressure: 46 psi.\n"));
    args.insert(1, "--format=json");
    QStringList dryRun = args;
    dryRun.insert(1, "--dry-run");
    const Run dry = run(dryRun);
    QVERIFY2(dry.code == 0, qPrintable(dry.err));
    QCOMPARE(readBytes(copy), fixture("nascar-example.stg"));
    const Run changed = run(args);
    QVERIFY2(changed.code == 0, qPrintable(changed.err));
    QVERIFY(readBytes(copy) != fixture("nascar-example.stg"));
    const Run shown = run({"show", "--game", "nascar", "--format", "json", copy});
    QCOMPARE(changed.out, shown.out);
    QCOMPARE(dry.out, shown.out);
    QVERIFY(shown.out.contains("\"value\": \"20\""));
}

void TestStgTool::showsJson()
{
    const QString offList = dataFile("nascar-offlist.stg");
    const Run shown = run({"show", "--game=NASCAR", "--format=JSON", offList});
    QCOMPARE(shown.code, 0);
    const QJsonObject json = QJsonDocument::fromJson(shown.out.toUtf8()).object();
    QCOMPARE(json.value("game").toString(), "nascar");
    QCOMPARE(json.value("file").toString(), offList);
    QCOMPARE(json.value("settings").toArray().size(), int(nascar::game().settings.size()));
    const QJsonObject first = json.value("settings").toArray().first().toObject();
    QCOMPARE(first.keys(), (QStringList{"code", "label", "onList", "raw", "value"}));

    const Run compared = run({"diff", "--game", "nascar", "--format", "json", "--changed",
                              dataFile("nascar-example.stg"), offList});
    QCOMPARE(compared.code, 1);
    const QJsonArray rows =
        QJsonDocument::fromJson(compared.out.toUtf8()).object().value("settings").toArray();
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.first().toObject().keys(),
             (QStringList{"code", "differs", "label", "onList1", "onList2", "raw1", "raw2",
                          "value1", "value2"}));
}

void TestStgTool::refusedChangesWriteNothing_data()
{
    QTest::addColumn<QStringList>("args"); // COPY: the file to change, TEXT: a file of `text`
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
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
    QTest::newRow("two values") << QStringList{"set",  "--game",  "nascar",
                                               "COPY", "Fuel=18", "fuel=19"}
                                << ""
                                << "Fuel was given another value before";
    QTest::newRow("a text with a line at fault")
        << QStringList{"apply", "--game", "nascar", "COPY", "TEXT"}
        << "Fuel: 18\nRF Pressure: 99 psi.\n"
        << "pado-stg: Line 2 \"RF Pressure: 99 psi.\": \"99 psi.\" is not on the list of RF "
           "Pressure: 30 to 60 psi.\n";
    QTest::newRow("a text with no setting line")
        << QStringList{"apply", "--game", "nascar", "COPY", "TEXT"} << "Hello!\n"
        << "The text holds no setting line with a value.";
    QTest::newRow("a text that cannot be read")
        << QStringList{"apply", "--game", "nascar", "COPY", "/no/text.txt"} << ""
        << "pado-stg: /no/text.txt: ";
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
    QCOMPARE(r.code, 1);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(readBytes(copy), fixture("nascar-example.stg"));
}

void TestStgTool::unwritableFileIsAnError()
{
    RUN_AS_ORDINARY_USER();
    const QString copy = copyOf("nascar-example.stg");
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    QVERIFY(QFile::setPermissions(copy, QFileDevice::ReadOwner));
    QVERIFY(QFile::setPermissions(m_dir->path(), readOnly));
    const Run r = run({"set", "--game", "nascar", copy, "Fuel=18"});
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

    copyOf("nascar-example.stg", "-a.stg");
    p.setWorkingDirectory(m_dir->path());
    p.start(PADO_STG, {"show", "--game=Nascar", "--", "-a.stg"});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(p.readAllStandardOutput().contains("SETTING FILE:         -a.stg\n"));

    for (const QStringList& from : {QStringList{"-"}, QStringList{}}) {
        p.start(PADO_STG, QStringList{"apply", "--game", "nascar", "--", "-a.stg"} + from);
        QVERIFY(p.waitForStarted());
        p.write(from.isEmpty() ? "Fuel: 19\n" : "Fuel: 18\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished());
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        const Run shown = run({"show", "--game", "nascar", m_dir->filePath("-a.stg")});
        QVERIFY(shown.out.contains(from.isEmpty() ? "19 gallons" : "18 gallons"));
    }
}

QTEST_GUILESS_MAIN(TestStgTool)
#include "tst_stgtool.moc"
