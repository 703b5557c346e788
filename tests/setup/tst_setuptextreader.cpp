/*
 * Checks how setup text becomes stored setting values, both from a whole text and from LABEL=VALUE
 * arguments. Seven of the eight slots take rows from a _data twin; the reading is boiled down to
 * "CODE=stored value" strings and compared in sorted order, so rows need not follow the game's
 * order. The round trips start from the game's own lists, labels and fixture files, write them as
 * text and expect the same values back. The refusal rows put valid lines beside bad ones to show
 * that one fault empties the whole reading.
 */
#include "setup/printout.h"
#include "setup/setupdocument.h"
#include "setup/setuptextreader.h"
#include "tests/games.h"
#include "tests/testsupport.h"

#include <QTest>

using setup::Game;
using setup::SetupDocument;
using setup::SetupReading;
using setup::SetupTextReader;
using namespace testsupport;

namespace {

// What a reading gives, as "CODE=stored value", sorted.
QStringList given(const Game& game, const SetupReading& reading)
{
    QStringList out;
    for (int i = 0; i < int(game.settings.size()); ++i) {
        // The values run parallel to game.settings, so one index serves both. An empty optional is
        // a setting the text did not give and is skipped; a stored 0 still counts as given, so
        // "Soft" shows up as CRF=0.
        if (const auto v = reading.values()[i])
            out.append(QStringLiteral("%1=%2").arg(QLatin1String(game.settings[i].code)).arg(*v));
    }
    out.sort();
    return out;
}

// Takes the list by value, so the fetched row stays as it is while the copy is sorted the same way
// as the result of given().
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The single printout of `panel`, as exported.
QString printoutOf(const SetupDocument& panel)
{
    // Prints the values as the document shows them, not the stored numbers, so reading the text
    // back has to undo the display form. The track and file names only fill the printout's heading
    // data.
    return setup::printoutText(setup::singlePrintout(
        panel.game(), 1,
        {QStringLiteral("Atlanta"), QStringLiteral("race.stg"), panel.shownValues()}));
}

} // namespace

// Setups written as text: printouts, the same lines as people retype them, and LABEL=VALUE.
class TestSetupTextReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Declares the "game" column that the test fetches, through a shared helper. Qt Test pairs a
    // slot with its rows by the _data ending, so the two names must change together.
    void everyEntryReadsBack_data() { gameRows(); }
    void everyEntryReadsBack();
    void readsItsOwnPrintout_data() { fixtureRows(); }
    void readsItsOwnPrintout();
    void readsRetypedLines_data();
    void readsRetypedLines();
    void refusesTheWholeText_data();
    void refusesTheWholeText();
    void readsAssignments_data();
    void readsAssignments();
    void readsTheLabelsTheWindowShows_data();
    void readsTheLabelsTheWindowShows();
    void namesTheNearestLabels_data();
    void namesTheNearestLabels();
    void namesTheSettingsNotGiven();
};

// Every entry of every list, as the box shows it, and without its blanks or suffix.
void TestSetupTextReader::everyEntryReadsBack()
{
    QFETCH(QString, game);
    const Game& g = gameNamed(game);
    const SetupTextReader reader(g);
    const SetupDocument panel(g);
    for (int i = 0; i < panel.settingCount(); ++i) {
        const setup::ValueList& list = panel.list(i);
        const QString suffix = QLatin1String(g.settings[i].list.suffix);
        for (int p = 0; p < list.count(); ++p) {
            // Trimming drops the blank that pads some entries, and the chop then drops the suffix:
            // " 100%" becomes "100%" and then "100". The order matters, as the suffix must be the
            // last thing in the text when it is cut. An empty suffix cuts nothing.
            QString bare = list.text(p).trimmed();
            bare.chop(suffix.size());
            for (const QString& text : {list.text(p), list.text(p).toUpper(), bare}) {
                const setup::ValueText v = reader.valueOf(i, text);
                // Value and problem are checked together, since a right number that comes with a
                // complaint would still make a setup unreadable. The message names the code and
                // the spelling, because one row covers every list of a game.
                QVERIFY2(v.value == list.value(p) && v.problem.isEmpty(),
                         qPrintable(QLatin1String(g.settings[i].code) + u' ' + text));
            }
        }
    }
}

