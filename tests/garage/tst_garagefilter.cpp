/*
 * Tests the filter that stands between the garage's model and its views: the rows it keeps for a
 * typed text, a track or a difference from the reference setup, their order, and what it signals.
 * Before a test, init() fills a new model with six files in three folders and sorts the filter by
 * file name, so that lists of names can be compared in a fixed order. The tests then change the
 * model or the filter and read the result through the filter's rows, using mapToSource() where a
 * row of the model is needed. The sorting test instead scans a demo game written to disk.
 */
#include "garage/garagefilter.h"
#include "garage/garagemodel.h"
#include "garage/trackscanner.h"
#include "tests/games.h"
#include "tests/garage/garagesupport.h"
#include "tests/testsupport.h"
#include "tools/demogame.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using garage::FileColumn;
using garage::FirstSettingColumn;
using garage::GarageFilter;
using garage::GarageModel;
using garage::SetupFile;
using garage::SizeColumn;
using garage::TrackColumn;
using garage::TrackFolder;
using namespace testsupport;

// Qt Test runs init() and cleanup() around each data row, so no row sees the text, track or
// reference that another one set.
class TestGarageFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void textKeepsTheRowsHoldingIt_data();
    void textKeepsTheRowsHoldingIt();
    void everyValueIsFound_data() { gameRows(); }
    void everyValueIsFound();
    void oneTrack_data() { gameRows(); }
    void oneTrack();
    void differsFromTheReference_data() { gameRows(); }
    void differsFromTheReference();
    void differsShownChangesAreSaid_data();
    void differsShownChangesAreSaid();
    void rowsFollowTheModel_data() { gameRows(); }
    void rowsFollowTheModel();
    void trackNamedAnewIsFilteredAnew_data() { gameRows(); }
    void trackNamedAnewIsFilteredAnew();
    void everyColumnSorts_data() { gameRows(); }
    void everyColumnSorts();

private:
    // `row` counts the filter's rows, not the model's, so the same number can mean another file
    // after a filter or sort change.
    [[nodiscard]] QString cell(int row, int column) const
    {
        return m_filter->index(row, column).data().toString();
    }
    [[nodiscard]] QStringList shownFiles() const;
    [[nodiscard]] std::vector<std::optional<std::int32_t>> valuesOf(const QString& name) const;
    [[nodiscard]] bool holds(int sourceRow, const QString& text) const;

    const setup::Game* m_game = nullptr;
    // The order of these three matters: members are destroyed from the last to the first, so the
    // tester and the filter go before the model they were built on.
    std::unique_ptr<GarageModel> m_model;
    std::unique_ptr<GarageFilter> m_filter;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// Two catalogue tracks and an add-on track, whose files are each different; one file holds a value
// on no list, one cannot be read.
void TestGarageFilter::init()
{
    // The tag of the data row picks the game. A test without data rows, or with rows named after
    // their case, gets "nascar".
    const QByteArray tag = QTest::currentDataTag();
    m_game = &gameNamed(tag.startsWith("indycar") ? "indycar" : "nascar");
    m_model = std::make_unique<GarageModel>(*m_game);
    m_filter = std::make_unique<GarageFilter>(*m_model);
    m_tester = std::make_unique<QAbstractItemModelTester>(m_filter.get());
    const auto demo = [this](int i) { return tools::demoSetting(*m_game, i); };
    // offListValue() counts up from the first list entry plus one until it meets a value that is
    // on no entry and that the field gives back unchanged.
    const QByteArray off = holding(demo(3), m_game->settings[0], offListValue(m_game->settings[0]));
    // The second member of the folder is its place in the catalogue, -1 for an add-on track. The
    // last argument says that this is the last part of the folder, so one call reads it whole.
    m_model->addFiles({"/game/tracks/first", 0},
                      {setupFile("qualify.stg", demo(0)), setupFile("RACE.STG", demo(1))}, true);
    m_model->addFiles({"/game/tracks/second", 1}, {setupFile("fast.stg", demo(2))}, true);
    m_model->addFiles({"/game/tracks/mytrack", -1},
                      {setupFile("mine.stg", demo(4)), setupFile("offlist.stg", off),
                       setupFile("broken.stg", {}, "permission denied")},
                      true);
    // Notes go by folder and then by file name; the add-on track's files are left without any.
    m_model->setNotes({{"/game/tracks/first", {{"qualify.stg", "Tight in turn 2"}}},
                       {"/game/tracks/second", {{"fast.stg", "loose on exit"}}}});
    // The lists of names the tests expect rest on this order, in which letter case does not count:
    // "qualify.stg" comes before "RACE.STG".
    m_filter->sort(FileColumn);
}

