/*
 * Checks the lists of values that each setting offers: the text of an entry, its stored number,
 * and the way back from number to position. The rows name a game and a setting code, from which a
 * helper builds the list afresh out of the game's own table, so a change to those tables shows up
 * here. Separate rows cover the number formatting, the length of the lists and stored numbers that
 * no entry has. The last test takes no rows and walks every list of both games.
 */
#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "setup/valuelist.h"
#include "tests/games.h"

#include <QTest>

using setup::Game;
using setup::ValueList;

using namespace testsupport;

namespace {

ValueList listOf(const QString& game, const QString& code)
{
    for (const auto& s : gameNamed(game).settings) {
        if (QLatin1String(s.code) == code)
            return ValueList(s.list);
    }
    // A mistyped code in a row aborts the run instead of testing some other list. qFatal() does
    // not return, so no return value is needed after it.
    qFatal("no setting %s", qPrintable(code));
}

} // namespace

class TestValueList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void patternText_data();
    void patternText();
    void entries_data();
    void entries();
    void counts_data();
    void counts();
    void offList_data();
    void offList();
    void valuesRiseAndTextsDiffer();
};

void TestValueList::patternText_data()
{
    // The units count steps of the last decimal place: -300 with 2 decimals is -3.00, and with
    // none it is -300. The row names give the pattern that the two numbers stand for.
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("minDigits");
    QTest::addColumn<QString>("text");
    QTest::newRow("#0.00 negative") << qint64(-300) << 2 << 1 << "-3.00";
    QTest::newRow("#0.00 zero has no sign") << qint64(0) << 2 << 1 << "0.00";
    // The whole part is 0 here, and an integer 0 carries no sign, so the minus has to be put in
    // separately. The fraction also needs its zeros: -10 with 3 decimals is -0.010.
    QTest::newRow("#0.00 below one") << qint64(-10) << 2 << 1 << "-0.10";
    QTest::newRow("#0.00 two digits") << qint64(1190) << 2 << 1 << "11.90";
    QTest::newRow("#0.000") << qint64(-1500) << 3 << 1 << "-1.500";
    QTest::newRow("#0.000 small") << qint64(-10) << 3 << 1 << "-0.010";
    QTest::newRow("0.0 whole") << qint64(50) << 1 << 1 << "5.0";
    QTest::newRow("##0") << qint64(-300) << 0 << 1 << "-300";
    QTest::newRow("##0 zero") << qint64(0) << 0 << 1 << "0";
    QTest::newRow("0000") << qint64(1600) << 0 << 4 << "1600";
    QTest::newRow("0000 pads") << qint64(7) << 0 << 4 << "0007";
    // The magnitude of this number does not fit in a qint64, so negating it there before writing
    // the digits would overflow.
    QTest::newRow("most negative")
        << std::numeric_limits<qint64>::min() << 0 << 1 << "-9223372036854775808";
}

void TestValueList::patternText()
{
    QFETCH(qint64, units);
    QFETCH(int, decimals);
    QFETCH(int, minDigits);
    QFETCH(QString, text);
    QCOMPARE(setup::patternText(units, decimals, minDigits), text);
}

