/*
 * Takes SetupDocument through loading, choosing and saving, and compares the files it writes byte
 * for byte. initDisplay() reads a file into a record and sets a box for each setting; choices
 * change the boxes alone, while record() keeps what the file was last known to hold.
 * recordToSave() joins the two, and a successful save to the file shown brings record() up to
 * date, whereas a save elsewhere does not. Failed loads and saves must leave the document as it
 * was. The last tests bring in whole records without reading them from the file.
 */
#include "indycar/indycargame.h"
#include "indycar/indycarsetting.h"
#include "nascar/nascargame.h"
#include "nascar/nascarsetting.h"
#include "setup/setupdocument.h"
#include "tests/games.h"
#include "tests/testsupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

using nascar::NascarSetting;
using setup::Game;
using setup::SettingRecord;
using setup::SetupDocument;
using namespace testsupport;

namespace {

// Selects the entry whose text is `text`.
void choose(SetupDocument& panel, const char* code, const char* text)
{
    // The text must match the entry exactly, leading spaces included, so fuel 40 is " 40".
    const int i = indexOf(panel.game(), code);
    const auto position = panel.list(i).texts().indexOf(QString::fromLatin1(text));
    // On failure this leaves choose() and not the calling test. The test is still marked as
    // failed, and select() is never given -1.
    QVERIFY2(position >= 0, text);
    panel.select(i, int(position));
}

} // namespace

class TestSetupDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir.emplace(); // a fresh folder for every test row
        QVERIFY(m_dir->isValid());
    }

    void loadsExample_data();
    void loadsExample();
    void savedUnchangedIsByteIdentical_data();
    void savedUnchangedIsByteIdentical();
    void changeWritesExactlyItsBytes_data();
    void changeWritesExactlyItsBytes();
    void keepsTailOfLongerTarget();
    void newTargetIsExactly128Bytes();
    void offListValuesSurviveSave();
    void offListValueYieldsToUserChoice();
    void shortFileLoadsWithZeros();
    void failedLoadChangesNothing_data();
    void failedLoadChangesNothing();
    void emptyPathClearsBoxesKeepsRecord();
    void saveRefusedWithoutFile();
    void failedSaveLeavesTargetAlone_data();
    void failedSaveLeavesTargetAlone();
    void panelsShareNothing();
    void editedSinceLoaded();
    void copyElsewhereLeavesChangesUnsaved();
    void changedOnDisk_data();
    void changedOnDisk();
    void saveKeepsWhatOthersWrote();
    void longNamesSave_data();
    void longNamesSave();
    void saysWhatChanged_data();
    void saysWhatChanged();
    void goneFileLeavesAWholeSetup();
    void restoredRecordIsSavedWhole_data() { gameRows(); }
    void restoredRecordIsSavedWhole();
    void recordShownWithoutFile_data() { gameRows(); }
    void recordShownWithoutFile();

private:
    QString path(const char* name) const { return m_dir->filePath(QString::fromLatin1(name)); }
    // Optional so that init() can put a new folder in its place; destroying the old QTemporaryDir
    // removes its files.
    std::optional<QTemporaryDir> m_dir;
};

void TestSetupDocument::loadsExample_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shown");
    // Texts as the lists spell them, with their padding. Every pair becomes a row of its own, so a
    // failure names the setting.
    const char* nascarShown[][2] = {
        {"CRF", "Hard"}, {"PRF", " 51"},    {"CRR", "Medium"},  {"PRR", " 51"},     {"CLR", "Soft"},
        {"PLR", " 50"},  {"CLF", "Medium"}, {"PLF", " 50"},     {"GAS", " 18"},     {"FTW", "3.5"},
        {"RRW", "70"},   {"STG", "0.800"},  {"CamRF", "-2.50"}, {"CamLF", "-0.10"}, {"SRF", " 40%"},
        {"SRR", " 40%"}, {"SLR", " 40%"},   {"SLF", " 40%"},    {"GR1", "9.80"},    {"GR2", "6.90"},
        {"GR3", "4.40"}, {"GR4", "3.30"},   {"STL", " 15"},     {"LBS", "1900"},    {"CWT", "25"},
        {"RBS", "1750"},
    };
    for (const auto& [code, shown] : nascarShown)
        QTest::addRow("nascar %s", code)
            << "nascar"
            << "nascar-example.stg" << QString::fromLatin1(code) << QString::fromLatin1(shown);
    const char* indycarShown[][2] = {
        {"CRF", "Hard"},    {"PRF", " 31"},     {"CRR", "Hard"},   {"PRR", " 33"},
        {"CLR", "Medium"},  {"PLR", " 29"},     {"CLF", "Soft"},   {"PLF", " 27"},
        {"GAS", " 30"},     {"FTW", "12.00"},   {"RRW", "14.80"},  {"STG", "-0.200"},
        {"CamRF", "-2.00"}, {"CamRR", "-1.60"}, {"CamLR", "1.50"}, {"CamLF", "-3.00"},
        {"SRF", " 50%"},    {"SRR", " 45%"},    {"SLR", " 60%"},   {"SLF", " 100%"},
        {"GR1", "11.90"},   {"GR2", "9.30"},    {"GR3", "7.50"},   {"GR4", "6.20"},
        {"GR5", "5.40"},    {"GR6", "4.80"},    {"ARF", " 4"},     {"STL", " 15"},
        {"ARR", " 1"},      {"BST", " 4"},      {"BRK", " 5"},
    };
    for (const auto& [code, shown] : indycarShown)
        QTest::addRow("indycar %s", code)
            << "indycar"
            << "indycar-example.stg" << QString::fromLatin1(code) << QString::fromLatin1(shown);
}