void TestGarageFilter::cleanup()
{
    // The reverse of the order in init(): the tester watches the filter, and the filter reads the
    // model.
    m_tester.reset();
    m_filter.reset();
    m_model.reset();
}

QStringList TestGarageFilter::shownFiles() const
{
    // The names come in the order shown, so a comparison with this list checks the sorting as well
    // as the filtering.
    QStringList names;
    for (int r = 0; r < m_filter->rowCount(); ++r)
        names.append(cell(r, FileColumn));
    return names;
}

std::vector<std::optional<std::int32_t>> TestGarageFilter::valuesOf(const QString& name) const
{
    // Looks only in the folder "first", so `name` must be "qualify.stg" or "RACE.STG" unless a
    // test has added more files there. The values are read from the model and do not depend on
    // what the filter shows.
    const int row = m_model->rowOf("/game/tracks/first/" + name);
    std::vector<std::optional<std::int32_t>> values;
    for (int s = 0; s < m_model->settingCount(); ++s)
        values.push_back(m_model->value(row, s));
    return values;
}

// Whether the track, the file name or a setting's cell of a row of the model shows `text`.
bool TestGarageFilter::holds(int sourceRow, const QString& text) const
{
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // Size, date and steps are not searched. Otherwise a typed "128" would keep every file of
        // that length, whatever its settings.
        const bool searched = c < SizeColumn || c == garage::NoteColumn ||
                              c == garage::ProblemColumn || c >= FirstSettingColumn;
        if (searched &&
            m_model->index(sourceRow, c).data().toString().contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void TestGarageFilter::textKeepsTheRowsHoldingIt_data()
{
    // The placeholder is needed because Qt Test calls this function before init() runs for its
    // rows, and the text depends on the game chosen there.
    QTest::addColumn<QString>("text"); // "<off list>": the shown value on no list
    QTest::addColumn<bool>("settingsSearched");
    QTest::addColumn<QStringList>("kept"); // by file name
    const QStringList all{"broken.stg",  "fast.stg",    "mine.stg",
                          "offlist.stg", "qualify.stg", "RACE.STG"};
    QTest::newRow("nothing typed") << "" << true << all;
    QTest::newRow("a file name, in capitals") << "QUAL" << true << QStringList{"qualify.stg"};
    QTest::newRow("a DOS file name, in lower case")
        << "race.stg" << true << QStringList{"RACE.STG"};
    // No file is called this: the words come from the track's shown name, which ends in "(add-on
    // track)" for a folder with catalogue number -1.
    QTest::newRow("an add-on track")
        << "add-on" << true << QStringList{"broken.stg", "mine.stg", "offlist.stg"};
    QTest::newRow("a value on no list") << "<off list>" << true << QStringList{"offlist.stg"};
    // The same text as in the row before now finds nothing, which shows that the match came from
    // the setting's cell alone.
    QTest::newRow("a value on no list, its setting hidden")
        << "<off list>" << false << QStringList();
    QTest::newRow("a file name, the settings hidden") << "fast" << false << QStringList{"fast.stg"};
    QTest::newRow("a note, in capitals") << "TIGHT" << true << QStringList{"qualify.stg"};
    QTest::newRow("a note, the settings hidden") << "loose" << false << QStringList{"fast.stg"};
    // Found in the problem column, where the model puts "Cannot be read: " before the reason given
    // with the file.
    QTest::newRow("a problem") << "cannot be read" << true << QStringList{"broken.stg"};
    QTest::newRow("nothing holds it") << "no such text" << true << QStringList();
}

void TestGarageFilter::textKeepsTheRowsHoldingIt()
{
    QFETCH(QString, text);
    QFETCH(bool, settingsSearched);
    QFETCH(QStringList, kept);
    // Trimmed because the cells show a setting's text without the padding of the list's own text.
    if (text == "<off list>")
        text = setup::ValueList(m_game->settings[0].list)
                   .shownText(offListValue(m_game->settings[0]))
                   .trimmed();
    // An empty list takes the setting columns out of the search. Track, file name, note and
    // problem are still searched, as the rows "fast" and "loose" expect.
    if (!settingsSearched)
        m_filter->setSearchedSettings({});
    m_filter->setText(text);
    QCOMPARE(shownFiles(), kept);
    // An empty text keeps every row, so the six files are back.
    m_filter->setText({});
    QCOMPARE(m_filter->rowCount(), m_model->rowCount());
}

// The text of every value a file holds finds the rows showing it, and those alone.
void TestGarageFilter::everyValueIsFound()
{
    for (int s = 0; s < m_model->settingCount(); ++s) {
        for (int row = 0; row < m_model->rowCount(); ++row) {
            // A file that cannot be read shows no values. Its empty text must be skipped, since it
            // would filter nothing.
            const QString text = m_model->shownValue(row, s);
            if (text.isEmpty())
                continue;
            m_filter->setText(text);
            // The expected number is counted from the model's cells and not from the filter. A
            // short text such as "2" may also stand in a note ("Tight in turn 2") or in another
            // setting, and those rows count too.
            int holding = 0;
            for (int r = 0; r < m_model->rowCount(); ++r)
                holding += holds(r, text) ? 1 : 0;
            // Equal numbers here, and the text in each row kept below, together mean that the
            // filter shows exactly the rows holding it.
            QVERIFY2(m_filter->rowCount() == holding, qPrintable(m_game->settings[s].code + text));
            for (int r = 0; r < m_filter->rowCount(); ++r)
                QVERIFY(holds(m_filter->mapToSource(m_filter->index(r, 0)).row(), text));
        }
    }
}

void TestGarageFilter::oneTrack()
{
    // The model hands out track numbers itself, so the number is looked up through a file of the
    // track.
    const int second = m_model->trackOf(m_model->rowOf("/game/tracks/second/fast.stg"));
    m_filter->setTrack(second);
    QCOMPARE(shownFiles(), QStringList{"fast.stg"});
    // The two conditions are joined by "and": "qualify" is found only in the folder "first", so
    // nothing is left of the second track.
    m_filter->setText("qualify"); // and the text too
    QCOMPARE(shownFiles(), QStringList());
    m_filter->setText({});
    // -1 stands for no track chosen and brings the other tracks back.
    m_filter->setTrack(-1);
    QCOMPARE(m_filter->rowCount(), m_model->rowCount());
}

// Against panel 1's values: the setups that differ stay, an unreadable one among them, and the
// settings in which they differ are marked.
void TestGarageFilter::differsFromTheReference()
{
    m_model->setReference(valuesOf("qualify.stg"));
    // Setting a reference alone hides nothing; the filter acts on it only once
    // setDiffersOnly(true) is called.
    QCOMPARE(m_filter->rowCount(), m_model->rowCount()); // not yet asked for
    m_filter->setDiffersOnly(true);
    QVERIFY(m_filter->differsOnly());
    QVERIFY(!shownFiles().contains("qualify.stg"));
    // Of six rows only the reference's own is gone. "broken.stg" has no values to compare and
    // stays.
    QCOMPARE(m_filter->rowCount(), m_model->rowCount() - 1);
    const auto reference = valuesOf("qualify.stg");
    for (int r = 0; r < m_filter->rowCount(); ++r) {
        const int row = m_filter->mapToSource(m_filter->index(r, 0)).row();
        for (int c = 0; c < m_filter->columnCount(); ++c) {
            // An unreadable row is kept but gets no marks, hence isReadable(). The columns before
            // the first setting are never marked either.
            const bool differs =
                c >= FirstSettingColumn && m_model->isReadable(row) &&
                m_model->value(row, GarageModel::settingOf(c)) != reference[c - FirstSettingColumn];
            QCOMPARE(m_filter->index(r, c).data(GarageFilter::DiffersRole).toBool(), differs);
        }
    }
    // With the filter still on, a new reference must sort the rows out again: the old reference's
    // file comes back and the new one's goes.
    m_model->setReference(valuesOf("RACE.STG"));
    QVERIFY(shownFiles().contains("qualify.stg"));
    QVERIFY(!shownFiles().contains("RACE.STG"));
    // The reference is still set here, so it is the switch alone that brings the rows back and
    // takes the marks away.
    m_filter->setDiffersOnly(false);
    QCOMPARE(m_filter->rowCount(), m_model->rowCount());
    for (int c = 0; c < m_filter->columnCount(); ++c)
        QVERIFY(!m_filter->index(0, c).data(GarageFilter::DiffersRole).toBool());
}

void TestGarageFilter::differsShownChangesAreSaid_data()
{
    // The word chooses both the state the test starts from and the step it watches.
    QTest::addColumn<QString>("change");
    QTest::newRow("only differing setups asked for") << "on";
    QTest::newRow("every setup asked for again") << "off";
    QTest::newRow("panel 1 changed") << "reference";
}

// A view marks the settings that differ: it is told of every cell whose mark comes or goes.
void TestGarageFilter::differsShownChangesAreSaid()
{
    QFETCH(QString, change);
    m_model->setReference(valuesOf("qualify.stg"));
    // For "off" and "reference" the filter must be on beforehand, so that there are marks to lose
    // or to change.
    if (change != "on")
        m_filter->setDiffersOnly(true);
    // Marks are noted as "file/column", for example "fast.stg/9", because row numbers shift when
    // rows come or go.
    auto marks = [this] {
        QStringList marked;
        for (int r = 0; r < m_filter->rowCount(); ++r) {
            for (int c = FirstSettingColumn; c < m_filter->columnCount(); ++c) {
                if (m_filter->index(r, c).data(GarageFilter::DiffersRole).toBool())
                    marked.append(cell(r, FileColumn) + u'/' + QString::number(c));
            }
        }
        return marked;
    };
    const QStringList before = marks();
    // Made only now, so that signals from the preparation above are not taken for signals of the
    // change.
    QSignalSpy changed(m_filter.get(), &QAbstractItemModel::dataChanged);
    if (change == "on")
        m_filter->setDiffersOnly(true);
    else if (change == "off")
        m_filter->setDiffersOnly(false);
    else
        m_model->setReference(valuesOf("RACE.STG"));
    const QStringList after = marks();
    // Without a real change of marks the loop below would pass even if nothing were signalled.
    QVERIFY(before != after);
    // Every row still shown whose marks changed lies in a range that was said to change.
    for (int r = 0; r < m_filter->rowCount(); ++r) {
        bool said = false;
        for (const QList<QVariant>& signal : changed) {
            const QModelIndex from = signal[0].toModelIndex();
            const QModelIndex to = signal[1].toModelIndex();
            const auto roles = signal[2].value<QList<int>>();
            // The range must cover the row and reach from the first setting, or a column before
            // it, to the last column. In dataChanged an empty list of roles means that all roles
            // may have changed.
            said =
                said || (from.row() <= r && r <= to.row() && from.column() <= FirstSettingColumn &&
                         to.column() == m_filter->columnCount() - 1 &&
                         (roles.isEmpty() || roles.contains(GarageFilter::DiffersRole)));
        }
        const QString file = cell(r, FileColumn) + u'/';
        // A row needs no signal if its marks are as before, like "broken.stg", which has none
        // either way. One that has just come in, like "qualify.stg" under the new reference, had
        // none before and must be covered.
        QVERIFY2(said || before.filter(file) == after.filter(file), qPrintable(file));
    }
}

// Rows the model gains, changes or loses are kept, placed and left out as the filter says.
void TestGarageFilter::rowsFollowTheModel()
{
    // `same` holds the bytes of "qualify.stg", the reference, and `other` those of "RACE.STG".
    const QByteArray same = tools::demoSetting(*m_game, 0);
    const QByteArray other = tools::demoSetting(*m_game, 1);
    m_model->setReference(valuesOf("qualify.stg"));
    m_filter->setDiffersOnly(true);
    // Both conditions now apply: a row is shown only if it holds "new" and differs from the
    // reference.
    m_filter->setText("new");
    QCOMPARE(m_filter->rowCount(), 0);
    const TrackFolder first{"/game/tracks/first", 0};
    // Reads the whole folder again, with the contents of the two "new" files chosen by the caller;
    // a second call changes rows that exist already.
    auto read = [&](const QByteArray& b, const QByteArray& c) {
        m_model->addFiles(first,
                          {setupFile("qualify.stg", same), setupFile("RACE.STG", other),
                           setupFile("new-b.stg", b), setupFile("new-c.stg", c),
                           setupFile("NEW-A.STG", other)},
                          true);
    };
    read(same, other);
    QCOMPARE(shownFiles(), QStringList({"NEW-A.STG", "new-c.stg"})); // new-b is as panel 1
    // The contents are swapped, so one row has to come in and the other go out through a change of
    // data alone, with no row added or removed in the model.
    read(other, same);
    QCOMPARE(shownFiles(), QStringList({"NEW-A.STG", "new-b.stg"}));
    // The files missing from this complete reading lose their rows; "new-b.stg" still differs and
    // stays.
    m_model->addFiles(first, {setupFile("qualify.stg", same), setupFile("new-b.stg", other)}, true);
    QCOMPARE(shownFiles(), QStringList{"new-b.stg"});
    QVERIFY(m_model->removeFolder("/game/tracks/first"));
    QCOMPARE(m_filter->rowCount(), 0);
}

// A track whose name changes is shown, or not, by its new name.
void TestGarageFilter::trackNamedAnewIsFilteredAnew()
{
    // Catalogue track 2 is not among the folders init() adds, so its name is on no row yet.
    const QString name = QLatin1String(m_game->catalogue[2].displayName);
    m_model->addFiles({"/game/tracks/OTHER", -1},
                      {setupFile("x.stg", tools::demoSetting(*m_game, 0))}, true);
    m_filter->setText(name);
    QCOMPARE(shownFiles(), QStringList());
    // The same folder and file with the same bytes: only the catalogue number differs, and with it
    // the name shown for the track.
    m_model->addFiles({"/game/tracks/OTHER", 2},
                      {setupFile("x.stg", tools::demoSetting(*m_game, 0))}, true);
    QCOMPARE(shownFiles(), QStringList{"x.stg"});
    QCOMPARE(cell(0, TrackColumn), name);
}

void TestGarageFilter::everyColumnSorts()
{
    QTemporaryDir dir;
    const QString gameFolder = dir.filePath("game");
    QVERIFY_OK(tools::makeDemoGame(*m_game, gameFolder));
    // A file cut to 100 bytes gives the sort a shorter length and values that are missing and read
    // as 0.
    QVERIFY(
        writeBytes(gameFolder + "/tracks/" + tools::demoTracks(*m_game)[0].folder + "/short.stg",
                   tools::demoSetting(*m_game, 0).left(100)));
    GarageModel model(*m_game);
    GarageFilter filter(model);
    // Scanner, filter and model are destroyed in this order, the reverse of their making, so
    // neither of the first two outlives the model it uses.
    garage::TrackScanner scanner(model);
    scanner.start(gameFolder);
    // qWaitFor() keeps the event loop running while it waits, and gives up after ten seconds.
    QVERIFY(QTest::qWaitFor([&scanner] { return !scanner.isBusy(); }, 10000));
    auto text = [&filter](int row, int column) {
        return filter.index(row, column).data().toString();
    };
    const int columns = filter.columnCount();
    for (int c = 0; c < columns; ++c) {
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            filter.sort(c, order);
            for (int r = 1; r < filter.rowCount(); ++r) {
                // lessThan() takes rows of the model, so both neighbours are mapped back from the
                // filter's order.
                const int a = filter.mapToSource(filter.index(r - 1, c)).row();
                const int b = filter.mapToSource(filter.index(r, c)).row();
                // Neighbours in order: the later never before the earlier.
                const bool outOfOrder =
                    order == Qt::AscendingOrder ? model.lessThan(c, b, a) : model.lessThan(c, a, b);
                QVERIFY2(!outOfOrder, qPrintable(QString("column %1 row %2").arg(c).arg(r)));
                // Compared as numbers, since as texts "1000" would come before "200".
                if (c == SizeColumn && order == Qt::AscendingOrder)
                    QVERIFY(text(r - 1, SizeColumn).toInt() <= text(r, SizeColumn).toInt());
                // The values are optionals, and an empty one is less than any number, so
                // unreadable files come first in ascending order.
                if (c >= FirstSettingColumn && order == Qt::AscendingOrder)
                    QVERIFY(model.value(a, c - FirstSettingColumn) <=
                            model.value(b, c - FirstSettingColumn));
                if (c == FileColumn && order == Qt::AscendingOrder)
                    QVERIFY(
                        text(r - 1, FileColumn).compare(text(r, FileColumn), Qt::CaseInsensitive) <=
                        0);
            }
        }
    }
}

// No widget or window is used, so an application without a GUI is enough. The .moc include below
// is needed because the class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestGarageFilter)
#include "tst_garagefilter.moc"
