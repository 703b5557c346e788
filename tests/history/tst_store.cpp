/*
 * Exercises Store with real files and a real SQLite database, both in a temporary folder made anew
 * for each test. Bytes reach the history through keepFound(), which credits another program, or
 * keepWritten(), which credits the program of the store called, and most results are read back as
 * lists of tags, newest first. Stores of several programs share the database, so what one writes
 * another can read. Which histories count as gone, and whether a new file is a renamed one,
 * depends on the disk too, so those tests create and remove files besides calling the store.
 */
#include "history/store.h"
#include "platform/filename.h"
#include "tests/history/historysupport.h"
#include "tests/testsupport.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sys/stat.h>

using history::Program;
using history::Store;
using namespace historysupport;
using namespace testsupport;

namespace {

// The reverse of programName(), found by trying the four programs: "pado-stg" gives PadoStg. A
// word that matches none gives Other without a warning, so a misspelt name in a data row shows up
// later, in the comparison of the revisions.
Program programNamed(const QString& name)
{
    for (Program p : {Program::Pado, Program::Braxo, Program::Torvek, Program::PadoStg}) {
        if (history::programName(p) == name)
            return p;
    }
    return Program::Other;
}

// The mask drops the file type and leaves the permission bits with setuid, setgid and sticky, so
// the result compares directly with 0700 or 0600. A path that cannot be looked up gives -1, which
// is no possible mode and so serves as "not there".
int modeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

// What the history keeps of setup files, and how it finds them again.
class TestStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void keepsNewBytesOnly_data();
    void keepsNewBytesOnly();
    void keepsWholeFilesUpToTheLimit_data();
    void keepsWholeFilesUpToTheLimit();
    void storesIdenticalBytesOnce();
    void revisionsTellWhen();
    void readsRevisionByNumber_data();
    void readsRevisionByNumber();
    void notes();
    void newestNotesOfAFolder();
    void prunes_data();
    void prunes();
    void movesWithARename_data();
    void movesWithARename();
    void saveAsStartsFromItsOrigin();
    void vanishedAndAppeared_data();
    void vanishedAndAppeared();
    void goneFiles();
    void revivesAGoneHistory();
    void namesFilesByTheirBytes_data();
    void namesFilesByTheirBytes();
    void opensWhenFirstNeeded_data();
    void opensWhenFirstNeeded();

private:
    // A store of the program, one a program, all on one database.
    Store& store(Program program = Program::Braxo);
    QString track(const QString& name) const { return m_track + u'/' + name; }
    // A file on disk with the bytes of `tag`, found by the history.
    void found(const QString& path, const QByteArray& tag);

    // Declared before m_stores, so it is destroyed after them: the folder is removed once no store
    // has the database in it open.
    std::optional<QTemporaryDir> m_dir;
    QString m_data;
    QString m_track;
    std::map<Program, std::unique_ptr<Store>> m_stores;
};

void TestStore::init()
{
    // The stores of the test before go first. emplace() deletes the old folder, and a store left
    // in the map would go on using the database that was in it.
    m_stores.clear();
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
    m_data = m_dir->filePath("data/pado");
    m_track = m_dir->filePath("nascar/tracks/atlanta");
    // The track folder has to exist before files are written to it. m_data is not made here: the
    // store makes it when a call first needs it.
    QVERIFY(QDir().mkpath(m_track));
}

Store& TestStore::store(Program program)
{
    // Looking up a program not used yet puts a null pointer in the map, which the next lines fill.
    // Later calls return the same Store, and the reference stays good until init() clears the map.
    auto& s = m_stores[program];
    if (!s)
        s = std::make_unique<Store>(program, m_data);
    return *s;
}

// Does both halves of a sighting: the bytes go to disk, then to the Braxo store. The revision
// still reads "another program", since keepFound() does not take its store's program for the
// writer. A failed check returns from this helper and marks the test as failed, but the caller
// goes on.
void TestStore::found(const QString& path, const QByteArray& tag)
{
    QVERIFY(writeBytes(path, stateBytes(tag)));
    QVERIFY_OK(store().keepFound(path, stateBytes(tag)));
}