void TestSetupDocument::loadsExample()
{
    QFETCH(QString, game);
    QFETCH(QString, fixture);
    QFETCH(QString, code);
    QFETCH(QString, shown);
    SetupDocument panel(gameNamed(game));
    const auto result = panel.initDisplay(dataFile(qPrintable(fixture)));
    QVERIFY_OK(result);
    QVERIFY(!result.isShort());
    const int i = indexOf(panel.game(), qPrintable(code));
    QCOMPARE(panel.shownValue(i), shown);
    // A value that is on the list must not be reported as off it as well, since the box shows one
    // or the other.
    QCOMPARE(panel.offListValue(i), std::nullopt);
}

void TestSetupDocument::savedUnchangedIsByteIdentical_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("fixture");
    QTest::newRow("nascar") << "nascar"
                            << "nascar-example.stg";
    QTest::newRow("indycar") << "indycar"
                             << "indycar-example.stg";
}

void TestSetupDocument::savedUnchangedIsByteIdentical()
{
    QFETCH(QString, game);
    QFETCH(QString, fixture);
    const QByteArray original = readBytes(dataFile(qPrintable(fixture)));
    // Makes sure that the fixture ends in bytes other than zero; otherwise a save that zeroed them
    // would go unnoticed.
    QCOMPARE(original.mid(126, 2), QByteArray::fromHex("ffff"));
    SetupDocument panel(gameNamed(game));
    QVERIFY(panel.initDisplay(dataFile(qPrintable(fixture))).ok());
    QVERIFY(panel.saveFileAs(path("copy.stg")).ok());
    QCOMPARE(readBytes(path("copy.stg")), original);

    // Saving over the file itself rewrites the same bytes.
    QVERIFY(writeBytes(path("same.stg"), original));
    QVERIFY(panel.initDisplay(path("same.stg")).ok());
    QVERIFY(panel.saveFileAs(path("same.stg")).ok());
    QCOMPARE(readBytes(path("same.stg")), original);
}

void TestSetupDocument::changeWritesExactlyItsBytes_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("choices"); // code=text pairs
    QTest::addColumn<QList<int>>("offsets");
    QTest::addColumn<QByteArray>("bytes"); // the new bytes at those offsets, concatenated
    // -2.40 is stored as -240, which is 0xffffff10 with its low byte first.
    QTest::newRow("nascar camber -2.50 to -2.40")
        << "nascar"
        << "nascar-example.stg" << QStringList{"CamRF=-2.40"} << QList<int>{48}
        << QByteArray::fromHex("10ffffff");
    QTest::newRow("nascar Hard to Soft") << "nascar"
                                         << "nascar-example.stg" << QStringList{"CRF=Soft"}
                                         << QList<int>{0} << QByteArray::fromHex("00000000");
    QTest::newRow("nascar cross weight -300") << "nascar"
                                              << "nascar-example.stg" << QStringList{"CWT=-300"}
                                              << QList<int>{120} << QByteArray::fromHex("d4fe");
    // The stored number is one less than the boost shown: 9 is written as 08 00. fromHex() skips
    // the space, which merely parts the four bytes of the compound from the two of the boost.
    QTest::newRow("indycar Soft and boost 9")
        << "indycar"
        << "indycar-example.stg" << QStringList{"CRF=Soft", "BST= 9"} << QList<int>{0, 112}
        << QByteArray::fromHex("0000000008 00");
    // Fuel is stored in hundredths and stagger in thousandths: 40 is 4000 or 0x0fa0, and -1.000 is
    // -1000 or 0xfffffc18.
    QTest::newRow("indycar fuel 40 and stagger -1.000")
        << "indycar"
        << "indycar-example.stg" << QStringList{"GAS= 40", "STG=-1.000"} << QList<int>{32, 44}
        << QByteArray::fromHex("a00f000018fcffff");
}

void TestSetupDocument::changeWritesExactlyItsBytes()
{
    QFETCH(QString, game);
    QFETCH(QString, fixture);
    QFETCH(QStringList, choices);
    QFETCH(QList<int>, offsets);
    QFETCH(QByteArray, bytes);
    SetupDocument panel(gameNamed(game));
    QVERIFY(panel.initDisplay(dataFile(qPrintable(fixture))).ok());
    for (const QString& choice : choices) {
        const auto parts = choice.split(u'=');
        choose(panel, qPrintable(parts[0]), qPrintable(parts[1]));
    }
    QVERIFY(panel.saveFileAs(path("changed.stg")).ok());

    // The expectation starts from the whole fixture, so a byte changed anywhere else fails the
    // test too.
    QByteArray expected = readBytes(dataFile(qPrintable(fixture)));
    int at = 0;
    for (int offset : offsets) {
        // Fields below offset 104 are four bytes wide and the rest two. The variable at walks
        // through the joined bytes by the same widths: 0 to 3 for the compound, then 4 and 5 for
        // the boost.
        const int width = offset < 104 ? 4 : 2;
        expected.replace(offset, width, bytes.mid(at, width));
        at += width;
    }
    QCOMPARE(readBytes(path("changed.stg")), expected);
}

