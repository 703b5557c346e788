#include "setup/difference.h"
#include "setup/setupdocument.h"
#include "tests/games.h"
#include "tests/testsupport.h"

#include <QTest>

#include <algorithm>
#include <utility>

using setup::Difference;
using setup::SetupDocument;
using namespace testsupport;

// How two panels compare, setting by setting: what the marks, the status bar and
// `pado-stg diff --changed` show.
class TestDifference : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compares_data();
    void compares();
    void nothingDiffersAgainstNoSetup_data();
    void nothingDiffersAgainstNoSetup();
};

void TestDifference::compares_data()
{
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("two");
    QTest::addColumn<QStringList>("differing"); // "*": every setting
    QTest::addColumn<QStringList>("steps");     // "CODE n": panel 2 stands n entries from panel 1
    QTest::addColumn<QStringList>("noSteps");   // a box holds no entry

    const QStringList offList{"CRF", "STG", "CamRF", "CWT"};
    QTest::newRow("same file") << "nascar-example.stg"
                               << "nascar-example.stg" << QStringList{}
                               << QStringList{"CRF 0", "GR1 0"} << QStringList{};
    QTest::newRow("every value changed")
        << "nascar-example.stg"
        << "nascar-every-value-changed.stg" << QStringList{"*"}
        << QStringList{"CRF -2", "PRF 7", "GAS -17", "GR1 -72"} << QStringList{};
    QTest::newRow("values on no list against entries")
        << "nascar-example.stg"
        << "nascar-offlist.stg" << offList << QStringList{"PRF 0"} << offList;
    QTest::newRow("the same values on no list")
        << "nascar-offlist.stg"
        << "nascar-offlist.stg" << QStringList{} << QStringList{"PRF 0"} << offList;
}

void TestDifference::compares()
{
    QFETCH(QString, one);
    QFETCH(QString, two);
    QFETCH(QStringList, differing);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, noSteps);
    const setup::Game& game = gameNamed("nascar");
    SetupDocument a(game);
    SetupDocument b(game);
    QVERIFY(a.initDisplay(dataFile(qPrintable(one))).ok());
    QVERIFY(b.initDisplay(dataFile(qPrintable(two))).ok());

    const std::vector<Difference> d = setup::compare(a, b);
    QCOMPARE(int(d.size()), int(game.settings.size()));
    const bool all = differing == QStringList{"*"};
    for (int i = 0; i < int(d.size()); ++i) {
        const QString code = QLatin1String(game.settings[i].code);
        QVERIFY2(d[i].differs == (all || differing.contains(code)), qPrintable(code));
    }
    QCOMPARE(setup::differingCount(d), all ? int(d.size()) : int(differing.size()));
    for (const QString& s : steps) {
        const int i = indexOf(game, qPrintable(s.section(u' ', 0, 0)));
        QCOMPARE(d[i].steps, std::optional<int>(s.section(u' ', 1).toInt()));
    }
    for (const QString& code : noSteps)
        QCOMPARE(d[indexOf(game, qPrintable(code))].steps, std::nullopt);
}

void TestDifference::nothingDiffersAgainstNoSetup_data()
{
    QTest::addColumn<QString>("held");      // what the second document holds
    QTest::addColumn<bool>("comparedWith"); // whether the first is compared with it
    const std::pair<const char*, bool> rows[] = {
        {"file", true}, {"nothing", false}, {"one value", true}};
    for (const auto& [held, compared] : rows)
        QTest::addRow("%s", held) << QString::fromLatin1(held) << compared;
}

// A document that holds no setup (no file, no value: a track with no setup file) is compared with
// nothing: otherwise every setting of the other would differ from its empty boxes. One that holds
// a value carried in is compared.
void TestDifference::nothingDiffersAgainstNoSetup()
{
    QFETCH(QString, held);
    QFETCH(bool, comparedWith);
    const setup::Game& game = gameNamed("nascar");
    SetupDocument a(game);
    SetupDocument b(game);
    QVERIFY(a.initDisplay(dataFile("nascar-example.stg")).ok());
    if (held == "file")
        QVERIFY(b.initDisplay(dataFile("nascar-every-value-changed.stg")).ok());
    else if (held == "one value")
        b.setValue(0, a.value(0));
    QCOMPARE(b.isEmpty(), held == "nothing");
    for (const auto& [one, two] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        const std::vector<Difference> d = setup::compare(*one, *two);
        QCOMPARE(setup::differingCount(d) > 0, comparedWith);
        if (!comparedWith)
            QVERIFY(std::ranges::none_of(d, [](const Difference& e) { return bool(e.steps); }));
    }
}

QTEST_GUILESS_MAIN(TestDifference)
#include "tst_difference.moc"
