/*
 * Checks the JSON form of setups in both directions, and the JSON that compares two setups.
 * Documents are loaded from fixture files, turned into JSON objects in memory and inspected field
 * by field, or turned into bytes and handed to the reader. Reading is also driven by a table of
 * small JSON texts, each paired with the pressure it must give or the start of the problem it must
 * report.
 */
#include "setup/setupdocument.h"
#include "setup/setupjson.h"
#include "setup/setuptextreader.h"
#include "tests/games.h"
#include "tests/testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <memory>

using setup::Game;
using setup::SetupDocument;
using setup::SetupTextReader;
using namespace testsupport;

namespace {

// An unreadable fixture ends the whole run through qFatal, so callers may dereference the result
// without a null check.
std::unique_ptr<const SetupDocument> loaded(const char* game, const QString& fixture)
{
    auto panel = std::make_unique<SetupDocument>(gameNamed(game));
    if (!panel->initDisplay(dataFile(qPrintable(fixture))).ok())
        qFatal("cannot read %s", qPrintable(fixture));
    return panel;
}

// The code must match exactly, case included. With no match the object is empty, and its fields
// then read as "", 0 and false.
QJsonObject entryOf(const QJsonObject& json, const char* code)
{
    for (const QJsonValue v : json.value("settings").toArray()) {
        if (v.toObject().value("code").toString() == QLatin1String(code))
            return v.toObject();
    }
    return {};
}

} // namespace

// The JSON form of setups: written for other tools, and read back.
class TestSetupJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows must supply the "game" and "fixture" columns that the test fetches; the test runs
    // once for each row.
    void readsBackWhatItWrites_data() { fixtureRows(); }
    void readsBackWhatItWrites();
    void showsSettingsAsTheBoxesDo();
    void comparesTwoSetups();
    void readsEntriesByCodeOrLabel_data();
    void readsEntriesByCodeOrLabel();
};

void TestSetupJson::readsBackWhatItWrites()
{
    QFETCH(QString, game);
    QFETCH(QString, fixture);
    // The owning pointer must stay in scope for the whole test, since both the reference below and
    // the pointer passed to setupJson refer to its document.
    const auto panelRead = loaded(qPrintable(game), fixture);
    const SetupDocument& panel = *panelRead;
    const QByteArray json = QJsonDocument(setup::setupJson({&panel, "a.stg", {}})).toJson();
    const setup::SetupReading reading = setup::readSetupJson(SetupTextReader(panel.game()), json);
    QVERIFY2(reading.ok(), qPrintable(reading.problems().join(u'\n')));
    // The reading and the document share one index order. QVERIFY2 above leaves the test on a
    // refusal, so values are compared only after a successful reading.
    for (int i = 0; i < panel.settingCount(); ++i)
        QCOMPARE(reading.values()[i], panel.value(i));
}

void TestSetupJson::showsSettingsAsTheBoxesDo()
{
    const auto panelRead = loaded("nascar", "nascar-offlist.stg");
    const SetupDocument& panel = *panelRead;
    const QJsonObject json = setup::setupJson({&panel, "/setups/a.stg", "Atlanta"});
    QCOMPARE(json.value("game").toString(), "nascar");
    QCOMPARE(json.value("file").toString(), "/setups/a.stg");
    QCOMPARE(json.value("track").toString(), "Atlanta");
    QCOMPARE(json.value("settings").toArray().size(), panel.settingCount());
    const QJsonObject camber = entryOf(json, "CamRF");
    QCOMPARE(camber.value("label").toString(), "RF Camber");
    // The text marks a value that is on no list with " ?", while "raw" keeps the plain number.
    QCOMPARE(camber.value("value").toString(), "-255 ?");
    QCOMPARE(camber.value("raw").toInt(), -255);
    QCOMPARE(camber.value("onList").toBool(), false);
    const QJsonObject fuel = entryOf(json, "GAS"); // printed "Fuel: ", " 18"
    QCOMPARE(fuel.value("label").toString(), "Fuel");
    // The expected text is trimmed because the shown value carries padding: " 18" on screen must
    // become "18" in the JSON.
    QCOMPARE(fuel.value("value").toString(),
             panel.shownValue(indexOf(panel.game(), "GAS")).trimmed());
    QVERIFY(!fuel.value("value").toString().startsWith(u' '));
    QCOMPARE(fuel.value("onList").toBool(), true);
}

void TestSetupJson::comparesTwoSetups()
{
    const auto oneRead = loaded("nascar", "nascar-example.stg");
    const SetupDocument& one = *oneRead;
    const auto twoRead = loaded("nascar", "nascar-offlist.stg");
    const SetupDocument& two = *twoRead;
    // The last argument picks the entries: false lists every setting, true only those that differ.
    const QJsonObject all = setup::comparisonJson({&one, "1.stg", {}}, {&two, "2.stg", {}}, false);
    QCOMPARE(all.value("file2").toString(), "2.stg");
    QCOMPARE(all.value("settings").toArray().size(), one.settingCount());
    const QJsonObject compound = entryOf(all, "CRF");
    QCOMPARE(compound.value("value1").toString(), "Hard");
    QCOMPARE(compound.value("value2").toString(), "3 ?");
    QCOMPARE(compound.value("raw2").toInt(), 3);
    QCOMPARE(compound.value("onList1").toBool(), true);
    QCOMPARE(compound.value("onList2").toBool(), false);
    QCOMPARE(compound.value("differs").toBool(), true);
    QCOMPARE(entryOf(all, "CRR").value("differs").toBool(), false);

    // The two differ in four settings.
    const QJsonObject changed = setup::comparisonJson({&one, {}, {}}, {&two, {}, {}}, true);
    QStringList codes;
    for (const QJsonValue v : changed.value("settings").toArray())
        codes.append(v.toObject().value("code").toString());
    // Comparing whole lists also fixes the order and rules out extra entries. The inner
    // parentheses keep the preprocessor from splitting the braced list at its commas.
    QCOMPARE(codes, (QStringList{"CRF", "CamRF", "STG", "CWT"}));
}