void TestSetupDocument::keepsTailOfLongerTarget()
{
    // Each byte holds its own position, so a tail that was moved, and not just one that was lost,
    // differs from the target.
    QByteArray target(200, '\0');
    for (int i = 0; i < target.size(); ++i)
        target[i] = char(i);
    QVERIFY(writeBytes(path("long.stg"), target));
    SetupDocument panel(nascar::game());
    QVERIFY(panel.initDisplay(dataFile("nascar-example.stg")).ok());
    QVERIFY(panel.saveFileAs(path("long.stg")).ok());
    const QByteArray saved = readBytes(path("long.stg"));
    QCOMPARE(saved.size(), 200);
    QCOMPARE(saved.left(128), fixture("nascar-example.stg"));
    QCOMPARE(saved.mid(128), target.mid(128));
}

void TestSetupDocument::newTargetIsExactly128Bytes()
{
    SetupDocument panel(indycar::game());
    QVERIFY(panel.initDisplay(dataFile("indycar-example.stg")).ok());
    // Without this the test could pass on a file that was there already, and whose length the save
    // had merely kept.
    QVERIFY(!QFile::exists(path("new.stg")));
    QVERIFY(panel.saveFileAs(path("new.stg")).ok());
    QCOMPARE(QFileInfo(path("new.stg")).size(), 128);
}

void TestSetupDocument::offListValuesSurviveSave()
{
    SetupDocument panel(nascar::game());
    QVERIFY(panel.initDisplay(dataFile("nascar-offlist.stg")).ok());
    // Stored numbers and not shown texts: the camber of -255 lies between the entries -2.50 and
    // -2.60, if there were one for each tenth.
    const std::pair<const char*, int> offList[] = {
        {"CRF", 3}, {"STG", 1510}, {"CamRF", -255}, {"CWT", 7}};
    for (const auto& [code, value] : offList) {
        const int i = indexOf(panel.game(), code);
        QCOMPARE(panel.position(i), std::nullopt);
        // As the box shows it, and as printouts print it.
        QCOMPARE(panel.shownValue(i), QString::number(value) + " ?");
        QCOMPARE(panel.offListValue(i), std::optional<std::int32_t>(value));
    }
    // A setting of the same file that is on its list still shows its entry, without the question
    // mark.
    QCOMPARE(panel.shownValue(indexOf(panel.game(), "PRF")), QStringLiteral(" 51"));
    QVERIFY(panel.saveFileAs(path("offlist.stg")).ok());
    QCOMPARE(readBytes(path("offlist.stg")), fixture("nascar-offlist.stg"));
}

void TestSetupDocument::offListValueYieldsToUserChoice()
{
    SetupDocument panel(nascar::game());
    QVERIFY(panel.initDisplay(dataFile("nascar-offlist.stg")).ok());
    // Once the user picks an entry, the number from the file no longer counts. The other values
    // off their lists stay as they are in the saved file.
    choose(panel, "CamRF", "-2.50");
    QCOMPARE(panel.offListValue(indexOf(panel.game(), "CamRF")), std::nullopt);
    QVERIFY(panel.saveFileAs(path("chosen.stg")).ok());
    QByteArray expected = fixture("nascar-offlist.stg");
    expected.replace(48, 4, QByteArray::fromHex("06ffffff"));
    QCOMPARE(readBytes(path("chosen.stg")), expected);
}

void TestSetupDocument::shortFileLoadsWithZeros()
{
    SetupDocument panel(nascar::game());
    const auto result = panel.initDisplay(dataFile("nascar-short-100.stg"));
    QVERIFY(result.ok());
    QVERIFY(result.isShort());
    // The size tells how many bytes were there, while the record is filled up to its full length.
    QCOMPARE(result.size, 100);
    QCOMPARE(panel.shownValue(indexOf(panel.game(), "GR1")), QStringLiteral("9.80"));
    // Steering lock 0 is on no list; the bias fields read 0 as well.
    QCOMPARE(panel.offListValue(indexOf(panel.game(), "STL")), std::optional<std::int32_t>(0));
    QCOMPARE(panel.record()[NascarSetting::Word126], 0);
    QVERIFY(panel.saveFileAs(path("short.stg")).ok());
    // Saving completes the file: the 100 bytes that were read, then 28 zeros, 128 in all.
    QCOMPARE(readBytes(path("short.stg")), fixture("nascar-short-100.stg") + QByteArray(28, '\0'));

    // A file without any bytes is still a successful load, with a size of 0, and is not treated
    // like a missing one.
    QVERIFY(writeBytes(path("empty.stg"), {}));
    const auto empty = panel.initDisplay(path("empty.stg"));
    QVERIFY(empty.ok());
    QCOMPARE(empty.size, 0);
}

void TestSetupDocument::failedLoadChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("folder") << "folder";
    QTest::newRow("unreadable") << "unreadable";
}

void TestSetupDocument::failedLoadChangesNothing()
{
    QFETCH(QString, kind);
    // Permission bits do not stop root from reading, so this row needs an ordinary user to fail as
    // intended.
    if (kind == QLatin1String("unreadable"))
        RUN_AS_ORDINARY_USER();
    SetupDocument panel(nascar::game());
    QVERIFY(panel.initDisplay(dataFile("nascar-example.stg")).ok());
    // An unsaved choice is made first. Without it a failed load that reset the boxes to the file's
    // values would look the same as one that touched nothing.
    choose(panel, "CRF", "Soft");
    const auto before = panel.recordToSave();

    QString bad = path("bad.stg");
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(bad));
    } else if (kind == QLatin1String("unreadable")) {
        QVERIFY(writeBytes(bad, fixture("nascar-offlist.stg")));
        // Write permission alone: the file exists and is a plain file, yet cannot be opened for
        // reading.
        QVERIFY(QFile::setPermissions(bad, QFileDevice::WriteOwner));
    }
    const auto result = panel.initDisplay(bad);
    QVERIFY(!result.ok());
    QVERIFY(!result.error().isEmpty());
    // The name, the boxes and the record must all stay together; a new name over the old values
    // would send the next save to the wrong file.
    QCOMPARE(panel.currentFile(), dataFile("nascar-example.stg"));
    QCOMPARE(panel.shownValue(indexOf(panel.game(), "CRF")), QStringLiteral("Soft"));
    QCOMPARE(panel.recordToSave(), before);
}

