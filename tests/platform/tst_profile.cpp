/*
 * Checks how INI text is read and edited, first on bytes in memory, then on files in a temporary
 * folder. In memory, fromBytes parses the text, value looks up an entry, setValue changes one and
 * toBytes gives the result, which must differ from the input in nothing but that entry. A value
 * that could not be read back has to be refused with nothing changed. The file functions must keep
 * the same rules, and also turn down pipes, devices and oversized files without touching them.
 */
#include "platform/profile.h"
#include "tests/testsupport.h"

#include <QTemporaryDir>
#include <QTest>

using platform::Profile;

// Qt Test runs each test once per row of the table filled by the function of the same name with
// "_data" added. Each run builds its own Profile or temporary folder, so the rows do not depend on
// one another.
class TestProfile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reads_data();
    void reads();
    void writes_data();
    void writes();
    void writtenValueReadsBack_data();
    void writtenValueReadsBack();
    void refusesWhatWouldNotReadBack_data();
    void refusesWhatWouldNotReadBack();
    void readsAndWritesFiles();
    void refusesWhatIsNoProfileFile_data();
    void refusesWhatIsNoProfileFile();
};

// The reading test passes "fallback" as the default, so a row that expects this word says that the
// entry must not be found.
void TestProfile::reads_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    const QByteArray paths = "[Paths]\nNascarPath=D:\\Games\\Nascar\nIndyCarIIPath=C:\\ICR2\n";
    QTest::newRow("plain") << paths << "Paths"
                           << "NascarPath"
                           << "D:\\Games\\Nascar";
    QTest::newRow("names ignore case") << paths << "PATHS"
                                       << "nascarpath"
                                       << "D:\\Games\\Nascar";
    QTest::newRow("missing key") << paths << "Paths"
                                 << "Other"
                                 << "fallback";
    QTest::newRow("missing section") << paths << "Elsewhere"
                                     << "NascarPath"
                                     << "fallback";
    // Blanks go in four places: before the header, inside its brackets, around the key and around
    // the value. The carriage return before the line feed must not end up in the value either.
    QTest::newRow("blanks trimmed")
        << QByteArray("  [ Paths ]  \r\n  NascarPath  =   /games/nascar   \r\n") << "Paths"
        << "NascarPath"
        << "/games/nascar";
    QTest::newRow("quotes removed")
        << QByteArray("[Paths]\nNascarPath=\"/my games/nascar\"\n") << "Paths"
        << "NascarPath"
        << "/my games/nascar";
    // A key given twice keeps its first value, so an entry added further down cannot override an
    // earlier one.
    QTest::newRow("first of two wins")
        << QByteArray("[Paths]\nNascarPath=a\nNascarPath=b\n") << "Paths"
        << "NascarPath"
        << "a";
    QTest::newRow("comment is no key") << QByteArray("[Paths]\n;NascarPath=a\n") << "Paths"
                                       << "NascarPath"
                                       << "fallback";
    QTest::newRow("key of another section")
        << QByteArray("[Other]\nNascarPath=a\n[Paths]\nIndyCarIIPath=b\n") << "Paths"
        << "NascarPath"
        << "fallback";
    // A key with nothing after "=" is present, so its value is the empty string and not the
    // default.
    QTest::newRow("empty value") << QByteArray("[Paths]\nNascarPath=\n") << "Paths"
                                 << "NascarPath"
                                 << "";
    QTest::newRow("long value whole")
        << QByteArray("[Paths]\nNascarPath=/home/player/dosbox/drive_c/sierra/nascar-racing/1994\n")
        << "Paths"
        << "NascarPath"
        << "/home/player/dosbox/drive_c/sierra/nascar-racing/1994";
    QTest::newRow("latin-1") << QByteArray("[Paths]\nNascarPath=/spiele/r\xe4nnen\n") << "Paths"
                             << "NascarPath" << QStringLiteral("/spiele/r\u00e4nnen");
    // The three bytes of the mark stand before the "[" and must be skipped, or the first header
    // would not be recognised. The pair C3 A9 then reads as one letter.
    QTest::newRow("utf-8 with BOM")
        << QByteArray("\xef\xbb\xbf[Paths]\nNascarPath=/jeux/\xc3\xa9t\xc3\xa9\n") << "Paths"
        << "NascarPath" << QStringLiteral("/jeux/\u00e9t\u00e9");
    // Broken headers, control characters and a line with no proper key must be passed over without
    // a failure.
    QTest::newRow("garbage") << QByteArray("\x01\x02[[[=\n]]]\n\xff\xfe=") << "Paths"
                             << "NascarPath"
                             << "fallback";
    QTest::newRow("empty") << QByteArray() << "Paths"
                           << "NascarPath"
                           << "fallback";
}

