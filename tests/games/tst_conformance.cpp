/*
 * Checks the setting table of each game against the table rules, and the help pages against those
 * tables. The real tables must give no faults; copies broken in one way at a time then show that
 * each breakage is reported at the expected row, or not reported where it stays within the rule.
 * The help tests read the HTML as text, cut out topics by their anchors and compare the range
 * lines with what the setting's list produces. Each data function passes on only strings or an
 * index, and the test of the same name looks the game up again from them. Broken tables are made
 * afresh for each data row, so no breakage reaches the next.
 */
#include "platform/gui/helpviewer.h"
#include "setup/gearing.h"
#include "setup/tablecheck.h"
#include "setup/valuelist.h"
#include "tests/games.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <limits>
#include <vector>

using setup::Block;
using setup::Field;
using setup::Game;
using setup::ListSpec;
using setup::Setting;
using setup::TextForm;
using setup::WindowNames;

using namespace testsupport;

namespace {

using Table = std::vector<Setting>;

// One way to break a game's table: `make` breaks a copy and gives the row that then breaks
// `rule`, or -1 where it goes as far as the rule allows and no row may break it.
struct Breakage
{
    const char* name;
    // Compared as text with the rule of each reported fault, so it has to match the checker's
    // wording exactly.
    const char* rule;
    // A plain function pointer, so the lambdas below cannot capture; whatever they change has to
    // come in through the two parameters.
    int (*make)(Table& t, WindowNames& names);
};

int last(const Table& t)
{
    // The table must not be empty: the result would be -1, which a breakage uses to say that no
    // row is at fault.
    return static_cast<int>(t.size()) - 1;
}

// A list of `count` entries from `first` in the last row, made a 16-bit field.
int wordList(Table& t, int count, std::int32_t first)
{
    // The list is judged against the width of its field, so the field is set along with it,
    // whatever the game's last row held before.
    t.back().field = Field{Field::WordsStart};
    t.back().list = ListSpec{.count = count, .first = first};
    return last(t);
}

// A list of two entries from `first` in the first row, made a 32-bit field.
int longList(Table& t, std::int32_t first)
{
    t.front().field = Field{0};
    t.front().list = ListSpec{.count = 2, .first = first};
    return 0;
}

// Moves the last row to the middle group, `row` rows below the first button row.
int middle(Table& t, const WindowNames& names, int row)
{
    // Group 1 is the middle one of 0 to 2. With a first button row of 10 and `row` 1, the setting
    // lands on row 11.
    t.back().place = {Block::Lower, names.firstButtonRow + row, 1};
    return last(t);
}

constexpr std::int32_t longMax = std::numeric_limits<std::int32_t>::max();

// clang-format off
const Breakage breakages[] = {
    {"a code twice", "two settings share a code", [](Table& t, WindowNames&) {
         // Of two rows that clash, the later one is expected in the report, hence 1 and not 0.
         t[1].code = t[0].code; return 1; }},
    {"a field twice", "two settings share a field", [](Table& t, WindowNames&) {
         t[1].field = t[0].field; return 1; }},
    {"a field across two", "a field is not one of the record's", [](Table& t, WindowNames&) {
         // Offset 2 falls inside the 32-bit field that starts at 0.
         t[0].field = Field{2}; return 0; }},
    {"a word at an odd byte", "a field is not one of the record's", [](Table& t, WindowNames&) {
         t.back().field = Field{Field::WordsStart + 1}; return last(t); }},
    {"a field past the record", "a field is not one of the record's", [](Table& t, WindowNames&) {
         // Offsets count from 0, so the record's size is the first offset beyond its end.
         t.back().field = Field{setup::SettingRecord::Size}; return last(t); }},
    {"a place twice", "two settings share a place", [](Table& t, WindowNames&) {
         t[1].place = t[0].place; return 1; }},
    {"a fifth wheel", "a place lies outside its block", [](Table& t, WindowNames&) {
         // Wheels count from 0 to 3, so 4 is the first one outside; the tyre columns in the next
         // case have the same limit.
         t[0].place = {Block::Tyres, 4, 0}; return 0; }},
    {"a fifth tyre column", "a place lies outside its block", [](Table& t, WindowNames&) {
         t[0].place = {Block::Tyres, 0, 4}; return 0; }},
    {"a fourth group", "a place lies outside its block", [](Table& t, WindowNames&) {
         t.back().place = {Block::Lower, 0, 3}; return last(t); }},
    {"a row above the window", "a place lies outside its block", [](Table& t, WindowNames&) {
         t.back().place = {Block::Lower, -1, 0}; return last(t); }},
    {"on the first button row", "a middle-group setting stands on the button rows", [](Table& t, WindowNames& n) {
         return middle(t, n, 0); }},
    {"on the last button row", "a middle-group setting stands on the button rows", [](Table& t, WindowNames& n) {
         return middle(t, n, WindowNames::buttonRows - 1); }},
    {"below the button rows", "a middle-group setting stands on the button rows", [](Table& t, WindowNames& n) {
         // With `buttonRows` rows counted from 0, this offset is the first free row below them;
         // together with the case before, it pins the lower edge of the rule.
         middle(t, n, WindowNames::buttonRows); return -1; }},
    {"beside the button rows", "a middle-group setting stands on the button rows", [](Table& t, WindowNames& n) {
         // The same row as the first button row but in group 0, which shows that the rule looks at
         // the middle group alone.
         t.back().place = {Block::Lower, n.firstButtonRow, 0}; return -1; }},
    {"under the camber label", "a setting stands under the left-front camber label", [](Table& t, WindowNames& n) {
         // The label is set here so that the case does not depend on whether the game has one. The
         // place may already belong to another setting; that is a fault of another rule and is not
         // counted.
         n.lfCamberLabel = "LF Camber:"; t[0].place = {Block::Tyres, 2, 2}; return 0; }},
    {"where no camber label is", "a setting stands under the left-front camber label", [](Table& t, WindowNames& n) {
         // The same place as in the case before, but with a null label there is nothing for the
         // setting to collide with.
         n.lfCamberLabel = nullptr; t[0].place = {Block::Tyres, 2, 2}; return -1; }},
    {"a lower setting without label", "a lower-block setting has no label", [](Table& t, WindowNames&) {
         // Relies on the last row of every game's table being in the lower block, since the place
         // is left as it is.
         t.back().label = ""; return last(t); }},
    {"no printout label", "a setting has no printout label", [](Table& t, WindowNames&) {
         // Blanks and a colon alone count as no label.
         t[1].print.label = " : "; return 1; }},
    {"a printout label twice", "two settings share a printout label", [](Table& t, WindowNames&) {
         t[2].print.label = t[0].print.label; return 2; }},
    {"a printout label in other letters", "two settings share a printout label", [](Table& t, WindowNames&) {
         // Case, outer blanks and the closing colon make no difference, so both labels are the
         // same one.
         t[0].print.label = "Ballast:"; t.back().print.label = " BALLAST "; return last(t); }},
    {"a printout label that begins another", "two settings share a printout label", [](Table& t, WindowNames&) {
         // Whole labels are compared: one that merely starts with another is allowed.
         t[0].print.label = "Ballast:"; t.back().print.label = "Ballast Weight:"; return -1; }},
    {"no help topic", "a setting has no help topic", [](Table& t, WindowNames&) {
         t[0].helpTopic = 0; return 0; }},
    {"an empty list", "a list has no entries", [](Table& t, WindowNames&) {
         t[0].list.count = 0; return 0; }},
    {"a list that stands still", "a list's stored values do not rise", [](Table& t, WindowNames&) {
         t[0].list.step = 0; return 0; }},
    {"a falling list", "a list's stored values do not rise", [](Table& t, WindowNames&) {
         t[0].list.step = -1; return 0; }},
    {"four compounds", "a compound list has more entries than compounds", [](Table& t, WindowNames&) {
         t[0].list = {.count = 4, .form = TextForm::Compound}; return 0; }},
    {"three compounds", "a compound list has more entries than compounds", [](Table& t, WindowNames&) {
         t[0].list = {.count = 3, .form = TextForm::Compound}; return -1; }},
    {"a word past 32767", "a list stores values its field cannot hold", [](Table& t, WindowNames&) {
         // Two entries from 32767 run to 32768, one more than a signed 16-bit field holds; from
         // 32766 they end exactly on the limit.
         return wordList(t, 2, 32767); }},
    {"a word up to 32767", "a list stores values its field cannot hold", [](Table& t, WindowNames&) {
         wordList(t, 2, 32766); return -1; }},
    {"a word below -32768", "a list stores values its field cannot hold", [](Table& t, WindowNames&) {
         // One entry is enough here, as the first value is itself the lowest.
         return wordList(t, 1, -32769); }},
    {"a word from -32768", "a list stores values its field cannot hold", [](Table& t, WindowNames&) {
         wordList(t, 1, -32768); return -1; }},
    {"a long past its range", "a list stores values its field cannot hold", [](Table& t, WindowNames&) {
         // The second entry would be 2147483648, one past the largest signed 32-bit value,
         // although the first still fits.
         return longList(t, longMax); }},
    {"a long up to its range", "a list stores values its field cannot hold", [](Table& t, WindowNames&) {
         longList(t, longMax - 1); return -1; }},
};
// clang-format on

QString read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A file that cannot be opened and an empty one both give an empty string, so callers cannot
    // tell them apart.
    return QString::fromUtf8(file.readAll());
}

