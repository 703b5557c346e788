/*
 * Tests the garage's table model, which turns the files read from track folders into rows, with
 * fixed columns first and one column for each setting of the game after them. Folders are handed
 * in through addFiles(), whole or in parts, as a scan would do it; the tests then check cells,
 * sort order, tracks and the signals sent. Where a text or value needs a yardstick, it comes from
 * the setup panel's own document or from the setting's list. Much of the rest is about change: a
 * reference setup, notes, setups whose files are gone, and folders read again, each of which
 * should touch only the rows it concerns. A model tester watches the model throughout.
 */
#include "garage/garagemodel.h"
#include "setup/setupdocument.h"
#include "tests/games.h"
#include "tests/garage/garagesupport.h"
#include "tests/testsupport.h"
#include "tools/demogame.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

using garage::GarageModel;
using garage::SetupFile;
using garage::TrackFolder;
using namespace testsupport;

namespace {

// The folder of an add-on track ("/game/tracks/mine"), or of catalogue track `catalogue`.
TrackFolder folder(const QString& name, int catalogue = -1)
{
    // The prefix is the one rows() cuts off again and the tests write out in full when they look
    // up a path.
    return {"/game/tracks/" + name, catalogue};
}

QStringList files(const QString& names)
{
    // Empty parts are skipped so that an empty text gives no names at all, rather than one empty
    // name. The step "a: " below needs this to read a folder without files.
    return names.split(u',', Qt::SkipEmptyParts);
}

// Every row as "folder/name", in order.
QStringList rows(const GarageModel& model)
{
    QStringList paths;
    // "/game/tracks/a/x" becomes "a/x".
    for (int r = 0; r < model.rowCount(); ++r)
        paths.append(model.path(r).mid(QStringLiteral("/game/tracks/").size()));
    // Sorted here, so the tests that use this list do not depend on the order in which the model
    // keeps its rows.
    paths.sort();
    return paths;
}

// The values of a row's setup, as a panel holding it gives them.
std::vector<std::optional<std::int32_t>> valuesOf(const GarageModel& model, int row)
{
    // The list has one place for each setting, and a place stays empty where the model has no
    // value, as for a file that cannot be read.
    std::vector<std::optional<std::int32_t>> values(model.settingCount());
    for (int s = 0; s < model.settingCount(); ++s)
        values[s] = model.value(row, s);
    return values;
}

// The settings of `game` whose lists are long enough to move any value of by five entries.
std::vector<const setup::Setting*> longLists(const setup::Game& game)
{
    // The pointers lead into the game's own settings, so they are good only as long as `game` is.
    std::vector<const setup::Setting*> found;
    for (const setup::Setting& s : game.settings) {
        // With at least 11 entries, five steps fit on one side or the other of any position: from
        // 5 up to 10, from 6 down to 1.
        if (setup::ValueList(s.list).count() >= 11)
            found.push_back(&s);
    }
    return found;
}

// `bytes` with setting `s` moved `by` entries along its list, up or down, whichever stays on it.
QByteArray moved(const QByteArray& bytes, const setup::Setting& s, int by)
{
    const setup::ValueList list(s.list);
    // The value must be on the list already, because the position is taken without a check.
    // moved() is therefore not for bytes that hold an off-list value in this setting.
    const int at = *list.positionOf(decoded(bytes)[s.field]);
    // In a list of 11, position 9 moved by 3 would be 12, past the end, so it goes to 6 instead.
    // The distance is 3 either way, and distance is what the steps column counts.
    return holding(bytes, s, list.value(at + by < list.count() ? at + by : at - by));
}

} // namespace

// Each data row gets a fresh model from init(). The tests call lessThan() themselves where order
// matters, since the model is used here without a filter that sorts it.
class TestGarageModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void columnsOfTheGame_data() { gameRows(); }
    void columnsOfTheGame();
    void cellsShowWhatThePanelShows_data() { fixtureRows(); }
    void cellsShowWhatThePanelShows();
    void problemsSayWhatIsWrong_data();
    void problemsSayWhatIsWrong();
    void notesShownAndSorted();
    void goneSetupsStayApart();
    void numbersStandRight_data() { gameRows(); }
    void numbersStandRight();
    void sortsByValueNotText_data();
    void sortsByValueNotText();
    void stepsFromTheReference_data();
    void stepsFromTheReference();
    void stepsFollowTheReferenceAndTheFiles_data() { gameRows(); }
    void stepsFollowTheReferenceAndTheFiles();
    void rowsComeAndGoAsFoldersAreRead_data();
    void rowsComeAndGoAsFoldersAreRead();
    void readAgainUnchangedSaysNothing();
    void tracksByCatalogueThenName();
    void trackNameFollowsTheCatalogue();

private:
    // Replaces the model and its tester by new, empty ones for `game`.
    void make(const QString& game);

    const setup::Game* m_game = nullptr;
    std::unique_ptr<GarageModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestGarageModel::init()
{
    // Data rows named after a game, or starting with its key, choose the game by their tag; tests
    // without such rows get "nascar".
    make(QString::fromLatin1(QTest::currentDataTag()).startsWith("indycar") ? "indycar" : "nascar");
}

