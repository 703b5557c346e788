/*
 * Builds printouts from setup documents and checks the text they give, down to single columns and
 * blanks. In the tests on setting files, load() fills one or two documents from example files,
 * snapshotOf() turns them into panel snapshots, and printoutText() turns the printout built from
 * these into lines. Golden files pin the whole text, while edge cases pin one line and the line
 * count. Small hand-built printouts and a made-up width function test the placement rules without
 * documents, and spokenLabel() is checked by itself. init() must run before a test that loads
 * files, as it makes the folder they go into.
 */
#include "tests/printout/printoutfixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

using setup::Game;
using setup::PanelSnapshot;
using setup::Printout;
using setup::SetupDocument;
using namespace printoutfixture;
using namespace testsupport;

// Lets a Printout be stored in a QVariant, as text_data() needs for its column. The macro
// specialises a Qt template, so it has to stand at global scope.
Q_DECLARE_METATYPE(setup::Printout)

namespace {

// Picks the printout by the name that also ends the golden file's name. A name other than
// "comparison" and "single-1" gives panel 2's single printout, so new rows have to use the exact
// names.
Printout printoutNamed(const Game& game, const QString& name, const PanelSnapshot& one,
                       const PanelSnapshot& two)
{
    if (name == QLatin1String("comparison"))
        return setup::comparisonPrintout(game, one, two);
    return name == QLatin1String("single-1") ? setup::singlePrintout(game, 1, one)
                                             : setup::singlePrintout(game, 2, two);
}

// What edgeCases() does to the panels before it prints. A row picks one change, and the other
// panel content stays as loaded, so a wrong line points at that change.
enum class Change
{
    NoFileInPanel2,  // panel 2 shows no file: every box without a selection
    NoPressure,      // panel 1's right-front pressure box has no selection
    NoFuel,          // panel 1's fuel box has no selection
    LongTrack,       // panel 1's track name passes panel 2's column
    Track39,         // panel 1's track name ends just before panel 2's column
    UnsavedCompound, // panel 1's right-front compound picked and not saved
};

} // namespace

// Stands after the unnamed namespace because the macro needs global scope. Without it Change could
// be no column type in edgeCases_data().
Q_DECLARE_METATYPE(Change)

class TestPrintout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before every row. emplace() destroys the folder of the row before and
    // makes a new one, so the race.stg of an earlier row can't be mistaken for this row's file.
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
    }

    void matchesGoldenFile_data();
    void matchesGoldenFile();
    void edgeCases_data();
    void edgeCases();
    void samePanelsGiveIdenticalColumns_data() { gameRows(); }
    void samePanelsGiveIdenticalColumns();
    void text_data();
    void text();
    void placementMeasuresWithTheWidthFunction();
    void spokenLabels_data();
    void spokenLabels();

private:
    // Optional so that init() can replace it. Destroying a QTemporaryDir removes its folder from
    // the disk.
    std::optional<QTemporaryDir> m_dir;
};

void TestPrintout::matchesGoldenFile_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("printout");
    // Counted in line feeds and stated apart from the golden file, so a golden file that was
    // regenerated with a line too many still fails.
    QTest::addColumn<int>("lines");
    QTest::newRow("nascar single 1") << "nascar"
                                     << "single-1" << 47;
    QTest::newRow("nascar single 2") << "nascar"
                                     << "single-2" << 47;
    QTest::newRow("nascar comparison") << "nascar"
                                       << "comparison" << 43;
    QTest::newRow("indycar single 1") << "indycar"
                                      << "single-1" << 52;
    QTest::newRow("indycar single 2") << "indycar"
                                      << "single-2" << 52;
    QTest::newRow("indycar comparison") << "indycar"
                                        << "comparison" << 51;
}

