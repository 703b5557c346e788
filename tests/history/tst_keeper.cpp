/*
 * Drives a Keeper through the platform layer's file calls and checks what reaches its store.
 * init() installs a new keeper over a new temporary folder, the tests save, copy and rename files
 * with platform functions that are not handed the keeper, and the outcome is read from the store's
 * revision tags, the problem text and the signals. Bytes put down with writeBytes() go round the
 * keeper, so they stand for another program's work and turn up when a later save, copy or
 * tellFound() reports them.
 */
#include "history/keeper.h"
#include "platform/fileops.h"
#include "platform/savefile.h"
#include "tests/history/historysupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

using history::Keeper;
using history::Program;
using namespace historysupport;
using namespace testsupport;

namespace {

// The callback ignores the head it is given and returns a whole new one, so the first 128 bytes
// become the state and a longer file keeps its length.
platform::Status save(const QString& path, const QByteArray& tag)
{
    return platform::writeHead(path, 128,
                               [tag](const platform::FileHead&) { return stateBytes(tag); });
}

} // namespace

// The history kept as the writers tell it: each write's bytes before and after, copies and
// renames, and a history that fails never stopping a save.
class TestKeeper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    // The keeper goes before the next init() replaces m_dir, so it is gone when the folder its
    // data lies in is deleted.
    void cleanup() { m_keeper.reset(); }

    void writesAreKept_data();
    void writesAreKept();
    void failureIsToldOnceAndWhileItLasts();
    void tooLargeIsSaidAndSaved();
    void uninstalledWhenGone();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }

    std::optional<QTemporaryDir> m_dir;
    QString m_data;
    std::optional<Keeper> m_keeper;
};

void TestKeeper::init()
{
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_data = m_dir->filePath("data/pado");
    m_keeper.emplace(Program::Braxo, m_data);
    m_keeper->install();
}

using Steps = std::function<void(const QString& folder)>;
// A data table holds its values as QVariant, which needs the function type declared as a metatype,
// at global scope.
Q_DECLARE_METATYPE(Steps)

void TestKeeper::writesAreKept_data()
{
    QTest::addColumn<Steps>("steps"); // on a folder whose a.stg holds "A"
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("tags");

    QTest::newRow("a save keeps the bytes before it and its own")
        << Steps([](const QString& f) { QVERIFY_OK(save(f + "/a.stg", "B")); }) << "a.stg"
        << QStringList{"B braxo", "A another program"};
    QTest::newRow("the same save twice is kept once") << Steps([](const QString& f) {
        QVERIFY_OK(save(f + "/a.stg", "B"));
        QVERIFY_OK(save(f + "/a.stg", "B"));
    }) << "a.stg" << QStringList{"B braxo", "A another program"};
    // The keeper is not told of G when it is written. It meets G as the bytes that the save of C
    // replaces, so G lands between B and C.
    QTest::newRow("a change by another program between two saves") << Steps([](const QString& f) {
        QVERIFY_OK(save(f + "/a.stg", "B"));
        QVERIFY(writeBytes(f + "/a.stg", stateBytes("G")));
        QVERIFY_OK(save(f + "/a.stg", "C"));
    }) << "a.stg" << QStringList{"C braxo", "G another program", "B braxo", "A another program"};
    QTest::newRow("a copy to a new name starts from the source") << Steps([](const QString& f) {
        QVERIFY_OK(save(f + "/a.stg", "B"));
        QVERIFY_OK(platform::copyFile(f + "/a.stg", f + "/b.stg", 128));
    }) << "b.stg" << QStringList{"B braxo"};
    // No save has touched a.stg here, yet its A reads braxo on b.stg: the copy counts as a write
    // by the keeper's program, and X, the bytes it replaced, as found.
    QTest::newRow("a copy over another file keeps what it held") << Steps([](const QString& f) {
        QVERIFY(writeBytes(f + "/b.stg", stateBytes("X")));
        QVERIFY_OK(platform::copyFile(f + "/a.stg", f + "/b.stg", 128));
    }) << "b.stg" << QStringList{"A braxo", "X another program"};
    QTest::newRow("a rename takes the history along") << Steps([](const QString& f) {
        QVERIFY_OK(save(f + "/a.stg", "B"));
        QVERIFY_OK(platform::renameFile(f + "/a.stg", f + "/c.stg"));
    }) << "c.stg" << QStringList{"B braxo", "A another program"};
    QTest::newRow("a renamed file's old name keeps no history") << Steps([](const QString& f) {
        QVERIFY_OK(save(f + "/a.stg", "B"));
        QVERIFY_OK(platform::renameFile(f + "/a.stg", f + "/c.stg"));
        QVERIFY(writeBytes(f + "/a.stg", stateBytes("N")));
        platform::tellFound(f + "/a.stg");
    }) << "a.stg" << QStringList{"N another program"};
}