// Loads a fixture into a document, prints it and reads the printout with the same game's reader.
// The load has to succeed first, or the later comparison would only show that an unloaded document
// agrees with itself.
void TestSetupTextReader::readsItsOwnPrintout()
{
    QFETCH(QString, game);
    QFETCH(QString, fixture);
    SetupDocument panel(gameNamed(game));
    QVERIFY_OK(panel.initDisplay(dataFile(qPrintable(fixture))));
    const SetupReading reading = SetupTextReader(panel.game()).read(printoutOf(panel));
    QVERIFY2(reading.ok(), qPrintable(reading.problems().join(u'\n')));
    for (int i = 0; i < panel.settingCount(); ++i)
        QCOMPARE(reading.values()[i], panel.value(i));
}

void TestSetupTextReader::readsRetypedLines_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("given");
    const auto row = [](const char* name, const char* game, const char* text,
                        const QStringList& given) {
        // The text is decoded as UTF-8 because one row holds non-breaking blanks, which take two
        // bytes each there and would turn into other characters if read as Latin-1.
        QTest::newRow(name) << QString(game) << QString::fromUtf8(text) << given;
    };
    row("any case, tabs and blank runs", "nascar", "\trf   PRESSURE:\t\t33  PSI.", {"PRF=33"});
    row("no unit", "nascar", "RF Pressure: 33", {"PRF=33"});
    row("no colon", "nascar", "RF Pressure 33 psi", {"PRF=33"});
    row("a blank before the colon", "nascar", "RF Pressure : 33", {"PRF=33"});
    // What the text gives is the shown number, while the row expects the stored one: 18 gallons
    // are kept as 1800, a hundred to the gallon.
    row("an equals sign", "nascar", "Fuel = 18", {"GAS=1800"});
    row("a unit apart", "nascar", "Fuel: 18 gallons", {"GAS=1800"});
    row("a unit joined", "nascar", "fuel:18gallons", {"GAS=1800"});
    row("a suffix left out", "nascar", "RF Shock: 50", {"SRF=50"});
    row("a suffix apart", "nascar", "rf shock 50 %", {"SRF=50"});
    row("a compound in capitals", "nascar", "LF Compound: HARD", {"CLF=2"});
    row("non-breaking blanks", "nascar", "RF\u00a0Pressure:\u00a033", {"PRF=33"});
    // Lines that begin with no label are passed over without a problem, so a whole forum post can
    // be read. Stagger is stored in thousandths, hence 0.100 gives 100, and Soft is the first
    // compound, 0.
    row("any order, the post's own lines ignored", "nascar",
        "My setup for Atlanta:\nStagger: 0.100\n\nRF Compound: Soft\nGood luck!",
        {"CRF=0", "STG=100"});
    // The line starts with the label Fuel but goes on with words, not a number, and has no colon.
    // It must count neither as a bad value nor as a first value that clashes with the 18 below it.
    row("a line of words that begins with a label", "nascar",
        "Fuel is what I changed most.\nFuel: 18", {"GAS=1800"});
    row("DOS line ends", "nascar", "RF Pressure: 33\r\nRR Pressure: 34\r\n", {"PRF=33", "PRR=34"});
    row("old Mac line ends", "nascar", "RF Pressure: 33\rRR Pressure: 34", {"PRF=33", "PRR=34"});
    // The question mark says that the number is the stored one, not the shown one. The list has
    // -2.60 and -2.50, stored as -260 and -250, so -255 lies between entries and is taken as it
    // stands, without scaling.
    row("a value on no list, as the box shows it", "nascar", "RF Camber: -255 ?", {"CamRF=-255"});
    // The mark is accepted even where the number is on the list; 30 is the first entry of RF
    // Pressure, shown and stored alike.
    row("an entry's number written as on no list", "nascar", "RF Pressure: 30 ?", {"PRF=30"});
    // The edge of a signed 16-bit field must still pass, here with a unit after the mark. One step
    // past the other edge, 32768, is among the refused texts.
    row("a 16-bit field's smallest number", "nascar", "Cross Weight: -32768 ? lbs", {"CWT=-32768"});
    row("a 32-bit field's largest number", "nascar", "Stagger: 2147483647 ?", {"STG=2147483647"});
    // A repeated label is a fault only when the values differ. Both spellings come to 1800, so the
    // second line changes nothing.
    row("a label twice with one value", "nascar", "Fuel: 18\nFUEL 18 gallons", {"GAS=1800"});
    row("a label with no value sets nothing", "nascar", "RF Compound:\nRR Compound: Hard",
        {"CRR=2"});
    // Once the unit is taken off, no value is left, so the line is treated like an empty label
    // rather than refused as a word on no list.
    row("a unit alone sets nothing", "nascar", "RF Pressure: psi.\nRR Pressure: 34 psi.",
        {"PRR=34"});
    // The indycar Boost list starts at 1 but is stored from 0, so the shown 4 must give 3. A
    // reader that used the typed number directly would pass the pressure rows and fail this one.
    row("a shown number one above the stored", "indycar", "Boost: 4", {"BST=3"});
    row("a unit at a column", "indycar", "Steering Lock:          15 degrees", {"STL=15"});
    row("a label with a dash", "indycar", "front anti-roll 4", {"ARF=4"});
}