void TestValueList::entries_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // Builds the row name from game, code and position, so a failure points at one entry of one
    // list.
    auto row = [](const char* game, const char* code, int position, const char* text, int value) {
        QTest::addRow("%s %s %d", game, code, position)
            << QString::fromLatin1(game) << QString::fromLatin1(code) << position
            << QString::fromLatin1(text) << value;
    };
    // NASCAR Racing: first, last and the telling entries.
    row("nascar", "CRF", 0, "Soft", 0);
    row("nascar", "CLF", 2, "Hard", 2);
    // The leading blank is part of the entry's text and is compared too.
    row("nascar", "PRF", 0, " 30", 30);
    row("nascar", "PLF", 30, " 60", 60);
    row("nascar", "CamRF", 0, "-3.00", -300);
    row("nascar", "CamRF", 5, "-2.50", -250);
    row("nascar", "CamRF", 29, "-0.10", -10);
    // Position 30 is where the sign changes: the list starts at -300 and rises by 10, so -300 + 30
    // * 10 is 0. The neighbours at 29 and 31 show that only the negative side has a sign.
    row("nascar", "CamRF", 30, "0.00", 0);
    row("nascar", "CamLF", 31, "0.10", 10);
    row("nascar", "CamLF", 60, "3.00", 300);
    // The list starts at 1 gallon, not 0, so position and shown number differ by one: 22 gallons
    // are at 21 and stored as 2200.
    row("nascar", "GAS", 0, " 1", 100);
    row("nascar", "GAS", 21, " 22", 2200);
    row("nascar", "SRF", 0, " 0%", 0);
    row("nascar", "SRF", 100, " 100%", 100);
    row("nascar", "GR1", 0, "2.50", 250);
    row("nascar", "GR1", 73, "9.80", 980);
    row("nascar", "GR2", 74, "9.90", 990);
    // The text grows by a digit between positions 74 and 75, from 9.90 to 10.00, while the stored
    // number goes on in steps of 10.
    row("nascar", "GR3", 75, "10.00", 1000);
    row("nascar", "GR4", 76, "10.10", 1010);
    row("nascar", "GR4", 94, "11.90", 1190);
    row("nascar", "STL", 0, " 5", 5);
    row("nascar", "STL", 25, " 30", 30);
    row("nascar", "FTW", 0, "3.5", 35);
    row("nascar", "FTW", 15, "5.0", 50);
    // Stored in hundredths but shown without decimals, so 4000 reads "40". The front setting above
    // it is stored in tenths, which is why the scale belongs to each list.
    row("nascar", "RRW", 0, "40", 4000);
    row("nascar", "RRW", 30, "70", 7000);
    row("nascar", "STG", 0, "-1.500", -1500);
    row("nascar", "STG", 149, "-0.010", -10);
    row("nascar", "STG", 150, "0.000", 0);
    row("nascar", "STG", 151, "0.010", 10);
    row("nascar", "STG", 230, "0.800", 800);
    row("nascar", "STG", 300, "1.500", 1500);
    row("nascar", "LBS", 0, "1600", 1600);
    row("nascar", "RBS", 60, "1900", 1900);
    row("nascar", "CWT", 0, "-300", -300);
    row("nascar", "CWT", 59, "-5", -5);
    row("nascar", "CWT", 60, "0", 0);
    row("nascar", "CWT", 61, "5", 5);
    row("nascar", "CWT", 120, "300", 300);
    // IndyCar Racing II.
    row("indycar", "CRR", 1, "Medium", 1);
    row("indycar", "PRF", 0, " 23", 23);
    row("indycar", "PLR", 22, " 45", 45);
    row("indycar", "CamRR", 29, "-0.10", -10);
    row("indycar", "CamLR", 30, "0.00", 0);
    row("indycar", "CamLF", 31, "0.10", 10);
    row("indycar", "SRF", 0, " 0%", 0);
    row("indycar", "SLF", 20, " 100%", 100);
    row("indycar", "GAS", 0, " 0", 0);
    row("indycar", "GAS", 40, " 40", 4000);
    row("indycar", "FTW", 0, "3.00", 300);
    row("indycar", "FTW", 1, "3.20", 320);
    // The step is 20 here: 300 + 75 * 20 gives 1800, shown as 18.00.
    row("indycar", "RRW", 75, "18.00", 1800);
    row("indycar", "STG", 0, "-1.000", -1000);
    row("indycar", "STG", 9, "-0.100", -100);
    row("indycar", "STG", 10, "0.000", 0);
    row("indycar", "STG", 20, "1.000", 1000);
    row("indycar", "GR5", 74, "9.90", 990);
    row("indycar", "GR6", 75, "10.00", 1000);
    row("indycar", "STL", 25, " 30", 30);
    // Shown and stored numbers part by one: the first entry reads 1 and is stored as 0. For ARF
    // further down, the first entry also reads 1 but is stored as 1.
    row("indycar", "BST", 0, " 1", 0);
    row("indycar", "BST", 8, " 9", 8);
    row("indycar", "BRK", 0, " 0", 0);
    row("indycar", "BRK", 7, " 7", 7);
    row("indycar", "ARF", 0, " 1", 1);
    row("indycar", "ARR", 7, " 8", 8);
}

void TestValueList::entries()
{
    QFETCH(QString, game);
    QFETCH(QString, code);
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(int, value);
    const ValueList list = listOf(game, code);
    QCOMPARE(list.text(position), text);
    QCOMPARE(list.value(position), value);
    // Going back from the stored number must give the position the row began with. The expected
    // side is wrapped in an optional because positionOf() returns an empty one for a number on no
    // list.
    QCOMPARE(list.positionOf(value), std::optional<int>(position));
}