void TestPrintout::matchesGoldenFile()
{
    QFETCH(QString, game);
    QFETCH(QString, printout);
    QFETCH(int, lines);
    const Game& g = gameNamed(game);
    SetupDocument one(g);
    SetupDocument two(g);
    // The names race.stg and qualify.stg matter: the printout shows them as the setting files, so
    // the golden files contain them too.
    QVERIFY(load(one, m_dir->path(), game + "-example.stg", "race.stg"));
    QVERIFY(load(two, m_dir->path(), game + "-every-value-changed.stg", "qualify.stg"));

    const QString text = setup::printoutText(printoutNamed(
        g, printout, snapshotOf(one, trackName(g, 0)), snapshotOf(two, trackName(g, 1))));
    // For example "printouts/nascar-single-1.txt" for the game "nascar" and the printout
    // "single-1".
    const QString goldenPath = dataFile("printouts/") + game + '-' + printout + ".txt";
    const QString golden = QString::fromUtf8(readBytes(goldenPath));
    QVERIFY2(!golden.isEmpty(), qPrintable(goldenPath));

    QVERIFY(text.endsWith('\n'));
    const QStringList actualLines = text.split('\n');
    const QStringList goldenLines = golden.split('\n');
    // Stops at the first line that differs and names it, which says more than a comparison of the
    // whole text. The loop ends with the shorter list, so the size check after it is what catches
    // lines added or lost at the end.
    for (int i = 0; i < std::min(actualLines.size(), goldenLines.size()); ++i) {
        QVERIFY2(actualLines[i] == goldenLines[i],
                 qPrintable(QStringLiteral("line %1: \"%2\", expected \"%3\"")
                                .arg(i + 1)
                                .arg(actualLines[i], goldenLines[i])));
    }
    QCOMPARE(actualLines.size(), goldenLines.size());
    // A text with 47 line feeds splits into 48 pieces, the last one empty. The line feeds are
    // counted so that the rows can state the number of printed lines.
    QCOMPARE(text.count('\n'), lines);
}

