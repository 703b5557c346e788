#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "setup/setupdocument.h"
#include "tests/soak/soaksupport.h"
#include "tests/testsupport.h"

#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using setup::Game;
using setup::SetupDocument;
using namespace soak;
using namespace testsupport;

// Many random edits and saves on one panel, each save checked byte for byte against a copy of the
// file kept by the test itself.
class TestSoak : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editAndSaveRounds_data();
    void editAndSaveRounds();
};

void TestSoak::editAndSaveRounds_data()
{
    QTest::addColumn<QString>("game");
    QTest::newRow("nascar") << "nascar";
    QTest::newRow("indycar") << "indycar";
}

void TestSoak::editAndSaveRounds()
{
    QFETCH(QString, game);
    const Game& g = game == "nascar" ? nascar::game() : indycar::game();
    constexpr int rounds = 10000;

    QTemporaryDir dir(scratchFolder() + "/pado-soak-XXXXXX");
    QVERIFY(dir.isValid());
    // Values off the lists, and bytes after the record that every save must keep.
    const QByteArray fixture = testsupport::fixture("offlist-tail-150.stg");
    QCOMPARE(fixture.size(), 150);
    const QStringList files{dir.filePath("first.stg"), dir.filePath("second.stg")};
    QVERIFY(writeBytes(files[0], fixture));
    QMap<QString, QByteArray> disk{{files[0], fixture}}; // what each file must hold

    SetupDocument panel(g);
    QByteArray record; // what the panel's next save must write
    QString target;
    const auto load = [&](const QString& path) {
        const auto loaded = panel.initDisplay(path);
        QVERIFY_OK(loaded);
        record = firstRecord(disk[path]);
        target = path;
        for (int i = 0; i < panel.settingCount(); ++i) {
            const auto& s = g.settings[i];
            QCOMPARE(panel.position(i), entryOf(s.list, fieldAt(record, s.field.offset)));
        }
    };
    load(files[0]);

    QRandomGenerator random(20240611);
    for (int round = 0; round < rounds; ++round) {
        const int setting = int(random.bounded(panel.settingCount()));
        const auto& s = g.settings[setting];
        const int position = int(random.bounded(s.list.count));
        panel.select(setting, position);
        putField(record, s.field.offset, entryValue(s.list, position));

        // Now and then a save as to the other file, which the panel then shows.
        if (random.bounded(20) == 0)
            target = files[target == files[0] ? 1 : 0];
        const auto saved = panel.saveFileAs(target);
        QVERIFY_OK(saved);
        disk[target] = record + disk[target].mid(RecordSize);
        QVERIFY2(readBytes(target) == disk[target],
                 qPrintable(QString("round %1: %2 differs").arg(round).arg(target)));

        if (random.bounded(50) == 0) {
            load(disk.keys()[int(random.bounded(disk.size()))]);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QString("round %1: load").arg(round)));
        }
    }
}

QTEST_GUILESS_MAIN(TestSoak)
#include "tst_soak.moc"