void TestSetupTextReader::readsRetypedLines()
{
    QFETCH(QString, game);
    QFETCH(QString, text);
    QFETCH(QStringList, given);
    const Game& g = gameNamed(game);
    const SetupReading reading = SetupTextReader(g).read(text);
    QVERIFY2(reading.ok(), qPrintable(reading.problems().join(u'\n')));
    // The fetched list named given hides the helper function, so the call needs the leading :: to
    // reach it.
    QCOMPARE(::given(g, reading), sorted(given));
}

void TestSetupTextReader::refusesTheWholeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("problems"); // what each problem begins with and holds
    // Fuel on the second line is valid, yet the test expects no value from this text at all. The
    // problem quotes the value with the unit as typed and then states the range of the list.
    QTest::newRow("a value on no list")
        << "RF Pressure: 99 psi.\nFuel: 18"
        << QStringList{"Line 1 \"RF Pressure: 99 psi.\": \"99 psi.\" is not on the list of "
                       "RF Pressure: 30 to 60 psi."};
    // A label followed by a number counts as a setting line even without a colon, so 99 is refused
    // here, whereas a label followed by words is ignored. Lines are counted from 1.
    QTest::newRow("a number on no list, without a colon")
        << "Fuel: 18\nRF Pressure 99" << QStringList{"Line 2 \"RF Pressure 99\": \"99\""};
    // The clash is reported at the later line and points back to the earlier one, so the user can
    // see both.
    QTest::newRow("a label twice with two values")
        << "Fuel: 18\nRF Pressure: 33\nfuel: 19"
        << QStringList{"Line 3 \"fuel: 19\": Fuel was given another value before (Line 1 "
                       "\"Fuel: 18\")."};
    // Two entries after one label match no single entry, and neither may be picked silently. The
    // quoted line has its runs of blanks closed up to one.
    QTest::newRow("both columns of a comparison")
        << "RF Compound:   Hard   Soft" << QStringList{"Line 1 \"RF Compound: Hard Soft\""};
    QTest::newRow("a number too large for a 16-bit field")
        << "Cross Weight: 32768 ?"
        << QStringList{"Line 1 \"Cross Weight: 32768 ?\": 32768 ? does not fit in the file's "
                       "field for Cross Weight, which holds -32768 to 32767."};
    QTest::newRow("a number too large for a 32-bit field")
        << "Stagger: 2147483648 ?" << QStringList{"Line 1 \"Stagger: 2147483648 ?\": 2147483648 ?"};
    QTest::newRow("every line at fault, in order")
        << "RF Pressure: 99\nFuel: 18\nRR Pressure: 98"
        << QStringList{"Line 1 \"RF Pressure: 99\"", "Line 3 \"RR Pressure: 98\""};
    // The quote stops at 60 characters: the label with its colon and blank takes 13, then come 44
    // of the hundred x's and three dots.
    QTest::newRow("a long line is quoted short")
        << "RF Compound: " + QString(100, u'x')
        << QStringList{"Line 1 \"RF Compound: " + QString(44, u'x') + "...\""};
    // A text that sets nothing is a fault in itself, so an empty reading cannot pass for a good
    // one. The two rows after this one reach the same message through bare labels and through no
    // text.
    QTest::newRow("no setting line") << "Hello,\nthis is my setup.\n"
                                     << QStringList{"The text holds no setting line with a value."};
    QTest::newRow("labels without values")
        << "RF Compound:\nRR Compound:"
        << QStringList{"The text holds no setting line with a value."};
    QTest::newRow("nothing") << "" << QStringList{"The text holds no setting line with a value."};
}

// Nothing is set unless every setting line is valid.
void TestSetupTextReader::refusesTheWholeText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, problems);
    const Game& g = gameNamed("nascar");
    const SetupReading reading = SetupTextReader(g).read(text);
    // Comparing the counts first catches extra problems and keeps the index in the loop below
    // within both lists, as a failed QCOMPARE leaves the function.
    QCOMPARE(reading.problems().size(), problems.size());
    for (int i = 0; i < problems.size(); ++i)
        QVERIFY2(reading.problems()[i].startsWith(problems[i]), qPrintable(reading.problems()[i]));
    QCOMPARE(given(g, reading), QStringList());
}

