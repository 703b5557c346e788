#include "history/store.h"
#include "tests/history/historysupport.h"
#include "tests/testsupport.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <optional>
#include <tuple>

using history::Program;
using history::Store;
using namespace historysupport;
using namespace testsupport;

namespace {

// The n of a state "A n".
int stateOf(const QByteArray& bytes)
{
    return tagOf(bytes).split(' ').value(1).toInt();
}

// What is wrong with the history of `file` whose bytes on disk are in state `onDisk`: it holds
// each state the file had, newest first, the newest being the one before the last save or
// the last save itself, with no other and none torn; `complete` when none may be missing but
// the pruned. Empty when nothing is.
QString faultsIn(Store& store, const QString& file, int onDisk, bool complete)
{
    const auto list = store.revisions(file);
    if (!list.ok())
        return "the revisions cannot be read: " + list.error();
    if (list.value.isEmpty())
        return onDisk == 0 || !complete ? QString() : "no revision is kept";
    const int newest = stateOf(list.value[0].head);
    if (newest != onDisk && newest != onDisk - 1)
        return QString("the newest revision is %1, the file %2").arg(newest).arg(onDisk);
    const int expected = std::min(newest + 1, Store::KeptWithoutNote);
    if (complete ? list.value.size() != expected : list.value.size() > expected)
        return QString("%1 revisions are kept, not %2").arg(list.value.size()).arg(expected);
    for (qsizetype i = 0; i < list.value.size(); ++i) {
        const history::Revision& r = list.value[i];
        if (r.size != 128 || r.head != stateBytes("A " + QByteArray::number(newest - i)))
            return QString("revision %1 holds %2").arg(i).arg(QString::fromLatin1(tagOf(r.head)));
    }
    return {};
}

} // namespace

// Programs that keep revisions while they are stopped at any moment, or while another one
// writes the same history.
class TestStoreProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        m_data = m_dir->filePath("data/pado");
    }

    void killedAtAnyMoment_data();
    void killedAtAnyMoment();
    void twoWritersAtOnce_data();
    void twoWritersAtOnce();

private:
    void twoWritersOfOneFile();
    QString file(const char* name) const
    {
        return m_dir->filePath("track/") + QString::fromLatin1(name);
    }
    std::optional<QTemporaryDir> m_dir;
    QString m_data;
};

void TestStoreProcess::killedAtAnyMoment_data()
{
    QTest::addColumn<bool>("newDatabase"); // each run starts without a database
    QTest::addColumn<int>("kills");
    QTest::addColumn<QStringList>("how"); // the driver's last arguments
    QTest::newRow("saving") << false << 200 << QStringList{"braxo"};
    QTest::newRow("making the database") << true << 60 << QStringList{"braxo"};
    QTest::newRow("saving as the programs' writers do")
        << false << 200 << QStringList{"braxo", "writers"};
}

// A save killed at any moment leaves the file whole, and the history with every state it had
// before the save, none torn, and the database never damaged.
void TestStoreProcess::killedAtAnyMoment()
{
    QFETCH(bool, newDatabase);
    QFETCH(int, kills);
    QFETCH(QStringList, how);
    QVERIFY(writeBytes(file("a.stg"), stateBytes("A 0")));
    QRandomGenerator random(QRandomGenerator::global()->generate());
    for (int kill = 1; kill <= kills; ++kill) {
        if (newDatabase)
            QVERIFY(QDir(m_data).removeRecursively());
        QProcess driver;
        driver.start(HISTORY_DRIVER, QStringList{m_data, file("a.stg"), "0"} + how);
        QVERIFY2(driver.waitForReadyRead(30000), driver.readAllStandardError().constData());
        QThread::usleep(random.bounded(newDatabase ? 3000 : 12000));
        QCOMPARE(::kill(pid_t(driver.processId()), SIGKILL), 0);
        QVERIFY(driver.waitForFinished(30000));
        QVERIFY2(driver.exitStatus() == QProcess::CrashExit,
                 driver.readAllStandardError().constData()); // it saved until it was killed
        const QByteArray onDisk = readBytes(file("a.stg"));
        QCOMPARE(onDisk, stateBytes(tagOf(onDisk)));
        Store store(Program::Pado, m_data);
        const QString fault = faultsIn(store, file("a.stg"), stateOf(onDisk), !newDatabase);
        QVERIFY2(fault.isEmpty(), qPrintable(QString("kill %1: %2").arg(kill).arg(fault)));
        QCOMPARE(QDir(m_data).entryList({"history-damaged-*"}), QStringList{});
        if (QFileInfo::exists(store.databasePath()))
            QCOMPARE(RawDatabase(store.databasePath()).tornEntries(), QString());
    }
    // The next save keeps what the last one could not.
    QProcess driver;
    driver.start(HISTORY_DRIVER, {m_data, file("a.stg"), "1", "torvek"});
    QVERIFY(driver.waitForFinished(30000));
    QVERIFY2(driver.exitCode() == 0, driver.readAllStandardError().constData());
    Store store(Program::Pado, m_data);
    const int last = stateOf(readBytes(file("a.stg")));
    QCOMPARE(faultsIn(store, file("a.stg"), last, !newDatabase), QString());
    QCOMPARE(stateOf(store.read(file("a.stg"), 0).value), last);
}