void TestSetupJson::readsEntriesByCodeOrLabel_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("pressure"); // what PRF is given; -1 for a refusal
    QTest::addColumn<QString>("problem");
    const auto entries = [](const char* settings) {
        return QStringLiteral(R"({"game": "nascar", "settings": [%1]})").arg(settings);
    };
    QTest::newRow("raw") << entries(R"({"code": "PRF", "raw": 51})") << 51 << "";
    // Codes match in any case here, and a "value" is text that is looked up rather than a number.
    QTest::newRow("value") << entries(R"({"code": "prf", "value": "51"})") << 51 << "";
    // 51 is on the list of 30 to 60, yet "onList": false does not get the entry refused.
    QTest::newRow("raw and value agree")
        << entries(R"({"code": "PRF", "value": "51", "raw": 51, "onList": false})") << 51 << "";
    // A label matches despite its case and closing colon, and the value may carry its unit.
    QTest::newRow("by label") << entries(R"({"label": "rf pressure:", "value": "51 psi"})") << 51
                              << "";
    // "raw" may lie outside the list, whereas the same 99 given as "value" is refused further
    // down.
    QTest::newRow("a value on no list") << entries(R"({"code": "PRF", "raw": 99})") << 99 << "";
    QTest::newRow("no game") << R"({"settings": [{"code": "PRF", "raw": 51}]})" << 51 << "";
    QTest::newRow("raw and value disagree")
        << entries(R"({"code": "PRF", "value": "52", "raw": 51})") << -1
        << "settings[0]: its \"raw\" 51 and its \"value\" \"52\" disagree.";
    QTest::newRow("a value not on the list")
        << entries(R"({"code": "PRF", "value": "99"})") << -1
        << "settings[0]: \"99\" is not on the list of RF Pressure: 30 to 60 psi.";
    QTest::newRow("raw not whole") << entries(R"({"code": "PRF", "raw": 51.5})") << -1
                                   << "settings[0]: \"raw\" is not a whole number.";
    QTest::newRow("raw beyond the field")
        << entries(R"({"code": "CWT", "raw": 40000})") << -1 << "settings[0]: 40000 ? does not fit";
    QTest::newRow("no value") << entries(R"({"code": "PRF"})") << -1
                              << "settings[0]: it gives RF Pressure no value.";
    QTest::newRow("an unknown code") << entries(R"({"code": "XYZ", "raw": 1})") << -1
                                     << "settings[0]: its \"code\" or \"label\" names no setting.";
    QTest::newRow("an entry that is no object")
        << entries("5") << -1 << "settings[0]: it is not an object.";
    // The problem names the second entry, index 1. PRF must end up with no value at all, not with
    // the 51 given first.
    QTest::newRow("two values") << entries(
                                       R"({"code": "PRF", "raw": 51}, {"code": "PRF", "raw": 52})")
                                << -1 << "settings[1]: RF Pressure was given another value";
    // The empty list would be a problem too, but the wrong game has to be reported first.
    QTest::newRow("another game's") << R"({"game": "indycar", "settings": []})" << -1
                                    << "The JSON holds a setup of \"indycar\", not of \"nascar\".";
    QTest::newRow("no settings") << R"({"game": "nascar"})" << -1
                                 << "The JSON is no object with a \"settings\" list.";
    QTest::newRow("an array") << "[1, 2]" << -1 << "The JSON is no object";
    QTest::newRow("not JSON") << "RF Pressure: 51" << -1 << "The JSON cannot be read: ";
    // The list is well formed but empty, which still counts as a refusal.
    QTest::newRow("empty settings") << entries("") << -1 << "The JSON gives no setting a value.";
}

void TestSetupJson::readsEntriesByCodeOrLabel()
{
    QFETCH(QString, json);
    QFETCH(int, pressure);
    QFETCH(QString, problem);
    const Game& game = gameNamed("nascar");
    const setup::SetupReading reading = setup::readSetupJson(SetupTextReader(game), json.toUtf8());
    // -1 can stand for a refusal because no row expects a negative pressure.
    QCOMPARE(reading.ok(), pressure >= 0);
    // Refused input is indexed too, so values() needs a place for PRF even when the text is not
    // JSON; an empty place turns into -1.
    const auto given = reading.values()[indexOf(game, "PRF")];
    QCOMPARE(given.value_or(-1), pressure);
    // Only the start of the first problem is compared, so rows may leave out the rest of a
    // message. value(0) gives an empty string if there are no problems, which fails the check
    // instead of reading past the end.
    if (!problem.isEmpty())
        QVERIFY2(reading.problems().value(0).startsWith(problem),
                 qPrintable(reading.problems().join(u'\n')));
}

// The tests run with a core application and need no display. The moc output is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestSetupJson)
#include "tst_setupjson.moc"