void TestGarageModel::cleanup()
{
    // The tester goes first because it watches the model.
    m_tester.reset();
    m_model.reset();
}

void TestGarageModel::make(const QString& game)
{
    // Assigning a new model below destroys the old one, so a tester still watching that one has to
    // go before.
    m_tester.reset();
    m_game = &gameNamed(game);
    m_model = std::make_unique<GarageModel>(*m_game);
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get());
}

void TestGarageModel::columnsOfTheGame()
{
    // The setting columns follow the fixed ones without a gap, so column and setting number differ
    // by FirstSettingColumn throughout.
    QCOMPARE(m_model->columnCount(), garage::FirstSettingColumn + int(m_game->settings.size()));
    QCOMPARE(m_model->settingCount(), int(m_game->settings.size()));
    const QStringList fixed{
        "Track", "File", "Size", "Modified", "Note", "Problem", "Steps from Panel 1"};
    for (int c = 0; c < garage::FirstSettingColumn; ++c)
        QCOMPARE(m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), fixed[c]);
    for (int s = 0; s < m_model->settingCount(); ++s) {
        const int c = garage::FirstSettingColumn + s;
        QCOMPARE(GarageModel::settingOf(c), s);
        const QString title = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // A title is the setting's printed label without the colon or the spaces around it; the
        // check against `print.label` below ties it to that label.
        QVERIFY(!title.isEmpty() && !title.endsWith(u':') && title == title.trimmed());
        QVERIFY(QString::fromLatin1(m_game->settings[s].print.label).contains(title));
        QCOMPARE(m_model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QLatin1String(m_game->settings[s].code));
    }
    // Only a file's name (the garage renames the file) and its note are edited in place.
    m_model->addFiles(folder("mine"), {setupFile("a.stg", tools::demoSetting(*m_game, 0))}, true);
    // Flags are asked of a cell that exists, which is why a file is added first.
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const bool editable = m_model->flags(m_model->index(0, c)) & Qt::ItemIsEditable;
        QCOMPARE(editable, c == garage::FileColumn || c == garage::NoteColumn);
    }
}

// Each fixture read as each game: a cell is what the setting's box shows, marked when off its list.
void TestGarageModel::cellsShowWhatThePanelShows()
{
    QFETCH(QString, fixture);
    // Read from disk in the way a scan reads it, so the bytes and the size come from the real
    // file.
    const SetupFile read = garage::readSetup(PADO_TEST_DATA, fixture);
    QVERIFY2(read.problem.isEmpty(), qPrintable(read.problem));
    m_model->addFiles(folder("mine"), {read}, true);
    // The panel's document loads the same file by its own way and serves as the yardstick for
    // texts, values and off-list marks.
    setup::SetupDocument panel(*m_game);
    QVERIFY_OK(panel.initDisplay(dataFile(qPrintable(fixture))));
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(m_model->index(0, garage::SizeColumn).data().toString(),
             QString::number(QFileInfo(dataFile(qPrintable(fixture))).size()));
    for (int s = 0; s < m_model->settingCount(); ++s) {
        const QModelIndex cell = m_model->index(0, garage::FirstSettingColumn + s);
        // The panel's text may have spaces around it; the cell shows it without them.
        QCOMPARE(cell.data().toString(), panel.shownValue(s).trimmed());
        QCOMPARE(m_model->value(0, s), panel.value(s));
        const auto offList = panel.offListValue(s);
        const QString tip = cell.data(Qt::ToolTipRole).toString();
        // The tool tip is there exactly when the value is off its list, and it then names the
        // stored number, which the cell's text need not show.
        QCOMPARE(tip.isEmpty(), !offList);
        if (offList)
            QVERIFY2(tip.contains(QString::number(*offList)), qPrintable(tip));
    }
}

// The size and every setting shown as a number stand at the right of their cells, so that their
// digits line up; words and dates at the left.
void TestGarageModel::numbersStandRight()
{
    m_model->addFiles(folder("mine"), {setupFile("a.stg", tools::demoSetting(*m_game, 0))}, true);
    const int right = int(Qt::AlignRight | Qt::AlignVCenter);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // Only settings in Compound form are words or dates; those in another form are shown as
        // numbers, like size and steps.
        const bool number =
            c == garage::SizeColumn || c == garage::StepsColumn ||
            (c >= garage::FirstSettingColumn &&
             m_game->settings[GarageModel::settingOf(c)].list.form != setup::TextForm::Compound);
        const QVariant alignment = m_model->index(0, c).data(Qt::TextAlignmentRole);
        // Checked in both directions: a number must stand right and nothing else may. A cell
        // without an alignment gives 0 here, which is not `right`.
        QVERIFY2((alignment.toInt() == right) == number,
                 qPrintable(m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()));
    }
}

