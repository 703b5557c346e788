/*
 * Moves files to the desktop's trash in a scratch home and checks both halves of each entry, the
 * bytes under "files" and the note under "info", as well as what is left when the move is refused.
 * Each case calls makeHome first, which points XDG_DATA_HOME into the scratch folder, so the trash
 * the code finds is the one trash() names. Refusals are brought about by permissions for an
 * ordinary user and by a read-only mount for root, whom permissions do not stop. The mounts are
 * undone by scope, before the scratch home is removed.
 */
#include "platform/filename.h"
#include "platform/trash.h"
#include "tests/bytenames.h"
#include "tests/testsupport.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::fileNameBytes;
using platform::fileNameFromBytes;
using namespace testsupport;

namespace {

// Sorted, so that a comparison does not hang on the order the folder is read in. The status is
// dropped: a folder that is missing gives an empty list, which refusedAtOnce relies on where the
// trash has no folders yet.
QStringList entriesOf(const QString& folder)
{
    QStringList names;
    (void)platform::forEachVisibleFile(folder, [&names](QByteArrayView name) {
        names.append(fileNameFromBytes(name));
        return true;
    });
    names.sort();
    return names;
}

// A folder mounted over itself for its lifetime, read-only for root as well.
class ReadOnlyMount
{
public:
    explicit ReadOnlyMount(const QString& folder) : m_where(QFile::encodeName(folder))
    {
        // Two calls are needed: the first bind ignores MS_RDONLY, and only a remount of that bind
        // can set it. The flag then holds for this mount alone, not for the whole file system
        // below it.
        m_bound = ::mount(m_where.constData(), m_where.constData(), nullptr, MS_BIND, nullptr) == 0;
        m_readOnly = m_bound && ::mount(nullptr, m_where.constData(), nullptr,
                                        MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyMount()
    {
        // A busy mount refuses the plain unmount; detaching it still clears the path, so that the
        // scratch folder can be removed.
        if (m_bound && ::umount(m_where.constData()) != 0)
            ::umount2(m_where.constData(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

    // False if either mount call failed, as it may for root in a container; the case must check it
    // before it trusts a refusal.
    [[nodiscard]] bool readOnly() const { return m_readOnly; }

private:
    QByteArray m_where;
    // Kept apart from m_readOnly: when the bind worked and the remount did not, there is still a
    // mount to undo.
    bool m_bound = false;
    bool m_readOnly = false;
};

} // namespace

// The desktop's trash: a file goes there with its own bytes and a note of where it came from, and
// a trash that cannot be written refuses at once, leaving the file.
class TestTrash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void movesIntoTheTrash_data();
    void movesIntoTheTrash();
    void refusedAtOnce_data();
    void refusedAtOnce();
    void readOnlyTrashRefusedForRootToo();
    void fileOnAnotherDiskGoesToItsTrash();

private:
    // A scratch home whose data folder holds the trash; made by the user the case runs as.
    void makeHome();
    QString trash() const { return m_home->filePath("data/Trash"); }
    QString track() const { return m_home->filePath("game/tracks/atlanta"); }

    // Made anew by makeHome for each row, which removes the one before it with its trash.
    std::optional<testsupport::TemporaryDir> m_home;
};

void TestTrash::makeHome()
{
    m_home.emplace();
    QVERIFY(m_home->isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->filePath("data")));
    // Only the track folder is made. Where a case puts nothing in the trash beforehand, the move
    // has to make the trash folders itself.
    QVERIFY(QDir().mkpath(track()));
}

// A name already held gets a number before its suffix, counted from 2: with "race.stg" and
// "race.2.stg" there, the next is "race.3.stg". Without a suffix the number goes last, as in
// "notes.2".
void TestTrash::movesIntoTheTrash_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QStringList>("inTrash"); // before it
    QTest::addColumn<QByteArray>("trashedAs");
    QTest::newRow("a plain name") << QByteArray("race.stg") << QStringList()
                                  << QByteArray("race.stg");
    // A lone 0xe9 byte is not valid UTF-8, so the names are kept as bytes in the table and turned
    // into a QString only by fileNameFromBytes.
    QTest::newRow("a name that is not UTF-8")
        << QByteArray("odd\xe9.stg") << QStringList() << QByteArray("odd\xe9.stg");
    QTest::newRow("a name the trash holds already")
        << QByteArray("race.stg") << QStringList{"race.stg"} << QByteArray("race.2.stg");
    QTest::newRow("a name the trash holds twice")
        << QByteArray("race.stg") << QStringList{"race.stg", "race.2.stg"}
        << QByteArray("race.3.stg");
    QTest::newRow("a name without suffix held already")
        << QByteArray("notes") << QStringList{"notes"} << QByteArray("notes.2");
}

void TestTrash::movesIntoTheTrash()
{
    QFETCH(QByteArray, name);
    QFETCH(QStringList, inTrash);
    QFETCH(QByteArray, trashedAs);
    makeHome();
    for (const QString& held : inTrash) {
        QVERIFY(writeBytes(trash() + "/files/" + held, "held"));
        QVERIFY(writeBytes(trash() + "/info/" + held + ".trashinfo", "[Trash Info]\n"));
    }
    const QString path = track() + u'/' + fileNameFromBytes(name);
    QVERIFY(writeByName(path, "setup bytes"));

    const Watchdog guard("moving to the trash", 20);
    QVERIFY_OK(platform::moveToTrash(path));
    QVERIFY(!existsByName(path));
    const QString as = fileNameFromBytes(trashedAs);
    QCOMPARE(readByName(trash() + "/files/" + as), QByteArray("setup bytes"));
    for (const QString& held : inTrash)
        QCOMPARE(readBytes(trash() + "/files/" + held), QByteArray("held"));
    // Where it came from, by its bytes, for the desktop to put it back.
    const QList<QByteArray> info = readByName(trash() + "/info/" + as + ".trashinfo").split('\n');
    // value() gives an empty array for a line that is not there, so a short note fails the
    // comparison instead of reading past the list.
    QCOMPARE(info.value(0), QByteArray("[Trash Info]"));
    // Slashes stay as they are and other bytes outside the unreserved set are escaped one by one:
    // "odd\xe9.stg" ends the path as "odd%E9.stg".
    QCOMPARE(info.value(1), "Path=" + fileNameBytes(path).toPercentEncoding("/-._~"));
    // 13 is the length of "DeletionDate=", which is checked below; the rest must parse as an ISO
    // date.
    QVERIFY2(
        QDateTime::fromString(QString::fromLatin1(info.value(2).mid(13)), Qt::ISODate).isValid(),
        info.value(2).constData());
    QVERIFY(info.value(2).startsWith("DeletionDate="));
}

void TestTrash::refusedAtOnce_data()
{
    QTest::addColumn<QString>("locked"); // made read-only, below the scratch home
    QTest::addColumn<QString>("reason");
    const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
    QTest::newRow("the info folder") << "data/Trash/info"
                                     << "the trash cannot be written: " + denied;
    QTest::newRow("the files folder") << "data/Trash/files"
                                      << "the trash cannot be written: " + denied;
    QTest::newRow("the trash, its folders missing") << "data/Trash"
                                                    << "the trash cannot be written: " + denied;
    // Here the trash itself can be written and only taking the file out of its folder fails, so
    // the reason comes without the words about the trash.
    QTest::newRow("the file's own folder") << "game/tracks/atlanta" << denied;
}

void TestTrash::refusedAtOnce()
{
    // Comes before makeHome, so that the scratch home belongs to the user whose permissions are
    // tested; root would pass the locked folder.
    RUN_AS_ORDINARY_USER();
    QFETCH(QString, locked);
    QFETCH(QString, reason);
    makeHome();
    if (locked == "data/Trash")
        QVERIFY(QDir().mkpath(trash()));
    else
        QVERIFY(QDir().mkpath(trash() + "/files") && QDir().mkpath(trash() + "/info"));
    const QString path = track() + "/tight.stg";
    QVERIFY(writeBytes(path, "setup bytes"));
    const QString folder = m_home->filePath(locked);
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

    platform::Status trashed = platform::Status::success();
    {
        const Watchdog guard("moving to an unwritable trash", 20);
        trashed = platform::moveToTrash(path);
    }
    // Unlocked before the checks, since a failing one returns at once and would leave a folder
    // that cannot be emptied.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(trashed.error(), reason);
    QCOMPARE(readBytes(path), QByteArray("setup bytes"));
    // Neither half may stay behind, even where the other folder was writable and its half could
    // have been made first.
    QCOMPARE(entriesOf(trash() + "/files"), QStringList());
    QCOMPARE(entriesOf(trash() + "/info"), QStringList());
}

void TestTrash::readOnlyTrashRefusedForRootToo()
{
    if (!runningAsRoot())
        QSKIP("a folder is mounted read-only only when running as root");
    makeHome();
    QVERIFY(QDir().mkpath(trash() + "/files") && QDir().mkpath(trash() + "/info"));
    const QString path = track() + "/tight.stg";
    QVERIFY(writeBytes(path, "setup bytes"));
    platform::Status trashed = platform::Status::success();
    {
        const ReadOnlyMount mount(trash());
        QVERIFY(mount.readOnly());
        const Watchdog guard("moving to a read-only trash", 20);
        trashed = platform::moveToTrash(path);
    }
    // EROFS, not the EACCES of the permission cases: root passes the mode bits but not a read-only
    // mount.
    QCOMPARE(trashed.error(),
             "the trash cannot be written: " + QString::fromLocal8Bit(std::strerror(EROFS)));
    QCOMPARE(readBytes(path), QByteArray("setup bytes"));
}

// A file on a disk of its own goes to that disk's trash, as the desktop keeps it: the move stays
// on the disk.
void TestTrash::fileOnAnotherDiskGoesToItsTrash()
{
    if (!runningAsRoot())
        QSKIP("a disk of its own is mounted only when running as root");
    makeHome();
    const QString disk = m_home->filePath("disk");
    QVERIFY(QDir().mkpath(disk));
    const QByteArray where = QFile::encodeName(disk);
    // A tmpfs is a file system of its own, so a rename from it into the home's trash could not
    // work.
    QVERIFY(::mount("tmpfs", where.constData(), "tmpfs", 0, "size=256k") == 0);
    // Runs on a failed check too, and before m_home is removed; it is declared after `where`,
    // whose bytes it still needs.
    const auto unmount = qScopeGuard([&where] { ::umount2(where.constData(), MNT_DETACH); });
    QVERIFY(writeBytes(disk + "/tight.stg", "setup bytes"));
    QVERIFY_OK(platform::moveToTrash(disk + "/tight.stg"));
    const QString own = disk + QStringLiteral("/.Trash-%1").arg(::getuid());
    QCOMPARE(readBytes(own + "/files/tight.stg"), QByteArray("setup bytes"));
    QVERIFY(QFileInfo::exists(own + "/info/tight.stg.trashinfo"));
    QVERIFY(!QFileInfo::exists(trash() + "/files/tight.stg"));
    struct stat info;
    QVERIFY(::stat(QFile::encodeName(own).constData(), &info) == 0);
    // The mask drops the file type and keeps the special bits with the permissions: 040700 becomes
    // 0700, and a sticky bit would fail.
    QCOMPARE(info.st_mode & 07777, mode_t(0700)); // the user's own
}

QTEST_GUILESS_MAIN(TestTrash)
#include "tst_trash.moc"