void TestStore::keepsNewBytesOnly_data()
{
    QTest::addColumn<QStringList>("steps"); // "found TAG", or "PROGRAM TAG": written by it
    QTest::addColumn<QString>("added");     // per step: "+" a revision was added, "-" none
    QTest::addColumn<QStringList>("revisions");

    QTest::newRow("found") << QStringList{"found A"} << "+" << QStringList{"A another program"};
    QTest::newRow("found twice") << QStringList{"found A", "found A"} << "+-"
                                 << QStringList{"A another program"};
    QTest::newRow("a save") << QStringList{"found A", "braxo B"} << "++"
                            << QStringList{"B braxo", "A another program"};
    QTest::newRow("a save of the same bytes")
        << QStringList{"found A", "braxo A"} << "+-" << QStringList{"A another program"};
    // The bytes seen are already the newest revision, so nothing is added and torvek stays named
    // as their writer.
    QTest::newRow("a save, then shown") << QStringList{"found A", "torvek B", "found B"} << "++-"
                                        << QStringList{"B torvek", "A another program"};
    QTest::newRow("another program between saves")
        << QStringList{"found A", "braxo B", "found C", "pado-stg D"} << "++++"
        << QStringList{"D pado-stg", "C another program", "B braxo", "A another program"};
    // New bytes are compared with the newest revision alone. A is kept a second time because B
    // came between, while the last sighting of A matches the newest and adds nothing.
    QTest::newRow("back to an older state")
        << QStringList{"found A", "pado B", "pado A", "found A"} << "+++-"
        << QStringList{"A pado", "B pado", "A another program"};
    QTest::newRow("written first")
        << QStringList{"braxo A", "found A"} << "+-" << QStringList{"A braxo"};
}

// Before a write, after it and when seen, a file's bytes are kept once a state.
void TestStore::keepsNewBytesOnly()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, added);
    QFETCH(QStringList, revisions);
    const QString file = track("race.stg");
    QString wasAdded;
    for (const QString& step : steps) {
        // Program names hold no space, so "pado-stg D" splits into the writer and the tag. The
        // file itself is not put on disk in this test: the store works from the bytes it is
        // handed.
        const QStringList parts = step.split(u' ');
        const QByteArray bytes = stateBytes(parts[1].toLatin1());
        const history::Kept kept = parts[0] == "found"
                                       ? store().keepFound(file, bytes)
                                       : store(programNamed(parts[0])).keepWritten(file, bytes);
        QVERIFY_OK(kept);
        QVERIFY(!kept.tooLarge);
        wasAdded += kept.added ? u'+' : u'-';
    }
    QCOMPARE(wasAdded, added);
    QCOMPARE(revisionTags(store(), file), revisions);
    QCOMPARE(revisionTags(store(Program::Torvek), file), revisions); // every program sees them
}

void TestStore::keepsWholeFilesUpToTheLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("kept");
    QTest::newRow("empty") << 0 << true;
    QTest::newRow("shorter than a record") << 100 << true;
    QTest::newRow("a record") << 128 << true;
    QTest::newRow("a record and more") << 4000 << true;
    // The last size that is kept; one byte more is refused whole, not cut to fit.
    QTest::newRow("64 KiB") << 65536 << true;
    QTest::newRow("a byte more than 64 KiB") << 65537 << false;
    QTest::newRow("a megabyte") << (1 << 20) << false;
}

void TestStore::keepsWholeFilesUpToTheLimit()
{
    QFETCH(int, size);
    QFETCH(bool, kept);
    // The term i / 256 shifts the pattern by one in each block of 256 bytes: byte 0 is 0, while
    // byte 256 is 1793, which is 1 in a byte. No two blocks are alike, so lost or swapped blocks
    // would show in the comparison.
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 256);
    const QString file = track("race.stg");
    // A first revision makes both outcomes visible: a kept write brings the list to two, a refused
    // one leaves it at one. It also differs from the empty file, which would otherwise have
    // nothing to be compared with.
    QVERIFY_OK(store().keepFound(file, "before"));
    const history::Kept result = store().keepWritten(file, bytes);
    QCOMPARE(result.ok(), kept);
    QCOMPARE(result.tooLarge, !kept);
    QCOMPARE(result.added, kept);
    const auto list = store().revisions(file);
    QVERIFY_OK(list);
    QCOMPARE(list.value.size(), kept ? 2 : 1);
    // Being too large counts as not ok, with a reason to show. The checks below are for kept bytes
    // and would find "before" here.
    if (!kept) {
        QCOMPARE(result.error(), QStringLiteral("the file is larger than 64 KiB"));
        return;
    }
    QCOMPARE(list.value[0].size, qint64(size));
    // The head is the first 128 bytes or the whole of a shorter file, so 100 bytes give a head of
    // 100 and an empty file an empty one.
    QCOMPARE(list.value[0].head, bytes.left(128));
    // The same bytes are reached by two kinds of number: the place in one file's list, where 0 is
    // the newest, and the id, which needs no file.
    QCOMPARE(store().read(file, 0).value, bytes);
    QCOMPARE(store().read(list.value[0].id).value, bytes);
}