void TestGarageModel::problemsSayWhatIsWrong_data()
{
    // `length` is the size of the file in bytes, `problem` the reason a scan would give, and
    // `note` the text expected in the problem column.
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("note");
    QTest::newRow("whole") << 128 << ""
                           << "";
    // Bytes beyond the first 128 are no problem: they are not part of the setup, though the size
    // still counts them.
    QTest::newRow("longer") << 200 << ""
                            << "";
    // A short file is still readable. It gets a warning, unlike an unreadable one, which loses its
    // values.
    QTest::newRow("short") << 100 << ""
                           << "Holds 100 bytes of 128: the missing values read as 0";
    QTest::newRow("empty") << 0 << ""
                           << "Holds 0 bytes of 128: the missing values read as 0";
    // The bytes are all there, so the row shows that the reason alone decides whether a file
    // counts as unreadable.
    QTest::newRow("unreadable") << 128 << "permission denied"
                                << "Cannot be read: permission denied";
}

void TestGarageModel::problemsSayWhatIsWrong()
{
    QFETCH(int, length);
    QFETCH(QString, problem);
    QFETCH(QString, note);
    // The padding makes the bytes long enough for the longest row, 200, before they are cut: for
    // 100 the setup itself is cut, for 0 nothing is left.
    const QByteArray bytes = (tools::demoSetting(*m_game, 0) + QByteArray(100, 'x')).left(length);
    m_model->addFiles(folder("mine"), {setupFile("a.stg", bytes, problem)}, true);
    QCOMPARE(m_model->index(0, garage::ProblemColumn).data().toString(), note);
    QCOMPARE(m_model->index(0, garage::ProblemColumn).data(Qt::ToolTipRole).toString(), note);
    // The search ignores letter case. "READ" is in the warning for a short file ("read as 0") as
    // well as in "Cannot be read", but not in the empty text of a whole file.
    QCOMPARE(m_model->problemContains(0, "READ"), note.contains("read"));
    // The note is the history's alone.
    QCOMPARE(m_model->index(0, garage::NoteColumn).data().toString(), QString());
    QCOMPARE(m_model->isReadable(0), problem.isEmpty());
    // The size is that of the file, for example 200, and not of the 128 bytes kept from it.
    QCOMPARE(m_model->index(0, garage::SizeColumn).data().toString(), QString::number(length));
    for (int s = 0; s < m_model->settingCount(); ++s) {
        const QString cell = m_model->index(0, garage::FirstSettingColumn + s).data().toString();
        // What cannot be read shows nothing; the missing bytes of a short file read as 0.
        QCOMPARE(cell.isEmpty(), !problem.isEmpty());
        // An empty optional marks a value that could not be read, so it cannot be mistaken for a
        // stored 0, which a short file may show.
        QCOMPARE(m_model->value(0, s).has_value(), problem.isEmpty());
    }
}

// Each setup's note as the history gives it, by folder and name, sorted in any letter case.
void TestGarageModel::notesShownAndSorted()
{
    const QByteArray bytes = tools::demoSetting(*m_game, 0);
    // Two files in one folder and one of the same name in another, so a note looked up by name
    // alone would land on the wrong row.
    m_model->addFiles(folder("mine"), {setupFile("a.stg", bytes), setupFile("b.stg", bytes)}, true);
    m_model->addFiles(folder("other"), {setupFile("a.stg", bytes)}, true);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    // "x.stg" has a note but no row; it must neither add a row nor send a signal.
    m_model->setNotes({{"/game/tracks/mine", {{"a.stg", "tight"}, {"x.stg", "gone"}}},
                       {"/game/tracks/other", {{"a.stg", "Loose"}}}});
    // Looks the row up by path each time, so the checks do not depend on the order of rows.
    const auto noteOf = [this](const QString& path) {
        return m_model->index(m_model->rowOf(path), garage::NoteColumn).data().toString();
    };
    QCOMPARE(noteOf("/game/tracks/mine/a.stg"), QString("tight"));
    QCOMPARE(noteOf("/game/tracks/mine/b.stg"), QString());
    QCOMPARE(noteOf("/game/tracks/other/a.stg"), QString("Loose"));
    // One signal for each of the two rows whose note changed; "b.stg" had no note and still has
    // none.
    QCOMPARE(changed.count(), 2);
    const int a = m_model->rowOf("/game/tracks/mine/a.stg");
    const int other = m_model->rowOf("/game/tracks/other/a.stg");
    const int none = m_model->rowOf("/game/tracks/mine/b.stg");
    // A row without a note comes before those with one, and "Loose" comes before "tight".
    QVERIFY(m_model->lessThan(garage::NoteColumn, none, other));
    QVERIFY(m_model->lessThan(garage::NoteColumn, other, a));
    QVERIFY(m_model->flags(m_model->index(a, garage::NoteColumn)) & Qt::ItemIsEditable);
    // Notes the history no longer has go.
    m_model->setNotes({});
    // setNotes() replaces the notes as a whole, so an empty set clears the ones shown before.
    QCOMPARE(noteOf("/game/tracks/mine/a.stg"), QString());
    // setNote() changes the one row given and needs no new set from the history.
    m_model->setNote(a, "new");
    QCOMPARE(noteOf("/game/tracks/mine/a.stg"), QString("new"));
}

