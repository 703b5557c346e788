/*
 * Checks how two setup documents compare. compare() gives one Difference per setting, in the order
 * of the game's settings, with a flag for a differing value and the distance between the list
 * entries if both boxes hold one. differingCount() and stepsApart() add these up. The tests load
 * example files into two documents, move or clear boxes in the second where a row asks for it, and
 * compare. They also pin the special case of a document that holds no setup.
 */
#include "setup/difference.h"
#include "setup/setupdocument.h"
#include "setup/stepsapart.h"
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
    void stepsApart_data();
    void stepsApart();
};

// The columns keep two questions apart: whether the values differ, and how far apart their entries
// stand.
void TestDifference::compares_data()
{
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("two");
    QTest::addColumn<QStringList>("differing"); // "*": every setting
    QTest::addColumn<QStringList>("steps");     // "CODE n": panel 2 stands n entries from panel 1
    QTest::addColumn<QStringList>("noSteps");   // a box holds no entry

    // The settings whose values in nascar-offlist.stg have no entry in their lists.
    const QStringList offList{"CRF", "STG", "CamRF", "CWT"};
    QTest::newRow("same file") << "nascar-example.stg"
                               << "nascar-example.stg" << QStringList{}
                               << QStringList{"CRF 0", "GR1 0"} << QStringList{};
    // The sign gives the direction: "CRF -2" means that panel 2 stands two entries before panel 1,
    // "PRF 7" seven after it.
    QTest::newRow("every value changed")
        << "nascar-example.stg"
        << "nascar-every-value-changed.stg" << QStringList{"*"}
        << QStringList{"CRF -2", "PRF 7", "GAS -17", "GR1 -72"} << QStringList{};
    // A value without an entry has no position, so it differs but has no number of steps.
    QTest::newRow("values on no list against entries")
        << "nascar-example.stg"
        << "nascar-offlist.stg" << offList << QStringList{"PRF 0"} << offList;
    // The same four settings again, now equal. An empty number of steps therefore doesn't mean
    // that the values differ.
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
    // One result per setting is what lets the index i stand for the same setting in both lists
    // below.
    QCOMPARE(int(d.size()), int(game.settings.size()));
    const bool all = differing == QStringList{"*"};
    for (int i = 0; i < int(d.size()); ++i) {
        const QString code = QLatin1String(game.settings[i].code);
        QVERIFY2(d[i].differs == (all || differing.contains(code)), qPrintable(code));
    }
    QCOMPARE(setup::differingCount(d), all ? int(d.size()) : int(differing.size()));
    for (const QString& s : steps) {
        const int i = indexOf(game, qPrintable(s.section(u' ', 0, 0)));
        // Compared as an optional, so that 0 steps and no steps at all stay different results.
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
    // Tried both ways round, as the document without a setup may be either side.
    for (const auto& [one, two] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        const std::vector<Difference> d = setup::compare(*one, *two);
        QCOMPARE(setup::differingCount(d) > 0, comparedWith);
        // Not even a step count may be given, or a sum of steps would still show a distance.
        if (!comparedWith)
            QVERIFY(std::ranges::none_of(d, [](const Difference& e) { return bool(e.steps); }));
    }
}

void TestDifference::stepsApart_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("two");       // empty: a panel without a setup
    QTest::addColumn<QStringList>("moves"); // in panel 2: "CODE n" n entries on, "CODE off" a
                                            // value on no list, "CODE none" an empty box
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("leftOut");

    const QString example = QStringLiteral("nascar-example.stg");
    QTest::newRow("the same setup") << "nascar" << example << example << QStringList{} << 0 << 0;
    // The distances add up without their signs: 2 + 3 + 1 = 6. With signs they would give -2.
    QTest::newRow("steps both ways add up")
        << "nascar" << example << example << QStringList{"PRF 2", "GR1 -3", "CRF -1"} << 6 << 0;
    // GR2 gives the 4 steps. STG differs but has no position in its list, so it is counted as left
    // out instead of adding a made-up distance.
    QTest::newRow("a value on no list is left out")
        << "nascar" << example << example << QStringList{"GR2 4", "STG off"} << 4 << 1;
    QTest::newRow("an empty box is left out")
        << "nascar" << example << example << QStringList{"GR2 4", "CamRF none"} << 4 << 1;
    // The other settings are the same in both files, which leaves 0 steps and the four values
    // without an entry.
    QTest::newRow("values on no list against entries")
        << "nascar" << example << "nascar-offlist.stg" << QStringList{} << 0 << 4;
    // Those four values are equal here, so they aren't left out; a setting has to differ to be
    // counted. PRF alone gives the 1 step.
    QTest::newRow("the same values on no list")
        << "nascar"
        << "nascar-offlist.stg"
        << "nascar-offlist.stg" << QStringList{"PRF -1"} << 1 << 0;
    // A panel without a setup is compared with nothing: no setting differs, none is left out.
    QTest::newRow("a panel without a setup")
        << "nascar" << example << QString() << QStringList{} << 0 << 0;
    QTest::newRow("two panels without a setup")
        << "indycar" << QString() << QString() << QStringList{} << 0 << 0;
    // Each of the game's 31 settings moves by one entry, so the sum is also their number.
    QTest::newRow("every setting a step on")
        << "indycar"
        << "indycar-example.stg"
        << "indycar-example.stg" << QStringList{"*"} << 31 << 0;
}

void TestDifference::stepsApart()
{
    QFETCH(QString, game);
    QFETCH(QString, one);
    QFETCH(QString, two);
    QFETCH(QStringList, moves);
    QFETCH(int, steps);
    QFETCH(int, leftOut);
    const setup::Game& g = gameNamed(game);
    SetupDocument a(g);
    SetupDocument b(g);
    // An empty name is passed on as it is. Through dataFile() it would become a path.
    QVERIFY(a.initDisplay(one.isEmpty() ? QString() : dataFile(qPrintable(one))).ok());
    QVERIFY(b.initDisplay(two.isEmpty() ? QString() : dataFile(qPrintable(two))).ok());
    if (moves == QStringList{"*"}) {
        // "*" is replaced by one move per setting. position() is used without a check, so such a
        // row needs a file in which every value has an entry.
        moves.clear();
        // One entry on, or back where the entry is the last.
        for (int i = 0; i < b.settingCount(); ++i)
            moves << QStringLiteral("%1 %2")
                         .arg(QLatin1String(g.settings[i].code))
                         .arg(*b.position(i) + 1 < b.list(i).count() ? 1 : -1);
    }
    for (const QString& move : moves) {
        const int i = indexOf(g, qPrintable(move.section(u' ', 0, 0)));
        const QString how = move.section(u' ', 1);
        if (how == QLatin1String("off")) {
            // One more than the last entry's value. This works for a setting where no other entry
            // has that number, as in the STG row.
            b.setValue(i, b.list(i).value(b.list(i).count() - 1) + 1);
        } else if (how == QLatin1String("none")) {
            b.select(i, std::nullopt);
        } else {
            const int to = *b.position(i) + how.toInt();
            // A move past either end of the list is a mistake in the row, so it fails here with
            // the move's text instead of as a wrong sum later.
            QVERIFY2(to >= 0 && to < b.list(i).count(), qPrintable(move));
            b.select(i, to);
        }
    }
    // The inner parentheses are needed: the preprocessor would otherwise split the braces at their
    // comma and see three arguments.
    QCOMPARE(setup::stepsApart(setup::compare(a, b)), (setup::StepsApart{steps, leftOut}));
}

QTEST_GUILESS_MAIN(TestDifference)
#include "tst_difference.moc"