void TestStore::storesIdenticalBytesOnce()
{
    found(track("a.stg"), "A");
    // a.stg is still on disk with these bytes, so b.stg counts as a second file and not as a.stg
    // renamed.
    found(track("b.stg"), "A");
    QVERIFY_OK(store().keepWritten(track("a.stg"), stateBytes("B")));
    QVERIFY_OK(store().keepWritten(track("a.stg"), stateBytes("A")));
    QVERIFY_OK(store(Program::Torvek).keepWritten(track("c.stg"), stateBytes("B")));
    QCOMPARE(revisionTags(store(), track("a.stg")),
             (QStringList{"A braxo", "B braxo", "A another program"}));
    RawDatabase raw(store().databasePath());
    // Three revisions of a.stg and one each of b.stg and c.stg make five. They hold two states, A
    // and B, and the bytes are shared across files and programs.
    QCOMPARE(raw.count("revisions"), 5);
    QCOMPARE(raw.count("contents"), 2);
}

// Each revision says when it was seen; a file seen again is seen later.
void TestStore::revisionsTellWhen()
{
    // The limits are a millisecond wider than the clock's reading, so a time of seeing that is
    // rounded to the millisecond still falls between them.
    const QDateTime start = QDateTime::currentDateTimeUtc().addMSecs(-1);
    found(track("a.stg"), "A");
    const QDateTime between = QDateTime::currentDateTimeUtc();
    // Without the wait both revisions could get the same millisecond, and the check below asks for
    // a strictly later one.
    QTest::qWait(5);
    QVERIFY_OK(store().keepWritten(track("a.stg"), stateBytes("B")));
    const QDateTime end = QDateTime::currentDateTimeUtc().addMSecs(1);
    const auto list = store().revisions(track("a.stg")).value;
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].seen.timeSpec(), Qt::UTC);
    QVERIFY(list[1].seen >= start && list[1].seen <= between.addMSecs(1));
    QVERIFY(list[0].seen > list[1].seen && list[0].seen <= end);
    QVERIFY(list[0].id > list[1].id);
}

// The file of these rows has three revisions, numbered back from the newest: 0 is C, 1 is B, 2 is
// A. Numbers outside 0 to 2 are refused with the highest valid one named, and a file without
// revisions gets a reason of its own.
void TestStore::readsRevisionByNumber_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected"); // the tag, or the reason
    QTest::newRow("the newest") << 0 << "a.stg"
                                << "C";
    QTest::newRow("the one before") << 1 << "a.stg"
                                    << "B";
    QTest::newRow("the oldest") << 2 << "a.stg"
                                << "A";
    QTest::newRow("past the oldest") << 3 << "a.stg"
                                     << "it has no revision 3: the highest is 2";
    QTest::newRow("far past") << 300 << "a.stg"
                              << "it has no revision 300: the highest is 2";
    QTest::newRow("below 0") << -1 << "a.stg"
                             << "it has no revision -1: the highest is 2";
    QTest::newRow("no history") << 0 << "b.stg"
                                << "no revision of it is kept";
}

void TestStore::readsRevisionByNumber()
{
    QFETCH(int, number);
    QFETCH(QString, file);
    QFETCH(QString, expected);
    found(track("a.stg"), "A");
    QVERIFY_OK(store().keepWritten(track("a.stg"), stateBytes("B")));
    QVERIFY_OK(store().keepWritten(track("a.stg"), stateBytes("C")));
    const auto read = store().read(track(file), number);
    // One comparison serves both kinds of row: a read that works gives its tag and one that fails
    // gives its reason, so an unexpected failure prints why.
    QCOMPARE(read.ok() ? QString::fromLatin1(tagOf(read.value)) : read.error(), expected);
}