// Setups whose files are gone come after the others, marked, and no pass over a folder takes
// them away or lists them as its files.
void TestGarageModel::goneSetupsStayApart()
{
    // The gone setup gets other bytes than the file of the same name, so that the checks can tell
    // which of the two a row shows.
    const QByteArray bytes = tools::demoSetting(*m_game, 0);
    const QByteArray old = tools::demoSetting(*m_game, 1);
    m_model->addFiles(folder("mine"), {setupFile("a.stg", bytes)}, true);
    // Same folder and name as the file that exists. Its path therefore fits two rows, and lookups
    // by path must choose the file.
    garage::GoneSetup gone{folder("mine"), setupFile("a.stg", old), "the old one", 42};
    // The folder "removed" has no files in the model, so this setup alone brings its track into
    // it.
    garage::GoneSetup elsewhere{folder("removed"), setupFile("b.stg", old), {}, 43};
    m_model->setGoneSetups({gone, elsewhere});
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(m_model->goneCount(), 2);
    QVERIFY(!m_model->isGone(0));
    // The file keeps row 0, and the gone setups follow in the order given.
    QVERIFY(m_model->isGone(1) && m_model->isGone(2));
    // The number given with the gone setup comes back through RevisionRole, so the row can be told
    // from the file of the same path.
    QCOMPARE(m_model->index(1, 0).data(GarageModel::RevisionRole).toLongLong(), 42);
    QCOMPARE(m_model->index(1, 0).data(GarageModel::GoneRole).toBool(), true);
    QCOMPARE(m_model->index(0, 0).data(GarageModel::GoneRole).toBool(), false);
    QCOMPARE(m_model->note(1), QString("the old one"));
    // The values are those of the gone setup's own bytes, although a file with its name is listed
    // as well.
    QCOMPARE(m_model->value(1, 0), decoded(old)[m_game->settings[0].field]);
    // Both rows have this path; rowOf() and filesOf() answer with the file only.
    QCOMPARE(m_model->rowOf("/game/tracks/mine/a.stg"), 0);
    QCOMPARE(m_model->filesOf("/game/tracks/mine"), QStringList{"/game/tracks/mine/a.stg"});
    // A gone setup has no file that could be renamed.
    QVERIFY(!(m_model->flags(m_model->index(1, garage::FileColumn)) & Qt::ItemIsEditable));
    // Row 2 is the setup in "removed". The rows of a track include gone setups, so the count is 1
    // and not 0.
    QCOMPARE(m_model->rowsOfTrack(m_model->trackOf(2)), 1);

    // A pass adds a file before them, and removes one without touching them.
    m_model->addFiles(folder("mine"), {setupFile("c.stg", bytes)}, true);
    // "a.stg" was not in this reading and went, "c.stg" came: one file and two gone setups.
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(m_model->fileName(0), QString("c.stg"));
    QVERIFY(m_model->isGone(1) && m_model->isGone(2));
    // Now two files stand before the gone setups, which move down from rows 1 and 2 to 2 and 3.
    m_model->addFiles(folder("mine"), {setupFile("a.stg", bytes), setupFile("c.stg", bytes)}, true);
    QCOMPARE(m_model->rowCount(), 4);
    QCOMPARE(m_model->goneCount(), 2);
    QVERIFY(!m_model->isGone(1));
    QVERIFY(m_model->isGone(2) && m_model->isGone(3));
    // Removing the folder takes its two files, but not the gone setup that belongs to the same
    // folder.
    QVERIFY(m_model->removeFolder("/game/tracks/mine"));
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(m_model->goneCount(), 2);

    // Only a new set of gone setups takes them away, here an empty one.
    m_model->setGoneSetups({});
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(m_model->goneCount(), 0);
}

void TestGarageModel::sortsByValueNotText_data()
{
    QTest::addColumn<int>("setting");
    // One row for each setting of each game. The tag starts with the game's key, which is how
    // init() picks the same game for the row.
    for (const char* game : gameKeys()) {
        const setup::Game& g = gameNamed(game);
        for (int s = 0; s < int(g.settings.size()); ++s)
            QTest::addRow("%s %s", game, g.settings[s].code) << s;
    }
}

