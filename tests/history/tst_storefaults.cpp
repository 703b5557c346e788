#include "history/store.h"
#include "tests/faults/filesupport.h"
#include "tests/history/historysupport.h"
#include "tests/testsupport.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <optional>
#include <sys/stat.h>
#include <thread>

using history::Program;
using history::Store;
using namespace faultsupport;
using namespace historysupport;
using namespace testsupport;

namespace {

// 64 KiB that differ for each `n`: a revision that takes room.
QByteArray largeBytes(int n)
{
    QByteArray bytes(Store::MaxBytes, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 31 + n * 17 + i / 251) & 0xff);
    return bytes;
}

int modeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Keeps revisions of 64 KiB (0 is kept already) until one is refused, with `refused`, or as
// many as a file keeps less ten, none pruned; how many are kept.
int keepUntilRefused(Store& store, const QString& file, history::Kept& refused)
{
    int kept = 1;
    while (kept < Store::KeptWithoutNote - 10 &&
           (refused = store.keepWritten(file, largeBytes(kept))).ok())
        ++kept;
    return kept;
}

// The files of the folder whose names say they hold a damaged history.
QStringList asideIn(const QString& folder)
{
    return QDir(folder).entryList({"history-damaged-*.sqlite"}, QDir::Files, QDir::Name);
}

} // namespace

// A history that cannot be read or written, is locked, damaged or out of room: every call
// returns why, soon, and the history works again once the cause is gone.
class TestStoreFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void damagedIsMovedAside_data();
    void damagedIsMovedAside();
    void newerTablesAreLeftAlone();
    void refusedByPermissions_data();
    void refusedByPermissions();
    void lockedByAnotherProgram_data();
    void lockedByAnotherProgram();
    void outOfRoom_data();
    void outOfRoom();

private:
    // A store with the file a.stg kept in the states A and B, closed again.
    void keepTwo(const QString& folder);
    QString file() const { return m_dir->filePath("track/a.stg"); }

    std::optional<QTemporaryDir> m_dir;
    QString m_data;
};

void TestStoreFaults::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_data = m_dir->filePath("data/pado");
    QVERIFY(writeBytes(file(), stateBytes("B")));
}

void TestStoreFaults::keepTwo(const QString& folder)
{
    Store store(Program::Braxo, folder);
    QVERIFY_OK(store.keepFound(file(), stateBytes("A")));
    QVERIFY_OK(store.keepWritten(file(), stateBytes("B")));
    QCOMPARE(revisionTags(store, file()), (QStringList{"B braxo", "A another program"}));
}

void TestStoreFaults::damagedIsMovedAside_data()
{
    QTest::addColumn<int>("kept");   // the bytes of the database that stay
    QTest::addColumn<int>("fill");   // the byte written after them
    QTest::addColumn<int>("length"); // of the file now; -1 for its length before
    QTest::newRow("not a database") << 0 << int('x') << 8192;
    QTest::newRow("its pages overwritten") << 4096 << 0xff << -1;
    QTest::newRow("cut short") << 4096 + 100 << 0 << 4096 + 100;
}

// A damaged database is moved aside, its date in its name, and a new one started: nothing is
// deleted, and the save that found it keeps its revision.
void TestStoreFaults::damagedIsMovedAside()
{
    QFETCH(int, kept);
    QFETCH(int, fill);
    QFETCH(int, length);
    keepTwo(m_data);
    const QString path = m_data + "/history.sqlite";
    QByteArray bytes = readBytes(path);
    QVERIFY(bytes.size() >= 4 * 4096);
    const qsizetype size = length < 0 ? bytes.size() : length;
    bytes = bytes.left(kept) + QByteArray(size - kept, char(fill));

    const QString today = QDateTime::currentDateTime().toString("yyyy-MM-dd");
    // Damaged again, it is moved aside beside the first.
    for (int round = 1; round <= 2; ++round) {
        QVERIFY(writeBytes(path, bytes));
        Store store(Program::Torvek, m_data);
        const history::Kept kept = store.keepWritten(file(), stateBytes("C"));
        QVERIFY_OK(kept);
        QVERIFY(kept.added);
        QCOMPARE(revisionTags(store, file()), QStringList{"C torvek"});
        const QStringList aside = asideIn(m_data);
        QCOMPARE(aside.size(), round);
        for (const QString& name : aside) {
            QVERIFY2(name.startsWith("history-damaged-" + today + '-'), qPrintable(name));
            QCOMPARE(readBytes(m_data + '/' + name), bytes);
        }
        QCOMPARE(modeOf(path), 0600);
    }
}

