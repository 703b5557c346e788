/*
 * Holds the DOS file name rules to a table of names: whether a name is accepted as it stands, and
 * which accepted name is offered in its place. One slot checks each row and puts a non-empty
 * suggestion back through the validity check, so the two functions have to agree with each other.
 */
#include "platform/dosname.h"

#include <QTest>

class TestDosName : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void names_data();
    void names();
};

// Each name, whether DOS takes it as it is, and the nearest name DOS takes.
void TestDosName::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("nearest");
    QTest::newRow("8.3 already") << "qualify.stg" << true << "qualify.stg";
    QTest::newRow("eight and three") << "RACE1995.STG" << true << "RACE1995.STG";
    QTest::newRow("no extension") << "race" << true << "race";
    // Between them, every punctuation mark DOS allows.
    QTest::newRow("punctuation, eight and three") << "_-!#$%&'.()@" << true << "_-!#$%&'.()@";
    QTest::newRow("the rest of the punctuation") << "^{}~.~" << true << "^{}~.~";
    // The base keeps its first eight characters, so qualifying-fast becomes qualifyi, and the
    // extension is unchanged.
    QTest::newRow("base too long") << "qualifying-fast.stg" << false << "qualifyi.stg";
    QTest::newRow("blank dropped") << "my setup.stg" << false << "mysetup.stg";
    QTest::newRow("case kept") << "My Long Setup.STG" << false << "MyLongSe.STG";
    QTest::newRow("extension too long") << "race.stgx" << false << "race.stg";
    // The last dot starts the extension and the dot before it is dropped, so race.v2 becomes
    // racev2.
    QTest::newRow("two dots: the last parts") << "race.v2.stg" << false << "racev2.stg";
    QTest::newRow("plus and equals") << "a+b=c.stg" << false << "abc.stg";
    QTest::newRow("letters beyond ASCII") << "über.stg" << false << "ber.stg";
    QTest::newRow("trailing dot") << "race." << false << "race";
    QTest::newRow("bad characters in the extension") << "race.s t" << false << "race.st";
    QTest::newRow("nothing left of the base") << "+++.stg" << false << "";
    QTest::newRow("leading dot") << ".stg" << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void TestDosName::names()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QFETCH(QString, nearest);
    QCOMPARE(platform::isDosName(name), valid);
    QCOMPARE(platform::nearestDosName(name), nearest);
    // An empty result means there is nothing to offer. The empty name is itself not valid, so it
    // can't go through this check.
    if (!nearest.isEmpty())
        QVERIFY(platform::isDosName(nearest));
}

QTEST_GUILESS_MAIN(TestDosName)
#include "tst_dosname.moc"