void TestSetupDocument::emptyPathClearsBoxesKeepsRecord()
{
    SetupDocument panel(nascar::game());
    QVERIFY(panel.initDisplay(dataFile("nascar-example.stg")).ok());
    QVERIFY(panel.initDisplay(QString()).ok());
    QVERIFY(!panel.showsFile());
    // A cleared box has neither an entry nor a number off the list, which sets it apart from a box
    // whose value is merely unknown to the list.
    for (int i = 0; i < panel.settingCount(); ++i) {
        QCOMPARE(panel.position(i), std::nullopt);
        QCOMPARE(panel.offListValue(i), std::nullopt);
    }
    // This field has no box, so it shows that the record behind the boxes outlives the clearing.
    QCOMPARE(panel.record()[NascarSetting::Long52], 0x12345678);
}

void TestSetupDocument::saveRefusedWithoutFile()
{
    QByteArray original = fixture("nascar-example.stg");
    QVERIFY(writeBytes(path("target.stg"), original));
    // Nothing was ever loaded here, so a save would have nothing but an untouched record to write.
    SetupDocument fresh(nascar::game());
    auto result = fresh.saveFileAs(path("target.stg"));
    QVERIFY(!result.ok());
    QVERIFY(!result.error().isEmpty());

    // The record survives clearing, as the test above shows, so the refusal has to come from there
    // being no setup and not from an empty record.
    SetupDocument cleared(nascar::game());
    QVERIFY(cleared.initDisplay(dataFile("nascar-offlist.stg")).ok());
    QVERIFY(cleared.initDisplay(QString()).ok());
    QVERIFY(!cleared.saveFileAs(path("target.stg")).ok());
    QCOMPARE(readBytes(path("target.stg")), original);
}

void TestSetupDocument::failedSaveLeavesTargetAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // The system's own text for the error, taken from strerror(), so the row holds in any language
    // the test runs in.
    QTest::newRow("missing folder") << "missing folder" << QString::fromLocal8Bit(strerror(ENOENT));
    QTest::newRow("target is a folder") << "folder"
                                        << "it is a folder.";
    QTest::newRow("read-only file") << "read-only" << QString::fromLocal8Bit(strerror(EACCES));
}

void TestSetupDocument::failedSaveLeavesTargetAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // Root may write to a file that is read-only, so the save would succeed and the row would mean
    // nothing.
    if (kind == QLatin1String("read-only"))
        RUN_AS_ORDINARY_USER();
    SetupDocument panel(nascar::game());
    QVERIFY(panel.initDisplay(dataFile("nascar-example.stg")).ok());
    choose(panel, "CRF", "Soft");

    QString target;
    // The other game's bytes, so that even a partial write of the NASCAR record would show in the
    // target.
    QByteArray original = fixture("indycar-example.stg");
    if (kind == QLatin1String("missing folder")) {
        target = path("gone/new.stg");
    } else if (kind == QLatin1String("folder")) {
        target = path("folder.stg");
        QVERIFY(QDir().mkpath(target));
    } else {
        target = path("readonly.stg");
        QVERIFY(writeBytes(target, original));
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner));
    }
    const auto result = panel.saveFileAs(target);
    QVERIFY(!result.ok());
    QCOMPARE(result.error(), reason);
    // The result must also say that the target was not touched, apart from saying that the save
    // failed.
    QVERIFY(!result.fileChanged);
    if (kind == QLatin1String("read-only"))
        QCOMPARE(readBytes(target), original);
    if (kind == QLatin1String("missing folder"))
        QVERIFY(!QFileInfo::exists(target));
    // The panel keeps what it had.
    QCOMPARE(panel.shownValue(indexOf(panel.game(), "CRF")), QStringLiteral("Soft"));
    // The record still holds 2, the Hard of the file, while the box shows Soft, which is 0. A
    // failed save must not count the choice as written.
    QCOMPARE(panel.record()[NascarSetting::CRF], 2);
}

void TestSetupDocument::panelsShareNothing()
{
    SetupDocument one(nascar::game());
    SetupDocument two(nascar::game());
    QVERIFY(one.initDisplay(dataFile("nascar-example.stg")).ok());
    QVERIFY(two.initDisplay(dataFile("nascar-example.stg")).ok());
    // Both start from the same file, so any difference found further down comes from the changes
    // made to one of them.
    for (int i = 0; i < one.settingCount(); ++i)
        QCOMPARE(one.position(i), two.position(i));
    choose(one, "GR1", "2.50");
    QVERIFY(one.saveFileAs(path("one.stg")).ok());
    QCOMPARE(two.shownValue(indexOf(two.game(), "GR1")), QStringLiteral("9.80"));
    // Checks the record as well as the box: a save by one document must not reach what the other
    // believes its file holds.
    QCOMPARE(two.record()[NascarSetting::GR1], 980);
    // Clearing the second document must not empty the boxes of the first, so the sharing is tried
    // in both directions.
    QVERIFY(two.initDisplay(QString()).ok());
    QCOMPARE(one.shownValue(indexOf(one.game(), "GR1")), QStringLiteral("2.50"));
}