// Tables of a later version are not ours to change or move.
void TestStoreFaults::newerTablesAreLeftAlone()
{
    keepTwo(m_data);
    {
        RawDatabase raw(m_data + "/history.sqlite");
        QVERIFY(raw.exec("PRAGMA user_version = 2"));
    }
    const QByteArray before = readBytes(m_data + "/history.sqlite");
    Store store(Program::Braxo, m_data);
    const QString reason = "the history was made by a newer version of the programs";
    QCOMPARE(store.keepWritten(file(), stateBytes("C")).error(), reason);
    QCOMPARE(store.revisions(file()).error(), reason);
    QCOMPARE(asideIn(m_data), QStringList{});
    QCOMPARE(readBytes(m_data + "/history.sqlite"), before);
}

void TestStoreFaults::refusedByPermissions_data()
{
    QTest::addColumn<QString>("locked"); // what is made read-only, or unreadable
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("keepReason");
    QTest::addColumn<bool>("listed"); // the revisions can still be read
    const QString denied = systemError(EACCES);
    QTest::newRow("read-only database")
        << "history.sqlite" << 0400 << "the history is read-only" << true;
    QTest::newRow("unreadable database")
        << "history.sqlite" << 0 << "the history cannot be opened: " + denied << false;
    // Its files can still be written.
    QTest::newRow("read-only folder") << "." << 0500 << "" << true;
    QTest::newRow("folder that cannot be made")
        << ".." << 0500 << "the history folder FOLDER cannot be made: " + denied << false;
}

// As an ordinary user, whom permissions hold: a history that cannot be written or read says
// so at once, and works again once it may be.
void TestStoreFaults::refusedByPermissions()
{
    RUN_AS_ORDINARY_USER();
    QFETCH(QString, locked);
    QFETCH(int, mode);
    QFETCH(QString, keepReason);
    QFETCH(bool, listed);
    const QString folder = locked == ".." ? m_dir->filePath("data/locked/pado") : m_data;
    if (locked != "..")
        keepTwo(folder);
    const QString target = QDir::cleanPath(folder + '/' + locked);
    QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()));
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(mode)), 0);
    {
        Store store(Program::Braxo, folder);
        const history::Kept kept = store.keepWritten(file(), stateBytes("C"));
        QVERIFY(!kept.tooLarge);
        QCOMPARE(kept.error(),
                 QString(keepReason).replace("FOLDER", QDir::toNativeSeparators(folder)));
        const QStringList both{"B braxo", "A another program"};
        if (listed)
            QCOMPARE(revisionTags(store, file()), kept.ok() ? QStringList{"C braxo"} + both : both);
        else
            QVERIFY(!store.revisions(file()).ok());
        const mode_t writable = QFileInfo(target).isDir() ? 0700 : 0600;
        QCOMPARE(::chmod(QFile::encodeName(target).constData(), writable), 0);
        // The next call tries again.
        QVERIFY_OK(store.keepWritten(file(), stateBytes("D")));
    }
    QCOMPARE(asideIn(folder), QStringList{});
}

