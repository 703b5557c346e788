/*
 * Checks what is worked out from gear ratios: road speeds, engine speeds after a shift, gaps, and
 * the warnings about gears in the wrong order. Expected figures stand in two tables as text;
 * ratios() and tenths() turn that text into whole numbers, and column() takes one figure out of a
 * list of gears so that a whole line is compared at once. The later tests take the ratios from
 * setup files through a SetupDocument, or check the names and the wording for a game. An empty
 * optional, written "-", stands for a missing figure throughout.
 */
#include "setup/gearing.h"
#include "setup/setupdocument.h"
#include "setup/valuelist.h"
#include "tests/games.h"
#include "tests/testsupport.h"

#include <QTest>

using setup::GearFigures;
using setup::Ratio;
using setup::Tenths;
using namespace testsupport;

namespace {

// "9.80 6.90 - 3.30": ratios in hundredths, "-" for a box that holds nothing.
std::vector<Ratio> ratios(const QString& text)
{
    // Dropping the dot gives the hundredths: "9.80" becomes 980. A ratio must therefore be written
    // with two decimals, as "9.8" would read as 98.
    std::vector<Ratio> out;
    for (const QString& r : text.split(u' ', Qt::SkipEmptyParts)) {
        if (r == QLatin1String("-"))
            out.emplace_back();
        else
            out.emplace_back(QString(r).remove(u'.').toLongLong());
    }
    return out;
}

// "33.7 - -13.6": figures with one decimal, "-" for none.
std::vector<Tenths> tenths(const QString& text)
{
    // "33.7" becomes 337 and "-13.6" becomes -136. The sign stays in the text, so a figure such as
    // "-0.5" keeps it too.
    std::vector<Tenths> out;
    for (const QString& t : text.split(u' ', Qt::SkipEmptyParts)) {
        if (t == QLatin1String("-")) {
            out.emplace_back();
            continue;
        }
        const QStringList parts = t.split(u'.');
        // Without this check "33" would pass as 3.3 and "33.75" as 337.5, and a typing slip in a
        // table would look like a wrong result.
        if (parts.size() != 2 || parts[1].size() != 1)
            qFatal("not a figure with one decimal: %s", qPrintable(t));
        out.emplace_back(QString(t).remove(u'.').toLongLong());
    }
    return out;
}

// Member is a pointer to one of the optional figures of GearFigures. The ratio goes through here
// as well, so its hundredths are then held in a list of tenths without being converted.
template <typename Member>
std::vector<Tenths> column(const std::vector<GearFigures>& gears, Member member)
{
    std::vector<Tenths> out;
    for (const GearFigures& g : gears)
        out.push_back(g.*member);
    return out;
}

// Gives gear numbers counted from 1, as the tables write them, and not indexes.
QList<int> notTaller(const std::vector<GearFigures>& gears)
{
    QList<int> out;
    for (int n = 0; n < int(gears.size()); ++n) {
        if (gears[n].notTaller)
            out << n + 1;
    }
    return out;
}

// One setup's gears and the figures they must give, road speeds in per cent of the last gear
// or in mph; "-" for none.
struct FigureRow
{
    const char* name;
    // From first gear up; the last one is taken as the top gear, even when it is not the tallest.
    const char* ratios;
    int mph; // 0: per cent
    const char* speeds;
    // The ratio as a share of the one below it, in per cent: 6.90 after 9.80 gives 70.4. First
    // gear has none.
    const char* afterShift;
    // The gear's road speed less that of the gear below, taken from the rounded speeds: 47.8 -
    // 33.7 = 14.1, where the unrounded ones would give 14.2.
    const char* gaps;
    const char* notTaller; // gear numbers, first gear 1
};

// A speed is the last ratio divided by the gear's own: 330 / 980 is 33.7 per cent, or 67.3 at 200
// mph. 250 / 800 is 31.25 and must give 31.3. A missing or zero ratio also empties the shift and
// the gap of the gear above it, because both need two neighbours; a missing last ratio empties the
// speeds and gaps but leaves the shifts. A gear with the same ratio as the one below already
// counts as not taller.
const FigureRow figureRows[] = {
    {"four gears", "9.80 6.90 4.40 3.30", 0, "33.7 47.8 75.0 100.0", "- 70.4 63.8 75.0",
     "- 14.1 27.2 25.0", ""},
    {"four gears in mph", "9.80 6.90 4.40 3.30", 200, "67.3 95.7 150.0 200.0", "- 70.4 63.8 75.0",
     "- 28.4 54.3 50.0", ""},
    {"six gears", "9.00 6.50 5.10 4.30 3.80 3.50", 0, "38.9 53.8 68.6 81.4 92.1 100.0",
     "- 72.2 78.5 84.3 88.4 92.1", "- 14.9 14.8 12.8 10.7 7.9", ""},
    {"six gears in mph", "9.00 6.50 5.10 4.30 3.80 3.50", 230, "89.4 123.8 157.8 187.2 211.8 230.0",
     "- 72.2 78.5 84.3 88.4 92.1", "- 34.4 34.0 29.4 24.6 18.2", ""},
    {"a half rounds up", "8.00 2.50", 0, "31.3 100.0", "- 31.3", "- 68.7", ""},
    {"the longest and shortest ratios", "11.90 2.50", 0, "21.0 100.0", "- 21.0", "- 79.0", ""},
    {"a gear as long as the one below", "9.80 6.90 6.90 3.30", 0, "33.7 47.8 47.8 100.0",
     "- 70.4 100.0 47.8", "- 14.1 0.0 52.2", "3"},
    {"a gear shorter than the one below", "9.80 4.40 6.90 3.30", 0, "33.7 75.0 47.8 100.0",
     "- 44.9 156.8 47.8", "- 41.3 -27.2 52.2", "3"},
    {"top gear is the last, not the tallest", "9.80 6.90 4.40 5.00", 0, "51.0 72.5 113.6 100.0",
     "- 70.4 63.8 113.6", "- 21.5 41.1 -13.6", "4"},
    {"gears that rise throughout", "3.30 4.40 6.90 9.80", 0, "297.0 222.7 142.0 100.0",
     "- 133.3 156.8 142.0", "- -74.3 -80.7 -42.0", "2 3 4"},
    {"a gear box that holds nothing", "9.80 - 4.40 3.30", 0, "33.7 - 75.0 100.0", "- - - 75.0",
     "- - - 25.0", ""},
    {"no top gear: no road speeds", "9.80 6.90 4.40 -", 200, "- - - -", "- 70.4 63.8 -", "- - - -",
     ""},
    {"a ratio of nothing", "9.80 0.00 4.40 3.30", 0, "33.7 - 75.0 100.0", "- - - 75.0",
     "- - - 25.0", ""},
    {"a top gear of nothing", "9.80 6.90 4.40 0.00", 0, "- - - -", "- 70.4 63.8 -", "- - - -", ""},
    {"a top speed below one is per cent", "9.80 6.90 4.40 3.30", -5, "33.7 47.8 75.0 100.0",
     "- 70.4 63.8 75.0", "- 14.1 27.2 25.0", ""},
};

// Two setups' gears against one top gear: whose it is, each panel's road speeds, and panel 2's
// figures less panel 1's (the ratios' in hundredths, written with the digits of tenths).
struct TwoPanelRow
{
    const char* name;
    const char* one;
    const char* two;
    int mph;
    // The panel whose last gear both panels' speeds are measured against: 1 when panel 1 has one,
    // otherwise 2, and 0 when neither has.
    int reference;
    const char* speedsOne;
    const char* speedsTwo;
    // A change from 3.30 to 3.50 is 20 hundredths, so it is written "2.0" for tenths() to read.
    const char* ratioDifference;
    const char* speedDifference;
    // 3.50 after 4.40 gives 79.5 and 3.30 after 4.40 gives 75.0, so the difference is 4.5.
    const char* afterShiftDifference;
};

// With 3.30 as the common top gear, panel 2's 3.50 reaches 330 / 350 = 94.3 per cent and not 100,
// which is what makes the two panels comparable. A difference is empty wherever either side is.
// With no top gear at all the ratios and shifts can still be compared, but the speeds cannot.
const TwoPanelRow twoPanelRows[] = {
    {"the same gears", "9.80 6.90 4.40 3.30", "9.80 6.90 4.40 3.30", 0, 1, "33.7 47.8 75.0 100.0",
     "33.7 47.8 75.0 100.0", "0.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0", "- 0.0 0.0 0.0"},
    {"a shorter top gear in panel 2", "9.80 6.90 4.40 3.30", "9.80 6.90 4.40 3.50", 0, 1,
     "33.7 47.8 75.0 100.0", "33.7 47.8 75.0 94.3", "0.0 0.0 0.0 2.0", "0.0 0.0 0.0 -5.7",
     "- 0.0 0.0 4.5"},
    {"a shorter top gear in panel 2, in mph", "9.80 6.90 4.40 3.30", "9.80 6.90 4.40 3.50", 190, 1,
     "64.0 90.9 142.5 190.0", "64.0 90.9 142.5 179.1", "0.0 0.0 0.0 2.0", "0.0 0.0 0.0 -10.9",
     "- 0.0 0.0 4.5"},
    {"panel 1 without a setup", "- - - -", "9.80 6.90 4.40 3.30", 0, 2, "- - - -",
     "33.7 47.8 75.0 100.0", "- - - -", "- - - -", "- - - -"},
    {"panel 2 without a setup", "9.80 6.90 4.40 3.30", "- - - -", 200, 1, "67.3 95.7 150.0 200.0",
     "- - - -", "- - - -", "- - - -", "- - - -"},
    {"neither has a top gear", "9.80 6.90 4.40 -", "9.80 6.90 4.40 0.00", 200, 0, "- - - -",
     "- - - -", "0.0 0.0 0.0 -", "- - - -", "- 0.0 0.0 -"},
};

// A column "row" and a test row for each row of `rows`.
template <typename Row, std::size_t N> void tableRows(const Row (&rows)[N])
{
    // The rows travel as pointers, which stay valid because both tables are arrays that live as
    // long as the program.
    QTest::addColumn<const Row*>("row");
    for (const Row& row : rows)
        QTest::newRow(row.name) << &row;
}

// Just 0 means that no top speed is given; -5 is passed on, so that gearFigures itself has to
// treat it as per cent.
std::optional<int> mphOf(int mph)
{
    return mph == 0 ? std::nullopt : std::optional<int>(mph);
}

} // namespace