void TestKeeper::writesAreKept()
{
    QFETCH(Steps, steps);
    QFETCH(QString, file);
    QFETCH(QStringList, tags);
    QVERIFY(writeBytes(path("a.stg"), stateBytes("A")));
    steps(m_dir->path());
    QCOMPARE(revisionTags(m_keeper->store(), path(file)), tags);
    QCOMPARE(m_keeper->problem(), QString());
}

void TestKeeper::failureIsToldOnceAndWhileItLasts()
{
    // A file where the history's folder should be: nothing can be kept.
    QVERIFY(writeBytes(m_data, "not a folder"));
    QSignalSpy first(&*m_keeper, &Keeper::firstFailure);
    QSignalSpy problem(&*m_keeper, &Keeper::problemChanged);
    QVERIFY(writeBytes(path("a.stg"), stateBytes("A")));
    QVERIFY_OK(save(path("a.stg"), "B"));
    QVERIFY_OK(save(path("a.stg"), "C"));
    QCOMPARE(readBytes(path("a.stg")), stateBytes("C"));
    // Two saves failed, yet one signal of each kind came: firstFailure is not sent again, and
    // problemChanged is not repeated while the problem stays the same.
    QCOMPARE(first.count(), 1);
    QVERIFY(!m_keeper->problem().isEmpty());
    QCOMPARE(problem.count(), 1);
    QCOMPARE(problem.at(0).at(0).toString(), first.at(0).at(0).toString());

    // The history works again: the problem is over, and is not told again when it comes back.
    QVERIFY(QFile::remove(m_data));
    QVERIFY_OK(save(path("a.stg"), "D"));
    QCOMPARE(m_keeper->problem(), QString());
    QCOMPARE(problem.count(), 2);
    // A and B were lost while the history failed. C was not, since it was still in the file when D
    // replaced it.
    QCOMPARE(revisionTags(m_keeper->store(), path("a.stg")),
             (QStringList{"D braxo", "C another program"}));
    m_keeper->note(platform::Status::failure("the disk is full"));
    QCOMPARE(first.count(), 1);
    QCOMPARE(m_keeper->problem(), QString("the disk is full"));
    QCOMPARE(problem.count(), 3);
}

void TestKeeper::tooLargeIsSaidAndSaved()
{
    QSignalSpy tooLarge(&*m_keeper, &Keeper::tooLarge);
    // One byte over the limit. The save replaces the first 128 bytes and leaves the length, so the
    // bytes before and after it are both refused.
    QVERIFY(writeBytes(path("big.stg"), QByteArray(history::Store::MaxBytes + 1, 'x')));
    QVERIFY_OK(save(path("big.stg"), "B"));
    QVERIFY(readBytes(path("big.stg")).startsWith(stateBytes("B")));
    QCOMPARE(tooLarge.count(), 2); // what it held, and what it holds
    QCOMPARE(tooLarge.at(0).at(0).toString(), path("big.stg"));
    QCOMPARE(revisionTags(m_keeper->store(), path("big.stg")), QStringList{});
    QCOMPARE(m_keeper->problem(), QString());
}

void TestKeeper::uninstalledWhenGone()
{
    QCOMPARE(platform::fileHistory(), &*m_keeper);
    m_keeper.reset();
    QCOMPARE(platform::fileHistory(), nullptr);
    // With no history installed a save has nobody to tell and must still succeed.
    QVERIFY(writeBytes(path("a.stg"), stateBytes("A")));
    QVERIFY_OK(save(path("a.stg"), "B"));
}

QTEST_GUILESS_MAIN(TestKeeper)
#include "tst_keeper.moc"
