#include "platform/caselookup.h"
#include "platform/filelist.h"
#include "tests/testsupport.h"

#include <QTemporaryDir>
#include <QTest>

using platform::FileList;
using testsupport::writeBytes;

class TestFileList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsSettingFilesSorted();
    void missingFolderKeepsFormerState();
    void refreshKeepsSelection();
    void listsBySuffixOnly();
    void caseBlindLookup_data();
    void caseBlindLookup();
};

void TestFileList::listsSettingFilesSorted()
{
    QTemporaryDir dir;
    for (const char* name :
         {"race.stg", "QUAL.STG", "Best.Stg", "notes.txt", ".hidden.stg", "a.stg.bak"})
        QVERIFY(writeBytes(dir.filePath(QString::fromLatin1(name)), "x"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("folder.stg"))));
    FileList list;
    QVERIFY(list.setFolder(dir.path()).ok());
    QCOMPARE(list.names(), (QStringList{"Best.Stg", "QUAL.STG", "race.stg"}));
    QCOMPARE(list.selected(), -1);
    QCOMPARE(list.selectedPath(), QString());
    list.setSelected(1);
    QCOMPARE(list.selectedName(), QStringLiteral("QUAL.STG"));
    QCOMPARE(list.selectedPath(), dir.filePath(QStringLiteral("QUAL.STG")));
    list.setSelected(3);
    QCOMPARE(list.selected(), -1);
}

void TestFileList::missingFolderKeepsFormerState()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("a.stg")), "x"));
    FileList list;
    QVERIFY(list.setFolder(dir.path()).ok());
    list.setSelected(0);
    QVERIFY(!list.setFolder(dir.filePath(QStringLiteral("gone"))).ok());
    QVERIFY(!list.setFolder(dir.filePath(QStringLiteral("a.stg"))).ok());
    QCOMPARE(list.folder(), dir.path());
    QCOMPARE(list.selectedName(), QStringLiteral("a.stg"));
}

void TestFileList::refreshKeepsSelection()
{
    QTemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("b.stg")), "x"));
    FileList list;
    QVERIFY(list.setFolder(dir.path()).ok());
    list.setSelected(0);
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("a.stg")), "x"));
    QVERIFY(list.refresh().ok());
    QCOMPARE(list.names(), (QStringList{"a.stg", "b.stg"}));
    QCOMPARE(list.selectedName(), QStringLiteral("b.stg"));
}

void TestFileList::listsBySuffixOnly()
{
    QTemporaryDir dir;
    for (const char* name : {"a.stg", "race.STG", "A.STG.stg", "x.s.stg", "stg", "a.stgx", "b.st"})
        QVERIFY(writeBytes(dir.filePath(QString::fromLatin1(name)), "x"));
    FileList list;
    QVERIFY(list.setFolder(dir.path()).ok());
    QCOMPARE(list.names(), (QStringList{"a.stg", "A.STG.stg", "race.STG", "x.s.stg"}));
}

void TestFileList::caseBlindLookup_data()
{
    QTest::addColumn<QStringList>("onDisk");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("found"); // relative to the base; empty for none
    QTest::newRow("exact") << QStringList{"tracks/atlanta/x"} << QStringList{"tracks", "atlanta"}
                           << "tracks/atlanta";
    QTest::newRow("DOS upper case") << QStringList{"TRACKS/ATLANTA/RACE.STG"}
                                    << QStringList{"tracks", "atlanta"} << "TRACKS/ATLANTA";
    QTest::newRow("mixed case") << QStringList{"Tracks/Atlanta/x"}
                                << QStringList{"tracks", "atlanta"} << "Tracks/Atlanta";
    QTest::newRow("exact wins") << QStringList{"TRACKS/x", "tracks/x"} << QStringList{"tracks"}
                                << "tracks";
    QTest::newRow("missing") << QStringList{"tracks/x"} << QStringList{"tracks", "indy"} << "";
}

void TestFileList::caseBlindLookup()
{
    QFETCH(QStringList, onDisk);
    QFETCH(QStringList, asked);
    QFETCH(QString, found);
    QTemporaryDir dir;
    for (const QString& file : onDisk)
        QVERIFY(writeBytes(dir.filePath(file), "x"));
    const QString path = platform::resolvePath(dir.path(), asked);
    QCOMPARE(path, found.isEmpty() ? QString() : dir.filePath(found));
}

QTEST_GUILESS_MAIN(TestFileList)
#include "tst_filelist.moc"