void TestStoreProcess::twoWritersAtOnce_data()
{
    QTest::addColumn<bool>("sameFile");
    QTest::newRow("each its own file") << false;
    QTest::newRow("one file, as the programs' writers save it") << true;
}

// Two programs saving at once, each its own file, both keep every revision: neither is
// refused for the other's lock, and the bytes both keep are stored once. Saving one file as
// the programs do, under the writers' lock, every state the file had is kept.
void TestStoreProcess::twoWritersAtOnce()
{
    QFETCH(bool, sameFile);
    if (sameFile)
        return twoWritersOfOneFile();
    constexpr int Saves = 300;
    QProcess one;
    QProcess two;
    for (auto [driver, name, program] :
         {std::tuple{&one, "a.stg", "braxo"}, std::tuple{&two, "b.stg", "pado-stg"}}) {
        QVERIFY(writeBytes(file(name), stateBytes("A 0")));
        driver->start(HISTORY_DRIVER, {m_data, file(name), QString::number(Saves), program});
    }
    for (QProcess* driver : {&one, &two}) {
        QVERIFY(driver->waitForFinished(120000));
        QVERIFY2(driver->exitStatus() == QProcess::NormalExit && driver->exitCode() == 0,
                 driver->readAllStandardError().constData());
    }
    Store store(Program::Pado, m_data);
    for (const char* name : {"a.stg", "b.stg"}) {
        QCOMPARE(readBytes(file(name)), stateBytes("A " + QByteArray::number(Saves)));
        QCOMPARE(faultsIn(store, file(name), Saves, true), QString());
    }
    QCOMPARE(store.revisions(file("a.stg")).value[0].by, Program::Braxo);
    QCOMPARE(store.revisions(file("b.stg")).value[0].by, Program::PadoStg);
    RawDatabase raw(m_data + "/history.sqlite");
    QCOMPARE(raw.count("contents"), Store::KeptWithoutNote);
    QCOMPARE(raw.tornEntries(), QString());
}

void TestStoreProcess::twoWritersOfOneFile()
{
    constexpr int Saves = 300;
    QVERIFY(writeBytes(file("a.stg"), stateBytes("A 0")));
    QProcess one;
    QProcess two;
    for (auto [driver, program] : {std::pair{&one, "braxo"}, std::pair{&two, "pado-stg"}})
        driver->start(HISTORY_DRIVER,
                      {m_data, file("a.stg"), QString::number(Saves), program, "writers"});
    for (QProcess* driver : {&one, &two}) {
        QVERIFY(driver->waitForFinished(120000));
        QVERIFY2(driver->exitStatus() == QProcess::NormalExit && driver->exitCode() == 0,
                 driver->readAllStandardError().constData());
    }
    QCOMPARE(readBytes(file("a.stg")), stateBytes("A " + QByteArray::number(2 * Saves)));
    Store store(Program::Pado, m_data);
    QCOMPARE(faultsIn(store, file("a.stg"), 2 * Saves, true), QString());
    QCOMPARE(RawDatabase(m_data + "/history.sqlite").tornEntries(), QString());
}

QTEST_GUILESS_MAIN(TestStoreProcess)
#include "tst_storeprocess.moc"