void TestSetupTextReader::readsAssignments_data()
{
    QTest::addColumn<QStringList>("assignments");
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QString>("problem"); // the start of the first; empty when none
    QTest::newRow("as printed") << QStringList{"RF Pressure=51", "Fuel=18"}
                                << QStringList{"GAS=1800", "PRF=51"} << "";
    QTest::newRow("any case, a colon, blanks, a unit")
        << QStringList{"rf pressure:=51", " Fuel = 18 gallons"} << QStringList{"GAS=1800", "PRF=51"}
        << "";
    QTest::newRow("a value on no list as the box shows it")
        << QStringList{"LF Camber=-255 ?"} << QStringList{"CamLF=-255"} << "";
    // Unlike a line of text, an argument with an unknown label is refused, and the valid Fuel=18
    // beside it is dropped too.
    QTest::newRow("no such label") << QStringList{"Fuel=18", "Wing=3"} << QStringList{}
                                   << "\"Wing=3\": no setting is labelled \"Wing\".";
    // The label has to match as a whole. RF begins several labels, so taking it as one of them
    // would be a guess.
    QTest::newRow("a label that only begins one")
        << QStringList{"RF=51"} << QStringList{} << "\"RF=51\": no setting is labelled \"RF\".";
    QTest::newRow("no equals sign") << QStringList{"RF Pressure 51"} << QStringList{}
                                    << "\"RF Pressure 51\": a setting is given as LABEL=VALUE.";
    // An argument with nothing after the equals sign is a fault, though a label without a value in
    // a text is simply skipped.
    QTest::newRow("no value") << QStringList{"RF Pressure="} << QStringList{}
                              << "\"RF Pressure=\": RF Pressure is given no value.";
    QTest::newRow("a value on no list")
        << QStringList{"RF Pressure=99"} << QStringList{}
        << "\"RF Pressure=99\": \"99\" is not on the list of RF Pressure: 30 to 60 psi.";
    // A list of words is described by naming its entries, while a list of numbers is described by
    // its first and last entry, with the unit where it has one.
    QTest::newRow("a word on no list") << QStringList{"RF Compound=Slick"} << QStringList{}
                                       << "\"RF Compound=Slick\": \"Slick\" is not on the list "
                                          "of RF Compound: Soft, Medium or Hard.";
    QTest::newRow("a number on no list, of no unit")
        << QStringList{"RF Camber=5"} << QStringList{}
        << "\"RF Camber=5\": \"5\" is not on the list of RF Camber: -3.00 to 3.00.";
    QTest::newRow("two values") << QStringList{"Fuel=18", "fuel=19"} << QStringList{}
                                << "\"fuel=19\": Fuel was given another value before";
    QTest::newRow("none") << QStringList{} << QStringList{} << "No setting is given.";
}

void TestSetupTextReader::readsAssignments()
{
    QFETCH(QStringList, assignments);
    QFETCH(QStringList, given);
    QFETCH(QString, problem);
    const Game& g = gameNamed("nascar");
    const SetupReading reading = SetupTextReader(g).readAssignments(assignments);
    QCOMPARE(::given(g, reading), sorted(given));
    QCOMPARE(reading.ok(), problem.isEmpty());
    // Only the start of the first problem is checked, and only where the row expects one, since
    // first() must not be called on an empty list.
    if (!problem.isEmpty())
        QVERIFY2(reading.problems().first().startsWith(problem),
                 qPrintable(reading.problems().first()));
}

void TestSetupTextReader::namesTheSettingsNotGiven()
{
    const Game& g = gameNamed("nascar");
    const SetupTextReader reader(g);
    const SetupReading reading = reader.read(u"RF Pressure: 33\nRF Compound:\n");
    QStringList expected;
    // The expected labels follow the order of the game's settings, and the list comparison heeds
    // order, so the reader must name them in that order too. RF Compound stays among them, as its
    // line has no value.
    for (const auto& s : g.settings) {
        if (QLatin1String(s.code) != QLatin1String("PRF"))
            expected.append(setup::printedLabel(s));
    }
    QCOMPARE(reader.labelsNotGiven(reading), expected);
    // The expected list is built with printedLabel(), so a fault in that helper could hide on both
    // sides. These two checks pin the result to literal labels.
    QVERIFY(expected.contains("RF Compound"));
    QVERIFY(expected.contains("Fuel")); // printed as "Fuel: "
}