void TestStore::notes()
{
    found(track("a.stg"), "A");
    QVERIFY_OK(store().keepWritten(track("a.stg"), stateBytes("B")));
    const auto list = store().revisions(track("a.stg")).value;
    QCOMPARE(store().newestNote(track("a.stg")).value, QString());
    // The note goes on the older revision. newestNote() then has to look past the newest one,
    // which has none, instead of reporting no note.
    QVERIFY_OK(store().setNote(list[1].id, "wet qualifying"));
    QCOMPARE(store().newestNote(track("a.stg")).value, QString("wet qualifying"));
    // An id read through one program's store is good in another's, since ids belong to the shared
    // database.
    QVERIFY_OK(store(Program::Torvek).setNote(list[0].id, "race: too loose\nin turn 3"));
    QCOMPARE(store().newestNote(track("a.stg")).value, QString("race: too loose\nin turn 3"));
    QCOMPARE(revisionTags(store(), track("a.stg")),
             (QStringList{"B braxo (race: too loose\nin turn 3)",
                          "A another program (wet qualifying)"}));
    // An empty text takes the note away, so the newest note is again the one on the older
    // revision.
    QVERIFY_OK(store().setNote(list[0].id, ""));
    QCOMPARE(store().newestNote(track("a.stg")).value, QString("wet qualifying"));
    QCOMPARE(store().revisions(track("a.stg")).value[0].note, QString());
    // A quote and a semicolon are a note's text like any other.
    const QString odd = "'); DROP TABLE revisions; --";
    QVERIFY_OK(store().setNote(list[0].id, odd));
    QCOMPARE(store().newestNote(track("a.stg")).value, odd);
    QCOMPARE(store().newestNote(track("b.stg")).value, QString());
    // The database holds two revisions, so this id belongs to none. The call must fail and not
    // pass as an update that changed no row.
    const auto missing = store().setNote(list[0].id + 100, "lost");
    QVERIFY(!missing.ok());
    QCOMPARE(missing.error(), QString("the revision is no longer kept"));
}

void TestStore::newestNotesOfAFolder()
{
    const QString game = m_dir->filePath("nascar");
    const QString other = m_dir->filePath("elsewhere/a.stg");
    const QString inSub = m_track + "/sub/a.stg";
    const QString similar = m_dir->filePath("nascar2/a.stg"); // a name that starts alike
    for (const QString& file : {track("a.stg"), track("b.stg"), inSub, other, similar}) {
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        found(file, "A");
        const auto newest = store().revisions(file).value;
        // The note goes on A before B is kept, so in every noted file the newest revision has no
        // note. b.stg gets none and must be missing from the result, not listed with an empty
        // text.
        if (file != track("b.stg"))
            QVERIFY_OK(store().setNote(newest[0].id, "note of " + QFileInfo(file).path()));
        QVERIFY_OK(store().keepWritten(file, stateBytes("B")));
    }
    const auto notes = store().newestNotes(game);
    QVERIFY_OK(notes);
    // The keys are full paths. Files in folders below the one asked for belong to it, while
    // nascar2 does not: its path begins with the same letters but not with the folder's whole
    // name.
    const QHash<QString, QString> expected{{track("a.stg"), "note of " + m_track},
                                           {inSub, "note of " + m_track + "/sub"}};
    QCOMPARE(notes.value, expected);
    QCOMPARE(store().newestNotes(m_track + "/sub").value.keys(), QList<QString>{inSub});
    QCOMPARE(store().newestNotes(m_dir->filePath("none")).value.size(), 0);
}

namespace {

// "0 10 50-149": the numbers and ranges of numbers.
std::set<int> numbersOf(const QString& text)
{
    std::set<int> numbers;
    for (const QString& part : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList ends = part.split(u'-');
        // A single number has the same first and last end, so "10" runs the loop once, and
        // "50-149" adds a hundred numbers. A text with no parts gives an empty set.
        for (int n = ends[0].toInt(); n <= ends.last().toInt(); ++n)
            numbers.insert(n);
    }
    return numbers;
}

} // namespace