void TestProfile::reads()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(Profile::fromBytes(text).value(section, key, QStringLiteral("fallback")), value);
}

// Section "Paths" and value "v" are the same for each row, set in the test itself; a row gives
// just the key and the bytes before and after.
void TestProfile::writes_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("after");
    // With no line to copy a line end from, a plain line feed is used.
    QTest::newRow("new file") << QByteArray() << "NascarPath"
                              << QByteArray("[Paths]\nNascarPath=v\n");
    // Every byte but the value stays: the key as spelt, the blanks around the value.
    QTest::newRow("replaces the key, keeps the rest")
        << QByteArray("; mine\n[Paths]\nnascarpath = old\nIndyCarIIPath=x\n") << "NascarPath"
        << QByteArray("; mine\n[Paths]\nnascarpath = v\nIndyCarIIPath=x\n");
    // Only the path between the tab in front and the blank and tab behind is replaced, though
    // reading would trim those blanks away.
    QTest::newRow("keeps the blanks after the value")
        << QByteArray("[Paths]\r\nNascarPath=\tD:\\Games\\Nascar \t\r\nIndyCarIIPath=D:\\ICR2\r\n")
        << "NascarPath" << QByteArray("[Paths]\r\nNascarPath=\tv \t\r\nIndyCarIIPath=D:\\ICR2\r\n");
    // Replacing a value adds no line end to the last line. Adding a key after such a line, as a
    // later row does, has to supply one first.
    QTest::newRow("keeps a last line without a line end")
        << QByteArray("[Paths]\r\nNascarPath=C:\\Nascar") << "NascarPath"
        << QByteArray("[Paths]\r\nNascarPath=v");
    QTest::newRow("keeps each line's own line end")
        << QByteArray("; mine\r\n[Paths]\nNascarPath=a\r\nOther=b\n") << "NascarPath"
        << QByteArray("; mine\r\n[Paths]\nNascarPath=v\r\nOther=b\n");
    QTest::newRow("keeps the byte order mark")
        << QByteArray("\xef\xbb\xbf[Paths]\nNascarPath=/jeux/\xc3\xa9t\xc3\xa9\n") << "NascarPath"
        << QByteArray("\xef\xbb\xbf[Paths]\nNascarPath=v\n");
    // The new value goes between the old quotes, which reading strips, so it still reads back as a
    // bare "v".
    QTest::newRow("keeps the quotes")
        << QByteArray("[Paths]\nNascarPath = \"C:\\My Games\"\n") << "NascarPath"
        << QByteArray("[Paths]\nNascarPath = \"v\"\n");
    // Two line ends are written here: one to finish the line of "IndyCarIIPath" and one after the
    // new key. Both are CRLF, following the header line.
    QTest::newRow("adds after a last line without a line end")
        << QByteArray("[Paths]\r\nIndyCarIIPath=x") << "NascarPath"
        << QByteArray("[Paths]\r\nIndyCarIIPath=x\r\nNascarPath=v\r\n");
    QTest::newRow("an empty value") << QByteArray("[Paths]\nNascarPath=\n") << "NascarPath"
                                    << QByteArray("[Paths]\nNascarPath=v\n");
    // The new key goes straight after the last entry of its section, ahead of the blank line,
    // which goes on separating it from "[Other]".
    QTest::newRow("adds the key at the end of its section")
        << QByteArray("[Paths]\nIndyCarIIPath=x\n\n[Other]\na=b\n") << "NascarPath"
        << QByteArray("[Paths]\nIndyCarIIPath=x\nNascarPath=v\n\n[Other]\na=b\n");
    // The unfinished last line is ended first, then a blank line sets the new section apart.
    QTest::newRow("adds the section") << QByteArray("[Other]\na=b") << "NascarPath"
                                      << QByteArray("[Other]\na=b\n\n[Paths]\nNascarPath=v\n");
    QTest::newRow("keeps CRLF") << QByteArray("[Paths]\r\nIndyCarIIPath=x\r\n") << "NascarPath"
                                << QByteArray("[Paths]\r\nIndyCarIIPath=x\r\nNascarPath=v\r\n");
    // The lone byte E4 must not turn into the two bytes of its UTF-8 form, since the value added
    // fits the encoding already in use.
    QTest::newRow("keeps Latin-1") << QByteArray("[Paths]\nIndyCarIIPath=\xe4\n") << "NascarPath"
                                   << QByteArray("[Paths]\nIndyCarIIPath=\xe4\nNascarPath=v\n");
}

