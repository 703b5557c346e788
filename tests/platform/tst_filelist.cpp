/*
 * Makes files in temporary folders and checks which of them FileList lists, in what order, and
 * what becomes of the selection when the folder is changed or read again. The order is tested
 * twice: by small folders written out by hand, and by thousands of generated names given straight
 * to listedOrder() and compared with a plain sort that folds whole strings. Names are followed
 * down to their bytes, since a folder may hold names that are not UTF-8. The last test looks up
 * paths without regard to case through resolvePath().
 */
#include "platform/caselookup.h"
#include "platform/filelist.h"
#include "platform/filename.h"
#include "platform/nameorder.h"
#include "tests/testsupport.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

using platform::FileList;
using testsupport::writeBytes;

class TestFileList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsSettingFilesSorted();
    void sortsWithoutRegardToCase_data();
    void sortsWithoutRegardToCase();
    void ordersAsTheFoldedNames_data();
    void ordersAsTheFoldedNames();
    void missingFolderKeepsFormerState();
    void refreshKeepsSelection();
    void listsBySuffixOnly();
    void listsNamesOfAnyBytes();
    void caseBlindLookup_data();
    void caseBlindLookup();
};

void TestFileList::listsSettingFilesSorted()
{
    testsupport::TemporaryDir dir;
    for (const char* name :
         {"race.stg", "QUAL.STG", "Best.Stg", "notes.txt", ".hidden.stg", "a.stg.bak"})
        QVERIFY(writeBytes(dir.filePath(QString::fromLatin1(name)), "x"));
    // A folder with the right suffix, to show that the suffix alone does not make an entry a file.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("folder.stg"))));
    FileList list;
    QVERIFY(list.setFolder(dir.path()).ok());
    QCOMPARE(list.names(), (QStringList{"Best.Stg", "QUAL.STG", "race.stg"}));
    // Setting a folder selects nothing. The path is then empty and not the folder's own.
    QCOMPARE(list.selected(), -1);
    QCOMPARE(list.selectedPath(), QString());
    list.setSelected(1);
    QCOMPARE(list.selectedName(), QStringLiteral("QUAL.STG"));
    QCOMPARE(list.selectedPath(), dir.filePath(QStringLiteral("QUAL.STG")));
    // Three names have the indexes 0 to 2. An index past the end clears the selection instead of
    // stopping at the last name.
    list.setSelected(3);
    QCOMPARE(list.selected(), -1);
}

void TestFileList::sortsWithoutRegardToCase_data()
{
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("alike but for case: by code units") // 'A' < 'a'
        << QStringList{"A.stg", "a.STG", "B.stg", "b.stg"};
    // Folded, "a.stg" is the start of "a.stg.stg" and so comes first. "ab.stg" follows because '.'
    // (0x2E) is below 'b' (0x62).
    QTest::newRow("one the start of another") << QStringList{"A.STG", "a.stg.stg", "ab.stg"};
    // Both accented names fold to the same text, which starts with 0xE9 and so comes after every
    // ASCII letter. Between the two the unfolded 0xC9 is below 0xE9.
    QTest::newRow("letters past ASCII folded")
        << QStringList{"etz.stg", "ez.stg", "\u00c9t\u00e9.stg", "\u00e9t\u00e9.stg"};
    // U+1D400 is stored as 0xD835 0xDC00, before U+FF21 folded to U+FF41.
    QTest::newRow("code units, not points") << QStringList{"\U0001D400.stg", "\uFF21.stg"};
}

void TestFileList::sortsWithoutRegardToCase()
{
    QFETCH(QStringList, sorted);
    testsupport::TemporaryDir dir;
    // The files are made in the reverse of the expected order, so a list that merely kept the
    // order of making would fail.
    for (auto name = sorted.crbegin(); name != sorted.crend(); ++name)
        QVERIFY(writeBytes(dir.filePath(*name), "x"));
    FileList list;
    QVERIFY(list.setFolder(dir.path()).ok());
    QCOMPARE(list.names(), sorted);
}

