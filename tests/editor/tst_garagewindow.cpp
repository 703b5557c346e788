/*
 * Runs a real editor window and its garage table over a demo game in a scratch folder, and
 * compares what the widgets show with the bytes on disk. init() builds a new game folder for each
 * data row; a test then adds its own files, opens the editor and garage with openEditor() and
 * openGarage(), and works through select() and trigger(). Answers to questions and file dialogs
 * are queued before the action that raises them, since the action returns only once they are dealt
 * with. Messages must be taken by the test, because cleanup() fails on one left over. The scanner
 * works in the background, so changes on disk are awaited with the QTRY macros and rows are looked
 * up again by name.
 */
#include "editor/editorwindow.h"
#include "editor/garagewindow.h"
#include "editor/panel.h"
#include "garage/csv.h"
#include "garage/garagefilter.h"
#include "garage/garagemodel.h"
#include "garage/trackscanner.h"
#include "history/keeper.h"
#include "platform/filehead.h"
#include "platform/filehistory.h"
#include "platform/filepath.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/messagebox.h"
#include "setup/settingrecord.h"
#include "setup/valuelist.h"
#include "shell/gamepaths.h"
#include "tests/bytenames.h"
#include "tests/faults/filesupport.h"
#include "tests/games.h"
#include "tests/garage/garagesupport.h"
#include "tests/testsupport.h"
#include "tests/wording.h"
#include "tools/demogame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <unistd.h>

using editor::EditorWindow;
using platform::Answer;
using setup::Game;
using namespace testsupport;

namespace {

// The columns before the settings' own.
enum
{
    // These values index the table's model directly, so their order must match the model's
    // columns. Seven columns come first, which makes FirstSetting 7: setting s of the game is at
    // FirstSetting + s, so setting 2 is column 9. Ranges in the tests lean on the order too, as
    // Track up to but without Size means the track and the file name.
    Track,
    File,
    Size,
    Modified,
    Note,
    Problem,
    Steps,
    FirstSetting
};

} // namespace

// Qt Test finds the private slots by name: a slot ending in _data fills the table of rows for the
// slot of the same name, and init() and cleanup() run around each of those rows. State that must
// not pass from one row to the next therefore has to be reset in init().
class TestGarageWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // The tags of the rows choose the game, as init() looks at how the current tag begins before
    // the test itself starts.
    void rowsShowEachSetupAsTheEditor_data() { gameRows(); }
    void rowsShowEachSetupAsTheEditor();
    void fileThatCannotBeReadShowsWhy_data();
    void fileThatCannotBeReadShowsWhy();
    void filterNarrowsRows_data();
    void filterNarrowsRows();
    void trackChooserAndDiffersFromPanelOne();
    void stepsFromPanelOne();
    void columnChoiceRemembered();
    void hiddenAtFirst_data();
    void hiddenAtFirst();
    void trackAndFileStayInView_data() { gameRows(); }
    void trackAndFileStayInView();
    void settingsNeverTouchTheIni_data();
    void settingsNeverTouchTheIni();
    void opensInEitherPanel_data();
    void opensInEitherPanel();
    void openAsksAboutUnsavedChanges_data();
    void openAsksAboutUnsavedChanges();
    void duplicate_data();
    void duplicate();
    void copyToTracks_data();
    void copyToTracks();
    void rename_data();
    void rename();
    void trash_data();
    void trash();
    void trashRefusedLeavesFile();
    void unwritableTrashRefusedAtOnce_data();
    void unwritableTrashRefusedAtOnce();
    void setupWhoseFileWentIsSaved_data();
    void setupWhoseFileWentIsSaved();
    void followsTheDisk_data();
    void followsTheDisk();
    void followsANewGameFolder_data();
    void followsANewGameFolder();
    void closingCancelsReading();
    void exportsShownRowsAsCsv();
    void addOnFolderOfAnyBytes();
    void namesOfAnyBytes_data();
    void namesOfAnyBytes();
    void copyOverASetupWritesItInPlace_data();
    void copyOverASetupWritesItInPlace();
    void csvFieldsSafeForSpreadsheets_data();
    void csvFieldsSafeForSpreadsheets();
    void exportIsSafeForSpreadsheets();
    void notesFoundAndExported();
    void noteEditedInPlace();
    void deletedSetupsShownAndRestored_data();
    void deletedSetupsShownAndRestored();
    void renameTakesTheHistoryAlong();

private:
    std::unique_ptr<EditorWindow> openEditor();
    editor::GarageWindow* openGarage(EditorWindow& w);
    QString track(int demo) const;
    QString trackName(int demo) const;
    // A track folder that the catalogue does not name. The garage labels it "mytrack (add-on
    // track)", and the editor's track boxes have no entry for it.
    QString addOnFolder() const { return gameFolder() + "/tracks/mytrack"; }
    QString gameFolder() const { return m_dir->filePath("game"); }
    // Looks the table up by its object name. The table's model is the sorting and filtering proxy,
    // so row numbers in these helpers are those now shown, not those of the garage's own model.
    static QTableView* table(editor::GarageWindow* g)
    {
        return g->findChild<QTableView*>("tblSetups");
    }
    static QString cell(editor::GarageWindow* g, int row, int column);
    static int rowOf(editor::GarageWindow* g, const QString& file, const QString& track = {});
    static QStringList column(editor::GarageWindow* g, int column);
    static void select(editor::GarageWindow* g, int row);
    static void trigger(editor::GarageWindow* g, const char* action);
    void renameTo(editor::GarageWindow* g, const QString& name);
    void trashAndShowDeleted(editor::GarageWindow* g, const QString& name);
    void checkDeletedRow(editor::GarageWindow* g, const QString& name, qint64 size,
                         const QDateTime& lastSeen);
    void changeEveryColumn();
    void changeTopSpeed();
    void takeShownFile(editor::GarageWindow* g, const QString& how);
    void saveWithoutFile(EditorWindow& w, const QString& how);
    // The folder that saveWithoutFile() saves into.
    QString keptIn(const QString& how) const
    {
        // The last branch serves both "Save" and "unsaved question", which are answered with a
        // name in the first track's folder. Only "Save As elsewhere" leads out of the game's
        // tracks, which the caller checks through the text of the track box.
        return how == "Save to Tracks"      ? track(1)
               : how == "Copy"              ? track(2)
               : how == "Save As elsewhere" ? m_dir->path()
                                            : track(0);
    }
    static void copyToTracksOf(editor::GarageWindow* g, const QStringList& into);

    // Held in an optional so that init() can replace it: emplace() destroys the folder of the row
    // before, with its files, and makes a new one. It is empty until the first init(), so
    // gameFolder() and track() must not be called earlier.
    std::optional<testsupport::TemporaryDir> m_dir;
    // Lives as long as the test object, so settings and trashed files outlast a row. init() clears
    // the settings; tests that depend on an empty trash remove it themselves.
    testsupport::TemporaryDir m_home; // the configuration and the trash
    // The editors are given a pointer to this object, so it has to outlive them. init() assigns a
    // new value to it, which keeps its address.
    FakeNavigator m_nav;
    // Points at a game that gameNamed() gives by reference; it is not owned here.
    // settingsNeverTouchTheIni() moves it on to other games in the middle of a test, and init()
    // sets it again for the next row.
    const Game* m_game = nullptr;
};

void TestGarageWindow::initTestCase()
{
    // Before anything reads them: the program's settings and the trash go to scratch folders.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath("data")));
    // The column tests expect their choices in "braxo-settings.ini", which takes its name from
    // here. settingsNeverTouchTheIni() changes the name for a row and puts "braxo" back.
    QCoreApplication::setApplicationName("braxo");
}

// The order matters: recording starts before anything can show a message, the scratch folder must
// exist before gameFolder() is used, and m_game must be chosen before the demo game is made from
// it.
void TestGarageWindow::init()
{
    platform::messages::startRecording();
    m_dir.emplace();
    m_nav = FakeNavigator{};
    const QByteArray tag = QTest::currentDataTag();
    // A tag such as "indycar..." picks that game. Any other tag, and a test without data rows,
    // whose tag is null and so gives an empty array, falls to "nascar".
    m_game = &gameNamed(tag.startsWith("indycar") ? "indycar" : "nascar");
    QVERIFY_OK(tools::makeDemoGame(*m_game, gameFolder()));
    m_nav.setFolders(gameFolder());
    // The settings lie under m_home, which outlives the row. Without this a column hidden in one
    // test would still be hidden in the next, and hiddenAtFirst() would depend on the order of the
    // tests.
    for (const char* program : {"pado", "braxo", "torvek"})
        shell::programSettings(QLatin1String(program)).clear();
}

// A message left here fails the row. A test that expects one has to call take() itself, even where
// the content does not matter, as trashAndShowDeleted() does.
void TestGarageWindow::cleanup()
{
    QCOMPARE(platform::messages::take().size(), 0); // every message was looked at
}

std::unique_ptr<EditorWindow> TestGarageWindow::openEditor()
{
    auto w =
        std::make_unique<EditorWindow>(*m_game, editor::EditorContext{&m_nav, nullptr, {}, {}});
    // The unique_ptr owns the window. Were it also deleted on closing, a test that closes it would
    // have it deleted twice.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    return w;
}

// Opens the garage through the editor's menu and waits up to ten seconds for the scanner to
// finish, so that the caller can count rows straight away. Null means either that no garage window
// came up or that the reading did not end in time. closingCancelsReading() does not use it, as
// that test needs the scanner still busy.
editor::GarageWindow* TestGarageWindow::openGarage(EditorWindow& w)
{
    w.findChild<QAction*>("mnuGarage")->trigger();
    auto* g = w.findChild<editor::GarageWindow*>("frmGarage");
    if (!g)
        return nullptr;
    return QTest::qWaitFor([g] { return !g->scanner().isBusy(); }, 10000) ? g : nullptr;
}

// The index is that of tools::demoTracks(). The tests lean on three of them: 0 is the track the
// panels show at first, 1 has an upper-case DOS folder name, and 2 holds no setting file until a
// test puts one there.
QString TestGarageWindow::track(int demo) const
{
    return gameFolder() + "/tracks/" + tools::demoTracks(*m_game)[demo].folder;
}

// The catalogue's name of a demo track.
QString TestGarageWindow::trackName(int demo) const
{
    const QString folder = tools::demoTracks(*m_game)[demo].folder;
    // The comparison ignores case because a demo folder may be in upper case where the catalogue
    // is not. If no entry matches, the result is empty, and rowOf() takes an empty track to mean
    // any track.
    for (const auto& entry : m_game->catalogue) {
        if (folder.compare(QLatin1String(entry.folder), Qt::CaseInsensitive) == 0)
            return QLatin1String(entry.displayName);
    }
    return {};
}

// Gives the display text, also for hidden columns, since the model is asked and not the view. A
// row of -1 makes an invalid index, whose text is empty, so a test that looks for an empty cell
// should first check that rowOf() found the row.
QString TestGarageWindow::cell(editor::GarageWindow* g, int row, int column)
{
    return table(g)->model()->index(row, column).data().toString();
}

// Returns the first match from the top, or -1. File names are compared with their case, and the
// track has to be given where several tracks hold the name, as with "qualify.stg". The result
// holds only until the next sort, filter or scan, so tests ask for it again after a change.
int TestGarageWindow::rowOf(editor::GarageWindow* g, const QString& file, const QString& track)
{
    for (int r = 0; r < table(g)->model()->rowCount(); ++r) {
        if (cell(g, r, File) == file && (track.isEmpty() || cell(g, r, Track) == track))
            return r;
    }
    return -1;
}

// The texts come in the order shown, so comparing the list checks the number of rows as well as
// their contents.
QStringList TestGarageWindow::column(editor::GarageWindow* g, int column)
{
    QStringList texts;
    for (int r = 0; r < table(g)->model()->rowCount(); ++r)
        texts.append(cell(g, r, column));
    return texts;
}

