/*
 * Checks SettingRecord byte by byte: decode and encode against each other, and reading or setting
 * one field against bytes written out by hand. Fields are signed and little-endian, four or two
 * bytes wide, and the width follows from the offset. Input of the wrong length is part of the
 * contract: missing bytes read as zero.
 */
#include "setup/settingrecord.h"

#include <QRandomGenerator>
#include <QTest>

using setup::Field;
using setup::SettingRecord;

namespace {

// A view and not a copy, so the array has to outlive its use. A temporary such as in.left(50)
// lasts until the end of the statement, which is enough for decode.
std::span<const std::uint8_t> span(const QByteArray& b)
{
    return {reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size())};
}

QByteArray bytes(const std::array<std::uint8_t, SettingRecord::Size>& a)
{
    return QByteArray(reinterpret_cast<const char*>(a.data()), int(a.size()));
}

} // namespace

class TestSettingRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTripsAnyBytes();
    void fields_data();
    void fields();
    void oneFieldAsTheRecordReadsIt();
    void shortInputReadsZeros();
    void setWritesExactlyItsBytes();
};

void TestSettingRecord::roundTripsAnyBytes()
{
    // The fixed seed brings the same bytes in every run, so a failing round can be repeated.
    QRandomGenerator rng(128);
    for (int round = 0; round < 200; ++round) {
        QByteArray in(SettingRecord::Size, Qt::Uninitialized);
        for (char& c : in)
            c = char(rng.bounded(256));
        QCOMPARE(bytes(SettingRecord::decode(span(in)).encode()), in);
    }
}

void TestSettingRecord::fields_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("value");
    QTest::newRow("32-bit positive") << 0 << QByteArray::fromHex("02000000") << 2;
    // The low byte comes first: 06 ff ff ff is 0xffffff06, which is 6 - 256 = -250.
    QTest::newRow("32-bit negative") << 48 << QByteArray::fromHex("06ffffff") << -250;
    QTest::newRow("32-bit extremes") << 100 << QByteArray::fromHex("00000080") << INT_MIN;
    QTest::newRow("16-bit positive") << 116 << QByteArray::fromHex("6c07") << 1900;
    // d4 fe is 0xfed4, or 65236 - 65536 = -300. Read without its sign it would be 65236.
    QTest::newRow("16-bit negative") << 120 << QByteArray::fromHex("d4fe") << -300;
    QTest::newRow("16-bit all ones") << 126 << QByteArray::fromHex("ffff") << -1;
}

void TestSettingRecord::fields()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, raw);
    QFETCH(int, value);
    QByteArray in(SettingRecord::Size, '\0');
    in.replace(offset, raw.size(), raw);
    const SettingRecord r = SettingRecord::decode(span(in));
    QCOMPARE(r[Field{offset}], value);
    QCOMPARE(SettingRecord::field(span(in), Field{offset}), value);

    // The way back: a new record must start as zeros, or the bytes around the field would differ
    // from the input.
    SettingRecord w;
    w.set(Field{offset}, value);
    QCOMPARE(bytes(w.encode()), in);
}

// One field read alone is that field of the whole record, from any bytes of any length.
void TestSettingRecord::oneFieldAsTheRecordReadsIt()
{
    QRandomGenerator rng(7);
    for (int round = 0; round < 50; ++round) {
        // Lengths run from 0 to seven bytes past a whole record, so cut fields and surplus bytes
        // both occur.
        QByteArray in(int(rng.bounded(SettingRecord::Size + 8)), Qt::Uninitialized);
        for (char& c : in)
            c = char(rng.bounded(256));
        const SettingRecord whole = SettingRecord::decode(span(in));
        // Stepping by the width visits the start of each field and never the middle of one.
        for (int offset = 0; offset < SettingRecord::Size; offset += Field{offset}.width())
            QCOMPARE(SettingRecord::field(span(in), Field{offset}), whole[Field{offset}]);
    }
}

void TestSettingRecord::shortInputReadsZeros()
{
    QByteArray in(SettingRecord::Size, '\x5a');
    const SettingRecord whole = SettingRecord::decode(span(in));
    // Byte 50 falls inside the field at 48, which covers bytes 48 to 51.
    const SettingRecord cut = SettingRecord::decode(span(in.left(50)));
    // The field that straddles the end keeps only its first bytes.
    QCOMPARE(cut[Field{48}], 0x5a5a);
    QCOMPARE(cut[Field{44}], whole[Field{44}]);
    QCOMPARE(cut[Field{52}], 0);
    QCOMPARE(cut[Field{126}], 0);
    QCOMPARE(bytes(SettingRecord::decode(std::span<const std::uint8_t>()).encode()),
             QByteArray(SettingRecord::Size, '\0'));
}

void TestSettingRecord::setWritesExactlyItsBytes()
{
    // A filler other than zero shows a write that spills into a neighbouring field, also when it
    // spills zeros: 15 must give 0f 00 and leave byte 108 at 77.
    QByteArray in(SettingRecord::Size, '\x77');
    SettingRecord r = SettingRecord::decode(span(in));
    r.set(Field{106}, 15);
    r.set(Field{60}, -10);
    QByteArray expected = in;
    expected.replace(106, 2, QByteArray::fromHex("0f00"));
    expected.replace(60, 4, QByteArray::fromHex("f6ffffff"));
    QCOMPARE(bytes(r.encode()), expected);
}

QTEST_GUILESS_MAIN(TestSettingRecord)
#include "tst_settingrecord.moc"