void TestSetupDocument::editedSinceLoaded()
{
    SetupDocument panel(nascar::game());
    QVERIFY(writeBytes(path("saved.stg"), fixture("nascar-offlist.stg")));
    QVERIFY(panel.initDisplay(path("saved.stg")).ok());
    QCOMPARE(panel.editedCount(), 0);
    const int camber = indexOf(panel.game(), "CamRF");
    const int gear = indexOf(panel.game(), "GR1");
    // The file's camber was -255 and had no entry, so going from no entry to an entry counts as an
    // edit.
    choose(panel, "CamRF", "-2.50"); // was off the list
    choose(panel, "GR1", "2.50");
    QVERIFY(panel.isEdited(camber));
    QCOMPARE(panel.editedCount(), 2);
    // An edit is a difference from the file, not a count of choices: 2.50 and then 9.80 again
    // leaves GR1 unedited, and the count drops from 2 to 1.
    choose(panel, "GR1", "9.80"); // back to what the file holds
    QVERIFY(!panel.isEdited(gear));
    QCOMPARE(panel.editedCount(), 1);
    QVERIFY(panel.saveFileAs(path("saved.stg")).ok());
    // The save makes the written values the new ground for comparison, so the camber is no longer
    // an edit.
    QCOMPARE(panel.editedCount(), 0);
    // Back to no entry after the save: the file now holds an entry's value, shown as none.
    panel.select(camber, std::nullopt);
    // Now the comparison runs the other way: the file holds -250, and a box without an entry
    // differs from it.
    QVERIFY(panel.isEdited(camber));
    QCOMPARE(panel.offListValue(camber), std::nullopt);
    QVERIFY(panel.initDisplay(dataFile("nascar-example.stg")).ok());
    // Loading drops the pending edit together with the file that it was made against.
    QCOMPARE(panel.editedCount(), 0);
}

void TestSetupDocument::copyElsewhereLeavesChangesUnsaved()
{
    SetupDocument panel(nascar::game());
    QVERIFY(writeBytes(path("shown.stg"), fixture("nascar-example.stg")));
    QVERIFY(panel.initDisplay(path("shown.stg")).ok());
    choose(panel, "GR1", "2.50");
    QVERIFY(panel.saveFileAs(path("copy.stg")).ok());
    // The copy holds the change; the file shown does not, so it is still unsaved.
    SetupDocument copy(nascar::game());
    QVERIFY(copy.initDisplay(path("copy.stg")).ok());
    QCOMPARE(copy.record()[NascarSetting::GR1], 250);
    QCOMPARE(readBytes(path("shown.stg")), fixture("nascar-example.stg"));
    // If the copy cleared the count, the user could close the document believing that the file
    // shown holds the new gear.
    QCOMPARE(panel.editedCount(), 1);
    QCOMPARE(panel.record()[NascarSetting::GR1], 980);
    // The same file by another spelling of its path is the file shown.
    QVERIFY(panel.saveFileAs(path("./shown.stg")).ok());
    // The two paths differ as text, so comparing them letter by letter would take this for another
    // copy and leave the edit standing.
    QCOMPARE(panel.editedCount(), 0);
    QCOMPARE(panel.record()[NascarSetting::GR1], 250);
}

void TestSetupDocument::changedOnDisk_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("changed");
    QTest::newRow("none") << "none" << false;
    // The contents decide and not the time of writing, so a file rewritten with equal bytes is not
    // reported.
    QTest::newRow("the same bytes written again") << "same bytes" << false;
    QTest::newRow("saved by this panel") << "own save" << false;
    QTest::newRow("a shown field") << "shown field" << true;
    QTest::newRow("a field no box shows") << "unshown field" << true;
    // The bytes after the record are outside every field, yet they belong to the file and count as
    // a change.
    QTest::newRow("bytes after 127") << "grown" << true;
    QTest::newRow("cut short") << "short" << true;
    // A file that can no longer be read must count as changed rather than as an error that says
    // nothing.
    QTest::newRow("removed") << "removed" << true;
    QTest::newRow("made a folder") << "folder" << true;
    QTest::newRow("saved by another panel") << "other save" << true;
}