// Sets both the current cell, in the File column, and the selection of the whole row, as a click
// on a row would. The current cell comes first because setting it changes the selection by itself.
void TestGarageWindow::select(editor::GarageWindow* g, int row)
{
    QTableView* t = table(g);
    t->setCurrentIndex(t->model()->index(row, File));
    t->selectionModel()->select(t->currentIndex(),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Triggering a disabled action does nothing and says nothing, so that is checked first. A failed
// check returns from this helper alone: the row is marked as failed, but the calling test runs on.
// When the action opens a modal dialog, trigger() returns after the dialog has closed, so answers
// must be queued before the call.
void TestGarageWindow::trigger(editor::GarageWindow* g, const char* action)
{
    QAction* a = g->findChild<QAction*>(action);
    QVERIFY2(a, action);
    QVERIFY2(a->isEnabled(), action);
    a->trigger();
}

// Renames the selected row's file as a user does: F2, the name typed in its field, Enter. The
// field is over the file's cell, which stays in view beside the settings.
void TestGarageWindow::renameTo(editor::GarageWindow* g, const QString& name)
{
    trigger(g, "actRename");
    // findChild() goes through all descendants, so the field is found whether it lies over the
    // table's own cells or over the frozen columns. noteEditedInPlace() can look in the viewport
    // alone, as the note is not a frozen column.
    auto* field = table(g)->findChild<QLineEdit*>();
    QVERIFY(field);
    field->setText(name);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::qWait(0); // the rename runs once the field has closed
    QCoreApplication::processEvents();
}

// Copies the selected row's file, "qualify.stg", to the tracks `into` through the dialog.
void TestGarageWindow::copyToTracksOf(editor::GarageWindow* g, const QStringList& into)
{
    // The timer is set before the action is triggered, because the dialog blocks trigger() until
    // it is closed; the lambda runs inside the dialog's own event loop. Holding `into` by
    // reference works for the same reason: this function has not returned by then.
    QTimer::singleShot(0, [&into] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), "dlgSaveToTracks");
        QCOMPARE(dialog->windowTitle(), "Copy to Tracks");
        auto* list = dialog->findChild<QListWidget*>("lstTracks");
        // Each name must be in the dialog's list, spelled as trackName() gives it, because
        // value(0) of an empty result is a null item.
        for (const QString& t : into)
            list->findItems(t, Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
        QCOMPARE(dialog->findChild<QLineEdit*>("txtFileName")->text(), "qualify.stg");
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
    });
    trigger(g, "actCopyToTracks");
}

void TestGarageWindow::rowsShowEachSetupAsTheEditor()
{
    const int offList = 0; // the setting whose value is off its list in "offlist.stg"
    // The record is decoded, changed in one field and encoded again, so "offlist.stg" differs from
    // the first demo setting in that one value.
    setup::SettingRecord record = decoded(tools::demoSetting(*m_game, 0));
    record.set(m_game->settings[offList].field, offListValue(m_game->settings[offList]));
    QVERIFY(writeBytes(track(0) + "/offlist.stg", encoded(record)));
    QVERIFY(writeBytes(addOnFolder() + "/mine.stg", tools::demoSetting(*m_game, 1)));
    auto w = openEditor();
    auto* g = openGarage(*w);
    QVERIFY(g);
    QCOMPARE(g->objectName(), "frmGarage");
    QVERIFY(g->findChild<QLineEdit*>("txtFilter"));
    // With the attribute set, an open garage would keep the application running after the editor
    // had closed. Being a child of the editor, it is also deleted with it.
    QVERIFY(!g->testAttribute(Qt::WA_QuitOnClose));
    QCOMPARE(g->parent(), w.get());

    // Every setting file of every track: each shows as the editor's boxes show it.
    int files = 0;
    const auto tracks = tools::demoTracks(*m_game);
    editor::Panel& panel = w->panel(1);
    for (int t = 0; t < tracks.size(); ++t) {
        // The two patterns cover lower-case and DOS names. entryList() gives a file once even
        // where both match, so the count in `files` holds.
        QStringList names = QDir(track(t)).entryList({"*.stg", "*.STG"}, QDir::Files);
        for (const QString& name : names) {
            ++files;
            const int row = rowOf(g, name, trackName(t));
            QVERIFY2(row >= 0, qPrintable(name));
            select(g, row);
            trigger(g, "actOpen1");
            QCOMPARE(panel.fileBox()->currentText(), name);
            // The row is asked again from the current index, which stays with its item if the
            // table is put in a new order after the setup has been opened in panel 1.
            const int shown = table(g)->currentIndex().row();
            QCOMPARE(cell(g, shown, Track), panel.trackBox()->currentText());
            // A whole setting file has 128 bytes. The column is hidden at first, but the model
            // still gives its text.
            QCOMPARE(cell(g, shown, Size), "128");
            QCOMPARE(cell(g, shown, Note), QString());
            for (int s = 0; s < int(m_game->settings.size()); ++s) {
                QComboBox* box = panel.valueBox(s);
                // A value off the setting's list has no entry to select, so the box has index -1
                // and shows the value as its placeholder. The garage has to show that same text,
                // without the blanks the box may have around it.
                const QString inBox =
                    box->currentIndex() >= 0 ? box->currentText() : box->placeholderText();
                QCOMPARE(cell(g, shown, FirstSetting + s), inBox.trimmed());
            }
        }
    }
    const int offRow = rowOf(g, "offlist.stg");
    // The off-list value is marked with a question mark after it, which is how a reader of the
    // table tells it from one of the list's entries.
    QVERIFY(cell(g, offRow, FirstSetting + offList).endsWith(" ?"));
    // The add-on track, in no catalogue, under its folder's name.
    const int addOn = rowOf(g, "mine.stg");
    QVERIFY(addOn >= 0);
    QCOMPARE(cell(g, addOn, Track), "mytrack (add-on track)");
    const setup::SettingRecord mine = decoded(tools::demoSetting(*m_game, 1));
    for (int s = 0; s < int(m_game->settings.size()); ++s) {
        // The add-on file is compared with its own decoded values, not with a panel. Dereferencing
        // positionOf() relies on each value of the demo setting being on its list.
        const setup::ValueList list(m_game->settings[s].list);
        QCOMPARE(cell(g, addOn, FirstSetting + s),
                 list.text(*list.positionOf(mine[m_game->settings[s].field])).trimmed());
    }
    // One row for each file counted in the demo tracks, "offlist.stg" among them, and one for
    // "mine.stg" in the add-on folder. A file listed twice, or one that is no setting, would break
    // the sum.
    QCOMPARE(table(g)->model()->rowCount(), files + 1);
    // The editor's track boxes list only the catalogue's tracks.
    QCOMPARE(panel.trackBox()->count(), tracks.size());
}

void TestGarageWindow::fileThatCannotBeReadShowsWhy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("note");
    // The note is compared as the beginning of the Problem cell. For this row the system's reason
    // follows the colon, and the test checks just that there is one.
    QTest::newRow("unreadable") << "unreadable"
                                << "Cannot be read: ";
    QTest::newRow("short") << "short"
                           << "Holds 100 bytes of 128: the missing values read as 0";
}

void TestGarageWindow::fileThatCannotBeReadShowsWhy()
{
    QFETCH(QString, kind);
    QFETCH(QString, note);
    // File permissions do not stop root from reading, so this kind makes sense for an ordinary
    // user alone.
    if (kind == "unreadable")
        RUN_AS_ORDINARY_USER();
    const QString path = track(0) + "/x-bad.stg"; // after the file the panels show first
    if (kind == "unreadable") {
        QVERIFY(writeBytes(path, tools::demoSetting(*m_game, 0)));
        QVERIFY(QFile::setPermissions(path, {}));
    } else {
        // The first 100 of 128 bytes are written, so the last 28 are missing and read as 0. Such a
        // file is still listed with values, beside its problem.
        QVERIFY(writeBytes(path, tools::demoSetting(*m_game, 0).left(100)));
    }
    auto w = openEditor();
    auto* g = openGarage(*w);
    const int row = rowOf(g, "x-bad.stg");
    QVERIFY(row >= 0);
    QVERIFY2(cell(g, row, Problem).startsWith(note), qPrintable(cell(g, row, Problem)));
    QCOMPARE(cell(g, row, Note), QString());
    // A short file still has settings to show. The unreadable one must leave them blank, so that
    // nobody takes zeros for real values.
    for (int s = 0; s < int(m_game->settings.size()); ++s) {
        if (kind == "unreadable")
            QCOMPARE(cell(g, row, FirstSetting + s), QString());
    }
    if (kind == "unreadable") {
        QVERIFY(cell(g, row, Problem).size() > note.size()); // the reason
        // The reason belongs in the row. One message box for each bad file would stop the player
        // from opening the garage at all.
        QVERIFY(platform::messages::take().isEmpty());
    }
}

void TestGarageWindow::filterNarrowsRows_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept"); // what a kept row holds: "file", "track" or "value"
    // Typed in capitals against lower-case names, while the next row does the reverse, so that the
    // filter is shown to ignore case both ways.
    QTest::newRow("a file name") << "QUAL"
                                 << "file";
    QTest::newRow("a DOS file name in lower case") << "fast.stg"
                                                   << "file";
    QTest::newRow("a track name") << "talladega"
                                  << "track";
    QTest::newRow("a value") << "soft"
                             << "value";
    QTest::newRow("an add-on track") << "add-on"
                                     << "track";
    // The empty second value stands for no kept row. The test then skips its demand for at least
    // one, and the loop over shown rows has nothing to do.
    QTest::newRow("nothing holds it") << "no such text"
                                      << "";
}

void TestGarageWindow::filterNarrowsRows()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QVERIFY(writeBytes(addOnFolder() + "/mine.stg", tools::demoSetting(*m_game, 1)));
    auto w = openEditor();
    auto* g = openGarage(*w);
    const int all = table(g)->model()->rowCount();
    QTest::keyClicks(g->findChild<QLineEdit*>("txtFilter"), typed);
    // Searches the cells of row r from column `from` up to, but not including, `to`, ignoring case
    // as the filter does.
    auto holds = [&](int r, int from, int to) {
        for (int c = from; c < to; ++c) {
            if (cell(g, r, c).contains(typed, Qt::CaseInsensitive))
                return true;
        }
        return false;
    };
    const int shown = table(g)->model()->rowCount();
    // If the filter hid nothing, the checks on the rows that are left could pass without proving
    // anything.
    QVERIFY(shown < all);
    if (!kept.isEmpty())
        QVERIFY(shown > 0);
    const int columns = table(g)->model()->columnCount();
    for (int r = 0; r < shown; ++r) {
        // "file" gives columns 1 to 2, so the File cell alone; "track" gives 0 to 1; "value" gives
        // 7 up to the number of columns, so every setting.
        const int from = kept == "file" ? File : kept == "track" ? Track : FirstSetting;
        const int to = kept == "value" ? columns : from + 1;
        QVERIFY2(holds(r, from, to), qPrintable(cell(g, r, File)));
    }
    // A row left out holds the text nowhere.
    g->findChild<QLineEdit*>("txtFilter")->clear();
    QCOMPARE(table(g)->model()->rowCount(), all);
    int holding = 0;
    // Counts over the unfiltered table the rows that hold the text in the track, the file name or
    // a setting. If this equals the number shown, the filter dropped no row that it should have
    // kept. Size and date are left out of the count, and so are the note and the problem, which
    // the files of this test do not have.
    for (int r = 0; r < all; ++r)
        holding += holds(r, Track, Size) || holds(r, FirstSetting, columns) ? 1 : 0;
    QCOMPARE(holding, shown);
}

void TestGarageWindow::trackChooserAndDiffersFromPanelOne()
{
    auto w = openEditor();
    auto* g = openGarage(*w);
    const int all = table(g)->model()->rowCount();
    auto* chooser = g->findChild<QComboBox*>("cboGarageTracks");
    QVERIFY(chooser);
    const QString dos = trackName(1); // the demo's upper-case DOS folder
    // Entry 0 stands for all tracks, as choosing it below brings back every row, so a track's own
    // entry has to come after it.
    const int at = chooser->findText(dos);
    QVERIFY(at > 0);
    chooser->setCurrentIndex(at);
    // The expected list is the track's name repeated once for each of its demo files: this checks
    // the number of rows and that no other track is among them.
    QCOMPARE(column(g, Track), QStringList(tools::demoTracks(*m_game)[1].files.size(), dos));
    chooser->setCurrentIndex(0);
    QCOMPARE(table(g)->model()->rowCount(), all);

    // Panel 1 shows the first track's first file: with the toggle, that row is gone.
    auto* differs = g->findChild<QCheckBox*>("chkDiffers");
    QVERIFY(differs);
    const QString first = w->panel(1).fileBox()->currentText();
    const QString firstTrack = w->panel(1).trackBox()->currentText();
    differs->click();
    QCOMPARE(rowOf(g, first, firstTrack), -1);
    // Exactly one row goes, so no other demo setup may have the same values as the first one. A
    // demo file added with equal values would break this.
    QCOMPARE(table(g)->model()->rowCount(), all - 1);
    // An edit in panel 1 makes it differ.
    w->panel(1).choose(0, w->panel(1).document().position(0) == 0 ? 1 : 0);
    QVERIFY(rowOf(g, first, firstTrack) >= 0);
    differs->click();
    QCOMPARE(table(g)->model()->rowCount(), all);
}