void TestSetupTextReader::readsTheLabelsTheWindowShows_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("code");
    for (const char* key : gameKeys()) {
        // The label beside each box below the tyres, as the window shows it, and as printed.
        for (const setup::Setting& s : gameNamed(QLatin1String(key)).settings) {
            // The condition covers only the row for the window label; the row for the printed
            // label below it is added for every setting. Each drops the last character, and the
            // printed one is trimmed first: "Fuel: " becomes "Fuel:" and then "Fuel".
            if (s.place.block == setup::Block::Lower)
                QTest::addRow("%s %s", key, s.label)
                    << key << QString(s.label).chopped(1) << s.code;
            QTest::addRow("%s %s", key, s.print.label)
                << key << QString(s.print.label).trimmed().chopped(1) << s.code;
        }
    }
    // A tyre's wheel and the heading above its column, or its wheel and the setting in words.
    const QList<std::array<const char*, 3>> tyres{
        {"nascar", "Right Front Pressure", "PRF"},  {"nascar", "Left Rear Tire Compound", "CLR"},
        {"nascar", "Right Front Camber", "CamRF"},  {"nascar", "Left Front Camber", "CamLF"},
        {"nascar", "right rear shocks", "SRR"},     {"indycar", "Left Front Tire Compound", "CLF"},
        {"indycar", "Left Rear Camber", "CamLR"},   {"indycar", "Right Rear Shock", "SRR"},
        {"indycar", "RIGHT FRONT COMPOUND", "CRF"},
    };
    for (const auto& [game, label, code] : tyres)
        QTest::addRow("%s %s", game, label) << game << label << code;
}

// A setting is found by the label beside its box as well as by its printed label: as a whole
// label, in a LABEL=VALUE argument and at the start of a line.
void TestSetupTextReader::readsTheLabelsTheWindowShows()
{
    QFETCH(QString, game);
    QFETCH(QString, label);
    QFETCH(QString, code);
    const Game& g = gameNamed(game);
    const SetupTextReader reader(g);
    const int setting = indexOf(g, qPrintable(code));
    QCOMPARE(reader.settingLabelled(label), setting);
    QCOMPARE(reader.settingLabelled(label + u':'), setting);
    const setup::ValueList list(g.settings[setting].list);
    // The last entry is used as the list writes it, with its padding and suffix. For PRF in nascar
    // that is " 60", which must come back as PRF=60 from both ways of reading.
    const QString entry = list.text(list.count() - 1);
    const QString expected = QStringLiteral("%1=%2").arg(code).arg(list.value(list.count() - 1));
    const SetupReading assigned = reader.readAssignments({label + u'=' + entry});
    QVERIFY2(assigned.ok(), qPrintable(assigned.problems().join(u'\n')));
    QCOMPARE(given(g, assigned), QStringList{expected});
    const SetupReading read =
        reader.read(QStringLiteral("Here it is:\n%1: %2\n").arg(label, entry));
    QVERIFY2(read.ok(), qPrintable(read.problems().join(u'\n')));
    QCOMPARE(given(g, read), QStringList{expected});
}

void TestSetupTextReader::namesTheNearestLabels_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("problem"); // after "\"LABEL=1\": "
    QTest::newRow("a letter left out")
        << "nascar"
        << "RF Presure"
        << "no setting is labelled \"RF Presure\"; did you mean \"RF Pressure\"?";
    QTest::newRow("a letter too many, a window label")
        << "indycar"
        << "Boost Levell"
        << "no setting is labelled \"Boost Levell\"; did you mean \"Boost Level\"?";
    // Each of the three is one added letter away from the typed label. LF Shock would take two
    // changes and is therefore not offered.
    QTest::newRow("three as near") << "nascar"
                                   << "R Shock"
                                   << "no setting is labelled \"R Shock\"; did you mean \"RF "
                                      "Shock\", \"RR Shock\" or \"LR Shock\"?";
    QTest::newRow("none near") << "nascar"
                               << "Wing"
                               << "no setting is labelled \"Wing\".";
}

void TestSetupTextReader::namesTheNearestLabels()
{
    QFETCH(QString, game);
    QFETCH(QString, label);
    QFETCH(QString, problem);
    const SetupReading reading = SetupTextReader(gameNamed(game)).readAssignments({label + "=1"});
    // Compares the full list, so a second problem or a further suggestion fails as well as a wrong
    // wording.
    QCOMPARE(reading.problems(), QStringList{QStringLiteral("\"%1=1\": %2").arg(label, problem)});
}

// Runs without a GUI application. The moc file has to be included after the class because Q_OBJECT
// is used in a .cpp file.
QTEST_GUILESS_MAIN(TestSetupTextReader)
#include "tst_setuptextreader.moc"
