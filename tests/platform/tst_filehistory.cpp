/*
 * Drives the functions that write, copy and rename files and compares what they tell an installed
 * FileHistory with the events each row expects. Recorder installs itself when it is made, turns
 * each call into one line of text, and puts the former history back when it is destroyed. Most
 * operations are rows of one table, each a function run on a fresh temporary folder, so a new case
 * is a new row with its list of events. The order of the list matters: what was found is told
 * before what was written. Two further tests look at the lock at the moment of found() and at the
 * writers with no history installed.
 */
#include "platform/filehistory.h"
#include "platform/fileops.h"
#include "platform/savefile.h"
#include "tests/locksupport.h"
#include "tests/testsupport.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>
#include <unistd.h>

using namespace testsupport;

namespace {

// A history that writes down what it is told, as "found a.stg 200", and checks at each found()
// that the file still holds what it was told and, for a writer, that the writers' lock is held.
class Recorder : public platform::FileHistory
{
public:
    explicit Recorder(QString folder) : m_folder(std::move(folder))
    {
        // The former history is kept so that the destructor can put it back. Recorders that
        // overlap must therefore end in the reverse order of their making.
        m_before = platform::installFileHistory(this);
    }
    ~Recorder() override { platform::installFileHistory(m_before); }

    void found(const QString& path, const QByteArray& bytes) override
    {
        add(QStringLiteral("found %1 %2").arg(name(path)).arg(bytes.size()));
        const QByteArray disk = readBytes(path);
        // What is told must be the start of the file. It may be shorter than the file only when it
        // is longer than MaxBytes: a file of MaxBytes + 10 bytes told as MaxBytes + 1 passes, but
        // a file of 200 told as 128 adds a line here. That line is in no expected list, so the
        // test fails when the lists are compared.
        if (!disk.startsWith(bytes) || (disk.size() > bytes.size() && bytes.size() <= MaxBytes))
            add(QStringLiteral("told bytes the file does not hold"));
        // A negative answer counts as the lock being held. Each found() overwrites the value, so
        // it speaks of the latest one.
        lockedAtFound = lockedByAnother(path) < 0;
    }
    void written(const QString& path, const QByteArray& bytes) override
    {
        add(QStringLiteral("written %1 %2").arg(name(path)).arg(bytes.size()));
        const QByteArray disk = readBytes(path);
        // By now the new bytes must be on disk. Up to MaxBytes they must match the whole file;
        // beyond that only its start is told and compared.
        if (bytes.size() > MaxBytes ? !disk.startsWith(bytes) : disk != bytes)
            add(QStringLiteral("told written bytes the file does not hold"));
    }
    void moved(const QString& from, const QString& to) override
    {
        add(QStringLiteral("moved %1 %2").arg(name(from), name(to)));
    }
    void startedFrom(const QString& to, const QString& from) override
    {
        add(QStringLiteral("started %1 %2").arg(name(to), name(from)));
    }

    QStringList told;
    // Empty until found() is called, so a test can tell "never told" from "told without the lock".
    std::optional<bool> lockedAtFound;

private:
    // Names are relative to the folder, so the expected lists need not know the temporary path.
    QString name(const QString& path) const { return QDir(m_folder).relativeFilePath(path); }
    void add(const QString& event) { told.append(event); }

    QString m_folder;
    platform::FileHistory* m_before = nullptr;
};

QByteArray bytesOf(int size, char fill)
{
    return QByteArray(size, fill);
}

} // namespace

// What the writers of setup files tell the history: before and after each write, under the
// writers' lock, and where a file went.
class TestFileHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // QTest calls init() before each row, and emplace() drops the former folder with its
        // files, so no row sees what another left.
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    void writersTellTheHistory_data();
    void writersTellTheHistory();
    void foundIsToldUnderTheLockBeforeTheWrite();
    void nothingIsToldWithoutAHistory();

private:
    // The rows of writersTellTheHistory of copies, renames and what is told without a write.
    static void addCopyRows();
    QString path(const QString& name) const { return m_dir->filePath(name); }
    std::optional<QTemporaryDir> m_dir;
};

using Operation = std::function<platform::Status(const QString& folder)>;
// Lets a table column hold a function, which QFETCH then hands to the test.
Q_DECLARE_METATYPE(Operation)

void TestFileHistory::writersTellTheHistory_data()
{
    QTest::addColumn<QByteArray>("existing"); // a.stg before; none when empty
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QStringList>("told");

    // The name and bytes are captured by value because the operation runs long after this function
    // has returned. The inner callback ignores the head it is given and answers with fixed bytes,
    // so a row decides exactly what is written.
    const auto head = [](const QString& name, const QByteArray& bytes) {
        return Operation([name, bytes](const QString& folder) {
            return platform::writeHead(folder + u'/' + name, 128,
                                       [bytes](const platform::FileHead&) { return bytes; });
        });
    };
    // Only the first 128 bytes are replaced. The other 72 stay, so the history is told of all 200
    // bytes and not just of those the save supplied.
    QTest::newRow("a save over a file with bytes after 127")
        << bytesOf(200, 'a') << head("a.stg", bytesOf(128, 'b')) << true
        << QStringList{"found a.stg 200", "written a.stg 200"};
    // Nothing was there before, so there is no found event.
    QTest::newRow("a save of a new file") << QByteArray() << head("a.stg", bytesOf(128, 'b'))
                                          << true << QStringList{"written a.stg 128"};
    // Both events stop one byte past MaxBytes although the file has nine more. A size above
    // MaxBytes is thus the mark of a file told only in part.
    QTest::newRow("a save over a file too large to keep")
        << bytesOf(platform::FileHistory::MaxBytes + 10, 'a') << head("a.stg", bytesOf(128, 'b'))
        << true
        << QStringList{QStringLiteral("found a.stg %1").arg(platform::FileHistory::MaxBytes + 1),
                       QStringLiteral("written a.stg %1").arg(platform::FileHistory::MaxBytes + 1)};
    // The name "." makes the target the folder itself. The write fails, and a failed write must
    // tell nothing.
    QTest::newRow("a save onto a folder")
        << bytesOf(128, 'a') << head(".", bytesOf(128, 'b')) << false << QStringList{};
    // Adds to the table begun above, so it has to come after the columns are declared.
    addCopyRows();
}

