/*
 * Checks the history commands of the setup tool by running it inside the test process and then
 * looking at its exit code, its output, the file on disk and the revisions kept. Before each test
 * or data row a new temporary folder gets one setup file, and XDG_DATA_HOME is pointed into that
 * folder, so the tool and the test's own store work on the same history. Most tests first make two
 * edits to get three revisions, numbered from the newest at 0, then run the command under test.
 * Expected bytes come from the fixture plus a short tail that lies after the record.
 */
#include "history/store.h"
#include "tests/stg/stgrun.h"
#include "tests/testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace testsupport;

// pado-stg and the history of setups: what its writes keep, the list of a file's revisions, a
// revision named FILE@{N}, restored, or given a note.
class TestStgHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    // Runs after each data row too, so the folder of one row never stays in the environment for
    // what follows.
    void cleanup() { qputenv("XDG_DATA_HOME", m_savedData); }

    void writesAreKept();
    void historyLists_data();
    void historyLists();
    void revisionNames_data();
    void revisionNames();
    void restoreWritesARevision_data();
    void restoreWritesARevision();
    void noteSetsANote_data();
    void noteSetsANote();
    void failingHistoryNeverStopsAWrite();

private:
    // race.stg of a track of a NASCAR Racing folder, then two sets: revisions 2 (the example,
    // as found), 1 (RF Pressure 40) and 0 (Fuel 10), with "tail" after the record on disk.
    void makeThreeRevisions();
    // Opens the folder the tool uses under XDG_DATA_HOME, so a test sees what a run has written. A
    // new store is made on each call, and a test can call it again after another run to look at
    // the result.
    history::Store store() const
    {
        return history::Store(history::Program::Pado, m_dir->filePath("data/pado"));
    }

    // Optional so that init() can put a new folder in place of the last one; the old one is
    // deleted with its files and history, and revision counts start from nothing in each row.
    std::optional<QTemporaryDir> m_dir;
    // The value from before init() changed it, which cleanup() puts back.
    QByteArray m_savedData;
    QString m_file;
    // The fixture's bytes without the tail, which is what "REV" stands for in the restore rows.
    QByteArray m_example;
};

void TestStgHistory::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_savedData = qgetenv("XDG_DATA_HOME");
    // Must come after the old value is read and before the first run, since the tool shares this
    // process's environment.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->filePath("data")));
    QVERIFY(writeBytes(m_dir->filePath("nascar/NASCAR.EXE"), "MZ"));
    m_file = m_dir->filePath("nascar/tracks/atlanta/race.stg");
    m_example = fixture("nascar-example.stg");
    // The four bytes of tail make the file 132 bytes long, the size the JSON history is checked
    // for.
    QVERIFY(writeBytes(m_file, m_example + "tail"));
}

// Two sets give three revisions because the first one also keeps the file as it found it. Each
// later write moves the older ones up by one: the RF Pressure save is revision 0 until Fuel is
// set, then 1.
void TestStgHistory::makeThreeRevisions()
{
    QCOMPARE(run({"set", m_file, "RF Pressure=40"}).code, 0);
    QCOMPARE(run({"set", m_file, "Fuel=10"}).code, 0);
}

void TestStgHistory::writesAreKept()
{
    makeThreeRevisions();
    history::Store s = store();
    const auto list = s.revisions(m_file).value;
    QCOMPARE(list.size(), 3);
    QCOMPARE(list[0].by, history::Program::PadoStg);
    QCOMPARE(list[1].by, history::Program::PadoStg);
    QCOMPARE(list[2].by, history::Program::Other);
    // A revision holds the whole file, tail included, and not just the record.
    QCOMPARE(s.read(m_file, 2).value, m_example + "tail");
    QCOMPARE(s.read(m_file, 0).value, readBytes(m_file));
    // A dry run keeps nothing.
    QCOMPARE(run({"set", "--dry-run", m_file, "Fuel=12"}).code, 0);
    QCOMPARE(s.revisions(m_file).value.size(), 3);
}

void TestStgHistory::historyLists_data()
{
    QTest::addColumn<bool>("gone"); // the file deleted before the list
    QTest::newRow("of a file") << false;
    QTest::newRow("of a file that no longer exists") << true;
}

