#include "games/games.h"
#include "setup/gamefit.h"
#include "tests/games.h"
#include "tests/recordsupport.h"
#include "tests/testsupport.h"

#include <QDir>
#include <QMap>
#include <QTest>

using setup::SettingRecord;
using namespace testsupport;

// Which game a setup looks like, by the values its lists hold.
class TestGameFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixturesFitTheirGame_data();
    void fixturesFitTheirGame();
    void aGameMustStandOut_data();
    void aGameMustStandOut();
};

void TestGameFit::fixturesFitTheirGame_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("fits");      // the key of the game; empty for none
    QTest::addColumn<QList<int>>("onList"); // of NASCAR Racing's lists, of IndyCar Racing II's
    // Every fixture: a file of a game is named after it. The IndyCar Racing II file whose every
    // value changed holds 20 of 26 on NASCAR Racing's lists: a fifth more on its own. Half the
    // values of offlist-tail-150.stg are on no list of either game.
    const QMap<QString, QList<int>> onList{{"nascar-example.stg", {26, 19}},
                                           {"nascar-every-value-changed.stg", {26, 18}},
                                           {"nascar-offlist.stg", {22, 16}},
                                           {"nascar-offlist-camber-257.stg", {22, 16}},
                                           {"nascar-short-100.stg", {23, 18}},
                                           {"indycar-example.stg", {18, 31}},
                                           {"indycar-every-value-changed.stg", {20, 31}},
                                           {"offlist-tail-150.stg", {12, 14}}};
    for (const QString& file : QDir(PADO_TEST_DATA).entryList({"*.stg"})) {
        const QString game = file.section(u'-', 0, 0);
        QTest::newRow(qPrintable(file))
            << file << (games::findGame(game) ? game : QString()) << onList.value(file);
    }
}

void TestGameFit::fixturesFitTheirGame()
{
    QFETCH(QString, fixture);
    QFETCH(QString, fits);
    QFETCH(QList<int>, onList);
    const SettingRecord record = recordOf(testsupport::fixture(qPrintable(fixture)));
    QCOMPARE(setup::valuesOnList(gameNamed("nascar"), record), onList[0]);
    QCOMPARE(setup::valuesOnList(gameNamed("indycar"), record), onList[1]);
    const setup::Game* game = setup::gameFitting(games::allGames(), record);
    QCOMPARE(game ? QString::fromLatin1(game->info.key) : QString(), fits);
}

void TestGameFit::aGameMustStandOut_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("offList"); // settings of the fixture's game moved off their list
    QTest::addColumn<QStringList>("asked");   // the keys of the games asked about
    QTest::addColumn<QString>("fits");
    const QStringList both{"nascar", "indycar"};
    const QStringList six{"CRF", "PRF", "CRR", "PRR", "CLR", "PLR"};
    // 26 settings: three in four are 19.5 of them.
    QTest::newRow("six of 26 off, alone")
        << "nascar-example.stg" << six << QStringList{"nascar"} << "nascar";
    QTest::newRow("seven of 26 off, alone")
        << "nascar-example.stg" << six + QStringList{"CLF"} << QStringList{"nascar"} << "";
    QTest::newRow("none off, beside the other game")
        << "nascar-example.stg" << QStringList{} << both << "nascar";
    // 20 of 26 on NASCAR Racing's lists, and 31 of 31 on its own.
    QTest::newRow("a fifth more on the other's lists")
        << "indycar-every-value-changed.stg" << QStringList{} << both << "indycar";
    QTest::newRow("the other game alone")
        << "indycar-every-value-changed.stg" << QStringList{} << QStringList{"nascar"} << "nascar";
    // 28 of 31 on its own lists: not a fifth more than 20 of 26.
    QTest::newRow("less than a fifth more")
        << "indycar-every-value-changed.stg" << QStringList{"GAS", "FTW", "RRW"} << both << "";
}

// Three in four of its values or more, and a fifth more than on any other game's lists.
void TestGameFit::aGameMustStandOut()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, offList);
    QFETCH(QStringList, asked);
    QFETCH(QString, fits);
    const setup::Game& own = gameNamed(fixture.section('-', 0, 0));
    SettingRecord record = recordOf(testsupport::fixture(qPrintable(fixture)));
    const int before = setup::valuesOnList(own, record);
    for (const QString& code : offList)
        record.set(own.settings[indexOf(own, qPrintable(code))].field, 32000);
    QCOMPARE(setup::valuesOnList(own, record), before - int(offList.size()));
    std::vector<const setup::Game*> games;
    for (const QString& key : asked)
        games.push_back(&gameNamed(key));
    const setup::Game* game = setup::gameFitting(games, record);
    QCOMPARE(game ? QString::fromLatin1(game->info.key) : QString(), fits);
}

QTEST_GUILESS_MAIN(TestGameFit)
#include "tst_gamefit.moc"