void TestSetupDocument::changedOnDisk()
{
    QFETCH(QString, change);
    QFETCH(bool, changed);
    const QString file = path("shown.stg");
    const QByteArray original = fixture("nascar-example.stg");
    QVERIFY(writeBytes(file, original));
    SetupDocument panel(nascar::game());
    QVERIFY(panel.initDisplay(file).ok());
    choose(panel, "GR1", "2.50"); // an edit is not a change on disk
    // Taken before anything is done to the file, so a true at the end can come from nothing but
    // the step chosen below.
    QVERIFY(!panel.changedOnDisk());

    // The rows that alter bytes prepare them here and share the write further down. "same bytes"
    // leaves them as they are and so writes the original again.
    QByteArray bytes = original;
    if (change == QLatin1String("shown field"))
        bytes[0] = 1; // compound Hard to Medium
    else if (change == QLatin1String("unshown field"))
        bytes[52] = 0;
    else if (change == QLatin1String("grown"))
        bytes += "tail";
    else if (change == QLatin1String("short"))
        bytes.chop(1);
    SetupDocument other(nascar::game());
    if (change == QLatin1String("own save")) {
        // The GR1 edit reaches the disk here, so the file does differ from what was loaded; the
        // document must take its own save as the new state.
        QVERIFY_OK(panel.saveFileAs(file));
    } else if (change == QLatin1String("other save")) {
        QVERIFY(other.initDisplay(file).ok());
        choose(other, "GR2", "2.50");
        QVERIFY_OK(other.saveFileAs(file));
    } else if (change == QLatin1String("removed") || change == QLatin1String("folder")) {
        QVERIFY(QFile::remove(file));
        // Removal is enough for one row; the other goes on to make a folder under the same name,
        // so that the path exists but is no file.
        QVERIFY(change == QLatin1String("removed") || QDir().mkpath(file));
    } else if (change != QLatin1String("none")) {
        // "none" is kept out of this branch, so that for it the file is not even opened for
        // writing.
        QVERIFY(writeBytes(file, bytes));
    }
    QCOMPARE(panel.changedOnDisk(), changed);
}

// Another program wrote to the file shown since it was loaded; a save writes every box with an
// entry over what the file holds now.
void TestSetupDocument::saveKeepsWhatOthersWrote()
{
    const QString file = path("shared.stg");
    QVERIFY(writeBytes(file, fixture("nascar-offlist.stg")));
    SetupDocument panel(nascar::game());
    QVERIFY(panel.initDisplay(file).ok());
    choose(panel, "GR1", "2.50");
    const int stagger = indexOf(panel.game(), "STG");
    panel.setValue(stagger, 1490); // off the list, as a copy from the other panel brings it

    // A field no box shows, the off-list camber the panel left alone, a pressure it shows, the
    // stagger it changed, and bytes after the record.
    SettingRecord theirs = SettingRecord::decode(panel.record().encode());
    theirs.set(NascarSetting::Long52, 0x0badcafe);
    theirs.set(NascarSetting::CamRF, -254);
    theirs.set(NascarSetting::PRF, 40);
    theirs.set(NascarSetting::STG, 1520);
    // Named apart from the document's own methods, it gives the raw record that is compared with
    // the file and joined to the tail.
    const auto bytesOf = [](const SettingRecord& r) {
        const auto b = r.encode();
        return QByteArray(reinterpret_cast<const char*>(b.data()), SettingRecord::Size);
    };
    QVERIFY(writeBytes(file, bytesOf(theirs) + "tail"));
    QVERIFY(panel.changedOnDisk());

    QVERIFY_OK(panel.saveFileAs(file));
    // What the other program wrote is the ground, and the document's boxes go on top. The unshown
    // field stays 0x0badcafe, and the camber stays -254 because its box had no entry and was not
    // changed.
    SettingRecord expected = theirs;
    expected.set(NascarSetting::PRF, 51); // what the box shows
    expected.set(NascarSetting::GR1, 250);
    // Both sides changed the stagger; the box wins with 1490 although that number is on no list,
    // because it was set here and not merely read.
    expected.set(NascarSetting::STG, 1490);
    QCOMPARE(readBytes(file), bytesOf(expected) + "tail");
    // The record must follow the file that was written, and with it the values that came from the
    // other program.
    QCOMPARE(panel.record(), expected);
    // The box read -255 at the load and has taken over the -254 found at the save. Left at the old
    // number it would show something that the file no longer holds.
    QCOMPARE(panel.offListValue(indexOf(panel.game(), "CamRF")), std::optional<std::int32_t>(-254));
    QVERIFY(!panel.changedOnDisk());
}

void TestSetupDocument::longNamesSave_data()
{
    QTest::addColumn<int>("length");
    // 255 bytes is the longest name that the usual Linux file systems take. A helper file named
    // after the target with seven more bytes, such as ".XXXXXX", would pass that limit from 249
    // on.
    for (int length = 249; length <= 255; ++length)
        QTest::addRow("%d bytes", length) << length;
}

void TestSetupDocument::longNamesSave()
{
    QFETCH(int, length);
    // The ending takes four bytes, and the letters before it take one each, so the name is exactly
    // as long as the row says.
    const QString file = m_dir->filePath(QString(length - 4, u'n') + QStringLiteral(".stg"));
    SetupDocument panel(nascar::game());
    QVERIFY(panel.initDisplay(dataFile("nascar-example.stg")).ok());
    choose(panel, "GR1", "2.50");
    QVERIFY_OK(panel.saveFileAs(file)); // a new file
    QVERIFY(panel.initDisplay(file).ok());
    choose(panel, "GR1", "9.80");
    // A save over an existing file may take another way than one that creates it, so both are
    // tried with the long name.
    QVERIFY_OK(panel.saveFileAs(file)); // over itself
    QCOMPARE(readBytes(file), fixture("nascar-example.stg"));
    // Hidden entries are listed too, so a helper file left behind by either save would be found.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(file).fileName()});
}