// Makes the pointer types known to Qt's meta-type system, through which test data passes. The
// macro has to stand outside any namespace, hence after the closing brace above.
Q_DECLARE_METATYPE(const FigureRow*)
Q_DECLARE_METATYPE(const TwoPanelRow*)

// What the gears do: road speeds at the limit, engine speeds after each shift, the gaps between
// the gears, and two setups against one top gear.
class TestGearing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void figures_data() { tableRows(figureRows); }
    void figures();
    void twoPanels_data() { tableRows(twoPanelRows); }
    void twoPanels();
    void gearsOfEachGame_data();
    void gearsOfEachGame();
    void ratiosAsTheBoxesShowThem_data() { fixtureRows(); }
    void ratiosAsTheBoxesShowThem();
    void problemsInWords_data();
    void problemsInWords();
};

void TestGearing::figures()
{
    QFETCH(const FigureRow*, row);
    const std::vector<Ratio> given = ratios(QLatin1String(row->ratios));
    // back() needs at least one ratio in the row; a "-" counts, as it still adds an empty one.
    const std::vector<GearFigures> gears = setup::gearFigures(given, given.back(), mphOf(row->mph));
    // The sizes are compared first because the loop below uses one index for both lists.
    QCOMPARE(int(gears.size()), int(given.size()));
    for (int n = 0; n < int(gears.size()); ++n)
        QCOMPARE(gears[n].ratio, given[n]);
    QCOMPARE(column(gears, &GearFigures::speed), tenths(QLatin1String(row->speeds)));
    QCOMPARE(column(gears, &GearFigures::afterShift), tenths(QLatin1String(row->afterShift)));
    QCOMPARE(column(gears, &GearFigures::gap), tenths(QLatin1String(row->gaps)));
    QList<int> expected;
    for (const QString& n : QString::fromLatin1(row->notTaller).split(u' ', Qt::SkipEmptyParts))
        expected << n.toInt();
    QCOMPARE(notTaller(gears), expected);
}