void TestStoreFaults::lockedByAnotherProgram_data()
{
    QTest::addColumn<int>("heldMs"); // how long the other program writes
    QTest::addColumn<bool>("kept");
    QTest::newRow("for a moment") << 200 << true;
    QTest::newRow("too long") << Store::BusyTimeoutMs + 1500 << false;
}

// Another program writing waits for this one, and this one for it, up to a limit; past it
// the call says why, and reading goes on meanwhile.
void TestStoreFaults::lockedByAnotherProgram()
{
    QFETCH(int, heldMs);
    QFETCH(bool, kept);
    keepTwo(m_data);
    RawDatabase other(m_data + "/history.sqlite");
    QVERIFY(other.exec("BEGIN IMMEDIATE; UPDATE files SET seen = seen + 1"));
    bool committed = false;
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(heldMs));
        committed = other.exec("COMMIT");
    });
    Store store(Program::Braxo, m_data);
    QCOMPARE(revisionTags(store, file()), (QStringList{"B braxo", "A another program"}));
    const history::Kept result = store.keepWritten(file(), stateBytes("C"));
    release.join();
    QVERIFY(committed);
    QCOMPARE(result.ok(), kept);
    if (!kept)
        QCOMPARE(result.error(), QString("the history is in use by another program"));
    QVERIFY_OK(store.keepWritten(file(), stateBytes("D")));
    const QStringList older{"B braxo", "A another program"};
    QCOMPARE(revisionTags(store, file()),
             (kept ? QStringList{"D braxo", "C braxo"} : QStringList{"D braxo"}) + older);
}

void TestStoreFaults::outOfRoom_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a full disk") << "full"
                                 << "the disk of the history is full";
    QTest::newRow("a limit on the length of files")
        << "limit"
        << "the history cannot be written: disk I/O error";
    QTest::newRow("a read-only disk") << "read-only"
                                      << "the history is read-only";
}

// Out of room or on a disk that became read-only, a call says so and keeps nothing torn; the
// history can still be read, and keeps again once the fault is gone.
void TestStoreFaults::outOfRoom()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const QString folder = m_dir->filePath("disk");
    QVERIFY(QDir().mkpath(folder));
    std::optional<SmallDisk> disk;
    if (fault != "limit") {
        if (!runningAsRoot())
            QSKIP("a small file system is mounted only when running as root");
        disk.emplace(folder);
        QVERIFY2(disk->mounted(), qPrintable(disk->error()));
    }
    const QString data = folder + "/pado";
    keepTwo(data);
    std::optional<Store> store(std::in_place, Program::Braxo, data);
    QVERIFY_OK(store->keepWritten(file(), largeBytes(0)));
    std::optional<FileSizeLimit> limit;
    if (fault == "limit") {
        limit.emplace(QFileInfo(data + "/history.sqlite-wal").size() + 4096);
    } else if (fault == "full") {
        QVERIFY(disk->fill());
    } else { // a disk whose files are open for writing stays writable
        store.reset();
        QVERIFY(disk->makeReadOnly());
        store.emplace(Program::Braxo, data);
    }
    history::Kept refused{platform::Status::success()};
    const int kept = keepUntilRefused(*store, file(), refused);
    QCOMPARE(refused.error(), reason);
    QVERIFY(!refused.tooLarge);
    const auto list = store->revisions(file());
    QVERIFY_OK(list);
    QCOMPARE(list.value.size(), kept + 2);
    for (int n = 0; n < kept; ++n)
        QCOMPARE(store->read(file(), kept - 1 - n).value, largeBytes(n));
    limit.reset();
    if (disk)
        QVERIFY(fault == "full" ? disk->makeRoom() : disk->makeWritable());
    QVERIFY_OK(store->keepWritten(file(), stateBytes("C")));
    QCOMPARE(store->read(file(), 0).value, stateBytes("C"));
    QCOMPARE(RawDatabase(data + "/history.sqlite").tornEntries(), QString());
}

QTEST_GUILESS_MAIN(TestStoreFaults)
#include "tst_storefaults.moc"