// What a document says when it changes, which its boxes, steps and status line follow: one signal
// for a whole load, never one for each of its values.
void TestSetupDocument::saysWhatChanged_data()
{
    // The five counts keep the order of the spies in the test; a count in the wrong place would
    // accuse the wrong signal.
    QTest::addColumn<QString>("change");
    // The times each signal is sent: valueChanged, loaded, fileChanged, savedChanged,
    // recordChanged.
    QTest::addColumn<QList<int>>("sent");
    QTest::addColumn<bool>("showsFile");
    QTest::newRow("a pick") << "pick" << QList<int>{1, 0, 0, 0, 0} << true;
    QTest::newRow("a value on no list") << "value" << QList<int>{1, 0, 0, 0, 0} << true;
    // The boxes change here as well, but loaded stands for all of them and valueChanged stays
    // silent.
    QTest::newRow("another file read") << "load" << QList<int>{0, 1, 0, 0, 0} << true;
    QTest::newRow("a read that fails") << "failed load" << QList<int>{0, 0, 0, 0, 0} << true;
    QTest::newRow("no file") << "clear" << QList<int>{0, 1, 0, 0, 0} << false;
    QTest::newRow("the file renamed") << "rename" << QList<int>{0, 0, 1, 0, 0} << true;
    // Two signals: the file is no longer there, and what counted as saved has changed with it,
    // since no file holds the setup any more.
    QTest::newRow("the file gone") << "drop" << QList<int>{0, 0, 1, 1, 0} << false;
    QTest::newRow("a save") << "save" << QList<int>{0, 0, 0, 1, 0} << true;
    // Nothing that the document shows has changed, neither its file nor its unsaved edits, so it
    // says nothing.
    QTest::newRow("a copy elsewhere") << "save elsewhere" << QList<int>{0, 0, 0, 0, 0} << true;
    QTest::newRow("a whole panel carried in") << "carry" << QList<int>{0, 0, 0, 0, 1} << true;
}

void TestSetupDocument::saysWhatChanged()
{
    QFETCH(QString, change);
    QFETCH(QList<int>, sent);
    QFETCH(bool, showsFile);
    const QString file = path("shown.stg");
    QVERIFY(writeBytes(file, fixture("nascar-example.stg")));
    SetupDocument panel(nascar::game());
    QVERIFY(panel.initDisplay(file).ok());
    // Made before the spies are attached, so that it is not counted, and needed so that a save has
    // an edit to settle.
    choose(panel, "GR1", "2.50");
    QSignalSpy value(&panel, &SetupDocument::valueChanged);
    QSignalSpy loaded(&panel, &SetupDocument::loaded);
    QSignalSpy moved(&panel, &SetupDocument::fileChanged);
    QSignalSpy saved(&panel, &SetupDocument::savedChanged);
    QSignalSpy record(&panel, &SetupDocument::recordChanged);

    const int gear = indexOf(panel.game(), "GR1");
    if (change == "pick")
        choose(panel, "GR1", "3.30");
    else if (change == "value")
        panel.setValue(gear, 1);
    else if (change == "load")
        QVERIFY(panel.initDisplay(dataFile("nascar-offlist.stg")).ok());
    else if (change == "failed load")
        QVERIFY(!panel.initDisplay(path("missing.stg")).ok());
    else if (change == "clear")
        QVERIFY(panel.initDisplay(QString()).ok());
    else if (change == "rename")
        panel.followFile(path("renamed.stg"));
    else if (change == "drop")
        panel.dropFile();
    else if (change == "save")
        QVERIFY_OK(panel.saveFileAs(file));
    else if (change == "save elsewhere")
        QVERIFY_OK(panel.saveFileAs(path("copy.stg")));
    else if (change == "carry")
        panel.setCarriedRecord(panel.record(), true);

    // The outer brackets keep the commas in the braces from being read as further arguments of the
    // macro.
    QCOMPARE((QList<int>{int(value.size()), int(loaded.size()), int(moved.size()),
                         int(saved.size()), int(record.size())}),
             sent);
    // The signal carries the index of the setting, which tells a listener which box to redraw.
    if (!value.isEmpty())
        QCOMPARE(value.first().first().toInt(), gear);
    QCOMPARE(panel.showsFile(), showsFile);
}

// The file shown gone, the document still holds its whole setup, which a save writes anywhere;
// one cleared holds nothing.
void TestSetupDocument::goneFileLeavesAWholeSetup()
{
    const QString file = path("gone.stg");
    QVERIFY(writeBytes(file, fixture("nascar-offlist.stg") + "tail"));
    SetupDocument panel(nascar::game());
    QVERIFY(panel.initDisplay(file).ok());
    choose(panel, "GR1", "2.50");
    // Taken before the file goes, with the edit of GR1 in it, to show that dropping the file loses
    // neither the edit nor the values off their lists.
    const auto record = panel.recordToSave().encode();
    const QByteArray kept(reinterpret_cast<const char*>(record.data()), SettingRecord::Size);
    QVERIFY(QFile::remove(file));
    panel.dropFile();
    QVERIFY(!panel.showsFile());
    QVERIFY(panel.fileGone());
    QVERIFY(panel.holdsSetup());
    QVERIFY(!panel.isEmpty());
    // With no file to compare against, each setting counts as unsaved, not just the one that was
    // edited.
    QCOMPARE(panel.editedCount(), panel.settingCount());

    QVERIFY_OK(panel.saveFileAs(path("kept.stg")));
    // Exactly the record: the four bytes of the tail belonged to the removed file and were never
    // part of the setup.
    QCOMPARE(readBytes(path("kept.stg")), kept);
    QCOMPARE(panel.editedCount(), panel.settingCount()); // a copy: still unsaved, with no file

    QVERIFY(panel.initDisplay(QString()).ok());
    // Clearing also ends the state of a file that is gone. The two may look alike with no file
    // shown, but after this one there is no setup left to save.
    QVERIFY(!panel.fileGone());
    QVERIFY(!panel.holdsSetup());
    QVERIFY(panel.isEmpty());
    QVERIFY(!panel.saveFileAs(path("nothing.stg")).ok());
}