// A row for each entry of the setting's list, one whose value is on no list and one that cannot
// be read, in a shuffled order: sorted by the setting, they go by the values stored.
void TestGarageModel::sortsByValueNotText()
{
    QFETCH(int, setting);
    const setup::ValueList list(m_game->settings[setting].list);
    std::vector<SetupFile> read;
    // One file for each entry, identical but for this setting, so that nothing else can decide the
    // order.
    for (int p = 0; p < list.count(); ++p)
        read.push_back(setupFile(
            QString("p%1.stg").arg(p),
            holding(tools::demoSetting(*m_game, 0), m_game->settings[setting], list.value(p))));
    read.push_back(setupFile("unreadable.stg", {}, "permission denied"));
    // One more than the greatest value of the list: for entries 10, 20 and 30 this ends at 31. It
    // is on no entry and sorts after them all.
    std::int32_t beyond = list.value(0);
    for (int p = 0; p < list.count(); ++p)
        beyond = std::max(beyond, list.value(p) + 1);
    QVERIFY(!list.positionOf(beyond));
    read.push_back(setupFile(
        "beyond.stg", holding(tools::demoSetting(*m_game, 0), m_game->settings[setting], beyond)));
    // The setting's number is the seed, so each setting gets its own order, and the same one again
    // in a later run.
    std::shuffle(read.begin(), read.end(), std::mt19937(setting));
    m_model->addFiles(folder("mine"), std::move(read), true);
    // The model is not sorted itself: row numbers are, by its lessThan(), as a view's filter would
    // do it.
    std::vector<int> order(m_model->rowCount());
    std::iota(order.begin(), order.end(), 0);
    const int column = garage::FirstSettingColumn + setting;
    std::sort(order.begin(), order.end(),
              [this, column](int a, int b) { return m_model->lessThan(column, a, b); });
    // A file without a value comes before those with one.
    QCOMPARE(m_model->fileName(order.front()), "unreadable.stg");
    // Starts at 2 because the first row is the unreadable one and has no value to take. From there
    // on the values must rise strictly, as no two files hold the same one.
    for (std::size_t i = 2; i < order.size(); ++i)
        QVERIFY(*m_model->value(order[i - 1], setting) < *m_model->value(order[i], setting));
    QCOMPARE(m_model->fileName(order.back()), "beyond.stg");
    // Also shows that the field took the value whole and did not cut it to its width.
    QCOMPARE(m_model->value(order.back(), setting), beyond);
    // The mark for a value that is on no list.
    QVERIFY(m_model->index(order.back(), column).data().toString().endsWith(" ?"));
}

void TestGarageModel::stepsFromTheReference_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QList<int>>("moves"); // entries moved, setting by setting of long lists
    QTest::addColumn<int>("offList");      // settings given a value on no list, from the last
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("toolTip");
    for (const char* game : gameKeys()) {
        // Puts the game both into the tag, for init(), and into the first column; the caller adds
        // the remaining columns to the row returned.
        auto row = [game](const char* name) -> QTestData& {
            return QTest::addRow("%s %s", game, name) << QString(game);
        };
        row("the same") << QList<int>{} << 0 << ""
                        << "0"
                        << "0 steps from the setup of panel 1";
        row("one setting") << QList<int>{1} << 0 << ""
                           << "1"
                           << "1 step from the setup of panel 1";
        // The steps add up over the settings: 2 + 0 + 3 + 4 = 9. The 0 leaves the second setting
        // as it is.
        row("three settings") << QList<int>{2, 0, 3, 4} << 0 << ""
                              << "9"
                              << "9 steps from the setup of panel 1";
        // The off-list setting has no position to measure from, so it adds no step; the question
        // mark and the tool tip say that the figure is incomplete.
        row("one on no list") << QList<int>{1} << 1 << ""
                              << "1 ?"
                              << "1 step from the setup of panel 1 (1 setting on no list not "
                                 "counted)";
        row("only on no list") << QList<int>{} << 2 << ""
                               << "0 ?"
                               << "0 steps from the setup of panel 1 (2 settings on no list not "
                                  "counted)";
        // No figure at all, not even 0, which would look like a setup equal to the reference.
        row("unreadable") << QList<int>{} << 0 << "permission denied"
                          << ""
                          << "";
    }
}

// A setup's steps from the reference are the entries between its values and the reference's,
// setting by setting; a value on no list is counted apart, a file that cannot be read not at all.
void TestGarageModel::stepsFromTheReference()
{
    QFETCH(QList<int>, moves);
    QFETCH(int, offList);
    QFETCH(QString, problem);
    QFETCH(QString, shown);
    QFETCH(QString, toolTip);
    const QByteArray reference = tools::demoSetting(*m_game, 0);
    QByteArray bytes = reference;
    const auto settings = longLists(*m_game);
    // Up to four settings are moved from the front of this list and up to two set off their lists
    // from its back. With six or more, no setting is used for both.
    QVERIFY(settings.size() >= 6);
    for (int i = 0; i < moves.size(); ++i)
        bytes = moved(bytes, *settings[i], moves[i]);
    // Counted from the end: rbegin()[0] is the last long list, rbegin()[1] the one before it.
    for (int i = 0; i < offList; ++i)
        bytes = holding(bytes, *settings.rbegin()[i], offListValue(*settings.rbegin()[i]));
    m_model->addFiles(folder("mine"),
                      {setupFile("panel1.stg", reference), setupFile("b.stg", bytes, problem)},
                      true);
    // Rows are found by path, as the model need not keep files in the order they were given.
    const int one = m_model->rowOf("/game/tracks/mine/panel1.stg");
    const int b = m_model->rowOf("/game/tracks/mine/b.stg");
    const QModelIndex cell = m_model->index(b, garage::StepsColumn);
    // Without a reference the cell is empty, for the unreadable file as well, and the tool tip
    // gives the reason.
    QCOMPARE(cell.data().toString(), QString()); // nothing to measure against yet
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), "Panel 1 holds no setup");

    m_model->setReference(valuesOf(*m_model, one));
    // A setup measured against its own values is 0 steps away, with no question mark.
    QCOMPARE(m_model->index(one, garage::StepsColumn).data().toString(), "0");
    // `cell` can still be used, because a new reference changes what the rows show but adds and
    // removes none.
    QCOMPARE(cell.data().toString(), shown);
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), toolTip);
    // An unreadable file has no values, so it cannot serve as the reference in the second half.
    if (!problem.isEmpty())
        return;
    // Measured the other way round, the figures are the same.
    m_model->setReference(valuesOf(*m_model, b));
    // The off-list value is now on the reference's side, and it still must be left out and marked
    // in the same way.
    QCOMPARE(m_model->index(one, garage::StepsColumn).data().toString(), shown);
}