// Many names made of a few pieces, so that they share long starts and fold alike, in the order of
// comparing their case-folded forms, then their own code units.
void TestFileList::ordersAsTheFoldedNames_data()
{
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<int>("count");
    QTest::newRow("DOS names alike in their first bytes")
        << QByteArrayList{"SETUP", "setup", "0", "1", "9", ".STG", ".stg"} << 3000;
    // The pieces must yield at least `count` different names, or the loop that makes them never
    // ends. Five pieces in names of one to seven give up to 97655, well above 2000.
    QTest::newRow("letters alike but for case") << QByteArrayList{"a", "A", "b", "B", "_"} << 2000;
    QTest::newRow(
        "letters past ASCII") // e acute in both cases, long s, bold A (a pair), fullwidth A
        << QByteArrayList{"\xc3\xa9", "\xc3\x89",         "\xc5\xbf",     "s",
                          "S",        "\xf0\x9d\x90\x80", "\xef\xbc\xa1", "a"}
        << 2000;
    // Mixes single high bytes with a valid two-byte letter and with the three-byte form of a lone
    // surrogate, which is not valid UTF-8 either. Joined at random, they put valid and invalid
    // sequences side by side.
    QTest::newRow("bytes that are no UTF-8")
        << QByteArrayList{"\xe9", "\x82", "\xc3\xa9", "\xed\xb2\x80", "a", "A", "~"} << 2000;
}

void TestFileList::ordersAsTheFoldedNames()
{
    QFETCH(QByteArrayList, pieces);
    QFETCH(int, count);
    // Seeded with the row's count, so each run makes the same names and a failure can be repeated.
    QRandomGenerator random(count);
    // A set, so that no two names are equal and the expected order has no ties.
    QSet<QByteArray> made;
    while (made.size() < count) {
        QByteArray name;
        // bounded(7) gives 0 to 6, so a name has one to seven pieces.
        for (int n = 1 + random.bounded(7); n > 0; --n)
            name += pieces[random.bounded(int(pieces.size()))];
        made.insert(name);
    }
    QByteArrayList expected(made.cbegin(), made.cend());
    platform::NameBytes names;
    for (const QByteArray& name : expected)
        names.append(name);
    QByteArrayList listed;
    // listedOrder() answers with indexes into `names`, not with names, so each one is looked up
    // there.
    for (const std::uint32_t at : platform::listedOrder(names))
        listed.append(names[at].toByteArray());

    // The slow but plain rule that listedOrder() must agree with. Both names are folded whole, and
    // the unfolded strings decide only when the folded ones are equal: "A" and "a" fold alike, and
    // 0x41 puts "A" first.
    std::sort(expected.begin(), expected.end(), [](const QByteArray& a, const QByteArray& b) {
        const QString nameA = platform::fileNameFromBytes(a);
        const QString nameB = platform::fileNameFromBytes(b);
        const QString foldedA = nameA.toCaseFolded();
        const QString foldedB = nameB.toCaseFolded();
        return foldedA != foldedB ? foldedA < foldedB : nameA < nameB;
    });
    QCOMPARE(listed, expected);
}

void TestFileList::missingFolderKeepsFormerState()
{
    testsupport::TemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("a.stg")), "x"));
    FileList list;
    QVERIFY(list.setFolder(dir.path()).ok());
    list.setSelected(0);
    // One path does not exist and the other is a file. Both must fail and leave the folder, the
    // names and the selection as they were.
    QVERIFY(!list.setFolder(dir.filePath(QStringLiteral("gone"))).ok());
    QVERIFY(!list.setFolder(dir.filePath(QStringLiteral("a.stg"))).ok());
    QCOMPARE(list.folder(), dir.path());
    QCOMPARE(list.selectedName(), QStringLiteral("a.stg"));
}

void TestFileList::refreshKeepsSelection()
{
    testsupport::TemporaryDir dir;
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("b.stg")), "x"));
    FileList list;
    QVERIFY(list.setFolder(dir.path()).ok());
    list.setSelected(0);
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("a.stg")), "x"));
    // The new a.stg moves b.stg from index 0 to index 1. The selection has to follow the name, not
    // the number.
    QVERIFY(list.refresh().ok());
    QCOMPARE(list.names(), (QStringList{"a.stg", "b.stg"}));
    QCOMPARE(list.selectedName(), QStringLiteral("b.stg"));
}