// Rows give a line number that counts from 1, the complete text of that line with its leading
// blanks, and the line count of the printout. The count shows when a change elsewhere has moved
// lines.
void TestPrintout::edgeCases_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("printout");
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("lines");

    // A panel without a file: an empty name, and labels and units where they belong.
    QTest::newRow("no file: nascar comparison, file line")
        << "nascar"
        << "comparison" << Change::NoFileInPanel2 << 9 << "SETTING FILE:           race.stg" << 43;
    QTest::newRow("no file: nascar comparison, pressure")
        << "nascar"
        << "comparison" << Change::NoFileInPanel2 << 16
        << "RF Pressure:            51 psi.        psi." << 43;
    QTest::newRow("no file: nascar comparison, cross weight")
        << "nascar"
        << "comparison" << Change::NoFileInPanel2 << 38
        << "Cross Weight:           25   lbs            lbs" << 43;
    QTest::newRow("no file: nascar single 2, track")
        << "nascar"
        << "single-2" << Change::NoFileInPanel2 << 9 << "  Bristol International Raceway" << 47;
    // The empty file name adds no blanks after the label. In the next row the blank at the end
    // belongs to the gear's label itself, so it stays.
    QTest::newRow("no file: nascar single 2, file line")
        << "nascar"
        << "single-2" << Change::NoFileInPanel2 << 11 << "  SETTING FILE:" << 47;
    QTest::newRow("no file: nascar single 2, gear keeps its blank")
        << "nascar"
        << "single-2" << Change::NoFileInPanel2 << 45 << "  4th Gear: " << 47;
    QTest::newRow("no file: indycar single 2, fuel")
        << "indycar"
        << "single-2" << Change::NoFileInPanel2 << 33 << "Fuel:                     gallons" << 52;
    QTest::newRow("no file: indycar comparison, steering lock")
        << "indycar"
        << "comparison" << Change::NoFileInPanel2 << 33
        << "Steering Lock:          15 degrees        degrees" << 51;

    // A box without a selection: the value is empty and " psi." starts at the value column.
    QTest::newRow("no selection: nascar single 1")
        << "nascar"
        << "single-1" << Change::NoPressure << 18 << "  RF Pressure:          psi." << 47;
    QTest::newRow("no selection: nascar comparison")
        << "nascar"
        << "comparison" << Change::NoPressure << 16
        << "RF Pressure:            psi.           58 psi." << 43;
    QTest::newRow("no selection: indycar single 1")
        << "indycar"
        << "single-1" << Change::NoPressure << 18 << "RF Pressure:            psi." << 52;
    QTest::newRow("no selection: indycar comparison")
        << "indycar"
        << "comparison" << Change::NoPressure << 17
        << "RF Pressure:            psi.           36 psi." << 51;
    // The fuel unit has a column of its own and keeps it when the value is empty, where " psi."
    // moves up to the place of the value.
    QTest::newRow("no selection: nascar fuel unit at its column")
        << "nascar"
        << "single-1" << Change::NoFuel << 31 << "  Fuel:                    gallons" << 47;

    // A track name that passes column 40 pushes panel 2's name to column 40 of the next line.
    const QString longName = QStringLiteral("Circuit of the Forty-Character Track Name");
    // 39 blanks put the name at column 40. The long name has 41 characters and starts at column 1,
    // so it already covers that column.
    const QString pushed = QString(39, ' ') + "Bristol International Raceway";
    QTest::newRow("long track: nascar name")
        << "nascar"
        << "comparison" << Change::LongTrack << 7 << longName << 44;
    QTest::newRow("long track: nascar pushed")
        << "nascar"
        << "comparison" << Change::LongTrack << 8 << pushed << 44;
    // The pushed name takes one more line, so the file line moves from 9 to 10 and the total from
    // 43 to 44.
    QTest::newRow("long track: nascar rows follow")
        << "nascar"
        << "comparison" << Change::LongTrack << 10
        << "SETTING FILE:           race.stg       qualify.stg" << 44;
    QTest::newRow("long track: indycar pushed")
        << "indycar"
        << "comparison" << Change::LongTrack << 9 << QString(39, ' ') + "Burke Lakefront Airport"
        << 52;
    // The limit case: 39 characters fill columns 1 to 39, so column 40 is reached but not passed.
    // Panel 2's name follows without a blank, and the count stays at 43.
    QTest::newRow("39 columns: nascar panel 2 stays")
        << "nascar"
        << "comparison" << Change::Track39 << 7
        << QString(39, 'x') + "Bristol International Raceway" << 43;

    // What the boxes show prints, saved or not.
    QTest::newRow("unsaved: nascar single 1")
        << "nascar"
        << "single-1" << Change::UnsavedCompound << 13 << "  RF Compound:          Soft" << 47;
    // The change is made to panel 1 alone. The second "Soft" is what panel 2's own file holds.
    QTest::newRow("unsaved: indycar comparison")
        << "indycar"
        << "comparison" << Change::UnsavedCompound << 12
        << "RF Compound:            Soft           Soft" << 51;
}