// Sorted by its steps from panel 1, the garage shows panel 1's setup and those most like it first,
// and follows each edit in panel 1.
void TestGarageWindow::stepsFromPanelOne()
{
    // Beside panel 1's setup, a copy of it two entries along the first setting's list.
    auto w = openEditor();
    // The panel is asked which file it shows before the garage is opened, so that the copy can be
    // written in time for the first scan.
    const QString first = w->panel(1).fileBox()->currentText();
    const QString firstTrack = w->panel(1).trackBox()->currentText();
    setup::SetupDocument& one = w->panel(1).document();
    const int at = *one.position(0);
    // Goes two entries on, or two back near the end of the list. With five entries, position 2
    // gives 4, while 3 would give 5, which is past the end, so it gives 1. The first setting's
    // list must therefore be long enough to have an entry two steps away.
    const int moved = at + 2 < one.list(0).count() ? at + 2 : at - 2;
    QVERIFY(writeBytes(w->panel(1).folder() + "/near.stg",
                       holding(readBytes(w->panel(1).folder() + u'/' + first), m_game->settings[0],
                               one.list(0).value(moved))));
    auto* g = openGarage(*w);
    std::unique_ptr<QMenu> menu(g->columnsMenu());
    menu->findChild<QAction*>("actColumnSteps")->trigger();
    QVERIFY(!table(g)->isColumnHidden(Steps));
    QCOMPARE(table(g)->model()->headerData(Steps, Qt::Horizontal).toString(), "Steps from Panel 1");
    table(g)->horizontalHeader()->setSortIndicator(Steps, Qt::AscendingOrder);
    // Finds the row afresh for each call, since the table is sorted by the very column that
    // changes with panel 1.
    auto steps = [&](const QString& file) { return cell(g, rowOf(g, file, firstTrack), Steps); };
    QCOMPARE(steps(first), "0");
    QCOMPARE(steps("near.stg"), "2");
    QCOMPARE(cell(g, 0, File), first);

    // Panel 1 picks the copy's value: the copy is nearest now.
    w->panel(1).choose(0, moved);
    // The distances swap: the file panel 1 came from is now two entries away in one setting, and
    // the copy has none to go. The garage measures from the values in the panel, unsaved ones too,
    // not from the panel's file.
    QCOMPARE(steps(first), "2");
    QCOMPARE(steps("near.stg"), "0");
    QCOMPARE(cell(g, 0, File), "near.stg");
    w->panel(1).choose(0, at);
    QCOMPARE(cell(g, 0, File), first);
}

void TestGarageWindow::columnChoiceRemembered()
{
    const QString ini = m_dir->filePath("braxo.ini");
    QVERIFY(writeBytes(ini, "[Paths]\nNascarPath=" + QFile::encodeName(gameFolder()) + "\n"));
    const QByteArray iniBefore = readBytes(ini);
    const QString hidden = QString::fromLatin1(m_game->settings[2].code);
    {
        // The block destroys the first editor and its garage, so whatever they save has been
        // written by the time the files are compared and the second editor opens.
        auto w = openEditor();
        auto* g = openGarage(*w);
        std::unique_ptr<QMenu> menu(g->columnsMenu());
        QAction* a = menu->findChild<QAction*>("actColumn" + hidden);
        QVERIFY(a);
        QVERIFY(a->isChecked());
        a->trigger();
        QVERIFY(table(g)->isColumnHidden(FirstSetting + 2));
        QVERIFY(menu->findChild<QAction*>("actColumnSize"));
        QVERIFY(!menu->findChild<QAction*>("actColumnFile")); // always shown
    }
    // The program's own configuration file holds it, not its INI file.
    QCOMPARE(readBytes(ini), iniBefore);
    const QString config = m_home.filePath("config/pado/braxo-settings.ini");
    QVERIFY2(QFileInfo::exists(config), qPrintable(config));
    // The hidden column is recorded by its setting's code, not by a column number.
    QVERIFY(QString::fromUtf8(readBytes(config)).contains(hidden));
    auto w = openEditor();
    auto* g = openGarage(*w);
    QVERIFY(table(g)->isColumnHidden(FirstSetting + 2));
    // The neighbouring column must still be shown, which proves that the choice was applied to the
    // right column and not to the settings as a whole.
    QVERIFY(!table(g)->isColumnHidden(FirstSetting + 1));
    std::unique_ptr<QMenu> menu(g->columnsMenu());
    menu->findChild<QAction*>("actColumn" + hidden)->trigger();
    QVERIFY(!table(g)->isColumnHidden(FirstSetting + 2));
}

void TestGarageWindow::settingsNeverTouchTheIni_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("installed");
    // Each program is run from a folder of its own and as installed, because the place of its INI
    // file depends on that: six rows in all.
    for (const char* program : {"pado", "braxo", "torvek"}) {
        QTest::addRow("%s", program) << QString::fromLatin1(program) << false;
        QTest::addRow("%s, installed", program) << QString::fromLatin1(program) << true;
    }
}

// Every setting a program keeps of its own, changed in each of its editors, goes to its settings
// file; its INI file of game folders, Windows paths and all, keeps every byte, wherever it lies.
void TestGarageWindow::settingsNeverTouchTheIni()
{
    QFETCH(QString, program);
    QFETCH(bool, installed);
    // Earlier rows left files here, and the list of the folder is compared exactly at the end.
    // Removing a folder that does not exist counts as success too.
    QVERIFY(QDir(m_home.filePath("config/pado")).removeRecursively());
    const shell::Program& p = programNamed(program);
    const QString system = m_dir->filePath("usr");
    // An installed program sits in "bin" below the system folder. iniPath() then puts the INI file
    // under the user's configuration, here m_home; otherwise it lies outside it, which the
    // comparison with `installed` checks.
    const QString programFolder = installed ? system + "/bin" : m_dir->filePath("bin");
    QVERIFY(QDir().mkpath(programFolder));
    const QString ini = shell::iniPath(p, programFolder, system);
    QCOMPARE(ini.startsWith(m_home.path()), installed);
    // The comment, the CR LF ends, the single backslashes and the last line without an end are
    // details that reading and rewriting the file through a settings class would change. Comparing
    // all bytes afterwards finds any such rewrite.
    const QByteArray kept = "; my games\r\n[Paths]\r\nNascarPath=D:\\Games\\Nascar\r\n"
                            "IndyCarIIPath=D:\\Games\\ICR2\r\n\r\n[Window]\r\nLeft=10";
    QVERIFY(writeBytes(ini, kept));
    QCoreApplication::setApplicationName(program);
    // A failed check returns from the test at once, so the name is put back by a guard and not by
    // a last statement. The other tests look for their settings under "braxo".
    const auto restore = qScopeGuard([] { QCoreApplication::setApplicationName("braxo"); });
    QVERIFY(shell::settingsPath(program).startsWith(m_home.path()));
    // Each game the program knows gets a demo folder of its own, and m_game is moved on because
    // openEditor() and the helpers work with it. changeEveryColumn() expects the first state of
    // the columns for each game, so the choices for one game must not carry over to the next.
    for (const setup::GameInfo* info : p.games) {
        m_game = &gameNamed(QLatin1String(info->key));
        const QString folder = m_dir->filePath(QLatin1String(info->key));
        QVERIFY_OK(tools::makeDemoGame(*m_game, folder));
        m_nav.setGameFolder(QLatin1String(info->key), folder);
        changeEveryColumn();
        changeTopSpeed();
    }
    QCOMPARE(readBytes(ini), kept);
    const QString config = m_home.filePath("config/pado");
    // The folder may hold the settings file and, for an installed program, the INI file written
    // above. The list is sorted because entryList() gives names in order, and hidden files are
    // included so that a stray one is found too.
    QStringList inConfig{program + "-settings.ini"};
    if (installed)
        inConfig.append(p.iniFileName());
    inConfig.sort();
    QCOMPARE(QDir(config).entryList(QDir::Files | QDir::Hidden), inConfig);
    QCOMPARE(shell::settingsPath(program), config + "/" + program + "-settings.ini");
}

// Every column of the garage of m_game shown or hidden, back and again (the size hidden at first,
// the others shown), each choice remembered for the next garage.
void TestGarageWindow::changeEveryColumn()
{
    // Each round opens a new editor, checks what the round before left and toggles every column.
    // Round 0 finds the first state, round 1 the reverse, round 2 the first state again. After
    // three toggles the reverse is left, so the last check proves that the choices were read back
    // and are not merely the defaults.
    for (int round = 0; round < 3; ++round) {
        auto w = openEditor();
        auto* g = openGarage(*w);
        std::unique_ptr<QMenu> menu(g->columnsMenu());
        const QList<QAction*> columns = menu->actions();
        QVERIFY(columns.size() > 5);
        for (QAction* a : columns) {
            const bool atFirst =
                a->objectName() != "actColumnSize" && a->objectName() != "actColumnSteps";
            QCOMPARE(a->isChecked(), round % 2 == 0 ? atFirst : !atFirst);
            a->trigger();
        }
    }
    auto w = openEditor();
    auto* g = openGarage(*w);
    // Starts at Size because the track and the file name cannot be hidden. After the odd number of
    // toggles, the two columns hidden at first are shown and the others are hidden.
    for (int c = Size; c < table(g)->model()->columnCount(); ++c)
        QCOMPARE(table(g)->isColumnHidden(c), c != Size && c != Steps);
}

void TestGarageWindow::hiddenAtFirst_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("action");
    // QTest compares the type of a value with the one given to addColumn(), so the enumerator is
    // cast to int.
    QTest::newRow("size") << int(Size) << "actColumnSize";
    QTest::newRow("steps from panel 1") << int(Steps) << "actColumnSteps";
}

// The size and the steps from panel 1 are hidden the first time, and shown once chosen, as a
// setting's column.
void TestGarageWindow::hiddenAtFirst()
{
    QFETCH(int, column);
    QFETCH(QString, action);
    {
        // This editor is gone at the end of the block, so the column shown below comes from the
        // saved settings and not from a window that is still open.
        auto w = openEditor();
        auto* g = openGarage(*w);
        for (int c = 0; c < table(g)->model()->columnCount(); ++c)
            QCOMPARE(table(g)->isColumnHidden(c), c == Size || c == Steps);
        std::unique_ptr<QMenu> menu(g->columnsMenu());
        QAction* shown = menu->findChild<QAction*>(action);
        QVERIFY(!shown->isChecked());
        shown->trigger();
        QVERIFY(!table(g)->isColumnHidden(column));
    }
    auto w = openEditor();
    auto* g = openGarage(*w);
    QVERIFY(!table(g)->isColumnHidden(column));
    // Showing one of the two must not show the other: a saved choice for one column leaves the
    // defaults of the rest in place.
    QVERIFY(table(g)->isColumnHidden(column == Size ? Steps : Size));
}