void TestFileList::listsBySuffixOnly()
{
    testsupport::TemporaryDir dir;
    for (const char* name : {"a.stg", "race.STG", "A.STG.stg", "x.s.stg", "stg", "a.stgx", "b.st"})
        QVERIFY(writeBytes(dir.filePath(QString::fromLatin1(name)), "x"));
    FileList list;
    QVERIFY(list.setFolder(dir.path()).ok());
    // Only the last suffix counts, in any case, and it needs its dot: "stg" alone is left out
    // while "x.s.stg" is listed.
    QCOMPARE(list.names(), (QStringList{"a.stg", "A.STG.stg", "race.STG", "x.s.stg"}));
}

// Names made under DOS hold their code page's bytes, which are no UTF-8.
void TestFileList::listsNamesOfAnyBytes()
{
    testsupport::TemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray latin1 = "R\xe9SEAU.STG";
    const QByteArray dos = "\x82t\x82.stg";
    const QByteArray utf8 = "\xc3\xa9t\xc3\xa9.stg";
    // Made through open() because these bytes must reach the disk untouched; a QString that Qt
    // decoded from them as UTF-8 would have lost some.
    for (const QByteArray& name : {latin1, dos, utf8, QByteArray("caf\xe9.txt")}) {
        const int fd = ::open((folder + '/' + name).constData(), O_CREAT | O_WRONLY, 0644);
        QVERIFY(fd >= 0 && ::close(fd) == 0);
    }
    FileList list;
    QVERIFY(list.setFolder(dir.path()).ok());
    QList<QByteArray> listed;
    for (const QString& name : list.names())
        listed.append(platform::fileNameBytes(name));
    // Folded, the names start with 'r' (0x72), then 0xE9, then a code unit that stands for the
    // undecodable byte 0x82 and sorts above both. The .txt file is left out by its suffix.
    QCOMPARE(listed, (QList<QByteArray>{latin1, utf8, dos}));
    list.setSelected(0);
    QCOMPARE(platform::fileNameBytes(list.selectedPath()), folder + '/' + latin1);
    // The shown name is for reading only: the byte E9 appears as the Latin-1 letter, while the
    // listed name still gives back the byte itself.
    QCOMPARE(platform::shownFileName(list.selectedName()), QStringLiteral("R\u00e9SEAU.STG"));

    // A track folder that holds only such a file is one that holds a file.
    testsupport::TemporaryDir only;
    const int fd = ::open((QFile::encodeName(only.path()) + '/' + latin1).constData(),
                          O_CREAT | O_WRONLY, 0644);
    QVERIFY(fd >= 0 && ::close(fd) == 0);
    QVERIFY(platform::holdsVisibleFile(only.path()));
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
    // Both spellings exist, so the lookup must try the name as asked before it accepts one that
    // differs in case.
    QTest::newRow("exact wins") << QStringList{"TRACKS/x", "tracks/x"} << QStringList{"tracks"}
                                << "tracks";
    // The first part is found and the second is not. The answer is then empty, not the path as far
    // as it went.
    QTest::newRow("missing") << QStringList{"tracks/x"} << QStringList{"tracks", "indy"} << "";
}

void TestFileList::caseBlindLookup()
{
    QFETCH(QStringList, onDisk);
    QFETCH(QStringList, asked);
    QFETCH(QString, found);
    testsupport::TemporaryDir dir;
    for (const QString& file : onDisk)
        QVERIFY(writeBytes(dir.filePath(file), "x"));
    const QString path = platform::resolvePath(dir.path(), asked);
    // A failed lookup is expected as an empty string, not as the base folder with nothing added to
    // it.
    QCOMPARE(path, found.isEmpty() ? QString() : dir.filePath(found));
}

QTEST_GUILESS_MAIN(TestFileList)
#include "tst_filelist.moc"