void TestPrintout::edgeCases()
{
    QFETCH(QString, game);
    QFETCH(QString, printout);
    QFETCH(Change, change);
    QFETCH(int, line);
    QFETCH(QString, expected);
    QFETCH(int, lines);
    const Game& g = gameNamed(game);
    SetupDocument one(g);
    SetupDocument two(g);
    QVERIFY(load(one, m_dir->path(), game + "-example.stg", "race.stg"));
    // Without the load, the second document stays as constructed, with no file and no selection.
    if (change != Change::NoFileInPanel2)
        QVERIFY(load(two, m_dir->path(), game + "-every-value-changed.stg", "qualify.stg"));
    // The track name is no part of the document but an argument of the snapshot, so the two track
    // cases replace just this string.
    QString track = trackName(g, 0);
    // Read before the change below, so that the comparison at the end would also notice a write
    // made by select().
    const QByteArray before = readBytes(one.currentFile());

    switch (change) {
    case Change::NoPressure:
        one.select(indexOf(g, "PRF"), std::nullopt);
        break;
    case Change::NoFuel:
        one.select(indexOf(g, "GAS"), std::nullopt);
        break;
    case Change::LongTrack:
        track = QStringLiteral("Circuit of the Forty-Character Track Name");
        break;
    case Change::Track39:
        track = QString(39, 'x');
        break;
    case Change::UnsavedCompound: {
        const int crf = indexOf(g, "CRF");
        // indexOf() matches whole strings, so the entry's text has to be exactly "Soft". The
        // selection is left unsaved on purpose: the printout has to follow the box, not the file.
        one.select(crf, int(one.list(crf).texts().indexOf("Soft")));
        break;
    }
    // Already done by leaving out the load above. The case stands here so that the switch names
    // every Change.
    case Change::NoFileInPanel2:
        break;
    }

    const QString text = setup::printoutText(
        printoutNamed(g, printout, snapshotOf(one, track), snapshotOf(two, trackName(g, 1))));
    const QStringList printed = text.split('\n');
    QCOMPARE(text.count('\n'), lines);
    // value() gives an empty string for a line past the end, so a printout that is too short fails
    // the comparison instead of stopping the program.
    QCOMPARE(printed.value(line - 1), expected);
    QCOMPARE(readBytes(one.currentFile()), before); // printing reads and writes no file
}

// Prints one snapshot as both panels and checks that a setting's row shows the same text twice. A
// setting printed from the wrong panel's column, or cut off in one of them, would show here.
void TestPrintout::samePanelsGiveIdenticalColumns()
{
    QFETCH(QString, game);
    const Game& g = gameNamed(game);
    SetupDocument model(g);
    QVERIFY(load(model, m_dir->path(), game + "-every-value-changed.stg", "race.stg"));
    const PanelSnapshot s = snapshotOf(model, trackName(g, 0));
    const QStringList lines = setup::printoutText(setup::comparisonPrintout(g, s, s)).split('\n');

    // Panel 2's columns start 15 to the right of panel 1's, which start at 24.
    int rows = 0;
    for (const auto& setting : g.settings) {
        const QString label = QLatin1String(setting.print.label);
        // Takes the first line that starts with the label, so this works as long as no earlier
        // line starts with the same text.
        const auto row = std::find_if(lines.begin(), lines.end(),
                                      [&](const QString& l) { return l.startsWith(label); });
        QVERIFY2(row != lines.end(), setting.print.label);
        // Characters 24 to 38, the 15 columns of panel 1. Both sides are trimmed because the
        // distance of a value from the start of its columns doesn't matter here.
        const QString panel1 = row->mid(23, 15).trimmed();
        // Two empty columns would be equal too, so an empty one has to fail first.
        QVERIFY2(!panel1.isEmpty(), setting.print.label);
        QCOMPARE(row->mid(38).trimmed(), panel1);
        ++rows;
    }
    QCOMPARE(rows, int(g.settings.size()));
}