namespace {

// The offset of the first byte that no setting of `game` shows.
int unshownByte(const Game& game)
{
    // Marks the bytes that each setting covers, by its offset and width, and takes the first one
    // left unmarked. If none is left the result is Size, which is no index into the record.
    std::vector<bool> shown(SettingRecord::Size);
    for (const setup::Setting& s : game.settings)
        std::fill_n(shown.begin() + s.field.offset, s.field.width(), true);
    return int(std::find(shown.begin(), shown.end(), false) - shown.begin());
}

QByteArray withByte(QByteArray bytes, int at, char value)
{
    // The array comes by value, so the caller's bytes stay as they were and one fixture can give
    // several variants.
    bytes[at] = value;
    return bytes;
}

SettingRecord recordOfBytes(const QByteArray& bytes)
{
    return SettingRecord::decode(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
}

// The document's boxes take the values of `record`, as a restore sets them.
void setValuesOf(SetupDocument& panel, const SettingRecord& record)
{
    // Reaches just the fields that have a box; the rest of the record has to be handed over
    // separately, as setRestoredRecord() does.
    for (int i = 0; i < panel.settingCount(); ++i)
        panel.setValue(i, record[panel.game().settings[i].field]);
}

} // namespace

// A record brought back whole is what the next save writes over the file, the fields no box
// shows included, whatever another program wrote there meanwhile; its bytes after 127 stay.
void TestSetupDocument::restoredRecordIsSavedWhole()
{
    QFETCH(QString, game);
    const Game& g = gameNamed(game);
    const int unshown = unshownByte(g);
    // Were every byte shown by some box, the test would have nothing to tell a restored record
    // from restored boxes.
    QVERIFY(unshown < SettingRecord::Size);
    const QByteArray example =
        fixture(game == "nascar" ? "nascar-example.stg" : "indycar-example.stg");
    const QString file = path("race.stg");
    QVERIFY(writeBytes(file, example + "tail"));
    SetupDocument panel(g);
    QVERIFY(panel.initDisplay(file).ok());

    // The revision differs where no box shows alone: one unsaved change.
    const QByteArray revision = withByte(example, unshown, '\x5a');
    // The revision equals the file in every box, so this step alone adds no edit, and the one
    // counted below comes from the byte without a box.
    setValuesOf(panel, recordOfBytes(revision));
    QSignalSpy record(&panel, &SetupDocument::recordChanged);
    panel.setRestoredRecord(recordOfBytes(revision));
    QCOMPARE(record.count(), 1);
    QCOMPARE(panel.editedCount(), 1);

    // Another program writes that byte meanwhile: the save writes the revision's.
    QVERIFY(writeBytes(file, withByte(example, unshown, '\x11') + "tail"));
    // An ordinary save would keep the 0x11 that it finds in the file, as it does for other fields
    // without a box. The restored record takes that away for one save.
    QVERIFY_OK(panel.saveFileAs(file));
    QCOMPARE(readBytes(file), revision + "tail");
    QCOMPARE(panel.editedCount(), 0);
    // Used up by the save; if it stayed, later saves would go on overwriting what other programs
    // put into those fields.
    QCOMPARE(panel.restoredRecord(), std::nullopt);

    // A load ends it unsaved.
    panel.setRestoredRecord(recordOfBytes(example));
    // The file now holds the revision, so the example differs from it in that same byte and again
    // counts as one change.
    QCOMPARE(panel.editedCount(), 1);
    QVERIFY(panel.initDisplay(file).ok());
    QCOMPARE(panel.restoredRecord(), std::nullopt);
    QCOMPARE(panel.editedCount(), 0);
}

// A record shown with no file: nothing unsaved, a whole setup that Save As writes as it is.
void TestSetupDocument::recordShownWithoutFile()
{
    QFETCH(QString, game);
    const Game& g = gameNamed(game);
    // The fixture differs from the file loaded below in its boxes, and the added 0x33 stands where
    // no box shows, so the copy proves both parts of the record.
    const QByteArray bytes = withByte(fixture(game == "nascar" ? "nascar-every-value-changed.stg"
                                                               : "indycar-every-value-changed.stg"),
                                      unshownByte(g), '\x33');
    const QString file = path("race.stg");
    QVERIFY(writeBytes(file, fixture("nascar-example.stg")));
    SetupDocument panel(g);
    // A file is shown first, so showRecord() has to let go of it and not merely fill an empty
    // document.
    QVERIFY(panel.initDisplay(file).ok());
    QSignalSpy loaded(&panel, &SetupDocument::loaded);
    panel.showRecord(recordOfBytes(bytes));
    QCOMPARE(loaded.count(), 1);
    QVERIFY(!panel.showsFile());
    QVERIFY(panel.holdsSetup());
    // Zero here, whereas a document whose file has gone counts every setting: a record that is
    // just shown has no edits to lose.
    QCOMPARE(panel.editedCount(), 0);
    QVERIFY_OK(panel.saveFileAs(path("copy.stg")));
    // The bytes come from the record handed in and nothing of race.stg is mixed in, not even in
    // the field without a box.
    QCOMPARE(readBytes(path("copy.stg")), bytes);
}

QTEST_GUILESS_MAIN(TestSetupDocument)
#include "tst_setupdocument.moc"