void TestProfile::writes()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QByteArray, after);
    Profile p = Profile::fromBytes(before);
    QVERIFY(p.setValue(QStringLiteral("Paths"), key, QStringLiteral("v")));
    QCOMPARE(p.toBytes(), after);
}

void TestProfile::writtenValueReadsBack_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("otherKey");
    QTest::addColumn<QString>("otherValue");
    // Names are trimmed before the lookup, so " Paths\t" and "\vNascarPath " must hit the existing
    // entry and replace its "a".
    QTest::newRow("names with blank edges")
        << QByteArray("[Paths]\nNascarPath=a\nIndyCarIIPath=b\n") << " Paths\t"
        << "\vNascarPath "
        << "c"
        << "IndyCarIIPath"
        << "b";
    // Cyrillic letters have no place in Latin-1, so the file has to change its encoding. The old
    // byte E4 must be converted along with it, or the other entry would no longer read the same.
    QTest::newRow("value beyond Latin-1 into a Latin-1 file")
        << QByteArray("[Paths]\nIndyCarIIPath=/spiele/\xe4\n") << "Paths"
        << "NascarPath" << QStringLiteral("/\u0438\u0433\u0440\u044b/nascar") << "IndyCarIIPath"
        << QStringLiteral("/spiele/\u00e4");
    // Without the one byte that is not UTF-8, the Latin-1 text reads as UTF-8.
    QTest::newRow("Latin-1 file that would read as UTF-8")
        << QByteArray("[Paths]\nIndyCarIIPath=\xc3\xa9\nNascarPath=\xff\n") << "Paths"
        << "NascarPath"
        << "/games"
        << "IndyCarIIPath" << QStringLiteral("\u00c3\u00a9");
}

// Reads the written bytes with a fresh Profile, so a wrong choice of encoding shows up as well as
// a wrong edit. The second entry proves that text not meant to change still reads as before.
void TestProfile::writtenValueReadsBack()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, otherKey);
    QFETCH(QString, otherValue);
    Profile p = Profile::fromBytes(before);
    QVERIFY(p.setValue(section, key, value));
    const Profile reread = Profile::fromBytes(p.toBytes());
    QCOMPARE(reread.value(section, key), value);
    QCOMPARE(reread.value(section.trimmed(), key.trimmed()), value);
    QCOMPARE(reread.value(section, otherKey), otherValue);
}

// Each row holds a name or value that would turn into something else once written as a line and
// parsed again.
void TestProfile::refusesWhatWouldNotReadBack_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Written as it stands, this value would end its own line after "a" and bring in a further
    // header and entry.
    QTest::newRow("line break in the value") << "Paths"
                                             << "NascarPath"
                                             << "a\n[Paths]\nIndyCarIIPath=b";
    QTest::newRow("carriage return in the key") << "Paths"
                                                << "Nascar\rPath"
                                                << "a";
    QTest::newRow("line break in the section") << "Pa\nths"
                                               << "NascarPath"
                                               << "a";
    QTest::newRow("] in the section") << "Paths]x"
                                      << "NascarPath"
                                      << "a";
    // The line would be "IndyCarIIPath=b=a", which, split at its first "=", sets another key to
    // "b=a".
    QTest::newRow("= in the key") << "Paths"
                                  << "IndyCarIIPath=b"
                                  << "a";
    // The blank in front is trimmed away, so the semicolon would come first and the line would
    // count as a comment.
    QTest::newRow("key reads as a comment") << "Paths"
                                            << " ;NascarPath"
                                            << "a";
    // Key and value together make the line "[Other=]", which begins and ends like a section
    // header.
    QTest::newRow("key reads as a section") << "Paths"
                                            << "[Other"
                                            << "]";
}

void TestProfile::refusesWhatWouldNotReadBack()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QByteArray before("[Paths]\nIndyCarIIPath=C:\\ICR2\n");
    Profile p = Profile::fromBytes(before);
    QVERIFY(!p.setValue(section, key, value));
    // A refused call must leave the Profile as it was, not half edited.
    QCOMPARE(p.toBytes(), before);

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("pado.ini"));
    QVERIFY(testsupport::writeBytes(ini, before));
    // The function that works on files must refuse the same input, give a reason in words and
    // leave the bytes on disk alone.
    const auto written = platform::writeProfileString(ini, section, key, value);
    QVERIFY(!written.ok());
    QVERIFY(!written.error().isEmpty());
    QCOMPARE(testsupport::readBytes(ini), before);
    // Written together with a good entry: all or nothing.
    QVERIFY(
        !platform::writeProfileString(ini, section, {{"NascarPath", "/games/nascar"}, {key, value}})
             .ok());
    QCOMPARE(testsupport::readBytes(ini), before);
}