void TestGearing::twoPanels()
{
    QFETCH(const TwoPanelRow*, row);
    const setup::Gearing g = setup::gearing(ratios(QLatin1String(row->one)),
                                            ratios(QLatin1String(row->two)), mphOf(row->mph));
    QCOMPARE(g.reference, row->reference);
    // Figures are in mph when a top speed is given and there is a gear to measure it from. The row
    // where neither has a top gear gives 200 and must still say false.
    QCOMPARE(g.mph, row->mph != 0 && row->reference != 0);
    QCOMPARE(column(g.panels[0], &GearFigures::speed), tenths(QLatin1String(row->speedsOne)));
    QCOMPARE(column(g.panels[1], &GearFigures::speed), tenths(QLatin1String(row->speedsTwo)));
    QCOMPARE(column(g.difference, &GearFigures::ratio),
             tenths(QLatin1String(row->ratioDifference)));
    QCOMPARE(column(g.difference, &GearFigures::speed),
             tenths(QLatin1String(row->speedDifference)));
    QCOMPARE(column(g.difference, &GearFigures::afterShift),
             tenths(QLatin1String(row->afterShiftDifference)));
    // The mark for a gear out of order belongs to a setup and not to a difference, so it must not
    // appear here even where a difference is negative.
    QCOMPARE(notTaller(g.difference), QList<int>{});
}