void TestValueList::counts_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<int>("count");
    // One row covers several codes, separated by single blanks, that must have lists of the same
    // length.
    auto row = [](const char* game, const char* codes, int count) {
        QTest::addRow("%s %s", game, codes)
            << QString::fromLatin1(game) << QString::fromLatin1(codes).split(u' ') << count;
    };
    row("nascar", "CRF CRR CLR CLF", 3);
    row("nascar", "PRF PRR PLR PLF", 31);
    row("nascar", "CamRF CamLF", 61);
    row("nascar", "GAS", 22);
    row("nascar", "SRF SRR SLR SLF", 101);
    row("nascar", "GR1 GR2 GR3 GR4", 95);
    row("nascar", "STL", 26);
    row("nascar", "FTW", 16);
    row("nascar", "RRW", 31);
    // From -1500 to 1500 in steps of 10 makes 300 steps and so 301 entries; the indycar list runs
    // from -1000 to 1000 in steps of 100 and has 21.
    row("nascar", "STG", 301);
    row("nascar", "LBS RBS", 61);
    row("nascar", "CWT", 121);
    row("indycar", "CRF CRR CLR CLF", 3);
    row("indycar", "PRF PRR PLR PLF", 23);
    row("indycar", "CamRF CamRR CamLR CamLF", 61);
    row("indycar", "SRF SRR SLR SLF", 21);
    row("indycar", "GAS", 41);
    row("indycar", "FTW RRW", 76);
    row("indycar", "STG", 21);
    row("indycar", "GR1 GR2 GR3 GR4 GR5 GR6", 95);
    row("indycar", "STL", 26);
    row("indycar", "BST", 9);
    row("indycar", "BRK ARF ARR", 8);
}

void TestValueList::counts()
{
    QFETCH(QString, game);
    QFETCH(QStringList, codes);
    QFETCH(int, count);
    for (const QString& code : codes)
        QCOMPARE(listOf(game, code).count(), count);
    // The rows above name 26 codes for nascar and 31 for indycar. A setting added to a game
    // without a row here changes its total and fails.
    QCOMPARE(gameNamed(QStringLiteral("nascar")).settings.size(), 26u);
    QCOMPARE(gameNamed(QStringLiteral("indycar")).settings.size(), 31u);
}

void TestValueList::offList_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("value");
    // Lies between the entries stored as -260 and -250. The result must be no position, not the
    // nearest one.
    QTest::newRow("camber between entries") << "nascar"
                                            << "CamRF" << -255;
    QTest::newRow("stagger beyond the end") << "nascar"
                                            << "STG" << 1510;
    QTest::newRow("compound 3") << "nascar"
                                << "CRF" << 3;
    QTest::newRow("compound below") << "nascar"
                                    << "CRF" << -1;
    QTest::newRow("fuel off its step") << "indycar"
                                       << "GAS" << 3050;
    // Within the range but off the step: counting from 300 by 20 gives 1200 and then 1220.
    QTest::newRow("wing off its step") << "indycar"
                                       << "FTW" << 1210;
    // 9 is the text of the last entry, whose stored number is 8, so this fails if shown and stored
    // numbers are mixed up.
    QTest::newRow("boost 9") << "indycar"
                             << "BST" << 9;
    QTest::newRow("anti-roll 0") << "indycar"
                                 << "ARF" << 0;
}

void TestValueList::offList()
{
    QFETCH(QString, game);
    QFETCH(QString, code);
    QFETCH(int, value);
    QCOMPARE(listOf(game, code).positionOf(value), std::nullopt);
}

// Loading relies on this: one entry per stored value and one text per entry.
void TestValueList::valuesRiseAndTextsDiffer()
{
    for (const Game* game : {&nascar::game(), &indycar::game()}) {
        for (const auto& s : game->settings) {
            const ValueList list(s.list);
            // Strictly rising numbers also rule out duplicates, so a stored number can belong to
            // one position only. The loop starts at 1 because each entry is compared with the one
            // before it.
            for (int i = 1; i < list.count(); ++i)
                QVERIFY2(list.value(i) > list.value(i - 1), s.code);
            QStringList texts = list.texts();
            QCOMPARE(texts.size(), qsizetype(list.count()));
            // removeDuplicates() returns how many texts it took out, so 0 means that no two
            // entries look alike. It changes the list, which is why the size is compared first.
            QCOMPARE(texts.removeDuplicates(), 0);
        }
    }
}

QTEST_GUILESS_MAIN(TestValueList)
#include "tst_valuelist.moc"