void TestProfile::readsAndWritesFiles()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("pado.ini"));
    // The file does not exist yet: reading gives the default, and the first write below creates
    // it.
    QCOMPARE(platform::readProfileString(ini, "Paths", "NascarPath", "C:\\Nascar"), "C:\\Nascar");
    QVERIFY(platform::writeProfileString(ini, "Paths", "IndyCarIIPath", "C:\\ICR2").ok());
    QVERIFY(platform::writeProfileString(ini, "Paths", "NascarPath", "C:\\Nascar").ok());
    QCOMPARE(testsupport::readBytes(ini),
             QByteArray("[Paths]\nIndyCarIIPath=C:\\ICR2\nNascarPath=C:\\Nascar\n"));

    const QString folder = dir.filePath(QStringLiteral("folder.ini"));
    // A folder in place of the file cannot be opened as one, so reading falls back to the default
    // and writing reports an error.
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(platform::readProfileString(folder, "Paths", "NascarPath", "d"), "d");
    const auto failed = platform::writeProfileString(folder, "Paths", "NascarPath", "v");
    QVERIFY(!failed.ok());
    QVERIFY(!failed.error().isEmpty());
    // Missing parent folders are not created; the write fails instead.
    QVERIFY(!platform::writeProfileString(dir.filePath("no/such/dir.ini"), "P", "k", "v").ok());
}

// The reason is compared word for word with the error, so a change to a message has to be made
// here too.
void TestProfile::refusesWhatIsNoProfileFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // empty: the file is read
    QTest::newRow("a pipe") << "pipe"
                            << "it is a pipe";
    QTest::newRow("a link to a pipe") << "link to a pipe"
                                      << "it is a pipe";
    QTest::newRow("a link to /dev/zero") << "link to /dev/zero"
                                         << "it is a device";
    QTest::newRow("2 GiB, sparse") << "large"
                                   << "it is larger than 1 MiB, too large for an INI file";
    QTest::newRow("1 MiB exactly is read") << "largest"
                                           << "";
}

void TestProfile::refusesWhatIsNoProfileFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("pado.ini"));
    QByteArray largest = "[Paths]\nNascarPath=/games/nascar\n;";
    // Fills the file to exactly the limit. The text so far takes 34 bytes, so with 1 MiB, 1048576
    // bytes, that makes 1048541 times "x" and one line feed. The "x" run follows a semicolon and
    // is thus a comment, leaving the entry above it readable.
    largest += QByteArray(platform::MaxProfileBytes - largest.size() - 1, 'x') + '\n';
    if (kind == "pipe") {
        QVERIFY(testsupport::makePipe(ini));
    } else if (kind == "link to a pipe") {
        QVERIFY(testsupport::makePipe(dir.filePath("pipe")));
        QVERIFY(QFile::link(dir.filePath("pipe"), ini));
    } else if (kind == "link to /dev/zero") {
        QVERIFY(QFile::link("/dev/zero", ini));
    } else {
        QVERIFY(testsupport::writeBytes(ini, largest));
        // Stretches the file from 1 MiB to 2 GiB, 2147483648 bytes, without writing that much
        // data.
        if (kind == "large")
            QVERIFY(QFile(ini).resize(2LL << 30));
    }
    const QFileInfo before(ini);

    // Opening a pipe that has no writer can block, and /dev/zero never ends, so a reader that did
    // not check the kind of file first could hang here.
    const testsupport::Watchdog guard("reading the profile file");
    const platform::ProfileRead read = platform::readProfile(ini);
    if (reason.isEmpty()) {
        QVERIFY2(read.ok(), qPrintable(read.error()));
        QCOMPARE(read.profile.value("Paths", "NascarPath"), "/games/nascar");
        return;
    }
    QCOMPARE(read.error(), reason);
    // Refused and missing are told apart: the file is there, but it is not one to read or replace.
    QVERIFY(read.refused);
    QVERIFY(!read.missing);
    QCOMPARE(platform::readProfileString(ini, "Paths", "NascarPath", "C:\\Nascar"), "C:\\Nascar");
    // Never written over: the pipe, the link and the large file stay as they were.
    QCOMPARE(platform::writeProfileString(ini, "Paths", "NascarPath", "/x").error(), reason);
    const QFileInfo after(ini);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.symLinkTarget(), before.symLinkTarget());
    // A link to a pipe must count as a pipe here as well, so isPipe is expected to follow links.
    QCOMPARE(testsupport::isPipe(ini), kind.contains("pipe"));
    QCOMPARE(after.size(), before.size());
}

// No widgets are used, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