void TestStore::prunes_data()
{
    QTest::addColumn<int>("kept"); // the number the database holds; -1 leaves the first one
    QTest::addColumn<int>("saves");
    QTest::addColumn<QString>("noted");     // the saves given a note
    QTest::addColumn<QString>("survivors"); // the saves still kept
    QTest::newRow("fewer than kept") << -1 << 40 << ""
                                     << "0-39";
    QTest::newRow("as many as kept") << -1 << 100 << ""
                                     << "0-99";
    QTest::newRow("more than kept") << -1 << 150 << ""
                                    << "50-149";
    // Saves 0, 10 and 120 have notes and do not count towards the hundred. From 149 down to 50
    // there are 99 without a note, so 49 is kept as well.
    QTest::newRow("noted ones stay") << -1 << 150 << "0 10 120"
                                     << "0 10 49-149";
    QTest::newRow("three kept, as the database says") << 3 << 10 << ""
                                                      << "7-9";
    // A limit of 0 would clear the file, but its newest revision is kept whatever the limit.
    QTest::newRow("the newest stays when none is kept") << 0 << 5 << ""
                                                        << "4";
    // The two newest without a note are 5 and 4, and 3 stays beside them for its note.
    QTest::newRow("a noted one is not counted") << 2 << 6 << "3"
                                                << "3-5";
    QTest::newRow("all noted") << 1 << 6 << "0-5"
                               << "0-5";
}

// A file keeps its newest revisions without a note, as many as the database says, and every
// one with a note; every program prunes alike.
void TestStore::prunes()
{
    QFETCH(int, kept);
    QFETCH(int, saves);
    QFETCH(QString, noted);
    QFETCH(QString, survivors);
    const QString file = track("a.stg");
    QVERIFY_OK(store().revisions(file)); // the database is made
    // RawDatabase opens a database without creating one, so the call above has to come first.
    RawDatabase raw(store().databasePath());
    QCOMPARE(raw.value("SELECT value FROM settings"), QString::number(Store::KeptWithoutNote));
    // Changed while the Braxo store already has the database open, so pruning must take the limit
    // from the table and not from what was read on opening.
    if (kept >= 0)
        QVERIFY(raw.exec(qPrintable(QString("UPDATE settings SET value = %1").arg(kept))));
    const std::set<int> notes = numbersOf(noted);
    for (int i = 0; i < saves; ++i) {
        // Even saves are braxo's and odd ones torvek's, so whichever prunes has to count the
        // revisions of both.
        Store& writer = store(i % 2 ? Program::Torvek : Program::Braxo);
        QVERIFY_OK(writer.keepWritten(file, stateBytes(QByteArray::number(i))));
        // The note is set while the save is still the newest revision. Later saves prune, and by
        // then the note must be there to protect it.
        if (notes.contains(i))
            QVERIFY_OK(writer.setNote(writer.revisions(file).value[0].id, "noted"));
    }
    std::set<int> left;
    for (const history::Revision& r : store().revisions(file).value)
        left.insert(tagOf(r.head).toInt());
    QCOMPARE(left, numbersOf(survivors));
    // Every save has a state of its own, so one stored content belongs to each surviving revision.
    // A higher count would mean that pruning left bytes behind.
    QCOMPARE(raw.count("contents"), int(left.size())); // none is left without a revision
}

void TestStore::movesWithARename_data()
{
    QTest::addColumn<bool>("fromHas"); // the file renamed has a history
    QTest::addColumn<bool>("toHad");   // a deleted file of the new name had one
    QTest::newRow("to a new name") << true << false;
    QTest::newRow("to the name of a deleted setup") << true << true;
    QTest::newRow("a file without a history") << false << false;
    QTest::newRow("without one, to a deleted setup's name") << false << true;
}

void TestStore::movesWithARename()
{
    QFETCH(bool, fromHas);
    QFETCH(bool, toHad);
    const QString from = track("a.stg");
    const QString to = track("b.stg");
    if (fromHas) {
        found(from, "A");
        QVERIFY_OK(store().keepWritten(from, stateBytes("B")));
    }
    QList<history::GoneFile> gone;
    if (toHad) {
        found(to, "X");
        const auto x = store().revisions(to).value[0];
        QVERIFY_OK(store().setNote(x.id, "the old b"));
        QVERIFY(QFile::remove(to));
        // Removing the file from the disk is enough: the store was told nothing, yet it lists the
        // history as gone.
        gone = store().goneFiles(m_track).value;
        QCOMPARE(gone.size(), 1);
    }
    QVERIFY(writeBytes(to, stateBytes("B")));
    QVERIFY_OK(store(Program::Torvek).moveHistory(from, to));
    const QStringList moved{"B braxo", "A another program"};
    // The history that comes with the file takes the name. Where there is none to bring, the one
    // already under the new name stays, note included, and without either the list is empty.
    QCOMPARE(revisionTags(store(), to), fromHas ? moved
                                        : toHad ? QStringList{"X another program (the old b)"}
                                                : QStringList{});
    QCOMPARE(revisionTags(store(), from), QStringList{});
    // A history that the new name had stays as a deleted setup's, though a file has its name.
    const auto goneNow = store().goneFiles(m_track).value;
    // With a history moved in, the old one under that name is still gone, so the count stays as it
    // was. With none moved in, the file now on disk takes up the old history, and nothing is gone.
    QCOMPARE(goneNow.size(), fromHas ? gone.size() : 0);
    if (fromHas && toHad) {
        QCOMPARE(goneNow[0].path, to);
        QCOMPARE(goneNow[0].note, QString("the old b"));
        QCOMPARE(store().read(goneNow[0].newest).value, stateBytes("X"));
    }
}