void TestGearing::gearsOfEachGame_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("nascar") << "nascar" << QStringList{"GR1", "GR2", "GR3", "GR4"}
                            << QStringList{"1st", "2nd", "3rd", "4th"};
    QTest::newRow("indycar") << "indycar" << QStringList{"GR1", "GR2", "GR3", "GR4", "GR5", "GR6"}
                             << QStringList{"1st", "2nd", "3rd", "4th", "5th", "6th"};
}

void TestGearing::gearsOfEachGame()
{
    QFETCH(QString, game);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, names);
    const setup::Game& g = gameNamed(game);
    QStringList found;
    QStringList named;
    // These are indexes into the game's settings, whereas gearName() takes the place among the
    // gears, counted from 0.
    const std::vector<int> gears = setup::gearSettings(g);
    for (int n = 0; n < int(gears.size()); ++n) {
        found << QLatin1String(g.settings[gears[n]].code);
        named << setup::gearName(g, n);
    }
    QCOMPARE(found, codes);
    QCOMPARE(named, names);
    QCOMPARE(setup::ratioDecimals(g), 2);
}

void TestGearing::ratiosAsTheBoxesShowThem()
{
    QFETCH(QString, game);
    QFETCH(QString, fixture);
    setup::SetupDocument panel(gameNamed(game));
    QVERIFY(panel.initDisplay(dataFile(qPrintable(fixture))).ok());
    const std::vector<Ratio> read = setup::gearRatios(panel);
    const std::vector<int> gears = setup::gearSettings(panel.game());
    QCOMPARE(read.size(), gears.size());
    for (std::size_t n = 0; n < gears.size(); ++n) {
        const int i = gears[n];
        // A file was loaded, so a gear must have a ratio whether or not its value is on the list;
        // the lines below dereference it.
        QVERIFY(read[n]);
        // A box shows its ratio; a value on no list is the ratio in hundredths, as the game
        // reads it.
        if (panel.position(i))
            QCOMPARE(setup::patternText(*read[n], 2, 1), panel.shownValue(i));
        else
            QCOMPARE(*read[n], std::int64_t{*panel.value(i)});
    }
    // An empty path clears the boxes, and the ratios must go with them rather than linger from the
    // file.
    QVERIFY(panel.initDisplay(QString()).ok());
    for (const Ratio& r : setup::gearRatios(panel))
        QCOMPARE(r, std::nullopt);
}

void TestGearing::problemsInWords_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("ratios");
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("falling gears") << "nascar"
                                   << "9.80 6.90 4.40 3.30" << QStringList{};
    QTest::newRow("4th as 3rd") << "nascar"
                                << "9.80 6.90 4.40 4.40"
                                << QStringList{"4th is not taller than 3rd"};
    QTest::newRow("two wrong") << "indycar"
                               << "9.00 9.10 5.10 4.30 3.80 4.00"
                               << QStringList{"2nd is not taller than 1st",
                                              "6th is not taller than 5th"};
    // 9.90 is longer than the 9.80 of 1st, but just direct neighbours are compared, and the one
    // below 3rd is empty.
    QTest::newRow("an empty box between") << "nascar"
                                          << "9.80 - 9.90 3.30" << QStringList{};
}

void TestGearing::problemsInWords()
{
    QFETCH(QString, game);
    QFETCH(QString, ratios);
    QFETCH(QStringList, problems);
    // The fetched string hides the function of the same name, so the leading colons are needed to
    // reach it. No top speed is passed, since the wording depends on the ratios alone.
    const std::vector<Ratio> r = ::ratios(ratios);
    QCOMPARE(setup::gearProblems(gameNamed(game), setup::gearFigures(r, r.back(), std::nullopt)),
             problems);
}

QTEST_GUILESS_MAIN(TestGearing)
#include "tst_gearing.moc"
