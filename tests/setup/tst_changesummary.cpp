/*
 * Checks the line that changeSummary() writes about two setting records. Each row names changes as
 * a code with a value before and after; summarises() decodes an example file, copies the record
 * and writes these values into the two. valueOf() turns an entry's text into its stored number,
 * and unshownField() finds a field whose change must not be mentioned. The summary is then asked
 * for in both directions.
 */
#include "setup/changesummary.h"
#include "setup/valuelist.h"
#include "tests/games.h"
#include "tests/testsupport.h"

#include <QTest>

#include <set>

using setup::SettingRecord;
using namespace testsupport;

namespace {

SettingRecord recordOf(const QByteArray& bytes)
{
    return SettingRecord::decode(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
}

// The stored value of `text`: an entry's text as the box shows it, trimmed, or "#n" for the
// stored number n, on a list or not.
std::int32_t valueOf(const setup::Setting& setting, const QString& text)
{
    // For example "#257" gives 257 and "#-1" gives -1. This is how a row states a number that has
    // no entry.
    if (text.startsWith(u'#'))
        return text.mid(1).toInt();
    const setup::ValueList list(setting.list);
    for (int i = 0; i < list.count(); ++i) {
        // The first entry with this text wins. Entries are trimmed because the rows split at
        // blanks and so can't state padding.
        if (list.text(i).trimmed() == text)
            return list.value(i);
    }
    // A misspelt row ends the whole test program, which also means there is no value to return
    // here.
    qFatal("%s has no entry %s", setting.code, qPrintable(text));
}

// The first field of the record that no setting of the game shows.
setup::Field unshownField(const setup::Game& game)
{
    std::set<int> shown;
    for (const auto& s : game.settings)
        shown.insert(s.field.offset);
    // Fields differ in width, so the step is the width of the field at the current offset. A fixed
    // step could land in the middle of a field.
    for (int offset = 0; offset < SettingRecord::Size; offset += setup::Field{offset}.width()) {
        if (!shown.contains(offset))
            return {offset};
    }
    qFatal("%s shows every field", game.info.key);
}

} // namespace

// The line that says what a revision changed from the one before it.
class TestChangeSummary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void summarises_data();
    void summarises();
};

void TestChangeSummary::summarises_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>(
        "changes"); // "CODE before after"; "-" changes a field no box shows
    QTest::addColumn<QString>("summary");

    const QString none = "no shown setting changed";
    QTest::newRow("nascar nothing") << "nascar" << QStringList{} << none;
    QTest::newRow("nascar only a field no box shows") << "nascar" << QStringList{"-"} << none;
    QTest::newRow("nascar one pressure")
        << "nascar" << QStringList{"PRF 44 46"} << "RF Pressure 44 -> 46 psi.";
    // GAS is listed first but printed second: the order of the changes in the row has no
    // influence.
    QTest::newRow("nascar two, in the order of the printout")
        << "nascar" << QStringList{"GAS 22 4", "PRF 44 46"}
        << "RF Pressure 44 -> 46 psi., Fuel 22 -> 4 gallons";
    // Five shown settings change: the first two in printout order are written out and the other
    // three counted. The change to the unshown field isn't counted, or it would say 4 more.
    QTest::newRow("nascar five, and a field no box shows")
        << "nascar"
        << QStringList{"PRF 44 46", "GAS 22 4", "-", "STL 10 12", "GR1 2.50 3.10", "CRF Soft Hard"}
        << "RF Compound Soft -> Hard, RF Pressure 44 -> 46 psi. and 3 more";
    QTest::newRow("nascar three")
        << "nascar" << QStringList{"CWT -300 5", "LBS 1600 1700", "STG 0.000 -0.500"}
        << "Stagger 0.000 -> -0.500, Left Bias 1600 -> 1700 lbs and 1 more";
    // A number without an entry is shown as it is stored, with a question mark and no unit.
    QTest::newRow("nascar values on no list")
        << "nascar" << QStringList{"CamRF #257 #-1"} << "RF Camber 257 ? -> -1 ?";
    // The two sides are written independently, so one can be an entry's text and the other a bare
    // number.
    QTest::newRow("nascar onto a list and off it")
        << "nascar" << QStringList{"SRF #511 35%", "SRR 40% #511"}
        << "RF Shock 511 ? -> 35%, RR Shock 40% -> 511 ?";
    QTest::newRow("indycar nothing") << "indycar" << QStringList{} << none;
    QTest::newRow("indycar only a field no box shows") << "indycar" << QStringList{"-"} << none;
    QTest::newRow("indycar fuel and boost") << "indycar" << QStringList{"BST 1 9", "GAS 40 12"}
                                            << "Fuel 40 -> 12 gallons, Boost 1 -> 9";
    QTest::newRow("indycar wings and steering")
        << "indycar" << QStringList{"FTW 3.00 4.20", "RRW 4.20 3.00", "STL 5 30"}
        << "Steering Lock 5 -> 30 degrees, Front Wing 3.00 -> 4.20 and 1 more";
}

void TestChangeSummary::summarises()
{
    QFETCH(QString, game);
    QFETCH(QStringList, changes);
    QFETCH(QString, summary);
    const setup::Game& g = gameNamed(game);
    SettingRecord before =
        recordOf(fixture(game == "nascar" ? "nascar-example.stg" : "indycar-example.stg"));
    // Copied before any change, so the records differ in nothing but what the row asks for.
    SettingRecord after = before;
    for (const QString& change : changes) {
        if (change == "-") {
            const setup::Field unshown = unshownField(g);
            // Any other value would do. It is written to one record alone, so the two really
            // differ there.
            after.set(unshown, before[unshown] + 1);
            continue;
        }
        const QStringList parts = change.split(u' ');
        const setup::Setting& s = g.settings[indexOf(g, qPrintable(parts[0]))];
        // The value before is set as well, so the row doesn't depend on what the example file
        // holds.
        before.set(s.field, valueOf(s, parts[1]));
        after.set(s.field, valueOf(s, parts[2]));
    }
    // The reverse call has no expected text of its own. It just has to differ from the forward
    // one, or be the same sentence if no shown setting changed.
    QCOMPARE(setup::changeSummary(g, before, after), summary);
    // Back again, the same settings changed the other way.
    if (summary != QLatin1String("no shown setting changed"))
        QVERIFY(setup::changeSummary(g, after, before) != summary);
    else
        QCOMPARE(setup::changeSummary(g, after, before), summary);
}

QTEST_GUILESS_MAIN(TestChangeSummary)
#include "tst_changesummary.moc"