// A Printout is a list of lines, and a line is a list of items with a text and a column. Columns
// count from 1, and 0 means directly after the item before.
void TestPrintout::text_data()
{
    QTest::addColumn<Printout>("printout");
    QTest::addColumn<QString>("expected");
    // Column 5 means four blanks first.
    QTest::newRow("at a column") << Printout{{{"ab", 5}}} << "    ab\n";
    QTest::newRow("no column starts at column 1") << Printout{{{"ab", 0}}} << "ab\n";
    QTest::newRow("directly after") << Printout{{{"ab", 3}, {"cd", 0}}} << "  abcd\n";
    // "abcd" fills columns 1 to 4, so the next free column is 5, just what "x" asks for. Reaching
    // a column is no reason for a new line.
    QTest::newRow("column reached exactly") << Printout{{{"abcd", 1}, {"x", 5}}} << "abcdx\n";
    // "abcdef" ends at column 6, past column 5, so "x" goes to column 5 of a new line. "y" follows
    // at 6, and two blanks bring "z" to 9: the items after the break stay on the new line.
    QTest::newRow("column passed: next line, the rest follows")
        << Printout{{{"abcdef", 1}, {"x", 5}, {"y", 0}, {"z", 9}}} << "abcdef\n    xy  z\n";
    // The empty item moves the position to column 6, and "c" starts there after three blanks.
    QTest::newRow("empty item moves the position")
        << Printout{{{"ab", 1}, {"", 6}, {"c", 0}}} << "ab   c\n";
    QTest::newRow("empty item leaves no blanks at the end")
        << Printout{{{"ab", 1}, {"", 6}}} << "ab\n";
    QTest::newRow("trailing blank kept") << Printout{{{"Gear: ", 3}}} << "  Gear: \n";
    // A line without items still gives its line feed, so three lines give three line feeds.
    QTest::newRow("blank lines") << Printout{{}, {{"a", 2}}, {}} << "\n a\n\n";
    QTest::newRow("nothing") << Printout{} << "";
    // A file name may hold any character; none may break the line or move what follows.
    QTest::newRow("line break and tab shown as stand-ins")
        << Printout{{{"a\nb\tc", 1}, {"d", 0}, {"e", 8}}} << QStringLiteral("a\uFFFDb\uFFFDcd e\n");
}

void TestPrintout::text()
{
    QFETCH(Printout, printout);
    QFETCH(QString, expected);
    QCOMPARE(setup::printoutText(printout), expected);
}

// Shows that placement goes by measured width, not by the number of characters. Counting
// characters would turn both results round: "WW" would leave room before column 5, and "iiii"
// would pass column 3.
void TestPrintout::placementMeasuresWithTheWidthFunction()
{
    // A proportional font: "W" is three columns wide, "i" half a column.
    const auto width = [](const QString& text) {
        double w = 0;
        for (const QChar c : text)
            w += c == 'W' ? 30 : c == 'i' ? 5 : 10;
        return w;
    };
    // With columns 10 wide, column 5 starts at 40 and column 3 at 20. "WW" is 60 wide and passes
    // the first; "iiii" is 20 wide and just reaches the second.
    const auto placed =
        setup::placePrintout({{{"WW", 1}, {"x", 5}}, {{"iiii", 1}, {"x", 3}, {"y", 0}}}, 10, width);
    // Two lines went in and three came out, as the first was broken.
    QCOMPARE(placed.size(), 3);
    QCOMPARE(placed[0].size(), 1);
    QCOMPARE(placed[1].size(), 1);
    QCOMPARE(placed[1][0].text, "x");
    QCOMPARE(placed[1][0].x, 40.0); // "WW" passed column 5, so "x" starts it on a new line
    QCOMPARE(placed[2].size(), 3);
    QCOMPARE(placed[2][1].x, 20.0); // "iiii" ends at column 3
    QCOMPARE(placed[2][2].x, 30.0);
}

void TestPrintout::spokenLabels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("wheel") << "RF Pressure:"
                           << "right front pressure";
    QTest::newRow("each wheel") << "LR Shock:"
                                << "left rear shock";
    QTest::newRow("trailing blank") << "1st Gear: "
                                    << "1st gear";
    QTest::newRow("no wheel") << "Front Anti-Roll:"
                              << "front anti-roll";
    // "Rear" shares its first letter with the wheel codes RF and RR but has to stay a word.
    QTest::newRow("a word that starts like a wheel") << "Rear Spoiler: "
                                                     << "rear spoiler";
    QTest::newRow("no colon") << "Fuel"
                              << "fuel";
}

void TestPrintout::spokenLabels()
{
    QFETCH(QString, label);
    QFETCH(QString, spoken);
    // The Latin-1 bytes are a temporary that lives until the comparison is finished. Keeping the
    // pointer in a variable first would leave it dangling.
    QCOMPARE(setup::spokenLabel(label.toLatin1().constData()), spoken);
}

QTEST_GUILESS_MAIN(TestPrintout)
#include "tst_printout.moc"
