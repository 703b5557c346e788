#include "nascar/nascargame.h"
#include "tests/faults/filesupport.h"
#include "tests/games.h"
#include "tests/testsupport.h"
#include "tools/demogame.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace faultsupport;
using namespace testsupport;

namespace {

// The bytes of a.stg before and after a save: the first gear on the first entry or the second,
// and bytes after the record that a save keeps.
struct TwoContents
{
    QByteArray before;
    QByteArray after;

    [[nodiscard]] bool holds(const QByteArray& bytes) const
    {
        return bytes == before || bytes == after;
    }
};

TwoContents contentsOfA()
{
    const setup::Game& g = nascar::game();
    const int gear = indexOf(g, "GR1");
    const QByteArray tail(300, '\xa5');
    return {withEntry(g, tools::demoSetting(g, 0), gear, 0) + tail,
            withEntry(g, tools::demoSetting(g, 0), gear, 1) + tail};
}

// What is wrong with the folder after a stopped save: a file that holds neither content, or a
// file that should not be there. Empty when nothing is.
QString faultsIn(const QString& folder, bool temporariesLeft)
{
    const TwoContents a = contentsOfA();
    const TwoContents c{a.before.left(128), a.after.left(128)};
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : entries) {
        const QByteArray bytes = readBytes(QDir(folder).filePath(name));
        if (name == QLatin1String("a.stg") ? !a.holds(bytes)
            : name == QLatin1String("c.stg")
                ? !c.holds(bytes)
                : !(temporariesLeft && name.startsWith(QLatin1String(".pado-tmp-"))))
            return QStringLiteral("%1 holds %2 bytes: %3")
                .arg(name)
                .arg(bytes.size())
                .arg(QString::fromLatin1(bytes.left(16).toHex(' ')));
    }
    return entries.contains(QLatin1String("a.stg")) ? QString() : QStringLiteral("a.stg is gone");
}

} // namespace

class TestSaveProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    void killedAtAnyMoment_data();
    void killedAtAnyMoment();
    void largeSparseFileUnderMemoryLimit();

private:
    std::optional<QTemporaryDir> m_dir;
};

void TestSaveProcess::killedAtAnyMoment_data()
{
    QTest::addColumn<bool>("writableFolder");
    QTest::addColumn<QString>("newFiles"); // how the driver makes c.stg; empty: it makes none
    QTest::newRow("writable folder") << true << "nameless";
    QTest::newRow("writable folder, new files by temporary names") << true << "temporary";
    QTest::newRow("read-only folder, writable file") << false << "";
}

// A save killed at any moment leaves each file with its old bytes or its new ones, and no
// other file; a temporary name a kill left goes at the next save in that folder.
void TestSaveProcess::killedAtAnyMoment()
{
    QFETCH(bool, writableFolder);
    QFETCH(QString, newFiles);
    if (!writableFolder)
        RUN_AS_ORDINARY_USER();
    const QString folder = m_dir->filePath("track");
    QVERIFY(writeBytes(folder + "/a.stg", contentsOfA().before));
    const Locked locked(writableFolder ? QString() : folder);
    const bool temporaries = newFiles == QLatin1String("temporary");

    constexpr int Kills = 300;
    QRandomGenerator random(QRandomGenerator::global()->generate());
    for (int kill = 1; kill <= Kills; ++kill) {
        QProcess driver;
        driver.start(SAVE_DRIVER, {"loop", folder, newFiles});
        QVERIFY2(driver.waitForReadyRead(30000), driver.readAllStandardError().constData());
        QThread::usleep(random.bounded(12000)); // about a round of the loop
        QCOMPARE(::kill(pid_t(driver.processId()), SIGKILL), 0);
        QVERIFY(driver.waitForFinished(30000));
        QVERIFY2(driver.exitStatus() == QProcess::CrashExit,
                 driver.readAllStandardError().constData()); // it saved until it was killed
        const QString fault = faultsIn(folder, temporaries);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("kill %1: %2").arg(kill).arg(fault)));
    }
    QProcess driver;
    driver.start(SAVE_DRIVER, {"once", folder + "/a.stg"});
    QVERIFY(driver.waitForFinished(30000));
    QVERIFY2(driver.exitCode() == 0, driver.readAllStandardError().constData());
    const QString fault = faultsIn(folder, false);
    QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("after the next save: ") + fault));
}

// A setting file of 1.5 GB that is mostly a hole, saved by a program that may map 256 MB.
void TestSaveProcess::largeSparseFileUnderMemoryLimit()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves more address space than the limit allows: plain build only");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    QSKIP("AddressSanitizer reserves more address space than the limit allows: plain build only");
#endif
#endif
    const setup::Game& g = nascar::game();
    const QString file = m_dir->filePath("large.stg");
    const QByteArray head = tools::demoSetting(g, 0);
    const QByteArray end = "the last bytes of the file\n";
    const qint64 size = qint64(1536) << 20;
    {
        QVERIFY(writeBytes(file, head));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite) && f.resize(size - end.size()) && f.seek(f.size()));
        QCOMPARE(f.write(end), end.size());
    }
    const FileIdentity identity = identityOf(file);
    struct stat before;
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &before), 0);

    QProcess driver;
    driver.start("prlimit",
                 {"--as=" + QString::number(256 << 20), "--", SAVE_DRIVER, "once", file});
    QVERIFY(driver.waitForFinished(120000));
    QVERIFY2(driver.exitStatus() == QProcess::NormalExit && driver.exitCode() == 0,
             driver.readAllStandardError().constData());

    struct stat after;
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &after), 0);
    QCOMPARE(after.st_size, size);
    QCOMPARE(after.st_blocks, before.st_blocks); // still a hole in between
    QCOMPARE(identityOf(file), identity);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.read(128), withEntry(g, head, indexOf(g, "GR1"), 0));
    QVERIFY(f.seek(size - end.size()));
    QCOMPARE(f.readAll(), end);
    // The only data is at the two ends.
    const int fd = f.handle();
    QCOMPARE(::lseek(fd, 128, SEEK_HOLE) < size - end.size(), true);
    QVERIFY(::lseek(fd, qint64(1) << 20, SEEK_DATA) >= size - end.size() - 4096);
}

QTEST_GUILESS_MAIN(TestSaveProcess)
#include "tst_saveprocess.moc"