// The help documents that hold a game's topics: pado's, which holds every game, and the one of
// the game's own program, named after it.
QStringList documentsOf(const Game& game)
{
    return {QStringLiteral(":/help/pado.html"), QString::fromLatin1(game.helpDocument)};
}

QString ownDocument(const Game& game)
{
    // Depends on the order in documentsOf, where the game's own document comes last.
    return documentsOf(game).last();
}

// The text of the topic with `anchor`, up to the next heading; empty when there is none.
QString topicText(const QString& html, const QString& anchor)
{
    const qsizetype start = html.indexOf(QStringLiteral("<a name=\"%1\">").arg(anchor));
    if (start < 0)
        return {};
    static const QRegularExpression nextHeading(QStringLiteral("<h[1-6]"));
    // The search starts at the anchor, so an anchor has to stand inside or after its own heading.
    // Placed before it, the topic would end at that heading and lose its text.
    const qsizetype end = html.indexOf(nextHeading, start);
    // A length of -1 takes the rest of the document, which is how the last topic is read.
    return html.mid(start, end < 0 ? -1 : end - start);
}

// What follows "Range:" in each range line of `html`.
QStringList rangeLines(const QString& html)
{
    // The text may hold no tag before the closing one: with markup between the numbers the line
    // does not match and is not counted.
    static const QRegularExpression range(QStringLiteral("<b>Range:</b>([^<]*)</p>"));
    QStringList lines;
    for (auto it = range.globalMatch(html); it.hasNext();)
        lines.append(it.next().captured(1).trimmed());
    return lines;
}