void TestStore::saveAsStartsFromItsOrigin()
{
    found(track("a.stg"), "A");
    QVERIFY_OK(store().keepWritten(track("a.stg"), stateBytes("B")));
    const history::Revision origin = store().revisions(track("a.stg")).value[0];
    QVERIFY_OK(store().setNote(origin.id, "quali"));
    // Puts the start of c.stg at a later time than the origin's, so the check of the time below
    // would catch a revision stamped anew.
    QTest::qWait(2);
    QVERIFY_OK(store(Program::Torvek).startFrom(track("c.stg"), track("a.stg")));
    const auto started = store().revisions(track("c.stg")).value;
    // Just the newest revision of the origin is taken over, with its writer and time: it reads
    // braxo although the torvek store made the call.
    QCOMPARE(started.size(), 1);
    QCOMPARE(started[0].head, stateBytes("B"));
    QCOMPARE(started[0].by, Program::Braxo);
    QCOMPARE(started[0].seen, origin.seen);
    QCOMPARE(started[0].note, QString()); // the note stays with the file it was written on
    QVERIFY(writeBytes(track("c.stg"), stateBytes("C")));
    QVERIFY_OK(store(Program::Torvek).keepWritten(track("c.stg"), stateBytes("C")));
    QCOMPARE(revisionTags(store(), track("c.stg")), (QStringList{"C torvek", "B braxo"}));
    QCOMPARE(revisionTags(store(), track("a.stg")),
             (QStringList{"B braxo (quali)", "A another program"}));
    // From a file without a history, a new file starts without one.
    QVERIFY_OK(store().startFrom(track("d.stg"), track("none.stg")));
    QCOMPARE(revisionTags(store(), track("d.stg")), QStringList{});
    // Onto the name of a deleted setup: its history stays as a deleted setup's.
    found(track("e.stg"), "E");
    QVERIFY(QFile::remove(track("e.stg")));
    // The newest state of a.stg starts a new history under this name, and the one with E is set
    // aside and not continued.
    QVERIFY_OK(store().startFrom(track("e.stg"), track("a.stg")));
    QVERIFY(writeBytes(track("e.stg"), stateBytes("B")));
    QCOMPARE(revisionTags(store(), track("e.stg")), QStringList{"B braxo"});
    const auto gone = store().goneFiles(m_track).value;
    QCOMPARE(gone.size(), 1);
    QCOMPARE(store().read(gone[0].newest).value, stateBytes("E"));
}

void TestStore::vanishedAndAppeared_data()
{
    QTest::addColumn<bool>("sameFolder");
    QTest::addColumn<bool>("sameBytes");
    QTest::addColumn<bool>("originalStays");
    QTest::addColumn<bool>("shared");
    // The one row where the history follows: same folder, same bytes as the newest revision and
    // the old file gone. Each row below breaks one of these and leaves two separate histories.
    QTest::newRow("renamed in its folder") << true << true << false << true;
    QTest::newRow("renamed and changed") << true << false << false << false;
    QTest::newRow("copied in its folder") << true << true << true << false;
    QTest::newRow("moved to another folder") << false << true << false << false;
}