void TestFileHistory::addCopyRows()
{
    const auto copy = [](const QString& to) {
        return Operation([to](const QString& folder) {
            return platform::copyFile(folder + "/a.stg", folder + u'/' + to, 128);
        });
    };
    const auto rename = [](const QString& to) {
        return Operation([to](const QString& folder) {
            return platform::renameFile(folder + "/a.stg", folder + u'/' + to);
        });
    };
    // A new target is told where it came from before it is told as written, and has no found
    // event.
    QTest::newRow("a copy to a new file")
        << bytesOf(128, 'a') << copy("b.stg") << true
        << QStringList{"started b.stg a.stg", "written b.stg 128"};
    // The target is made inside the operation, as the table can only prepare a.stg. It keeps its 2
    // bytes past 128, hence 130 both times, and as it existed already no started event is told.
    QTest::newRow("a copy over a file")
        << bytesOf(128, 'a') << Operation([](const QString& folder) {
               if (!writeBytes(folder + "/b.stg", bytesOf(130, 'c')))
                   return platform::Status::failure("b.stg could not be made");
               return platform::copyFile(folder + "/a.stg", folder + "/b.stg", 128);
           })
        << true << QStringList{"found b.stg 130", "written b.stg 130"};
    QTest::newRow("a copy of a missing file")
        << QByteArray() << copy("b.stg") << false << QStringList{};
    QTest::newRow("a rename") << bytesOf(128, 'a') << rename("b.stg") << true
                              << QStringList{"moved a.stg b.stg"};
    // The target lies below a.stg, which is a plain file and no folder, so the system refuses the
    // rename and no move is told.
    QTest::newRow("a rename refused")
        << bytesOf(128, 'a') << rename("a.stg/x") << false << QStringList{};
    QTest::newRow("the file found as it is")
        << bytesOf(150, 'a') << Operation([](const QString& folder) {
               platform::tellFound(folder + "/a.stg");
               return platform::Status::success();
           })
        << true << QStringList{"found a.stg 150"};
    // Neither call may tell anything: in the first a.stg is already there, and in the second the
    // other path is empty.
    QTest::newRow("a start onto an existing file")
        << bytesOf(128, 'a') << Operation([](const QString& folder) {
               platform::tellStartedFrom(folder + "/a.stg", folder + "/b.stg");
               platform::tellStartedFrom(folder + "/c.stg", {});
               return platform::Status::success();
           })
        << true << QStringList{};
}

void TestFileHistory::writersTellTheHistory()
{
    QFETCH(QByteArray, existing);
    QFETCH(Operation, operation);
    QFETCH(bool, succeeds);
    QFETCH(QStringList, told);
    if (!existing.isEmpty())
        QVERIFY(writeBytes(path("a.stg"), existing));
    // Lives on the stack so that the former history comes back even when a failed comparison
    // leaves the function early.
    Recorder history(m_dir->path());
    const platform::Status done = operation(m_dir->path());
    QCOMPARE(done.ok(), succeeds);
    QCOMPARE(history.told, told);
}

void TestFileHistory::foundIsToldUnderTheLockBeforeTheWrite()
{
    QVERIFY(writeBytes(path("a.stg"), bytesOf(128, 'a')));
    Recorder history(m_dir->path());
    QVERIFY_OK(platform::writeHead(path("a.stg"), 128,
                                   [](const platform::FileHead&) { return bytesOf(128, 'b'); }));
    // The recorder found the old bytes on disk at found(), and could not take the lock.
    QCOMPARE(history.told, (QStringList{"found a.stg 128", "written a.stg 128"}));
    // Compared with an optional holding true, so the check fails as well when found() was never
    // called.
    QCOMPARE(history.lockedAtFound, std::optional(true));
    QCOMPARE(readBytes(path("a.stg")), bytesOf(128, 'b'));
}

void TestFileHistory::nothingIsToldWithoutAHistory()
{
    // Held in an optional so that it can end in the middle of the test.
    std::optional<Recorder> history(std::in_place, m_dir->path());
    history.reset(); // installed, then gone again
    // Null only if there was no history before the recorder either, so this also fails when an
    // earlier test left one installed. The writers below must then work with none.
    QCOMPARE(platform::fileHistory(), nullptr);
    QVERIFY(writeBytes(path("a.stg"), bytesOf(128, 'a')));
    QVERIFY_OK(platform::writeHead(path("a.stg"), 128,
                                   [](const platform::FileHead&) { return bytesOf(128, 'b'); }));
    QVERIFY_OK(platform::renameFile(path("a.stg"), path("b.stg")));
    QCOMPARE(readBytes(path("b.stg")), bytesOf(128, 'b'));
}

QTEST_GUILESS_MAIN(TestFileHistory)
#include "tst_filehistory.moc"