QStringList numbersIn(const QString& text)
{
    // A hyphen directly before a digit is taken as a minus sign, so "1-5" gives "1" and "-5"; a
    // range has to be written with a word or blanks between its ends.
    static const QRegularExpression number(QStringLiteral("-?\\d+(?:\\.\\d+)?"));
    QStringList found;
    for (auto it = number.globalMatch(text); it.hasNext();)
        found.append(it.next().captured(0));
    return found;
}

// An entry's number as the help writes it: no leading blank, no suffix.
QString shownNumber(const setup::ValueList& list, int position, const ListSpec& spec)
{
    QString text = list.text(position).trimmed();
    // Cuts by length without looking at what it cuts, so each entry has to end in the suffix. An
    // empty suffix cuts nothing.
    text.chop(QLatin1String(spec.suffix).size());
    return text;
}

// The step between two shown numbers, written with their decimals: "-3.00", "-2.90" give "0.10".
QString stepBetween(const QString& a, const QString& b)
{
    const qsizetype point = a.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(a.size() - point - 1);
    // Without the point, "-3.00" and "-2.90" become -300 and -290, whose difference of 10 is
    // exact, with no floating-point rounding. Both numbers need the same count of decimals, as
    // only the first one is measured.
    const auto units = [](QString s) { return s.remove(u'.').toLongLong(); };
    return setup::patternText(units(b) - units(a), decimals, 1);
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot with the same name plus "_data"
// first to get its rows, so the names of a pair must change together.
class TestConformance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableKeepsTheRules_data();
    void tableKeepsTheRules();
    void brokenRuleIsFound_data();
    void brokenRuleIsFound();
    void helpHoldsEveryTopic_data();
    void helpHoldsEveryTopic();
    void rangeLineMatchesList_data();
    void rangeLineMatchesList();
    void everyRangeLineHasItsList_data();
    void everyRangeLineHasItsList();
};

void TestConformance::tableKeepsTheRules_data()
{
    gameRows();
}

void TestConformance::tableKeepsTheRules()
{
    QFETCH(QString, game);
    const Game& g = gameNamed(game);
    QStringList faults;
    // Faults are gathered as "code: rule" texts, so that a failed comparison shows the setting and
    // the rule and not just a count.
    for (const setup::TableFault& f : setup::tableFaults(g.settings, g.names))
        faults.append(QStringLiteral("%1: %2").arg(QLatin1String(g.settings[f.row].code),
                                                   QLatin1String(f.rule)));
    QCOMPARE(faults, QStringList());
}

void TestConformance::brokenRuleIsFound_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("breakage");
    for (const char* key : gameKeys()) {
        // The index travels in the data row in place of the breakage itself, which is no type Qt's
        // meta-object system knows.
        for (int i = 0; i < int(std::size(breakages)); ++i)
            QTest::addRow("%s: %s", key, breakages[i].name) << QString::fromLatin1(key) << i;
    }
}