// The track and the file name stay at the left while the settings scroll sideways, in step with
// the rows, sorted and sized as the table's columns, in their places.
void TestGarageWindow::trackAndFileStayInView()
{
    auto w = openEditor();
    auto* g = openGarage(*w);
    // Small enough that the settings need scrolling sideways, and that the thirty files added
    // further down need scrolling up and down.
    g->resize(500, 200);
    QVERIFY(QTest::qWaitForWindowExposed(g));
    // The cast relies on the garage making its table as a FrozenTableView. The frozen view is a
    // second view laid over the left of the table, with the columns after File hidden in it.
    auto* t = static_cast<editor::FrozenTableView*>(table(g));
    QTableView* frozen = t->frozenView();
    QVERIFY(frozen->isVisible());
    for (int c = 0; c < t->model()->columnCount(); ++c)
        QCOMPARE(frozen->isColumnHidden(c), c > File);
    // The overlay must be exactly as wide as the two columns it covers. Narrower, and the table's
    // own cells would show beside it; wider, and it would hide a setting.
    QCOMPARE(frozen->width(), t->columnWidth(Track) + t->columnWidth(File));
    const QModelIndex first = t->model()->index(0, Track);
    const QModelIndex last = t->model()->index(0, t->model()->columnCount() - 1);
    t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->maximum());
    QVERIFY(t->horizontalScrollBar()->maximum() > 0);
    // A right edge below zero means that the cell lies wholly outside the viewport, so what is
    // still seen of the track comes from the frozen view, where the cell is at the left edge.
    QVERIFY(t->visualRect(first).right() < 0); // the table's own column scrolled away
    QCOMPARE(frozen->visualRect(first).left(), 0);
    QVERIFY(t->viewport()->rect().contains(t->visualRect(last)));
    // A setting's cell made current comes out beside the frozen columns.
    t->setCurrentIndex(t->model()->index(0, FirstSetting));
    // A plain table would scroll the cell to its own left edge, where the frozen columns cover it.
    // The cell has to stop at their right edge instead.
    QVERIFY(t->visualRect(t->currentIndex()).left() >= frozen->width());
    // Up and down together.
    for (int i = 0; i < 30; ++i)
        QVERIFY(writeBytes(track(0) + QStringLiteral("/more%1.stg").arg(i),
                           tools::demoSetting(*m_game, 0)));
    // Refreshing starts a scan and returns, so the vertical scroll bar is awaited: it has a range
    // only once the new rows have arrived.
    trigger(g, "mnuGarageRefresh");
    QTRY_VERIFY(t->verticalScrollBar()->maximum() > 0);
    t->verticalScrollBar()->setValue(3);
    QCOMPARE(frozen->verticalScrollBar()->value(), 3);
    // Wider in the table, wider over it; a column moved before them goes back after them.
    t->setColumnWidth(File, t->columnWidth(File) + 20);
    QCOMPARE(frozen->columnWidth(File), t->columnWidth(File));
    QCOMPARE(frozen->width(), t->columnWidth(Track) + t->columnWidth(File));
    // Moves the first setting to the far left, as dragging its header would. The frozen view shows
    // the track and the file name in the first two places, so the table has to put them back there
    // or the overlay would cover other columns.
    t->horizontalHeader()->moveSection(t->horizontalHeader()->visualIndex(FirstSetting), 0);
    QCOMPARE(t->horizontalHeader()->visualIndex(Track), 0);
    QCOMPARE(t->horizontalHeader()->visualIndex(File), 1);
    // Its header sorts the table, and shows the table's order.
    QTest::mouseClick(frozen->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(frozen->columnWidth(Track) + 5, 5));
    // The click landed five pixels past the right edge of the Track column, so in the header of
    // File. Both headers and the proxy must agree on the sort column, as a click may be made on
    // either header.
    QCOMPARE(t->horizontalHeader()->sortIndicatorSection(), int(File));
    QCOMPARE(frozen->horizontalHeader()->sortIndicatorSection(), int(File));
    QCOMPARE(static_cast<QSortFilterProxyModel*>(t->model())->sortColumn(), int(File));
}

// A top speed entered in the gearing window of m_game, remembered for the next window.
void TestGarageWindow::changeTopSpeed()
{
    // Two speeds, so that the second shows a remembered value being replaced and not just written
    // for the first time. Each editor is destroyed at the end of its turn, and a further one reads
    // the result.
    for (const char* mph : {"187", "201"}) {
        auto w = openEditor();
        w->findChild<QAction*>("mnuGearing")->trigger();
        auto* gearing = w->findChild<QWidget*>("frmGearing");
        QVERIFY(gearing);
        auto* speed = gearing->findChild<QLineEdit*>("txtTopSpeed");
        QVERIFY(speed);
        // The text already there is selected so that typing replaces it. Keys are sent instead of
        // calling setText(), which does not emit textEdited().
        speed->selectAll();
        QTest::keyClicks(speed, mph);
    }
    auto w = openEditor();
    w->findChild<QAction*>("mnuGearing")->trigger();
    QCOMPARE(w->findChild<QWidget*>("frmGearing")->findChild<QLineEdit*>("txtTopSpeed")->text(),
             "201");
}

void TestGarageWindow::opensInEitherPanel_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("track"); // of the demo tracks
    QTest::newRow("panel 1, Enter") << 1 << "enter" << 0;
    QTest::newRow("panel 1, Enter, DOS names") << 1 << "enter" << 1;
    QTest::newRow("panel 1, the menu") << 1 << "actOpen1" << 0;
    QTest::newRow("panel 2, the menu") << 2 << "actOpen2" << 0;
    QTest::newRow("panel 2, the menu, DOS names") << 2 << "actOpen2" << 1;
}

void TestGarageWindow::opensInEitherPanel()
{
    QFETCH(int, panel);
    QFETCH(QString, how);
    QFETCH(int, track);
    auto w = openEditor();
    auto* g = openGarage(*w);
    const auto demo = tools::demoTracks(*m_game)[track];
    // Takes the last setting file of the track. The panels show the first track's first file from
    // the start, so opening that one would prove nothing. Case is ignored because the second track
    // has DOS names.
    const QString name =
        demo.files.filter(QRegularExpression("\\.stg$", QRegularExpression::CaseInsensitiveOption))
            .last();
    const QString shownTrack = trackName(track);
    const int row = rowOf(g, name, shownTrack);
    QVERIFY(row >= 0);
    select(g, row);
    if (how == "enter")
        QTest::keyClick(table(g), Qt::Key_Return);
    else
        trigger(g, how.toLatin1().constData());
    editor::Panel& shown = w->panel(panel);
    // 3 - panel gives the other one: 2 for 1 and 1 for 2.
    editor::Panel& other = w->panel(3 - panel);
    QCOMPARE(shown.trackBox()->currentText(), shownTrack);
    QCOMPARE(shown.fileBox()->currentText(), name);
    // this-> is needed since the local `track` hides the method. The files are compared by
    // identity, so that two spellings of one path count as equal.
    QVERIFY(platform::sameFile(shown.document().currentFile(), this->track(track) + "/" + name));
    QCOMPARE(other.fileBox()->currentIndex(), 0); // the other panel as it was
    QCOMPARE(other.trackBox()->currentIndex(), 0);

    // A file of an add-on track opens as one from outside the game's tracks.
    QVERIFY(writeBytes(addOnFolder() + "/mine.stg", tools::demoSetting(*m_game, 1)));
    // Asks for a scan after the add-on file was written with the garage already open; the row
    // appears once the scan has come to it.
    g->scanner().rescan({}, true);
    QTRY_VERIFY(rowOf(g, "mine.stg") >= 0);
    select(g, rowOf(g, "mine.stg"));
    trigger(g, panel == 1 ? "actOpen1" : "actOpen2");
    QCOMPARE(shown.trackBox()->currentText(), "(outside the game's tracks)");
    QCOMPARE(shown.fileBox()->currentText(), "mine.stg");
    const int mine = rowOf(g, "mine.stg");
    // Although the track box cannot name the add-on track, the file's values are in the panel's
    // boxes as usual, and the table must agree with them.
    for (int i = 0; i < int(m_game->settings.size()); ++i)
        QCOMPARE(cell(g, mine, FirstSetting + i), shown.valueBox(i)->currentText().trimmed());
}

void TestGarageWindow::openAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("cancel") << int(Answer::Cancel) << false;
    QTest::newRow("discard") << int(Answer::Discard) << true;
}

void TestGarageWindow::openAsksAboutUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);
    auto w = openEditor();
    auto* g = openGarage(*w);
    editor::Panel& panel = w->panel(1);
    const QString before = panel.document().currentFile();
    panel.choose(0, panel.document().position(0) == 0 ? 1 : 0);
    // A file of the second track, so that both track and file would change if the panel gave up
    // its edit.
    const QString name = tools::demoTracks(*m_game)[1].files[0];
    select(g, rowOf(g, name, trackName(1)));
    // Queued before the action, as the question is asked and answered within trigger().
    platform::messages::setNextChoices({Answer(answer)});
    trigger(g, "actOpen1");
    const auto said = platform::messages::take();
    QCOMPARE(said.size(), 1);
    QVERIFY(said[0].buttons.contains(Answer::Discard));
    if (opened) {
        QCOMPARE(panel.fileBox()->currentText(), name);
        // After discarding, the panel holds the opened file without changes. After cancelling, it
        // still has its old file and the one edit.
        QCOMPARE(panel.document().editedCount(), 0);
    } else {
        QCOMPARE(panel.document().currentFile(), before);
        QCOMPARE(panel.document().editedCount(), 1);
    }
}

void TestGarageWindow::duplicate_data()
{
    QTest::addColumn<QString>("name"); // given in the dialog, in the track's folder; empty cancels
    QTest::addColumn<QStringList>("verbs"); // the buttons pressed in the questions
    QTest::addColumn<QStringList>("said");  // the titles of the messages and questions
    QTest::addColumn<QString>("copy");      // the name of the copy; empty for none
    const QStringList dos{"Not a DOS Name"};
    QTest::newRow("a new name") << "copy.stg" << QStringList() << QStringList() << "copy.stg";
    // Choosing an existing file raises no question of the garage's own, as the empty lists say.
    // The copy then replaces the contents of "race.stg", and no row is added.
    QTest::newRow("over another file")
        << "race.stg" << QStringList() << QStringList() << "race.stg";
    // The comma and the blank do not belong in a DOS name. The player is told, but may keep the
    // name.
    QTest::newRow("not a DOS name, kept")
        << "wet, late.stg" << QStringList{"Keep Name"} << dos << "wet, late.stg";
    // A DOS name has at most eight characters before the dot, so "qualifying" is cut to
    // "qualifyi", and the button names the result.
    QTest::newRow("not a DOS name, the nearest")
        << "qualifying.stg" << QStringList{"Use qualifyi.stg"} << dos << "qualifyi.stg";
    QTest::newRow("not a DOS name, cancelled")
        << "qualifying.stg" << QStringList{"Cancel"} << dos << "";
    // Copying a file onto itself is refused with one message, and the folder stays as it was.
    QTest::newRow("the file itself")
        << "qualify.stg" << QStringList() << QStringList{"Duplicate Setting File"} << "";
    QTest::newRow("cancelled") << "" << QStringList() << QStringList() << "";
}

void TestGarageWindow::duplicate()
{
    QFETCH(QString, name);
    QFETCH(QStringList, verbs);
    QFETCH(QStringList, said);
    QFETCH(QString, copy);
    const QString folder = track(0);
    // The bytes after the record's 128 show that the copy takes the file as it is, not a record
    // decoded and encoded again.
    const QByteArray source = tools::demoSetting(*m_game, 0) + "tail bytes";
    QVERIFY(writeBytes(folder + "/qualify.stg", source));
    auto w = openEditor();
    auto* g = openGarage(*w);
    const int rows = table(g)->model()->rowCount();
    // Taken before the command for two uses: to show that a refused copy leaves the folder alone,
    // and to tell a new file from one that was there already.
    const QStringList before = QDir(folder).entryList(QDir::Files);
    select(g, rowOf(g, "qualify.stg", trackName(0)));
    // An empty answer stands for the file dialog being cancelled.
    platform::filedialog::setNextAnswers({name.isEmpty() ? QString() : folder + "/" + name});
    platform::messages::setNextVerbs(verbs);
    trigger(g, "actDuplicate");
    QCOMPARE(platform::filedialog::lastOptions().title, "Duplicate Setting File");
    QVERIFY(platform::sameFile(platform::filedialog::lastOptions().folder, folder));
    QStringList titles;
    for (const auto& shown : platform::messages::take())
        titles.append(shown.title);
    QCOMPARE(titles, said);
    QCOMPARE(readBytes(folder + "/qualify.stg"), source);
    if (copy.isEmpty()) {
        QCOMPARE(QDir(folder).entryList(QDir::Files), before);
        return;
    }
    QCOMPARE(readBytes(folder + "/" + copy), source); // the whole file
    // "race.stg" is in the folder from the start, so copying over it changes a row and adds none.
    // A new name adds one.
    const bool added = !before.contains(copy);
    QTRY_COMPARE(table(g)->model()->rowCount(), rows + (added ? 1 : 0));
    // The copy becomes the current row, but only after the scanner has found it, hence the
    // waiting.
    QTRY_COMPARE(cell(g, table(g)->currentIndex().row(), File), copy);
}

void TestGarageWindow::copyToTracks_data()
{
    QTest::addColumn<QString>("there"); // the name a file has already in the second track
    QTest::addColumn<QString>("verb");  // pressed when asked about it
    QTest::newRow("new files") << ""
                               << "";
    // The file there has the DOS spelling of the name to be written. It must be taken for the same
    // file even on a disk that tells upper from lower case, or the track would end up with two.
    QTest::newRow("a file there, replaced") << "QUALIFY.STG"
                                            << "Replace";
    QTest::newRow("a file there, skipped") << "QUALIFY.STG"
                                           << "Skip";
    QTest::newRow("a file there, cancelled") << "QUALIFY.STG"
                                             << "Cancel";
}