// The column follows a new reference and a file read anew; sorted by it, the setups nearest the
// reference come first (a value on no list counts no steps) and those that cannot be measured last.
void TestGarageModel::stepsFollowTheReferenceAndTheFiles()
{
    const QByteArray base = tools::demoSetting(*m_game, 0);
    // One setting is enough for the whole test, so the distances between the files can be worked
    // out along a single list.
    const setup::Setting& first = *longLists(*m_game).at(0);
    // The folder read, with "near.stg" `by` entries from "base.stg".
    auto read = [&](int by) {
        m_model->addFiles(folder("mine"),
                          {setupFile("far.stg", moved(base, first, 3)), setupFile("base.stg", base),
                           setupFile("near.stg", moved(base, first, by)),
                           setupFile("odd.stg", holding(base, first, offListValue(first))),
                           setupFile("unreadable.stg", {}, "permission denied")},
                          true);
    };
    // From "base.stg" the files are now 0 (base), 1 (near) and 3 (far) entries away; "odd.stg" has
    // its one change off the list.
    read(1);
    auto steps = [this](const char* name) {
        return m_model
            ->index(m_model->rowOf(QString("/game/tracks/mine/") + name), garage::StepsColumn)
            .data()
            .toString();
    };
    // Sorts row numbers with the model's own comparison and gives the names in that order.
    auto sorted = [this] {
        std::vector<int> order(m_model->rowCount());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [this](int a, int b) { return m_model->lessThan(garage::StepsColumn, a, b); });
        QStringList names;
        for (int r : order)
            names.append(m_model->fileName(r));
        return names;
    };
    auto referTo = [this](const char* name) {
        m_model->setReference(
            valuesOf(*m_model, m_model->rowOf(QString("/game/tracks/mine/") + name)));
    };
    // Made after the first reading, so it counts only what the new references cause.
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    referTo("base.stg");
    QCOMPARE(changed.size(), 1);
    // Signal of the steps column alone: no other cell depends on the reference, and a wider range
    // would make views repaint for nothing.
    QCOMPARE(changed[0][0].toModelIndex().column(), int(garage::StepsColumn));
    QCOMPARE(changed[0][1].toModelIndex().column(), int(garage::StepsColumn));
    // "odd.stg" counts 0 steps, as its change is not measured, and so stands level with "base.stg"
    // and ahead of "near.stg" with 1.
    QCOMPARE(sorted(), files("base.stg,odd.stg,near.stg,far.stg,unreadable.stg"));
    QCOMPARE(steps("far.stg"), "3");

    referTo("far.stg");
    // Seen from "far.stg" the order turns: "near.stg" is 3 - 1 = 2 entries away and "base.stg" 3.
    QCOMPARE(sorted(), files("far.stg,odd.stg,near.stg,base.stg,unreadable.stg"));
    QCOMPARE(steps("base.stg"), "3");
    QCOMPARE(steps("near.stg"), "2");
    referTo("far.stg"); // the same values: nothing to say
    // The two real changes of reference gave one signal each; setting the same values again gave
    // none.
    QCOMPARE(changed.size(), 2);

    // A file read anew is measured anew.
    read(3);
    // "near.stg" now lies 3 entries from the base, just like the reference "far.stg". The
    // reference was not set again, so the new reading itself must have measured the row.
    QCOMPARE(steps("near.stg"), "0");

    // An empty reference means that panel 1 holds no setup: the figures go, and with no steps to
    // compare the rows fall back to their names.
    m_model->setReference({});
    QCOMPARE(steps("near.stg"), QString());
    QCOMPARE(sorted(), files("base.stg,far.stg,near.stg,odd.stg,unreadable.stg")); // by name
}