void TestConformance::brokenRuleIsFound()
{
    QFETCH(QString, game);
    QFETCH(int, breakage);
    const Game& g = gameNamed(game);
    // A copy, since the breakage writes to it; the game's own table is shared by all tests.
    Table table(g.settings.begin(), g.settings.end());
    WindowNames names = g.names;
    const Breakage& b = breakages[breakage];
    const int row = b.make(table, names);
    QList<int> rows; // the rows reported for the rule
    for (const setup::TableFault& f : setup::tableFaults(table, names)) {
        // One change can break several rules at once, for example when a moved row lands on
        // another's place. Faults of the other rules are left out here.
        if (QLatin1String(f.rule) == QLatin1String(b.rule))
            rows.append(f.row);
    }
    // Exactly one report is expected for the rule, so a second row reported for it fails the test
    // as well.
    QCOMPARE(rows, row < 0 ? QList<int>() : QList<int>{row});
}

void TestConformance::helpHoldsEveryTopic_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("document");
    for (const char* key : gameKeys()) {
        for (const QString& document : documentsOf(gameNamed(QLatin1String(key))))
            QTest::addRow("%s in %s", key, qPrintable(document))
                << QString::fromLatin1(key) << document;
    }
}

void TestConformance::helpHoldsEveryTopic()
{
    QFETCH(QString, game);
    QFETCH(QString, document);
    const Game& g = gameNamed(game);
    const QString html = read(document);
    QVERIFY2(!html.isEmpty(), "the help document is missing");
    // These three topics belong to no row of the table and would be missed by the loop below.
    QList<int> topics{g.trackHelpTopic, g.fileHelpTopic, setup::GearingHelpTopic};
    for (const Setting& s : g.settings)
        topics.append(s.helpTopic);
    for (int topic : topics) {
        const QString anchor = platform::helpAnchor(topic);
        // A topic that is found holds at least its anchor tag, so empty text means that the anchor
        // is not there.
        QVERIFY2(!topicText(html, anchor).isEmpty(), qPrintable(anchor + " is missing"));
    }
}

void TestConformance::rangeLineMatchesList_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("code");
    for (const char* key : gameKeys()) {
        for (const Setting& s : gameNamed(QLatin1String(key)).settings) {
            // Compound lists are left out, as their entries are not numbers that a range line
            // could give.
            if (s.list.form != TextForm::Compound)
                QTest::addRow("%s %s", key, s.code)
                    << QString::fromLatin1(key) << QString::fromLatin1(s.code);
        }
    }
}

void TestConformance::rangeLineMatchesList()
{
    QFETCH(QString, game);
    QFETCH(QString, code);
    const Game& g = gameNamed(game);
    const Setting& s = g.settings[indexOf(g, qPrintable(code))];
    const QString topic = topicText(read(ownDocument(g)), platform::helpAnchor(s.helpTopic));
    const QStringList lines = rangeLines(topic);
    // A failed comparison returns from the test, so `lines[0]` below is reached only when there is
    // exactly one line.
    QCOMPARE(lines.size(), 1);

    const setup::ValueList list(s.list);
    const QString first = shownNumber(list, 0, s.list);
    const QString lastShown = shownNumber(list, list.count() - 1, s.list);
    // For "-3.00 to -1.00 in steps of 0.10" this reads the part before the phrase and finds
    // "-3.00" and "-1.00". The ends are compared as text, so "-3.0" would not do, and any further
    // number there fails the test.
    const QStringList ends = numbersIn(lines[0].section(QStringLiteral("in steps of"), 0, 0));
    QCOMPARE(ends, (QStringList{first, lastShown}));
    const QStringList step = numbersIn(lines[0].section(QStringLiteral("in steps of"), 1));
    // A line without the phrase leaves this part empty, and the step goes unchecked.
    if (!step.isEmpty()) {
        // Must come before the step is worked out, which reads the entry at position 1.
        QVERIFY(list.count() > 1);
        QCOMPARE(step, QStringList{stepBetween(first, shownNumber(list, 1, s.list))});
    }
}

void TestConformance::everyRangeLineHasItsList_data()
{
    gameRows();
}

// A range line in a topic that no list has would be checked by nothing.
void TestConformance::everyRangeLineHasItsList()
{
    QFETCH(QString, game);
    const Game& g = gameNamed(game);
    const QString html = read(ownDocument(g));
    int withList = 0; // range lines in the topics of the game's lists
    QList<int> topics;
    for (const Setting& s : g.settings) {
        // Settings may share a topic, and its range lines are to be counted once: two settings on
        // a topic with one line add 1, not 2.
        if (s.list.form != TextForm::Compound && !topics.contains(s.helpTopic)) {
            topics.append(s.helpTopic);
            // Each topic needs its own heading, because two anchors under one heading would both
            // count the same line.
            withList += rangeLines(topicText(html, platform::helpAnchor(s.helpTopic))).size();
        }
    }
    QCOMPARE(rangeLines(html).size(), withList);
}

// Runs without a GUI application, so the tests here can use no widgets. The include below brings
// in the moc code, which a Q_OBJECT class defined in a .cpp file needs.
QTEST_GUILESS_MAIN(TestConformance)
#include "tst_conformance.moc"
