/*
 * Makes real changes to files in temporary folders and waits for the watcher's signals. A call of
 * watch() is answered later by watching(), and from then on a change to the given files or folders
 * is told by changed(). Each further call replaces what was watched before. The tests therefore
 * wait for watching() before they touch a file.
 */
#include "platform/filewatcher.h"
#include "tests/testsupport.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using platform::FileWatcher;
using testsupport::writeBytes;

// What a watcher tells of the files it watches and their folders.
class TestFileWatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tellsOfChanges_data();
    void tellsOfChanges();
    void watchesOnlyWhatItIsGiven();
};

void TestFileWatcher::tellsOfChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("written in place") << "write";
    QTest::newRow("replaced by a rename") << "rename";
    QTest::newRow("removed") << "remove";
    QTest::newRow("another file made beside it") << "add";
}

void TestFileWatcher::tellsOfChanges()
{
    QFETCH(QString, change);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("race.stg"));
    const QString other = dir.filePath(QStringLiteral("other.stg"));
    QVERIFY(writeBytes(file, "one") && writeBytes(other, "two"));
    FileWatcher watcher;
    // The spies are connected before the first watch(), so no signal can be missed.
    QSignalSpy watching(&watcher, &FileWatcher::watching);
    QSignalSpy changed(&watcher, &FileWatcher::changed);
    // Twice, as a window watches again what it shows: the second is the one that counts.
    for (int time = 0; time < 2; ++time) {
        watcher.watch({file}, {dir.path()});
        QTRY_COMPARE(watching.count(), time + 1);
    }
    // Neither starting to watch nor the files written beforehand may count as a change.
    QCOMPARE(changed.count(), 0);
    if (change == "write")
        QVERIFY(writeBytes(file, "three"));
    else if (change == "rename")
        QVERIFY(std::rename(QFile::encodeName(other).constData(),
                            QFile::encodeName(file).constData()) == 0);
    else if (change == "remove")
        QVERIFY(QFile::remove(file));
    else
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("new.stg")), "four"));
    // One change can touch both the file and its folder, so the number of signals is left open.
    QTRY_VERIFY(changed.count() > 0);
}

void TestFileWatcher::watchesOnlyWhatItIsGiven()
{
    QTemporaryDir first;
    QTemporaryDir second;
    const QString file = first.filePath(QStringLiteral("race.stg"));
    const QString next = second.filePath(QStringLiteral("race.stg"));
    QVERIFY(writeBytes(file, "one") && writeBytes(next, "two"));
    FileWatcher watcher;
    QSignalSpy watching(&watcher, &FileWatcher::watching);
    QSignalSpy changed(&watcher, &FileWatcher::changed);
    watcher.watch({file}, {first.path()});
    // This call doesn't wait for the first to be answered, yet both must be answered: two calls,
    // two signals.
    watcher.watch({next}, {second.path()});
    QTRY_COMPARE(watching.count(), 2);
    // The first file and its folder are no longer watched; the second are.
    QVERIFY(writeBytes(file, "three"));
    QVERIFY(writeBytes(first.filePath(QStringLiteral("new.stg")), "four"));
    // Silence can only be shown by waiting. qWait() keeps handling events, so a stray signal has
    // 200 ms to arrive.
    QTest::qWait(200);
    QCOMPARE(changed.count(), 0);
    // A change to the second file must still be told, which shows that the silence above was not a
    // watcher that had stopped.
    QVERIFY(writeBytes(next, "five"));
    QTRY_VERIFY(changed.count() > 0);
}

QTEST_GUILESS_MAIN(TestFileWatcher)
#include "tst_filewatcher.moc"