void TestGarageModel::rowsComeAndGoAsFoldersAreRead_data()
{
    // Each step reads a part of a folder ("a: x,y" the files x and y of folder a, the last part;
    // "a: x,y ..." a part that is not the last) or removes a folder's rows ("-a").
    QTest::addColumn<QStringList>("steps");
    // The rows expected at the end, as rows() gives them: "folder/name", sorted.
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("trackChanges"); // a track got its first row or lost its last
    QTest::newRow("a folder read") << QStringList{"a: x,y"} << QStringList{"a/x", "a/y"} << 1;
    QTest::newRow("read again, a file gone")
        << QStringList{"a: x,y", "a: y"} << QStringList{"a/y"} << 1;
    QTest::newRow("read again, a file added")
        << QStringList{"a: x", "a: x,y"} << QStringList{"a/x", "a/y"} << 1;
    // A complete reading without files empties the folder, so its track is counted twice, once for
    // coming and once for going.
    QTest::newRow("read again, nothing left") << QStringList{"a: x,y", "a: "} << QStringList() << 2;
    // Files are removed only when the last part has come: "x" was in neither part and goes, while
    // "y" from the first part stays.
    QTest::newRow("read again in parts")
        << QStringList{"a: x,y,z", "a: y ...", "a: z,w"} << QStringList{"a/w", "a/y", "a/z"} << 1;
    // The second reading of "a" never gets its last part, so "y" may not be taken for gone,
    // although "b" is read meanwhile.
    QTest::newRow("a part of another folder keeps the rows of the unfinished one")
        << QStringList{"a: x,y", "a: x ...", "b: z"} << QStringList{"a/x", "a/y", "b/z"} << 2;
    // When "a" is then read whole, "y" is known to be missing and goes.
    QTest::newRow("an unfinished folder read again")
        << QStringList{"a: x,y", "a: x ...", "b: z", "a: x"} << QStringList{"a/x", "b/z"} << 2;
    // Three changes: "a" gets its first row, "b" gets its first, and "a" loses its last.
    QTest::newRow("a folder removed")
        << QStringList{"a: x", "b: y", "-a"} << QStringList{"b/y"} << 3;
    // Removing "a" must not make the model forget the part of "b" it has seen: "x" from before the
    // removal stays, and "y" goes with the last part.
    QTest::newRow("a folder removed while another is read")
        << QStringList{"a: w", "b: x,y,z", "b: x ...", "-a", "b: z"} << QStringList{"b/x", "b/z"}
        << 3;
    // The removal also ends the reading under way. The part that follows starts the folder afresh
    // with "y" alone, and "x" does not come back.
    QTest::newRow("a folder removed while it is read")
        << QStringList{"a: x,y", "a: x ...", "-a", "a: y"} << QStringList{"a/y"} << 3;
    QTest::newRow("a folder with no rows removed") << QStringList{"-a"} << QStringList() << 0;
}

void TestGarageModel::rowsComeAndGoAsFoldersAreRead()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, after);
    QFETCH(int, trackChanges);
    // Counted over the steps together, so the number includes the first reading.
    QSignalSpy tracksChanged(m_model.get(), &GarageModel::tracksChanged);
    const QByteArray bytes = tools::demoSetting(*m_game, 0);
    for (const QString& step : steps) {
        if (step.startsWith(u'-')) {
            const QString gone = "/game/tracks/" + step.mid(1);
            // Asked beforehand, because removeFolder() has to say whether there were rows to
            // remove, which the last data row answers with no.
            const bool had = !m_model->filesOf(gone).isEmpty();
            QCOMPARE(m_model->removeFolder(gone), had);
            continue;
        }
        std::vector<SetupFile> read;
        // Takes the second word only: "a: y ..." gives "y", and the dots are left for the check of
        // the last part below.
        for (const QString& name : files(step.section(u' ', 1, 1)))
            read.push_back(setupFile(name, bytes));
        // The text before the colon is the folder; without "..." at the end of the step this is
        // its last part.
        m_model->addFiles(folder(step.section(u':', 0, 0)), std::move(read), !step.endsWith("..."));
    }
    QCOMPARE(rows(*m_model), after);
    QCOMPARE(tracksChanged.count(), trackChanges);
    for (int r = 0; r < m_model->rowCount(); ++r) {
        // Rows shift as others come and go, so the lookup by path must still lead back to each
        // row, and the list of its folder must contain it.
        QCOMPARE(m_model->rowOf(m_model->path(r)), r);
        QVERIFY(m_model->filesOf(QFileInfo(m_model->path(r)).absolutePath())
                    .contains(m_model->path(r)));
    }
    // The row counts kept for the tracks must add up to the rows there are; a row counted twice or
    // forgotten after a removal would show here.
    int counted = 0;
    for (int t = 0; t < m_model->trackCount(); ++t)
        counted += m_model->rowsOfTrack(t);
    QCOMPARE(counted, m_model->rowCount());
}

