#include "platform/savefile.h"
#include "tests/locksupport.h"
#include "tests/testsupport.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::FileHead;
using namespace testsupport;

namespace {

// Everything in a folder, hidden entries too.
QStringList entriesOf(const QString& folder)
{
    // QDir::System adds entries such as pipes and broken links. The list comes sorted by name,
    // which the tests rely on when they compare it with a fixed list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// The two ways a new file is made.
platform::Status create(const QString& how, const QString& path, const QByteArray& bytes)
{
    // Whatever is not "nameless" takes the temporary name, so a misspelt row would silently test
    // the second way.
    return how == QLatin1String("nameless") ? platform::createFile(path, bytes)
                                            : platform::createFileByTemporaryName(path, bytes);
}

} // namespace

class TestSaveFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each row. Putting a new folder in the optional destroys the old
    // one and deletes its files, so no row sees what another left.
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    void newFileNeverReplacesOne_data();
    void newFileNeverReplacesOne();
    void leftTemporariesGoAtTheNextSave_data();
    void leftTemporariesGoAtTheNextSave();
    void headOfWhatIsNoFile_data();
    void headOfWhatIsNoFile();
    void replacingRefusedByPermissions_data();
    void replacingRefusedByPermissions();
    void inPlaceWriteHoldsTheWritersLock();
    void anotherWriterIsWaitedForThenNamed();
    void fileReplacedWhileWaitingIsWrittenAsItIsNow();

private:
    QString path(const char* name) const { return m_dir->filePath(QString::fromLatin1(name)); }
    std::optional<QTemporaryDir> m_dir;
};

void TestSaveFile::newFileNeverReplacesOne_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("nameless") << "nameless";
    QTest::newRow("by a temporary name") << "temporary name";
}

void TestSaveFile::newFileNeverReplacesOne()
{
    QFETCH(QString, how);
    QVERIFY_OK(create(how, path("new.stg"), "new bytes"));
    QCOMPARE(readBytes(path("new.stg")), QByteArray("new bytes"));
    QVERIFY(writeBytes(path("there.stg"), "old bytes"));
    // Creating over an existing name must fail with the system's EEXIST text and leave the old
    // bytes alone.
    const auto made = create(how, path("there.stg"), "new bytes");
    QVERIFY(!made.ok());
    QCOMPARE(made.error(), QString::fromLocal8Bit(std::strerror(EEXIST)));
    QCOMPARE(readBytes(path("there.stg")), QByteArray("old bytes"));
    // The longest name a folder takes: no temporary name is built from it.
    const QString longest = QString(251, u'n') + QStringLiteral(".stg");
    // 251 + 4 = 255 characters, the usual limit on Linux. A temporary name made by adding to this
    // one would be too long and the save would fail.
    QVERIFY_OK(create(how, m_dir->filePath(longest), "new bytes"));
    QCOMPARE(entriesOf(m_dir->path()), (QStringList{"new.stg", longest, "there.stg"}));
}

void TestSaveFile::leftTemporariesGoAtTheNextSave_data()
{
    QTest::addColumn<QString>("save");
    QTest::newRow("in place") << "in place";
    QTest::newRow("a new file, nameless") << "nameless";
    QTest::newRow("a new file, by a temporary name") << "temporary name";
}

void TestSaveFile::leftTemporariesGoAtTheNextSave()
{
    QFETCH(QString, save);
    // Left by a save killed while writing, and by one killed once its file had its name.
    QVERIFY(writeBytes(path(".pado-tmp-killed"), "half"));
    QVERIFY(writeBytes(path("a.stg"), "old"));
    // A hard link gives the file a second name, so removing the temporary one must leave a.stg and
    // its contents in place.
    QCOMPARE(::link(QFile::encodeName(path("a.stg")).constData(),
                    QFile::encodeName(path(".pado-tmp-linked")).constData()),
             0);
    // One that a save still writing holds, and a link of that name that is no save's.
    QVERIFY(writeBytes(path(".pado-tmp-writing"), "busy"));
    // The lock marks a temporary as still in use. flock() locks belong to the open file, not to
    // the process, so a save in this same process meets the lock as if another program held it.
    const int held = ::open(QFile::encodeName(path(".pado-tmp-writing")).constData(), O_RDONLY);
    QVERIFY(held >= 0 && ::flock(held, LOCK_EX) == 0);
    QVERIFY(QFile::link(path("a.stg"), path(".pado-tmp-symlink")));

    if (save == QLatin1String("in place")) {
        const auto written = platform::writeHead(path("a.stg"), 3,
                                                 [](const FileHead&) { return QByteArray("new"); });
        QVERIFY_OK(written);
    } else {
        QVERIFY_OK(create(save, path("b.stg"), "new"));
    }
    ::close(held);
    // Of the four temporaries, "killed" and "linked" must be gone. The locked one and the symbolic
    // link stay, whichever way was used to save.
    QStringList expected{".pado-tmp-symlink", ".pado-tmp-writing", "a.stg"};
    if (save != QLatin1String("in place"))
        expected.append("b.stg");
    QCOMPARE(entriesOf(m_dir->path()), expected);
    QCOMPARE(readBytes(path(".pado-tmp-writing")), QByteArray("busy"));
}

void TestSaveFile::headOfWhatIsNoFile_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("reason");
    QTest::newRow("pipe") << "pipe"
                          << "it is not a regular file.";
    QTest::newRow("device") << "/dev/null"
                            << "it is not a regular file.";
    QTest::newRow("folder") << "folder"
                            << "it is a folder.";
}

