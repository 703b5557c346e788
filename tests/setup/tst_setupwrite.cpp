#include "nascar/nascargame.h"
#include "setup/setupdocument.h"
#include "setup/setupwrite.h"
#include "tests/games.h"
#include "tests/locksupport.h"
#include "tests/recordsupport.h"
#include "tests/testsupport.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

using setup::SettingRecord;
using namespace testsupport;

namespace {

// "CODE=stored value" settings of NASCAR Racing as the values of a write, by setting.
std::vector<std::optional<std::int32_t>> valuesOf(const QStringList& settings)
{
    const setup::Game& game = nascar::game();
    std::vector<std::optional<std::int32_t>> values(game.settings.size());
    for (const QString& s : settings)
        values[indexOf(game, qPrintable(s.section('=', 0, 0)))] = s.section('=', 1).toInt();
    return values;
}

// `bytes` with the settings set, its tail kept.
QByteArray withSettings(const QByteArray& bytes, const QStringList& settings)
{
    const setup::Game& game = nascar::game();
    SettingRecord record = recordOf(bytes);
    const auto values = valuesOf(settings);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i])
            record.set(game.settings[i].field, *values[i]);
    }
    return bytesOf(record) + bytes.mid(SettingRecord::Size);
}

} // namespace

// Writes of setup files: only the values given, over the file as another writer left it.
class TestSetupWrite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }
    void writesOnlyTheValuesGiven_data();
    void writesOnlyTheValuesGiven();
    void everyWriterWaitsForAnother_data();
    void everyWriterWaitsForAnother();

private:
    std::optional<QTemporaryDir> m_dir;
};

void TestSetupWrite::writesOnlyTheValuesGiven_data()
{
    QTest::addColumn<QByteArray>("onDisk"); // empty: no file
    QTest::addColumn<QStringList>("settings");
    const QByteArray example = fixture("nascar-example.stg");
    QTest::newRow("over what another writer changed since")
        << withSettings(example, {"GAS=1500", "SRF=80"}) << QStringList{"PRF=45"};
    QTest::newRow("bytes after 127 kept")
        << example + "a tail\xff" << QStringList{"CamRF=-240", "CWT=-300"};
    QTest::newRow("a value on no list") << example << QStringList{"CWT=-32768", "STG=1505"};
    QTest::newRow("a short file") << example.left(100) << QStringList{"GAS=1200"};
    QTest::newRow("a file gone meanwhile") << QByteArray() << QStringList{"PRF=45"};
}

void TestSetupWrite::writesOnlyTheValuesGiven()
{
    QFETCH(QByteArray, onDisk);
    QFETCH(QStringList, settings);
    const QString path = m_dir->filePath("race.stg");
    QVERIFY(onDisk.isEmpty() || writeBytes(path, onDisk));
    // The record as read before; the file since holds what another writer wrote.
    const SettingRecord read = recordOf(fixture("nascar-every-value-changed.stg"));
    const auto written = setup::writeSetupValues(path, nascar::game(), valuesOf(settings), read);
    QVERIFY_OK(written);
    const QByteArray base =
        onDisk.isEmpty() ? bytesOf(read) : onDisk.leftJustified(SettingRecord::Size, '\0');
    QCOMPARE(readBytes(path).toHex(' '), withSettings(base, settings).toHex(' '));
}

void TestSetupWrite::everyWriterWaitsForAnother_data()
{
    // What each leaves of the file as it read it: its settings, and the fields no box shows.
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("settingsRead");
    QTest::addColumn<bool>("fieldsRead");
    QTest::newRow("the values pado-stg writes") << "values" << false << false;
    QTest::newRow("a record, as Save to Tracks writes it") << "record" << true << true;
    QTest::newRow("a document's save of the file it shows") << "document" << true << false;
}

// Another writer holds the file, then replaces it: the write waits, and lands in the file that is
// there once the lock is free, over its bytes as each writer writes.
void TestSetupWrite::everyWriterWaitsForAnother()
{
    QFETCH(QString, writer);
    QFETCH(bool, settingsRead);
    QFETCH(bool, fieldsRead);
    const setup::Game& game = nascar::game();
    const QString path = m_dir->filePath("race.stg");
    const QByteArray read = fixture("nascar-example.stg");
    QVERIFY(writeBytes(path, read + "old tail"));
    setup::SetupDocument document(game);
    QVERIFY_OK(document.initDisplay(path));
    const int fuel = indexOf(game, "GAS");
    document.setValue(fuel, 1200);
    const auto write = [&]() -> platform::WriteResult {
        if (writer == "values")
            return setup::writeSetupValues(path, game, valuesOf({"GAS=1200"}), document.record());
        if (writer == "record")
            return setup::writeSetup(path, document.recordToSave());
        return document.saveFileAs(path);
    };
    // Every setting another, and a field no box shows.
    SettingRecord other = recordOf(fixture("nascar-every-value-changed.stg"));
    other.set(setup::Field{52}, 0x5a5a5a5a);
    const auto written = writeWhileReplaced(path, bytesOf(other) + "new tail", write);
    QVERIFY(written);
    QVERIFY_OK(*written);
    SettingRecord expected = fieldsRead ? recordOf(read) : other;
    for (const setup::Setting& s : game.settings)
        expected.set(s.field, (settingsRead ? recordOf(read) : other)[s.field]);
    expected.set(game.settings[fuel].field, 1200);
    QCOMPARE(readBytes(path).toHex(' '), (bytesOf(expected) + "new tail").toHex(' '));
}

QTEST_GUILESS_MAIN(TestSetupWrite)
#include "tst_setupwrite.moc"