// A file read again as it was changes no row; one that changed changes its row alone.
void TestGarageModel::readAgainUnchangedSaysNothing()
{
    const QByteArray first = tools::demoSetting(*m_game, 0);
    const QByteArray second = tools::demoSetting(*m_game, 1);
    // If the two demo setups were equal, the changed file below would be no change at all.
    QVERIFY(first != second);
    m_model->addFiles(folder("mine"), {setupFile("a.stg", first), setupFile("b.stg", first)}, true);
    // Made after the first reading, so that only the repeated ones are counted.
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    m_model->addFiles(folder("mine"), {setupFile("a.stg", first), setupFile("b.stg", first)}, true);
    QCOMPARE(changed.count(), 0);
    // setupFile() makes the date from the length, so "b.stg" comes back with the same size and
    // date. Only its bytes tell the model that it changed.
    m_model->addFiles(folder("mine"), {setupFile("a.stg", first), setupFile("b.stg", second)},
                      true);
    QCOMPARE(changed.count(), 1);
    const int b = m_model->rowOf("/game/tracks/mine/b.stg");
    // The range starts and ends on the row of "b.stg", so views need not refresh "a.stg".
    QCOMPARE(changed[0][0].toModelIndex().row(), b);
    QCOMPARE(changed[0][1].toModelIndex().row(), b);
    // The cells must show the new values, not texts kept from the first reading; the model's own
    // values and lists give the expected text.
    for (int s = 0; s < m_model->settingCount(); ++s)
        QCOMPARE(m_model->index(b, garage::FirstSettingColumn + s).data().toString(),
                 m_model->list(s).shownText(*m_model->value(b, s)).trimmed());
}

void TestGarageModel::tracksByCatalogueThenName()
{
    const QByteArray bytes = tools::demoSetting(*m_game, 0);
    // The folders come in an order that is neither that of the catalogue nor that of the names.
    m_model->addFiles(folder("zeta"), {setupFile("a.stg", bytes)}, true);
    m_model->addFiles(folder("second", 1), {setupFile("a.stg", bytes)}, true);
    m_model->addFiles(folder("Alpha"), {setupFile("a.stg", bytes)}, true);
    m_model->addFiles(folder("first", 0), {setupFile("a.stg", bytes)}, true);
    QCOMPARE(m_model->trackCount(), 4);
    // The model numbers its tracks from 0; the order for showing them comes from trackBefore(), so
    // the numbers are sorted by it.
    std::vector<int> tracks{0, 1, 2, 3};
    std::sort(tracks.begin(), tracks.end(),
              [this](int a, int b) { return m_model->trackBefore(a, b); });
    QStringList names;
    for (int t : tracks)
        names.append(m_model->trackName(t));
    // Catalogue tracks come first, by their place in the catalogue and not by name; add-on tracks
    // follow by name.
    QCOMPARE(names, QStringList({QLatin1String(m_game->catalogue[0].displayName),
                                 QLatin1String(m_game->catalogue[1].displayName),
                                 "Alpha (add-on track)", "zeta (add-on track)"}));
    const int row = m_model->rowOf("/game/tracks/zeta/a.stg");
    QCOMPARE(m_model->index(row, garage::TrackColumn).data().toString(), "zeta (add-on track)");
    // The name leaves out where the track lies, so the tool tip gives the folder, written with the
    // platform's separators.
    QCOMPARE(m_model->index(row, garage::TrackColumn).data(Qt::ToolTipRole).toString(),
             QDir::toNativeSeparators("/game/tracks/zeta"));
}

// A folder beside the catalogue's in another letter case ("ATLANTA" beside "atlanta") is an
// add-on track until the catalogue's goes; then the editors find it as the catalogue's track.
void TestGarageModel::trackNameFollowsTheCatalogue()
{
    const QByteArray bytes = tools::demoSetting(*m_game, 0);
    m_model->addFiles(folder("OTHER"), {setupFile("a.stg", bytes), setupFile("b.stg", bytes)},
                      true);
    // Both spies are made after the first reading, whose own signals would otherwise be counted.
    QSignalSpy tracksChanged(m_model.get(), &GarageModel::tracksChanged);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    // The folder and its files are the same and only the catalogue number changes from -1 to 2, so
    // no row comes or goes.
    m_model->addFiles(folder("OTHER", 2), {setupFile("a.stg", bytes), setupFile("b.stg", bytes)},
                      true);
    const QString name = QLatin1String(m_game->catalogue[2].displayName);
    QCOMPARE(m_model->trackName(m_model->trackOf(0)), name);
    // The name belongs to the track, so both of its rows must show the new one although neither
    // file changed.
    for (int r = 0; r < m_model->rowCount(); ++r)
        QCOMPARE(m_model->index(r, garage::TrackColumn).data().toString(), name);
    QVERIFY(!m_model->track(m_model->trackOf(0)).isAddOn());
    // One signal for the track, not one for each of its two rows. A new name counts as a change of
    // the tracks just as a first or last row does.
    QCOMPARE(tracksChanged.count(), 1);
    QVERIFY(!changed.isEmpty()); // the views show the new name
    // And back again.
    m_model->addFiles(folder("OTHER"), {setupFile("a.stg", bytes), setupFile("b.stg", bytes)},
                      true);
    // Without a catalogue number the name is made from the folder again, and the second change of
    // name gives a second signal.
    QCOMPARE(m_model->index(0, garage::TrackColumn).data().toString(), "OTHER (add-on track)");
    QCOMPARE(tracksChanged.count(), 2);
}

// The model is tested without a view, so no GUI is needed. The .moc include below belongs to the
// Q_OBJECT class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestGarageModel)
#include "tst_garagemodel.moc"