// Refused without being opened: a pipe would wait for a writer, and a device be written.
void TestSaveFile::headOfWhatIsNoFile()
{
    QFETCH(QString, what);
    QFETCH(QString, reason);
    // "pipe" and "folder" are kinds to build in the test's folder; other values, such as
    // /dev/null, are used as the path itself.
    QString target = what;
    if (what == QLatin1String("pipe")) {
        target = path("pipe.stg");
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    } else if (what == QLatin1String("folder")) {
        target = path("folder.stg");
        QVERIFY(QDir().mkpath(target));
    }
    QCOMPARE(platform::readHead(target, 128).error(), reason);
    // Shows whether the callback ran. The refusal has to come before the new bytes are composed.
    bool composed = false;
    const auto written = platform::writeHead(target, 128, [&composed](const FileHead&) {
        composed = true;
        return QByteArray(128, 'x');
    });
    QCOMPARE(written.error(), reason);
    QVERIFY(!written.fileChanged);
    QVERIFY(!composed);
}

// Renaming over a file asks for write permission on the folder, not on the file, so the first row
// holds only if the file's own permission is respected as well.
void TestSaveFile::replacingRefusedByPermissions_data()
{
    QTest::addColumn<bool>("lockFile");
    QTest::addColumn<bool>("lockFolder");
    QTest::newRow("read-only file") << true << false;
    QTest::newRow("read-only folder") << false << true;
}

// The reason is the system's, and says what the message around it does not: it never repeats
// the file's name.
void TestSaveFile::replacingRefusedByPermissions()
{
    // Root passes permission checks, so the EACCES expected below would not come up for it.
    RUN_AS_ORDINARY_USER();
    QFETCH(bool, lockFile);
    QFETCH(bool, lockFolder);
    const QString target = path("printout.txt");
    QVERIFY(writeBytes(target, "the last printout\n"));
    // The folder keeps its execute bit, so the files in it can still be reached; only adding,
    // renaming or removing entries is barred.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    QVERIFY(!lockFile || QFile::setPermissions(target, QFileDevice::ReadOwner));
    QVERIFY(!lockFolder || QFile::setPermissions(m_dir->path(), readOnly));
    const platform::Status replaced = platform::replaceFile(target, "new\n");
    // Made writable again before the comparisons: a failed one returns at once, and the temporary
    // folder could then not be cleaned up.
    QVERIFY(QFile::setPermissions(m_dir->path(), readOnly | QFileDevice::WriteOwner));
    QCOMPARE(replaced.error(), QString::fromLocal8Bit(std::strerror(EACCES)));
    QCOMPARE(readBytes(target), QByteArray("the last printout\n"));
}

// From the look at the bytes on disk to the write, no other writer of ours can take the file.
void TestSaveFile::inPlaceWriteHoldsTheWritersLock()
{
    QVERIFY(writeBytes(path("a.stg"), "old bytes"));
    int other = 0;
    const auto written = platform::writeHead(path("a.stg"), 3, [&](const FileHead& now) {
        other = lockedByAnother(path("a.stg"));
        return now.bytes.toUpper();
    });
    QVERIFY_OK(written);
    QCOMPARE(other, -1);
    QCOMPARE(readBytes(path("a.stg")), QByteArray("OLD bytes"));
    // Free again once written.
    other = lockedByAnother(path("a.stg"));
    QVERIFY(other >= 0);
    ::close(other);
}

// A write waits for another writer; one that is not done in time is named, and nothing is written.
void TestSaveFile::anotherWriterIsWaitedForThenNamed()
{
    QVERIFY(writeBytes(path("a.stg"), "old bytes"));
    const int held = lockedByAnother(path("a.stg"));
    QVERIFY(held >= 0);
    bool composed = false;
    const auto compose = [&composed](const FileHead&) {
        composed = true;
        return QByteArray("new");
    };
    const auto refused =
        platform::writeHead(path("a.stg"), 3, compose, std::chrono::milliseconds(50));
    QVERIFY(!refused.ok());
    QVERIFY2(refused.error().startsWith("another program is still writing it"),
             qPrintable(refused.error()));
    QVERIFY(!refused.fileChanged);
    QVERIFY(!composed);
    QCOMPARE(readBytes(path("a.stg")), QByteArray("old bytes"));
    ::close(held);
    QVERIFY_OK(platform::writeHead(path("a.stg"), 3, compose, std::chrono::milliseconds(50)));
    QCOMPARE(readBytes(path("a.stg")), QByteArray("new bytes"));
}

// Another writer replaced the file while this one waited: the file now at the path is written,
// over its own bytes, not the one that is gone.
void TestSaveFile::fileReplacedWhileWaitingIsWrittenAsItIsNow()
{
    QVERIFY(writeBytes(path("a.stg"), "old bytes"));
    QByteArray seen;
    const auto written = writeWhileReplaced(path("a.stg"), "replacement", [&] {
        return platform::writeHead(path("a.stg"), 3, [&seen](const FileHead& now) {
            seen = now.bytes;
            return now.bytes.toUpper();
        });
    });
    QVERIFY(written);
    QVERIFY_OK(*written);
    QCOMPARE(seen, QByteArray("rep"));
    QCOMPARE(readBytes(path("a.stg")), QByteArray("REPlacement"));
}

QTEST_GUILESS_MAIN(TestSaveFile)
#include "tst_savefile.moc"