void TestStgHistory::historyLists()
{
    QFETCH(bool, gone);
    makeThreeRevisions();
    // The note is given while the file still exists, so both rows list the same history and differ
    // only in whether the file is there.
    QCOMPARE(run({"note", m_file + "@{1}", "too loose"}).code, 0);
    if (gone)
        QVERIFY(QFile::remove(m_file));
    const Run text = run({"history", m_file});
    QCOMPARE(text.code, 0);
    const QStringList lines = text.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    // A line tells what changed from the next older revision: Fuel is 18 in revision 1 and 10 in
    // revision 0. The oldest has nothing to be compared with and says so instead.
    QVERIFY2(lines[0].startsWith("0  ") && lines[0].contains("  pado-stg  ") &&
                 lines[0].endsWith("  Fuel 18 -> 10 gallons"),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].contains("RF Pressure 51 -> 40 psi.  note: too loose"), qPrintable(lines[1]));
    QVERIFY2(lines[2].startsWith("2  ") && lines[2].contains("another program") &&
                 lines[2].endsWith("the first revision kept"),
             qPrintable(lines[2]));

    const Run json = run({"history", "--format", "json", m_file});
    QCOMPARE(json.code, 0);
    const QJsonArray revisions =
        QJsonDocument::fromJson(json.out.toUtf8()).object().value("revisions").toArray();
    QCOMPARE(revisions.size(), 3);
    const QJsonObject one = revisions[1].toObject();
    QCOMPARE(one.value("revision").toInt(), 1);
    QCOMPARE(one.value("by").toString(), QString("pado-stg"));
    QCOMPARE(one.value("note").toString(), QString("too loose"));
    QCOMPARE(one.value("size").toInt(), 132);
    const QDateTime time = QDateTime::fromString(one.value("time").toString(), Qt::ISODate);
    QVERIFY(time.isValid());
    // Compared in whole seconds, as the ISO text carries no milliseconds while the store's time
    // may.
    QCOMPARE(time.toSecsSinceEpoch(), store().revisions(m_file).value[1].seen.toSecsSinceEpoch());
}

void TestStgHistory::revisionNames_data()
{
    QTest::addColumn<QStringList>("args"); // "FILE" stands for race.stg
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out"); // a line the output holds
    QTest::addColumn<QString>("err"); // what the errors hold

    // Fuel is still 18 here, as revision 1 was saved before Fuel was set to 10.
    QTest::newRow("show of a revision")
        << QStringList{"show", "FILE@{1}"} << 0 << "  Fuel:                 18 gallons"
        << "";
    // For diff, code 1 means that differences were found and 0 that there were none; a revision it
    // can't find gives 2, where show gives 1.
    QTest::newRow("diff of the last save")
        << QStringList{"diff", "--changed", "FILE@{1}", "FILE"} << 1
        << "Fuel:                   18 gallons     10 gallons"
        << "";
    QTest::newRow("diff of the newest revision and the file")
        << QStringList{"diff", "FILE@{0}", "FILE"} << 0 << "race.stg@{0}"
        << "";
    QTest::newRow("show of a revision that is not there")
        << QStringList{"show", "FILE@{9}"} << 1 << ""
        << "race.stg: it has no revision 9: the highest is 2";
    QTest::newRow("diff of a revision that is not there")
        << QStringList{"diff", "FILE", "FILE@{3}"} << 2 << ""
        << "it has no revision 3: the highest is 2";
    // The test finds this row by the start of its name and writes the extra file for it, so the
    // two must be changed together.
    QTest::newRow("a file of that very name is that file")
        << QStringList{"show", "FILE@{1}", "--format", "json"} << 0 << "race.stg@{1}"
        << "";
}

void TestStgHistory::revisionNames()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);
    makeThreeRevisions();
    if (QByteArray(QTest::currentDataTag()).startsWith("a file of that"))
        QVERIFY(writeBytes(m_file + "@{1}", fixture("nascar-every-value-changed.stg")));
    // Replaces inside each argument, so "FILE@{1}" becomes the full path followed by "@{1}".
    args.replaceInStrings("FILE", m_file);
    const Run ran = run(args);
    QCOMPARE(ran.code, code);
    QVERIFY2(ran.out.contains(out), qPrintable(ran.out));
    QVERIFY2(ran.err.contains(err), qPrintable(ran.err));
    if (args.contains("json")) {
        // The file's own values, not those of revision 1.
        const QString other = QFileInfo(m_file).absolutePath() + "/other.stg";
        QVERIFY(writeBytes(other, fixture("nascar-every-value-changed.stg")));
        // Just the settings are compared, since the two outputs come from files of different
        // names.
        const auto settingsOf = [](const QString& out) {
            return QJsonDocument::fromJson(out.toUtf8()).object().value("settings");
        };
        QCOMPARE(settingsOf(ran.out), settingsOf(run({"show", "--format", "json", other}).out));
    }
}