void TestGarageWindow::copyToTracks()
{
    QFETCH(QString, there);
    QFETCH(QString, verb);
    const QByteArray source = tools::demoSetting(*m_game, 0) + "tail bytes";
    QVERIFY(writeBytes(track(0) + "/qualify.stg", source));
    const QByteArray old = tools::demoSetting(*m_game, 1);
    if (!there.isEmpty())
        QVERIFY(writeBytes(track(1) + "/" + there, old));
    auto w = openEditor();
    auto* g = openGarage(*w);
    select(g, rowOf(g, "qualify.stg", trackName(0)));
    // For the first row this queues an empty verb, which is not used, as no question comes up.
    platform::messages::setNextVerbs({verb});
    // The third demo track holds no setting file yet.
    copyToTracksOf(g, {trackName(2), trackName(1)});
    const auto shown = platform::messages::take();
    // Where a file was there, it keeps its own spelling, so the result is looked for under the old
    // name.
    const QString second = there.isEmpty() ? track(1) + "/qualify.stg" : track(1) + "/" + there;
    // Cancel stops before the track after the one asked about.
    if (verb == "Cancel") {
        // The tracks are worked through in the order of the dialog's list, not the order they were
        // ticked in. The second track raises the question, so cancelling there leaves the third
        // without its copy.
        QVERIFY(!QFileInfo::exists(track(2) + "/qualify.stg"));
    } else {
        QCOMPARE(readBytes(track(2) + "/qualify.stg"), source); // the whole file
        QTRY_VERIFY(rowOf(g, "qualify.stg", trackName(2)) >= 0);
        // The track had no setting file before, so the garage must offer it in the chooser now
        // that it has one.
        QVERIFY(g->findChild<QComboBox*>("cboGarageTracks")->findText(trackName(2)) > 0);
    }
    if (there.isEmpty()) {
        QCOMPARE(shown.size(), 0);
        QCOMPARE(readBytes(second), source);
        QTRY_VERIFY(rowOf(g, "qualify.stg", trackName(1)) >= 0);
        return;
    }
    QCOMPARE(shown[0].title, "Replace Setting File?");
    QCOMPARE(shown[0].lines[1], "Replace it with \"qualify.stg\"?");
    QCOMPARE(readBytes(second), verb == "Replace" ? source : old); // its DOS name kept
    // One message asks about replacing. After Cancel a second one tells which tracks were left
    // out.
    QCOMPARE(shown.size(), verb == "Cancel" ? 2 : 1);              // what was left is said
    // A row of this name would mean that the copy had been written beside "QUALIFY.STG" instead of
    // into it.
    QCOMPARE(rowOf(g, "qualify.stg", trackName(1)), -1);
}

void TestGarageWindow::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("renamedTo"); // empty: the file keeps its name
    QTest::addColumn<QStringList>("said");  // the titles of the messages and questions
    QTest::addColumn<QStringList>("verbs"); // the buttons pressed in the questions
    QTest::addColumn<bool>("editedInPanel");
    const QStringList none;
    const QStringList asked{"Rename Setting File"};
    const QStringList dos{"Not a DOS Name"};
    QTest::newRow("a new name") << "wet.stg"
                                << "wet.stg" << none << none << false;
    // The suffix is added before the file is renamed, so the file stays one that the garage lists.
    QTest::newRow("no suffix") << "wet"
                               << "wet.stg" << none << none << false;
    QTest::newRow("the same name") << "qualify.stg"
                                   << "" << none << none << false;
    // A name that leads to another folder is refused, since renaming must not move a setup out of
    // its track.
    QTest::newRow("a folder in the name") << "../wet.stg"
                                          << "" << QStringList{"Not a File Name"} << none << false;
    QTest::newRow("not a DOS name, kept")
        << "qualifying.stg"
        << "qualifying.stg" << dos << QStringList{"Keep Name"} << false;
    QTest::newRow("not a DOS name, the nearest")
        << "qualifying.stg"
        << "qualifyi.stg" << dos << QStringList{"Use qualifyi.stg"} << false;
    QTest::newRow("not a DOS name, cancelled") << "qualifying.stg"
                                               << "" << dos << QStringList{"Cancel"} << false;
    QTest::newRow("over another file, cancelled") << "race.stg"
                                                  << "" << asked << QStringList{"Cancel"} << false;
    // The file that was there is not lost: the test finds it in the trash afterwards.
    QTest::newRow("over another file, replaced")
        << "race.stg"
        << "race.stg" << asked << QStringList{"Replace"} << false;
    // The question comes up here because panel 1 shows the file with an edit, not because of the
    // name, which is free.
    QTest::newRow("with unsaved changes, cancelled")
        << "wet.stg"
        << "" << asked << QStringList{"Cancel"} << true;
    QTest::newRow("with unsaved changes, renamed")
        << "wet.stg"
        << "wet.stg" << asked << QStringList{"Rename"} << true;
}

void TestGarageWindow::rename()
{
    QFETCH(QString, typed);
    QFETCH(QString, renamedTo);
    QFETCH(QStringList, said);
    QFETCH(QStringList, verbs);
    QFETCH(bool, editedInPanel);
    const QString folder = track(0);
    const QString from = folder + "/qualify.stg";
    const QByteArray bytes = readBytes(from);
    // Read before the garage opens, for comparing later either with the file left in place or with
    // the one in the trash.
    const QByteArray replaced = readBytes(folder + "/race.stg");
    auto w = openEditor();
    auto* g = openGarage(*w);
    editor::Panel& panel = w->panel(1); // shows qualify.stg
    QCOMPARE(panel.fileBox()->currentText(), "qualify.stg");
    panel.fileBox()->setCurrentIndex(0);
    if (editedInPanel)
        panel.choose(0, panel.document().position(0) == 0 ? 1 : 0);
    select(g, rowOf(g, "qualify.stg", trackName(0)));
    platform::messages::setNextVerbs(verbs);
    renameTo(g, typed);
    const auto shown = platform::messages::take();
    QStringList titles;
    for (const auto& each : shown)
        titles.append(each.title);
    QCOMPARE(titles, said);
    // Nothing may have changed: neither file's bytes, nor the file the panel shows, nor the number
    // of its edits.
    if (renamedTo.isEmpty()) {
        QCOMPARE(readBytes(from), bytes);
        QCOMPARE(panel.document().currentFile(), from);
        QCOMPARE(readBytes(folder + "/race.stg"), replaced);
        QCOMPARE(panel.document().editedCount(), editedInPanel ? 1 : 0);
        return;
    }
    const QString to = folder + "/" + renamedTo;
    QVERIFY(!QFileInfo::exists(from));
    QCOMPARE(readBytes(to), bytes);
    // The panel follows the new name, its changes kept.
    QVERIFY(platform::sameFile(panel.document().currentFile(), to));
    QCOMPARE(panel.fileBox()->currentText(), renamedTo);
    QCOMPARE(panel.document().editedCount(), editedInPanel ? 1 : 0);
    // The rename on disk is done by now, but the rows follow with the next scan, so both are
    // awaited.
    QTRY_VERIFY(rowOf(g, renamedTo, trackName(0)) >= 0);
    QTRY_COMPARE(rowOf(g, "qualify.stg", trackName(0)), -1);
    if (renamedTo == "race.stg") {
        // The file it replaced is in the trash, not gone.
        QCOMPARE(readBytes(m_home.filePath("data/Trash/files/race.stg")), replaced);
        QCOMPARE(shown[0].verbs, QStringList{"Replace"});
    }
    // A save goes to the new name.
    if (editedInPanel) {
        // The panel must have taken over the new path. A save to the old one would bring
        // "qualify.stg" back, which the last check would find.
        QVERIFY(panel.save());
        QCOMPARE(decoded(readBytes(to))[m_game->settings[0].field], *panel.document().value(0));
        QVERIFY(!QFileInfo::exists(from));
    }
}

void TestGarageWindow::trash_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("editedInPanel");
    QTest::addColumn<int>("rows"); // selected, from the first
    QTest::newRow("cancelled") << "Cancel" << false << 1;
    QTest::newRow("trashed") << "Move to Trash" << false << 1;
    QTest::newRow("shown with unsaved changes") << "Move to Trash" << true << 1;
    QTest::newRow("two at once") << "Move to Trash" << false << 2;
}