// A file gone from a track folder and one that appears there with its bytes are one file, moved
// by another program (the game's own garage).
void TestStore::vanishedAndAppeared()
{
    QFETCH(bool, sameFolder);
    QFETCH(bool, sameBytes);
    QFETCH(bool, originalStays);
    QFETCH(bool, shared);
    const QString original = track("a.stg");
    found(original, "A");
    QVERIFY(writeBytes(original, stateBytes("B")));
    QVERIFY_OK(store().keepWritten(original, stateBytes("B")));
    const QString appeared =
        sameFolder ? track("renamed.stg") : m_dir->filePath("nascar/tracks/daytona/renamed.stg");
    // The history is not told of the removal. It has to notice it by itself when the file with the
    // other name is found.
    if (!originalStays)
        QVERIFY(QFile::remove(original));
    found(appeared, sameBytes ? "B" : "C");
    const QStringList before{"B braxo", "A another program"};
    if (shared) {
        QCOMPARE(revisionTags(store(), appeared), before);
        QCOMPARE(revisionTags(store(), original), QStringList{});
    } else {
        // A file taken for a new one is credited to another program, even where its bytes equal a
        // state that braxo wrote.
        QCOMPARE(revisionTags(store(), appeared),
                 QStringList{sameBytes ? "B another program" : "C another program"});
        QCOMPARE(revisionTags(store(), original), before);
    }
}

void TestStore::goneFiles()
{
    const QString sub = m_track + "/sub/c.stg";
    const QString elsewhere = m_dir->filePath("elsewhere/d.stg");
    found(track("a.stg"), "A");
    QVERIFY_OK(store().setNote(store().revisions(track("a.stg")).value[0].id, "fast"));
    // Makes a.stg the one seen earlier by a clear margin, since the order of the gone files goes
    // by the last time seen.
    QTest::qWait(2);
    found(track("b.stg"), "B");
    found(sub, "C");
    found(elsewhere, "D");
    // b.stg stays on disk and must not be listed. Of the three removed, d.stg lies outside the
    // folder asked for, which leaves two.
    for (const QString& file : {track("a.stg"), sub, elsewhere})
        QVERIFY(QFile::remove(file));
    const auto gone = store().goneFiles(m_dir->filePath("nascar"));
    QVERIFY_OK(gone);
    QCOMPARE(gone.value.size(), 2);
    QCOMPARE(gone.value[0].path, sub); // the last seen first
    QCOMPARE(gone.value[0].note, QString());
    QCOMPARE(gone.value[1].path, track("a.stg"));
    QCOMPARE(gone.value[1].note, QString("fast"));
    QVERIFY(gone.value[0].lastSeen > gone.value[1].lastSeen);
    QCOMPARE(store().read(gone.value[1].newest).value, stateBytes("A"));
    // Its history is there as before.
    QCOMPARE(revisionTags(store(), track("a.stg")), QStringList{"A another program (fast)"});
    // Seen again, it is no longer gone.
    found(track("a.stg"), "A");
    QCOMPARE(store().goneFiles(m_dir->filePath("nascar")).value.size(), 1);
}

// A setup brought back where another took its place: its own history is the file's again, and the
// other's stays as a gone file's.
void TestStore::revivesAGoneHistory()
{
    found(track("a.stg"), "A");
    QVERIFY_OK(store().keepWritten(track("a.stg"), stateBytes("B")));
    found(track("x.stg"), "X");
    // The disk is changed first and without the store, then the move is reported. That sets the
    // history of the old a.stg aside and gives the name to the history with X.
    QVERIFY(QFile::remove(track("a.stg")) && QFile::rename(track("x.stg"), track("a.stg")));
    QVERIFY_OK(store().moveHistory(track("x.stg"), track("a.stg")));
    const auto gone = store().goneFiles(m_track).value;
    QCOMPARE(gone.size(), 1);
    QCOMPARE(revisionTags(store(), track("a.stg")), QStringList{"X another program"});

    // The history is named by one of its revisions, not by its path: the gone one and the live one
    // both belong to a.stg, so a path could not tell them apart.
    QVERIFY_OK(store().revive(gone[0].newest));
    QCOMPARE(revisionTags(store(), track("a.stg")), (QStringList{"B braxo", "A another program"}));
    const auto now = store().goneFiles(m_track).value;
    // The two have changed places, so there is still one gone history, now the one with X.
    QCOMPARE(now.size(), 1);
    QCOMPARE(store().read(now[0].newest).value, stateBytes("X"));
    // Bringing back what is live already changes nothing.
    QVERIFY_OK(store().revive(store().revisions(track("a.stg")).value[0].id));
    QCOMPARE(revisionTags(store(), track("a.stg")).size(), 2);
    QVERIFY(!store().revive(999999).ok());
}