void TestStgHistory::restoreWritesARevision_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("gone"); // the file deleted first
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("file"); // what it holds after; "REV" the revision's 128 bytes
    QTest::addColumn<int>("revisions");   // how many are kept after

    // A restore is itself a write and is kept as a new revision: three before, four after. The
    // restored one becomes 0 and the others move up.
    QTest::newRow("over the file, its tail kept")
        << QStringList{"restore", "FILE@{2}"} << false << 0 << QByteArray("REVtail") << 4;
    // With no file left to supply a tail, the tail comes from the revision.
    QTest::newRow("a file that is gone gets the whole revision")
        << QStringList{"restore", "FILE@{2}"} << true << 0 << QByteArray("REVtail") << 4;
    // An empty expected file means that the bytes on disk must be the same as before the run.
    QTest::newRow("dry run") << QStringList{"restore", "--dry-run", "FILE@{2}"} << false << 0
                             << QByteArray() << 3;
    QTest::newRow("a revision that is not there")
        << QStringList{"restore", "FILE@{3}"} << false << 1 << QByteArray() << 3;
    QTest::newRow("no revision named")
        << QStringList{"restore", "FILE"} << false << 2 << QByteArray() << 3;
}

void TestStgHistory::restoreWritesARevision()
{
    QFETCH(QStringList, args);
    QFETCH(bool, gone);
    QFETCH(int, code);
    QFETCH(QByteArray, file);
    QFETCH(int, revisions);
    makeThreeRevisions();
    // Read after the three revisions are made, so it holds the Fuel 10 save; it is cleared when
    // the file is deleted, to match a file that must stay absent.
    QByteArray before = readBytes(m_file);
    if (gone) {
        QVERIFY(QFile::remove(m_file));
        before.clear();
    }
    args.replaceInStrings("FILE", m_file);
    const Run ran = run(args);
    QCOMPARE(ran.code, code);
    QCOMPARE(readBytes(m_file), file.isEmpty() ? before : file.replace("REV", m_example));
    QCOMPARE(store().revisions(m_file).value.size(), revisions);
    if (args.contains("--dry-run")) {
        // As set --dry-run prints what it would write.
        QCOMPARE(ran.out, run({"show", m_file + "@{2}"}).out.replace("race.stg@{2}", "race.stg"));
    }
    // Checked just for the rows that really write, where revision 0 is the restore itself.
    if (code == 0 && !file.isEmpty())
        QCOMPARE(store().revisions(m_file).value[0].by, history::Program::PadoStg);
}

void TestStgHistory::noteSetsANote_data()
{
    QTest::addColumn<QString>("name"); // "FILE" stands for race.stg
    QTest::addColumn<bool>("kept");    // with the three revisions; else none kept yet
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("noted"); // the revision noted; -1 for none
    QTest::addColumn<QString>("err");

    QTest::newRow("the newest") << "FILE" << true << 0 << 0 << "";
    QTest::newRow("revision 2") << "FILE@{2}" << true << 0 << 2 << "";
    QTest::newRow("a revision that is not there")
        << "FILE@{7}" << true << 1 << -1 << "race.stg: it has no revision 7: the highest is 2";
    // Nothing is in the history yet, so note first keeps the file as revision 0 and then puts the
    // note on it.
    QTest::newRow("a file with no revision yet is kept first") << "FILE" << false << 0 << 0 << "";
    QTest::newRow("a file that is not there")
        << "FILE.missing" << false << 1 << -1 << "no revision of it is kept";
}

void TestStgHistory::noteSetsANote()
{
    QFETCH(QString, name);
    QFETCH(bool, kept);
    QFETCH(int, code);
    QFETCH(int, noted);
    QFETCH(QString, err);
    if (kept)
        makeThreeRevisions();
    name.replace("FILE", m_file);
    const Run ran = run({"note", name, "grippy"});
    QCOMPARE(ran.code, code);
    QVERIFY2(ran.err.contains(err), qPrintable(ran.err));
    const auto list = store().revisions(m_file).value;
    // Looks at every revision, so a note on the wrong one fails too: with `noted` 2, revisions 0
    // and 1 must have none. With -1 no index matches and none may have a note.
    for (int i = 0; i < list.size(); ++i)
        QCOMPARE(list[i].note, i == noted ? QString("grippy") : QString());
    if (noted < 0)
        return;
    // An empty note takes it away.
    QCOMPARE(run({"note", name, ""}).code, 0);
    QCOMPARE(store().newestNote(m_file).value, QString());
}

// A history that can't be written must not keep a setup from being saved; the user is told and the
// command still succeeds.
void TestStgHistory::failingHistoryNeverStopsAWrite()
{
    // An ordinary file where the history folder belongs, so that the folder can't be made.
    QVERIFY(writeBytes(m_dir->filePath("data/pado"), "not a folder"));
    const Run ran = run({"set", m_file, "Fuel=10"});
    QCOMPARE(ran.code, 0);
    // One message for the whole run, although a first set normally keeps two revisions.
    QCOMPARE(ran.err.count("no earlier version of a setup is being kept: "), 1);
    QVERIFY(run({"show", m_file}).out.contains("  Fuel:                 10 gallons"));
}

QTEST_GUILESS_MAIN(TestStgHistory)
#include "tst_stghistory.moc"