void TestGarageWindow::trash()
{
    QFETCH(QString, answer);
    QFETCH(bool, editedInPanel);
    QFETCH(int, rows);
    // A file of the same name left in the trash by an earlier row would make the trash store this
    // one under another name, and the checks below look for it by its own name.
    QDir(m_home.filePath("data/Trash")).removeRecursively();
    const QString folder = track(0);
    auto w = openEditor();
    auto* g = openGarage(*w);
    editor::Panel& panel = w->panel(1); // shows qualify.stg
    if (editedInPanel)
        panel.choose(0, panel.document().position(0) == 0 ? 1 : 0);
    // The values are taken before the file goes, an unsaved one included, to be compared with what
    // the panel holds afterwards.
    const auto values = panel.snapshot().shown;
    QTableView* t = table(g);
    // Sorted by track so that the first rows belong together. The check of names[0] below makes
    // sure that the selection starts with the file panel 1 shows.
    t->sortByColumn(Track, Qt::AscendingOrder);
    t->setCurrentIndex(t->model()->index(0, File));
    // Selects rows 0 to rows - 1 from their first column; the Rows flag widens that to whole rows.
    // It comes after setCurrentIndex(), which would otherwise reduce the selection to one.
    t->selectionModel()->select(
        QItemSelection(t->model()->index(0, 0), t->model()->index(rows - 1, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QStringList names;
    for (int r = 0; r < rows; ++r)
        names.append(cell(g, r, File));
    QCOMPARE(names[0], "qualify.stg");
    const QByteArray bytes = readBytes(folder + "/qualify.stg");
    platform::messages::setNextVerbs({answer});
    trigger(g, "actTrash");
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].verbs, QStringList{"Move to Trash"});
    // The question mentions the unsaved change exactly when there is one. Comparing the two truth
    // values checks both cases at once.
    QCOMPARE(shown[0].lines.join(u'\n').contains("with 1 unsaved change"), editedInPanel);
    if (answer == "Cancel") {
        QCOMPARE(readBytes(folder + "/qualify.stg"), bytes);
        QCOMPARE(panel.document().currentFile(), folder + "/qualify.stg");
        return;
    }
    for (const QString& name : names) {
        QVERIFY(!QFileInfo::exists(folder + "/" + name));
        QVERIFY2(QFileInfo::exists(m_home.filePath("data/Trash/files/" + name)), qPrintable(name));
        QTRY_COMPARE(rowOf(g, name, trackName(0)), -1);
    }
    QCOMPARE(readBytes(m_home.filePath("data/Trash/files/qualify.stg")), bytes);
    // The panel keeps what it showed, unsaved, with no file.
    QVERIFY(!panel.document().showsFile());
    QCOMPARE(panel.snapshot().shown, values);
    // Without a file there is nothing to compare with, so every setting counts as unsaved, not
    // just the one that was edited.
    QCOMPARE(panel.document().editedCount(), int(m_game->settings.size()));
    QCOMPARE(panel.fileBox()->currentIndex(), -1);
}

void TestGarageWindow::trashRefusedLeavesFile()
{
    RUN_AS_ORDINARY_USER();
    const QString folder = track(0);
    auto w = openEditor();
    auto* g = openGarage(*w);
    // Taking a file out of a folder needs leave to write to the folder, not to the file. Reading
    // and entering it stay allowed, so the garage can still list it.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    select(g, rowOf(g, "qualify.stg", trackName(0)));
    platform::messages::setNextVerbs({"Move to Trash"});
    trigger(g, "actTrash");
    const auto shown = platform::messages::take();
    // First the question, then the refusal.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1].title, "Move to Trash");
    QVERIFY(shown[1].lines[0].contains("could not be moved"));
    QVERIFY_WORDING(shown[1].lines.mid(1), QString());
    QVERIFY(QFileInfo::exists(folder + "/qualify.stg"));
    QVERIFY(w->panel(1).document().showsFile());
    // Given back so that the scratch folder can be emptied and removed.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestGarageWindow::unwritableTrashRefusedAtOnce_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Move to Trash") << "trash";
    QTest::newRow("Rename over another file") << "replace";
}

// A trash whose "info" folder cannot be written refuses before anything moves, with the reason.
void TestGarageWindow::unwritableTrashRefusedAtOnce()
{
    RUN_AS_ORDINARY_USER();
    QFETCH(QString, command);
    const QString info = m_home.filePath("data/Trash/info");
    // Both folders of the trash are made first, so that it is complete and the one obstacle is the
    // permission taken from "info" below.
    QVERIFY(QDir().mkpath(info) && QDir().mkpath(m_home.filePath("data/Trash/files")));
    const QByteArray qualify = readBytes(track(0) + "/qualify.stg");
    const QByteArray race = readBytes(track(0) + "/race.stg");
    auto w = openEditor();
    auto* g = openGarage(*w);
    select(g, rowOf(g, "qualify.stg", trackName(0)));
    QVERIFY(QFile::setPermissions(info, QFile::ReadOwner | QFile::ExeOwner));
    {
        const Watchdog guard("moving to an unwritable trash");
        platform::messages::setNextVerbs({command == "trash" ? "Move to Trash" : "Replace"});
        if (command == "trash")
            trigger(g, "actTrash");
        else
            renameTo(g, "race.stg");
    }
    // Given back before the results are checked: a failed check ends the test at once, and the
    // trash is shared with the tests that follow.
    QVERIFY(QFile::setPermissions(info, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 2); // the question, then why not
    const QString lines = shown[1].lines.join(u'\n');
    // The text is made from EACCES with strerror(), as the wording of the system's message depends
    // on the platform and its language.
    QVERIFY2(lines.contains("the trash cannot be written: " +
                            QString::fromLocal8Bit(std::strerror(EACCES))),
             qPrintable(lines));
    // The trash's list of files ends its first line with a colon.
    QVERIFY_WORDING(shown[1].lines.mid(command == "trash" ? 1 : 0), QString());
    // Both files must be as they were. For the rename this means that the file in the way could
    // not be trashed and so was not written over.
    QCOMPARE(readBytes(track(0) + "/qualify.stg"), qualify);
    QCOMPARE(readBytes(track(0) + "/race.stg"), race);
    QVERIFY(w->panel(1).document().showsFile());
}

void TestGarageWindow::setupWhoseFileWentIsSaved_data()
{
    QTest::addColumn<QString>("how"); // the file panel 1 shows goes: "trash" or "replace"
    QTest::addColumn<QString>("save");
    // Two ways of losing the file times six ways of saving give twelve rows. The texts are used as
    // commands by takeShownFile(), saveWithoutFile() and keptIn(), so they must match there.
    for (const char* how : {"trash", "replace"}) {
        for (const char* save :
             {"Save", "Save As", "Save As elsewhere", "unsaved question", "Save to Tracks", "Copy"})
            QTest::addRow("%s, %s", how, save) << how << save;
    }
}

// Panel 1's file goes to the trash, or another is renamed over it: the panel keeps its setup as
// unsaved changes with no file, and every way of saving it still writes it.
void TestGarageWindow::setupWhoseFileWentIsSaved()
{
    QFETCH(QString, how);
    QFETCH(QString, save);
    QDir(m_home.filePath("data/Trash")).removeRecursively();
    auto w = openEditor();
    auto* g = openGarage(*w);
    editor::Panel& panel = w->panel(1); // shows qualify.stg
    w->panel(2).selectTrack(2);         // which holds no setting file
    // An edit makes the setup differ from the file that goes, so finding the right bytes later
    // proves that the panel's values were written and not the trashed file's.
    panel.choose(0, panel.document().position(0) == 0 ? 1 : 0);
    const QByteArray setup = encoded(panel.document().recordToSave());
    takeShownFile(g, how);
    QVERIFY(!panel.document().showsFile());
    QVERIFY(panel.document().holdsSetup());

    saveWithoutFile(*w, save);
    const QString written = keptIn(save) + "/kept.stg";
    QCOMPARE(readBytes(written), setup);
    // These three make the panel show the file it saved. Save to Tracks and Copy write somewhere
    // else, and the unsaved question ends with the panel on another track.
    if (save.startsWith("Save As") || save == "Save") { // the panel now shows what it saved
        QCOMPARE(panel.document().currentFile(), written);
        QCOMPARE(panel.fileBox()->currentText(), "kept.stg");
        QCOMPARE(panel.document().editedCount(), 0);
        QCOMPARE(panel.trackBox()->currentText() == "(outside the game's tracks)",
                 save == "Save As elsewhere");
    }
}

// Makes the file panel 1 shows go, as the garage's Move to Trash or a rename over it does.
void TestGarageWindow::takeShownFile(editor::GarageWindow* g, const QString& how)
{
    // For "trash" the shown file itself is selected. For "replace" the other one, "race.stg", is
    // renamed to "qualify.stg", which pushes the shown file out. Either way "qualify.stg" must be
    // in the trash at the end, and one question has been asked.
    const bool trash = how == "trash";
    select(g, rowOf(g, trash ? "qualify.stg" : "race.stg", trackName(0)));
    platform::messages::setNextVerbs({trash ? "Move to Trash" : "Replace"});
    if (trash)
        trigger(g, "actTrash");
    else
        renameTo(g, "qualify.stg");
    const auto asked = platform::messages::take();
    QCOMPARE(asked.size(), 1);
    QVERIFY_WORDING(asked[0].lines, "keeps its values as unsaved changes, with no file");
    QVERIFY(QFileInfo::exists(m_home.filePath("data/Trash/files/qualify.stg")));
}

// Saves panel 1, which holds a setup with no file, as `how` says, into "kept.stg".
void TestGarageWindow::saveWithoutFile(EditorWindow& w, const QString& how)
{
    editor::Panel& panel = w.panel(1);
    // Queued for every way of saving, though Save to Tracks has a dialog of its own and gets the
    // name there.
    platform::filedialog::setNextAnswers({keptIn(how) + "/kept.stg"});
    if (how == "Save") {
        platform::messages::setNextVerbs({"Save As"}); // offered, as there is no file
        w.findChild<QAction*>("mnuSave")->trigger();
        const auto offered = platform::messages::take();
        QCOMPARE(offered.size(), 1);
        QCOMPARE(offered[0].verbs, QStringList{"Save As"});
    } else if (how.startsWith("Save As")) {
        w.findChild<QAction*>("mnuSaveAs")->trigger();
    } else if (how == "unsaved question") {
        // Switching the track would lose the setup, so the question comes up. With Save as the
        // answer and no file to save to, the name queued above is used, and the switch then goes
        // on to the second track.
        platform::messages::setNextChoices({Answer::Save});
        panel.selectTrack(1);
        QCOMPARE(platform::messages::take().value(0).title, "Unsaved Changes");
        QCOMPARE(panel.shownTrackFolder(), tools::demoTracks(*m_game)[1].folder);
    } else if (how == "Save to Tracks") {
        // Set before the action, since the dialog blocks it. The checks for results are left to
        // the caller, which looks for the file itself.
        QTimer::singleShot(0, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return; // refused: nothing is written, which the caller finds
            auto* list = dialog->findChild<QListWidget*>("lstTracks");
            list->findItems(trackName(1), Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
            dialog->findChild<QLineEdit*>("txtFileName")->setText("kept.stg");
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        });
        w.findChild<QAction*>("mnuSaveToTracks")->trigger();
    } else { // the whole panel copied into panel 2, which holds no setup, saved from there
        w.findChild<QAction*>("mnuCopy1To2")->trigger();
        w.findChild<QAction*>("mnuSaveAs2")->trigger();
    }
}

void TestGarageWindow::followsTheDisk_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a file changed") << "changed";
    QTest::newRow("a file added") << "added";
    QTest::newRow("a file removed") << "removed";
    QTest::newRow("a track folder added") << "track added";
}

void TestGarageWindow::followsTheDisk()
{
    QFETCH(QString, change);
    auto w = openEditor();
    auto* g = openGarage(*w);
    const QString shownTrack = trackName(0);
    const QString path = track(0) + "/qualify.stg";
    const int rows = table(g)->model()->rowCount();
    const setup::Setting& first = m_game->settings[0];
    const setup::ValueList list(first.list);
    // The same changed record serves for the changed, the added and the add-on file, so the new
    // value in the table shows that it was read from the disk after the garage had opened.
    setup::SettingRecord record = decoded(readBytes(path));
    const int position = *list.positionOf(record[first.field]) == 0 ? 1 : 0;
    record.set(first.field, list.value(position));
    if (change == "changed") {
        // No refresh is asked for here or in the other branches: the garage has to notice the
        // change by watching the folders.
        QVERIFY(writeBytes(path, encoded(record)));
        QTRY_COMPARE(cell(g, rowOf(g, "qualify.stg", shownTrack), FirstSetting),
                     list.text(position).trimmed());
        QCOMPARE(table(g)->model()->rowCount(), rows);
    } else if (change == "added") {
        QVERIFY(writeBytes(track(0) + "/new.stg", encoded(record)));
        QTRY_VERIFY(rowOf(g, "new.stg", shownTrack) >= 0);
        QCOMPARE(cell(g, rowOf(g, "new.stg", shownTrack), FirstSetting),
                 list.text(position).trimmed());
    } else if (change == "removed") {
        QVERIFY(QFile::remove(path));
        QTRY_COMPARE(rowOf(g, "qualify.stg", shownTrack), -1);
        QCOMPARE(table(g)->model()->rowCount(), rows - 1);
    } else {
        QVERIFY(writeBytes(addOnFolder() + "/new.stg", encoded(record)));
        QTRY_VERIFY(rowOf(g, "new.stg", "mytrack (add-on track)") >= 0);
        // The chooser has to gain an entry along with the row, as the add-on track was not listed
        // when the garage opened.
        QTRY_VERIFY(
            g->findChild<QComboBox*>("cboGarageTracks")->findText("mytrack (add-on track)") > 0);
    }
}

void TestGarageWindow::followsANewGameFolder_data()
{
    QTest::addColumn<bool>("edited");   // panel 1 holds an unsaved change
    QTest::addColumn<int>("answer");    // to the question about it
    QTest::addColumn<bool>("followed"); // the panels and the garage show the new folder
    // The answer is not used in this row, because without an edit no question is asked; the test
    // checks that there is none.
    QTest::newRow("no unsaved change") << false << int(Answer::Cancel) << true;
    QTest::newRow("a change discarded") << true << int(Answer::Discard) << true;
    QTest::newRow("a change kept") << true << int(Answer::Cancel) << false;
}

// Game Folders chooses another game folder while the garage is open: the garage lists it at once
// and copies into it, or stays with the panels where they keep their changes.
void TestGarageWindow::followsANewGameFolder()
{
    QFETCH(bool, edited);
    QFETCH(int, answer);
    QFETCH(bool, followed);
    const QString chosen = m_dir->filePath("chosen");
    QVERIFY_OK(tools::makeDemoGame(*m_game, chosen));
    const QString theirs = chosen + "/tracks/" + tools::demoTracks(*m_game)[0].folder;
    // One file more than in the first game. It tells the two folders apart both by name and by the
    // number of rows, which is otherwise equal.
    QVERIFY(writeBytes(theirs + "/theirs.stg", tools::demoSetting(*m_game, 1)));
    auto w = openEditor();
    auto* g = openGarage(*w);
    const int rows = table(g)->model()->rowCount();
    QCOMPARE(rowOf(g, "theirs.stg"), -1);
    if (edited)
        w->panel(1).choose(0, w->panel(1).document().position(0) == 0 ? 1 : 0);
    w->activateWindow(); // the editor's menu chooses the folders, not the garage
    m_nav.setFolders(chosen);
    platform::messages::setNextChoices({Answer(answer)});
    // The call stands for the player's choice. By the time it returns the question has been
    // answered, and the panels have either moved or stayed.
    m_nav.foldersChanged();
    QCOMPARE(platform::messages::take().size(), edited ? 1 : 0);
    const QString shown = followed ? chosen : gameFolder();
    QCOMPARE(w->panel(1).gameFolder(), shown);
    // A new folder starts a new scan, and the rows are complete once it has ended. With the change
    // kept, the garage must still show the old folder.
    QVERIFY(QTest::qWaitFor([g] { return !g->scanner().isBusy(); }, 10000));
    QCOMPARE(table(g)->model()->rowCount(), rows + (followed ? 1 : 0));
    for (int r = 0; r < table(g)->model()->rowCount(); ++r) {
        // The user role gives the path of the row's file. The slash in the comparison keeps a
        // folder whose name merely begins the same way from matching.
        const QString path = table(g)->model()->index(r, 0).data(Qt::UserRole).toString();
        QVERIFY2(path.startsWith(shown + "/"), qPrintable(path));
    }
    // Copy to Tracks writes into the game the garage shows.
    select(g, rowOf(g, "qualify.stg", trackName(0)));
    copyToTracksOf(g, {trackName(2)});
    const QString copy = "/tracks/" + tools::demoTracks(*m_game)[2].folder + "/qualify.stg";
    QVERIFY(QFileInfo::exists(shown + copy));
    // The other game must not have received the copy. The third track holds no setting file by
    // itself, so a file there could come from nothing but this command.
    QVERIFY(!QFileInfo::exists((followed ? gameFolder() : chosen) + copy));
}

void TestGarageWindow::closingCancelsReading()
{
    // Enough files that the reading is still going when the window closes.
    const QByteArray bytes = tools::demoSetting(*m_game, 0);
    for (int i = 0; i < 3000; ++i)
        QVERIFY(writeBytes(QString("%1/s%2.stg").arg(addOnFolder()).arg(i), bytes));
    auto w = openEditor();
    // Triggered directly, because openGarage() would wait until the reading is over.
    w->findChild<QAction*>("mnuGarage")->trigger();
    auto* g = w->findChild<editor::GarageWindow*>("frmGarage");
    QVERIFY(g->scanner().isBusy());
    g->close();
    // Not awaited: close() must have stopped the reading by the time it returns, and the watching
    // of the folders with it.
    QVERIFY(!g->scanner().isBusy());
    QVERIFY(!g->scanner().isWatching());
    // The wait lets results that were already on their way be delivered. If the model grew from
    // them, the count would differ.
    const int rows = g->model().rowCount();
    QTest::qWait(100);
    QCOMPARE(g->model().rowCount(), rows); // nothing more arrives
    // Shown again, it reads the folders anew; the editor closing takes its garage with it.
    w->findChild<QAction*>("mnuGarage")->trigger();
    // The closed window is used again instead of a second one being made, so the pointer g still
    // holds.
    QCOMPARE(w->findChildren<editor::GarageWindow*>().size(), 1);
    QVERIFY(g->scanner().isBusy());
    // The editor is deleted while the scanner is busy, so this also covers ending a scan from the
    // destructor. The QPointer turns null when the garage is deleted.
    QPointer<editor::GarageWindow> held(g);
    w.reset();
    QVERIFY(held.isNull());
}

void TestGarageWindow::exportsShownRowsAsCsv()
{
    // A comma and quotes in one name, the characters that CSV needs to quote and to double.
    QVERIFY(writeBytes(track(0) + "/wet, \"late\".stg", tools::demoSetting(*m_game, 0)));
    auto w = openEditor();
    auto* g = openGarage(*w);
    std::unique_ptr<QMenu> menu(g->columnsMenu());
    // setChecked() is used because the size is hidden already: triggering would toggle it into
    // view. With these four gone, and the steps hidden by default, the track, the file name and
    // the settings are left.
    for (const char* hidden :
         {"actColumnSize", "actColumnModified", "actColumnNote", "actColumnProblem"})
        menu->findChild<QAction*>(hidden)->setChecked(false);
    // These columns are shown at first, so triggering hides them. The first two settings stay,
    // which makes four fields to a line.
    for (int s = 2; s < int(m_game->settings.size()); ++s)
        menu->findChild<QAction*>("actColumn" + QLatin1String(m_game->settings[s].code))->trigger();
    QTest::keyClicks(g->findChild<QLineEdit*>("txtFilter"), trackName(0));
    const QString file = m_dir->filePath("table.csv");
    platform::filedialog::setNextAnswers({file});
    trigger(g, "mnuGarageExport");
    const QString csv = QString::fromUtf8(readBytes(file));
    QStringList lines = csv.split("\r\n");
    QCOMPARE(lines.takeLast(), QString()); // each line ended by CR LF
    const QString titles =
        QString("Track,File,%1,%2")
            .arg(table(g)->model()->headerData(FirstSetting, Qt::Horizontal).toString(),
                 table(g)->model()->headerData(FirstSetting + 1, Qt::Horizontal).toString());
    QCOMPARE(lines.takeFirst(), titles);
    // One line for each row that the filter left, after the line of titles was taken off. Hidden
    // rows must not be exported.
    QCOMPARE(lines.size(), table(g)->model()->rowCount());
    for (int r = 0; r < lines.size(); ++r) {
        QString name = cell(g, r, File);
        // The expected field is built by the CSV rules: the quotes in it are doubled and the whole
        // is put in quotes. A file named wet, "late".stg becomes "wet, ""late"".stg".
        if (name.contains(','))
            name = '"' + name.replace("\"", "\"\"") + '"';
        QCOMPARE(lines[r], QString("%1,%2,%3,%4")
                               .arg(cell(g, r, Track), name, cell(g, r, FirstSetting),
                                    cell(g, r, FirstSetting + 1)));
    }
    // Looks for the quoted name as a fixed text as well, so the test does not rest on the loop
    // alone, which would pass if the filter had left that row out.
    QVERIFY(csv.contains("\"wet, \"\"late\"\".stg\""));
}

// An add-on track whose folder's name is not UTF-8, as a DOS install may spell it, is listed.
void TestGarageWindow::addOnFolderOfAnyBytes()
{
    // The byte E9 on its own is not valid UTF-8, so the name is built from bytes and the folder
    // and file are made by helpers that take such names.
    const QString folder = nameOfBytes(QFile::encodeName(gameFolder()) + "/tracks", "ADD\xe9ON");
    QVERIFY(makeFolderByName(folder));
    QVERIFY(writeByName(folder + "/mine.stg", tools::demoSetting(*m_game, 1)));
    auto w = openEditor();
    auto* g = openGarage(*w);
    // The garage shows the byte as Latin-1 would, as an e with an acute accent.
    const QString shown = QStringLiteral("ADD\u00e9ON (add-on track)");
    const int row = rowOf(g, "mine.stg", shown);
    QVERIFY2(row >= 0, qPrintable(column(g, Track).join(", ")));
    // The path has to stay the one that leads to the folder's real bytes. Were it made from the
    // text shown, the accented letter would be encoded as two bytes and the file would not be
    // found.
    QCOMPARE(table(g)->model()->index(row, File).data(garage::GarageModel::PathRole).toString(),
             folder + "/mine.stg");
    const setup::SettingRecord mine = decoded(tools::demoSetting(*m_game, 1));
    const setup::ValueList list(m_game->settings[0].list);
    QCOMPARE(cell(g, row, FirstSetting),
             list.text(*list.positionOf(mine[m_game->settings[0].field])).trimmed());
    QVERIFY(g->findChild<QComboBox*>("cboGarageTracks")->findText(shown) > 0);
}

void TestGarageWindow::namesOfAnyBytes_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Rename") << "rename";
    QTest::newRow("Rename over another file") << "replace";
    QTest::newRow("Move to Trash") << "trash";
}