void TestStore::namesFilesByTheirBytes_data()
{
    QTest::addColumn<QString>("name"); // of the file in the track folder
    QTest::addColumn<QString>("way");  // how the other call names it
    // The byte C9 followed by an S is not valid UTF-8. The name has to survive the way from bytes
    // to QString and back, or the history would look for another file.
    QTest::newRow("a name that is not UTF-8")
        << platform::fileNameFromBytes("R\xc9SEAU.STG") << "as it is";
    QTest::newRow("through a link to its folder") << "a.stg"
                                                  << "link";
    QTest::newRow("relative to the working folder") << "a.stg"
                                                    << "relative";
    QTest::newRow("through dot dot") << "a.stg"
                                     << "dot dot";
}

void TestStore::namesFilesByTheirBytes()
{
    QFETCH(QString, name);
    QFETCH(QString, way);
    // The folder is resolved first, since the temporary folder may itself lie behind a link and
    // the path reported at the end is compared with this one.
    const QString file = QFileInfo(m_track).canonicalFilePath() + u'/' + name;
    QVERIFY(QFile::link(m_track, m_dir->filePath("link")));
    const QString saved = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_track));
    const QString other = way == "link"       ? m_dir->filePath("link/") + name
                          : way == "relative" ? name
                          : way == "dot dot"  ? m_track + "/../atlanta/" + name
                                              : file;
    // Opening by the raw bytes goes round QFile's own encoding of names, so the file on disk is
    // called exactly this.
    const QByteArray bytes = platform::fileNameBytes(file);
    QFile f;
    QVERIFY(
        f.open(std::fopen(bytes.constData(), "w"), QIODevice::WriteOnly, QFile::AutoCloseHandle));
    f.close();
    // The file is named one way here and the other way in the next call. If the store took them
    // for two files, each would have a single revision.
    QVERIFY_OK(store().keepFound(other, stateBytes("A")));
    QVERIFY_OK(store().keepWritten(file, stateBytes("B")));
    QVERIFY(QDir::setCurrent(saved));
    const QStringList both{"B braxo", "A another program"};
    QCOMPARE(revisionTags(store(), file), both);
    // The working folder has been set back by now, so the bare name would point somewhere else.
    if (way != "relative")
        QCOMPARE(revisionTags(store(), other), both);
    QCOMPARE(::unlink(bytes.constData()), 0);
    const auto gone = store().goneFiles(m_track).value;
    QCOMPARE(gone.size(), 1);
    QCOMPARE(gone[0].path, file);
}

void TestStore::opensWhenFirstNeeded_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("modeBefore"); // of a folder there before; 0 for none
    QTest::newRow("a new folder") << "data/pado" << 0;
    QTest::newRow("new folders above it") << "a/b/c/pado" << 0;
    QTest::newRow("a folder that others could read") << "data/pado" << 0755;
}

// Nothing is made or opened until a call needs it; then the folder and the database are the
// user's alone.
void TestStore::opensWhenFirstNeeded()
{
    QFETCH(QString, folder);
    QFETCH(int, modeBefore);
    const QString path = m_dir->filePath(folder);
    if (modeBefore != 0) {
        QVERIFY(QDir().mkpath(path));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(modeBefore)), 0);
    }
    // Made directly and not by store(), since each row needs a folder of its own.
    Store s(Program::Pado, path);
    QCOMPARE(s.databasePath(), path + "/history.sqlite");
    QCOMPARE(modeOf(path), modeBefore != 0 ? modeBefore : -1);
    QVERIFY(!QFileInfo::exists(s.databasePath()));
    // Even a call that just reads, on a file with no history, makes the folder and the database.
    QVERIFY_OK(s.revisions(track("a.stg")));
    // This holds for a folder that was there before as well: 0755 is narrowed to 0700.
    QCOMPARE(modeOf(path), 0700);
    QCOMPARE(modeOf(s.databasePath()), 0600);

    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // Each row has its own temporary folder, so an answer remembered from an earlier row would not
    // match.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->filePath("xdg")));
    QCOMPARE(Store::defaultFolder(), m_dir->filePath("xdg/pado"));
    qputenv("XDG_DATA_HOME", saved);
}

// Gives a main() with a QCoreApplication, so no display is needed. The include after it brings in
// the code moc makes for a Q_OBJECT class defined in a source file.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