// A setting file whose name is not UTF-8 is renamed and trashed as any other.
void TestGarageWindow::namesOfAnyBytes()
{
    QFETCH(QString, command);
    QDir(m_home.filePath("data/Trash")).removeRecursively();
    const QByteArray folder = QFile::encodeName(track(0));
    const QString odd = nameOfBytes(folder, "odd\xe9.stg");
    // The third demo setting, so that the bytes can be told from those of "race.stg", which this
    // file may replace.
    const QByteArray bytes = tools::demoSetting(*m_game, 2);
    QVERIFY(writeByName(odd, bytes));
    const QByteArray race = readBytes(track(0) + "/race.stg");
    auto w = openEditor();
    auto* g = openGarage(*w);
    select(g, rowOf(g, QFileInfo(odd).fileName(), trackName(0)));
    if (command == "trash") {
        platform::messages::setNextVerbs({"Move to Trash"});
        trigger(g, "actTrash");
        QCOMPARE(platform::messages::take().size(), 1); // the question alone
        QVERIFY(!existsByName(odd));
        // In the trash, too, the file has to keep its name byte for byte.
        QCOMPARE(readByName(nameOfBytes(QFile::encodeName(m_home.filePath("data/Trash/files")),
                                        "odd\xe9.stg")),
                 bytes);
        QTRY_COMPARE(rowOf(g, QFileInfo(odd).fileName(), trackName(0)), -1);
        return;
    }
    const QString name = command == "replace" ? "race.stg" : "even.stg";
    // Queued for the plain rename as well, where no question may come up; the number of messages
    // below tells the two apart.
    platform::messages::setNextVerbs({"Replace"});
    renameTo(g, name);
    QCOMPARE(platform::messages::take().size(), command == "replace" ? 1 : 0);
    QVERIFY(!existsByName(odd));
    QCOMPARE(readBytes(track(0) + "/" + name), bytes);
    QTRY_VERIFY(rowOf(g, name, trackName(0)) >= 0);
    if (command == "replace")
        QCOMPARE(readBytes(m_home.filePath("data/Trash/files/race.stg")), race);
}

void TestGarageWindow::copyOverASetupWritesItInPlace_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Copy to Tracks") << "copy";
    QTest::newRow("Duplicate") << "duplicate";
}

// Over a setup of the player's (mode 640, a second name, bytes after 128), a copy writes as a
// save does: the same file, its owner, mode, other name and tail kept.
void TestGarageWindow::copyOverASetupWritesItInPlace()
{
    QFETCH(QString, command);
    const QByteArray source = tools::demoSetting(*m_game, 0);
    QVERIFY(writeBytes(track(0) + "/qualify.stg", source));
    // Copy to Tracks keeps the file's name, so its target is in another track. Duplicate is given
    // a new name beside the source.
    const QString target = command == "copy" ? track(1) + "/qualify.stg" : track(0) + "/mine.stg";
    const QByteArray tail = "bytes of its own after 128";
    QVERIFY(writeBytes(target, tools::demoSetting(*m_game, 1) + tail));
    const QByteArray name = QFile::encodeName(target);
    // Root can give the file to another user, so the owner differs from the process and a file
    // made anew would show it. An ordinary user cannot, and keeps its own id.
    const uid_t player = runningAsRoot() ? 65534 : ::getuid(); // the user nobody
    QVERIFY(::chown(name.constData(), player, player) == 0 && ::chmod(name.constData(), 0640) == 0);
    const QString other = m_dir->filePath("second name.stg");
    // A hard link gives the same file a second name. Had the copy been written as a new file and
    // moved over the target, this name would still lead to the old bytes.
    QVERIFY(::link(name.constData(), QFile::encodeName(other).constData()) == 0);
    const faultsupport::FileIdentity before = faultsupport::identityOf(target);
    auto w = openEditor();
    auto* g = openGarage(*w);
    select(g, rowOf(g, "qualify.stg", trackName(0)));
    if (command == "copy") {
        const QString into = trackName(1);
        QTimer::singleShot(0, [&into] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* list = dialog->findChild<QListWidget*>("lstTracks");
            list->findItems(into, Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        });
        platform::messages::setNextVerbs({"Replace"});
        trigger(g, "actCopyToTracks");
        QCOMPARE(platform::messages::take().size(), 1); // whether to replace it
    } else {
        platform::filedialog::setNextAnswers({target});
        trigger(g, "actDuplicate");
    }
    // The first 128 bytes come from the source, and the target's own bytes after them remain. In
    // duplicate() the copy to a new name takes over the source's tail instead.
    QCOMPARE(readBytes(target), source + tail);
    QCOMPARE(faultsupport::identityOf(target), before);
    QCOMPARE(readBytes(other), source + tail);
}

void TestGarageWindow::csvFieldsSafeForSpreadsheets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    // A spreadsheet takes a field that begins with such a sign for a formula. An apostrophe in
    // front makes it text.
    QTest::newRow("a formula") << "=cmd|' calc'!A1.stg"
                               << "'=cmd|' calc'!A1.stg";
    QTest::newRow("plus") << "+x.stg"
                          << "'+x.stg";
    QTest::newRow("minus") << "-x.stg"
                           << "'-x.stg";
    QTest::newRow("at") << "@SUM(A1).stg"
                        << "'@SUM(A1).stg";
    QTest::newRow("a tab") << "\tx"
                           << "'\tx";
    // The apostrophe goes in first and the quotes around the result, so it stands inside them. The
    // same order shows in the row with a comma.
    QTest::newRow("a carriage return, quoted") << "\rx"
                                               << "\"'\rx\"";
    QTest::newRow("a formula with a comma, quoted") << "=A1,B1"
                                                    << "\"'=A1,B1\"";
    // A sign alone is not a number, so it gets the apostrophe, whereas "-300" and "-2.40" below
    // are left as they are.
    QTest::newRow("a minus alone") << "-"
                                   << "'-";
    // The question mark that marks a value off its list makes this text and not a number, so it is
    // treated like any other text with a leading minus.
    QTest::newRow("a number off its list") << "-255 ?"
                                           << "'-255 ?";
    QTest::newRow("a negative decimal") << "-2.40"
                                        << "-2.40";
    QTest::newRow("a negative whole number") << "-300"
                                             << "-300";
    QTest::newRow("a signed number") << "+5"
                                     << "+5";
    QTest::newRow("a number") << "0.125"
                              << "0.125";
    QTest::newRow("plain text") << "race.stg"
                                << "race.stg";
    // Only the first character counts for the apostrophe.
    QTest::newRow("a formula sign later") << "a=b"
                                          << "a=b";
    QTest::newRow("empty") << ""
                           << "";
}

void TestGarageWindow::csvFieldsSafeForSpreadsheets()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(garage::csvField(text), field);
}

// A setup named as a formula is exported as text; the settings' negative numbers stay numbers.
void TestGarageWindow::exportIsSafeForSpreadsheets()
{
    QVERIFY(writeBytes(track(0) + "/=cmd|' calc'!A1.stg", tools::demoSetting(*m_game, 0)));
    auto w = openEditor();
    auto* g = openGarage(*w);
    // Every column shown: a field's place is its column's.
    std::unique_ptr<QMenu> menu(g->columnsMenu());
    // setChecked() states the wanted result, whatever the column was before. With no column
    // hidden, field number c of a line belongs to column c of the table.
    menu->findChild<QAction*>("actColumnSize")->setChecked(true);
    menu->findChild<QAction*>("actColumnSteps")->setChecked(true);
    const QString file = m_dir->filePath("table.csv");
    platform::filedialog::setNextAnswers({file});
    trigger(g, "mnuGarageExport");
    const QStringList lines = QString::fromUtf8(readBytes(file)).split("\r\n");
    const int row = rowOf(g, "=cmd|' calc'!A1.stg");
    QVERIFY(row >= 0);
    QStringList fields = lines.value(row + 1).split(u',');
    QCOMPARE(fields.value(File), "'=cmd|' calc'!A1.stg");
    int negatives = 0;
    for (int r = 0; r < table(g)->model()->rowCount(); ++r) {
        fields = lines.value(r + 1).split(u',');
        for (int c = FirstSetting; c < table(g)->model()->columnCount(); ++c) {
            const QString shown = cell(g, r, c);
            if (!shown.startsWith(u'-'))
                continue;
            ++negatives;
            QCOMPARE(fields.value(c), shown);
        }
    }
    // Without at least one negative value in the demo game, the loop would have compared nothing.
    QVERIFY(negatives > 0);
}

// The history's notes in the Note column, the filter finding them, the export writing them
// beside each file's problem.
void TestGarageWindow::notesFoundAndExported()
{
    history::Keeper keeper(history::Program::Braxo, m_dir->filePath("history"));
    // Installed before the editor opens, so that the garage finds the history when it reads the
    // files.
    keeper.install();
    const QString noted = track(0) + "/qualify.stg";
    QVERIFY(writeBytes(track(0) + "/short.stg", tools::demoSetting(*m_game, 0).left(100)));
    // A note belongs to a revision of a file, not to the file, so the newest revision has to be
    // asked for first.
    const auto newest = keeper.newestRevision(noted);
    QVERIFY_OK(newest);
    QVERIFY_OK(keeper.setNote(noted, newest.value, "Oversteer, 30 laps"));
    auto w = openEditor();
    auto* g = openGarage(*w);
    const int row = rowOf(g, "qualify.stg", trackName(0));
    QCOMPARE(cell(g, row, Note), "Oversteer, 30 laps");
    QCOMPARE(cell(g, row, Problem), QString());
    QTest::keyClicks(g->findChild<QLineEdit*>("txtFilter"), "OVERSTEER");
    QCOMPARE(table(g)->model()->rowCount(), 1);
    QCOMPARE(cell(g, 0, File), "qualify.stg");
    // The text is from the Problem column of the short file, so the filter looks there as well as
    // in the notes.
    g->findChild<QLineEdit*>("txtFilter")->setText("holds 100");
    QCOMPARE(column(g, File), QStringList{"short.stg"});
    // The export writes the rows shown, so the filter is cleared to have both files in it.
    g->findChild<QLineEdit*>("txtFilter")->clear();

    const QString file = m_dir->filePath("table.csv");
    platform::filedialog::setNextAnswers({file});
    trigger(g, "mnuGarageExport");
    const QStringList lines = QString::fromUtf8(readBytes(file)).split("\r\n");
    // Size and Steps are missing from the titles, as they are hidden until chosen.
    QVERIFY2(lines[0].startsWith("Track,File,Modified,Note,Problem,"), qPrintable(lines[0]));
    const int exported = rowOf(g, "qualify.stg", trackName(0));
    // The note is quoted for its comma, and the two commas after it enclose an empty Problem. For
    // the short file it is the other way round: an empty note, then the problem.
    QVERIFY2(lines[exported + 1].contains(",\"Oversteer, 30 laps\",,"),
             qPrintable(lines[exported + 1]));
    const int shortRow = rowOf(g, "short.stg", trackName(0));
    QVERIFY(lines[shortRow + 1].contains(",,Holds 100 bytes of 128"));
}

// Edit Note edits the cell of the row's note in place; the history keeps it on the newest
// revision, made first from the file as it is.
void TestGarageWindow::noteEditedInPlace()
{
    history::Keeper keeper(history::Program::Braxo, m_dir->filePath("history"));
    keeper.install();
    auto w = openEditor();
    auto* g = openGarage(*w);
    const QString path = track(0) + "/race.stg";
    select(g, rowOf(g, "race.stg", trackName(0)));
    std::unique_ptr<QMenu> menu(g->rowMenu());
    // The command has to be offered in the row's menu as well. The menu is made for the caller,
    // who owns it.
    QVERIFY(menu->actions().contains(g->findChild<QAction*>("actEditNote")));
    trigger(g, "actEditNote");
    auto* field = table(g)->viewport()->findChild<QLineEdit*>();
    QVERIFY(field);
    QCOMPARE(table(g)->currentIndex().column(), int(Note));
    field->setText("wet race");
    QTest::keyClick(field, Qt::Key_Return);
    // The note reaches the store some time after Return, so it is awaited, and the cell is awaited
    // after that.
    QTRY_COMPARE(keeper.store().newestNote(path).value, QString("wet race"));
    QCOMPARE(keeper.store().read(path, 0).value, readBytes(path));
    QTRY_COMPARE(cell(g, rowOf(g, "race.stg", trackName(0)), Note), "wet race");
}

void TestGarageWindow::deletedSetupsShownAndRestored_data()
{
    QTest::addColumn<bool>("fileThere"); // a file of its name is there when it is restored
    QTest::addColumn<QString>("verb");
    QTest::newRow("nothing there") << false << "";
    QTest::newRow("a file there, kept") << true << "Cancel";
    QTest::newRow("a file there, replaced") << true << "Replace";
}

// A setup moved to the trash is shown, greyed, among the deleted setups; Restore writes every
// byte of it back, its history going on.
void TestGarageWindow::deletedSetupsShownAndRestored()
{
    QFETCH(bool, fileThere);
    QFETCH(QString, verb);
    history::Keeper keeper(history::Program::Braxo, m_dir->filePath("history"));
    keeper.install();
    const QString path = track(0) + "/race.stg";
    // Bytes beyond the record show that the history keeps and restores whole files.
    const QByteArray bytes = readBytes(path) + "tail";
    QVERIFY(writeBytes(path, bytes));
    auto w = openEditor();
    auto* g = openGarage(*w);
    trashAndShowDeleted(g, "race.stg");
    checkDeletedRow(g, "race.stg", bytes.size(),
                    keeper.store().goneFiles(track(0)).value.value(0).lastSeen);

    const QByteArray other = tools::demoSetting(*m_game, 3);
    // The file in the way has the name in upper case. Restoring "race.stg" must take it for the
    // same file and ask, not write a second one beside it.
    if (fileThere)
        QVERIFY(writeBytes(track(0) + "/RACE.STG", other));
    platform::messages::setNextVerbs({verb});
    trigger(g, "actRestoreDeleted");
    const auto asked = platform::messages::take();
    QCOMPARE(asked.size(), fileThere ? 1 : 0);
    if (verb == "Cancel") {
        // After Cancel the other file is untouched and nothing was restored next to it under the
        // lower-case name.
        QCOMPARE(readBytes(track(0) + "/RACE.STG"), other);
        QVERIFY(!QFileInfo::exists(path));
        return;
    }
    if (fileThere) {
        QCOMPARE(asked[0].verbs, QStringList{"Replace"});
        // The file that gave way went to the trash and was not written over.
        QCOMPARE(readBytes(m_home.filePath("data/Trash/files/RACE.STG")), other);
    }
    QCOMPARE(readBytes(path), bytes); // every byte, the tail too
    QTRY_VERIFY(rowOf(g, "race.stg", trackName(0)) >= 0);
    const int restored = rowOf(g, "race.stg", trackName(0));
    QVERIFY(!table(g)->model()->index(restored, File).data(garage::GarageModel::GoneRole).toBool());
    // The restored setup is no longer among the deleted ones. Where "RACE.STG" was replaced, that
    // file is now the one deleted, which leaves one entry.
    QCOMPARE(keeper.store().goneFiles(track(0)).value.size(), fileThere ? 1 : 0);
    QCOMPARE(keeper.store().read(path, 0).value, bytes);
}

// The deleted setup `name` of the first demo track is shown, marked, as last seen, and only
// restored or noted; it is the row selected after.
void TestGarageWindow::checkDeletedRow(editor::GarageWindow* g, const QString& name, qint64 size,
                                       const QDateTime& lastSeen)
{
    const int row = rowOf(g, name, trackName(0));
    QVERIFY(row >= 0);
    const QModelIndex gone = table(g)->model()->index(row, File);
    // The role marks a row whose file is gone. It cannot be edited either, so F2 does not start a
    // rename of a file that is not there.
    QVERIFY(gone.data(garage::GarageModel::GoneRole).toBool());
    QVERIFY(!(gone.flags() & Qt::ItemIsEditable));
    QCOMPARE(cell(g, row, Size), QString::number(size));
    // With no file to ask, the Modified column gives the time the history last saw the setup, in
    // local time and to the minute.
    QCOMPARE(cell(g, row, Modified), lastSeen.toLocalTime().toString("yyyy-MM-dd HH:mm"));
    select(g, row);
    std::unique_ptr<QMenu> menu(g->rowMenu());
    // Comparing the whole list also shows that nothing else is offered, such as opening or
    // trashing, and fixes the order.
    QCOMPARE(menu->actions(), (QList<QAction*>{g->findChild<QAction*>("actRestoreDeleted"),
                                               g->findChild<QAction*>("actEditNote")}));
    QVERIFY(!g->findChild<QAction*>("actOpen1")->isEnabled());
}

// Moves `name` of the first demo track to the trash, then shows the deleted setups.
void TestGarageWindow::trashAndShowDeleted(editor::GarageWindow* g, const QString& name)
{
    select(g, rowOf(g, name, trackName(0)));
    platform::messages::setNextVerbs({"Move to Trash"});
    trigger(g, "actTrash");
    (void)platform::messages::take();
    // The row of the live file must have gone before the box is ticked, since the deleted setup
    // comes back under the same name and track and rowOf() could not tell them apart.
    QTRY_COMPARE(rowOf(g, name, trackName(0)), -1);
    auto* deleted = g->findChild<QCheckBox*>("chkDeleted");
    // The ampersand marks the shortcut letter and is not part of the text the player sees.
    QVERIFY(deleted && deleted->text().remove('&') == "Show deleted setups");
    deleted->setChecked(true);
}

void TestGarageWindow::renameTakesTheHistoryAlong()
{
    history::Keeper keeper(history::Program::Braxo, m_dir->filePath("history"));
    keeper.install();
    const QString from = track(0) + "/qualify.stg";
    const QByteArray bytes = readBytes(from);
    // Announces the file as it now is, so that the history has a revision of it before the rename.
    platform::tellFound(from);
    auto w = openEditor();
    auto* g = openGarage(*w);
    select(g, rowOf(g, "qualify.stg", trackName(0)));
    renameTo(g, "wet.stg");
    // The revision has to be found under the new name, and none may stay behind under the old, or
    // a later file named "qualify.stg" would inherit a history that is not its own.
    QCOMPARE(keeper.store().read(track(0) + "/wet.stg", 0).value, bytes);
    QCOMPARE(keeper.store().revisions(from).value.size(), 0);
}

// Makes a main() with a QApplication, which the widgets need. The class is declared in a source
// file and not in a header, so the code that moc generates for it has to be included after it.
QTEST_MAIN(TestGarageWindow)
#include "tst_garagewindow.moc"
