#include "editor/editorwindow.h"
#include "editor/garagewindow.h"
#include "editor/panel.h"
#include "nascar/nascargame.h"
#include "platform/gui/filedialog.h"
#include "platform/gui/messagebox.h"
#include "tests/games.h"
#include "tests/testsupport.h"
#include "tools/demogame.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>
#include <optional>

using editor::EditorWindow;
using editor::Panel;
using platform::Answer;
using namespace testsupport;

Q_DECLARE_METATYPE(platform::Answer)

namespace {

const QString UnsavedTitle = QStringLiteral("Unsaved Changes");

QString unsavedLine(int panel, const QString& path)
{
    return QStringLiteral("Panel %1 has unsaved changes to \"%2\".")
        .arg(panel)
        .arg(QDir::toNativeSeparators(path));
}

// Picks `position` in a box, as the user does.
void pickIn(QComboBox* box, int position)
{
    box->setCurrentIndex(position);
    Q_EMIT box->activated(position);
}

// The focus leaves a box, as Tab takes it on: the next pick in it is a step of its own.
void leave(QComboBox* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

// Picks, in a value box of `panel`, an entry other than the one shown.
void edit(Panel& panel, int setting)
{
    QComboBox* box = panel.valueBox(setting);
    pickIn(box, box->currentIndex() == 0 ? 1 : 0);
}

// The value a file holds for a setting.
std::int32_t valueIn(const setup::Game& game, const QString& path, int setting)
{
    const QByteArray bytes = readBytes(path);
    return setup::SettingRecord::decode(bytes)[game.settings[setting].field];
}

// `bytes` with `value` in the field at `offset` of `width` bytes, as the record codec writes it.
QByteArray withField(QByteArray bytes, const setup::Field& field, std::int32_t value)
{
    auto record = setup::SettingRecord::decode(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
    record.set(field, value);
    const auto head = record.encode();
    bytes.replace(0, setup::SettingRecord::Size,
                  QByteArray(reinterpret_cast<const char*>(head.data()), head.size()));
    return bytes;
}

// The first byte of the record that no box shows.
int unshownByte(const setup::Game& game)
{
    for (int offset = 0; offset < setup::SettingRecord::Size; ++offset) {
        bool shown = false;
        for (const auto& s : game.settings)
            shown |= offset >= s.field.offset && offset < s.field.offset + s.field.width();
        if (!shown)
            return offset;
    }
    qFatal("every byte is shown");
}

// The entry after the one a box shows (or before, at the end).
int otherEntry(const Panel& panel, int setting)
{
    const int at = panel.valueBox(setting)->currentIndex();
    return at + 1 < panel.valueBox(setting)->count() ? at + 1 : at - 1;
}

// Two picks in a box, apart, the second back to the value it showed: two steps to undo, and no
// unsaved change.
void pickAndBack(Panel& panel, int setting)
{
    QComboBox* box = panel.valueBox(setting);
    const int was = box->currentIndex();
    pickIn(box, otherEntry(panel, setting));
    leave(box);
    pickIn(box, was);
}

// Writes `bytes` over `path` in place, as a program that opens and rewrites it.
bool writeInPlace(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.write(bytes) == bytes.size();
}

// Writes `bytes` to a new file that is then renamed over `path`.
bool replaceByRename(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

// The value of the entry a box shows.
std::int32_t valueShown(const Panel& panel, int setting)
{
    return panel.document().list(setting).value(panel.valueBox(setting)->currentIndex());
}

} // namespace

// The questions an editor window asks before it drops what a panel shows, and each answer.
class TestQuestions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { QCOMPARE(platform::messages::take().size(), 0); }

    void leavingAPanelOrTheWindow_data();
    void leavingAPanelOrTheWindow();
    void bothPanelsInOneQuestion_data();
    void bothPanelsInOneQuestion();
    void failedSaveCancelsTheAction();
    void saveAsElsewhereKeepsChangesUnsaved();
    void newGameFolderAsksFirst();
    void changedOnDiskAsksAtSave_data();
    void changedOnDiskAsksAtSave();
    void bothPanelsOnOneFile();
    void saveAsOntoTheOtherPanelsFile();
    void changedWhileShown();

private:
    std::unique_ptr<EditorWindow> open();
    // Runs `action` in `w`; whether it went on (the panel shows another file or track, the window
    // moved, closed or ended the program).
    bool perform(EditorWindow& w, const QString& action);
    QString gameFolder() const { return m_dir->filePath(QStringLiteral("game")); }

    std::optional<QTemporaryDir> m_dir;
    FakeNavigator m_nav;
    const setup::Game* m_game = &nascar::game();
};

void TestQuestions::init()
{
    platform::messages::startRecording();
    m_dir.emplace();
    m_nav = FakeNavigator{};
    QVERIFY_OK(tools::makeDemoGame(*m_game, gameFolder()));
    m_nav.setFolders(gameFolder());
}

std::unique_ptr<EditorWindow> TestQuestions::open()
{
    auto w =
        std::make_unique<EditorWindow>(*m_game, editor::EditorContext{&m_nav, nullptr, {}, {}});
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    return w;
}

bool TestQuestions::perform(EditorWindow& w, const QString& action)
{
    const auto& n = m_game->names;
    const auto click = [&w](const char* name) { w.findChild<QPushButton*>(name)->click(); };
    const auto trigger = [&w](const char* name) { w.findChild<QAction*>(name)->trigger(); };
    Panel& panel = w.panel(1);
    if (action == "file") {
        pickIn(panel.fileBox(), 1);
        return panel.document().currentFile().endsWith("/race.stg");
    }
    if (action == "track") {
        pickIn(panel.trackBox(), 1);
        return panel.files().folder() != w.panel(2).files().folder();
    }
    if (action == "close")
        return w.close();
    if (action == "cmdExit" || action == "mnuExit") {
        action == "cmdExit" ? click("cmdExit") : trigger("mnuExit");
        return m_nav.exits == 1;
    }
    if (action.startsWith("Ctrl+Q")) { // in the window, or in its garage
        w.show();
        QWidget* at = &w;
        if (action.endsWith("garage"))
            at = editor::GarageWindow::showFor(w);
        at->activateWindow();
        if (!QTest::qWaitForWindowActive(at))
            return false;
        QTest::keySequence(at, QKeySequence(Qt::CTRL | Qt::Key_Q));
        return m_nav.exits == 1;
    }
    action == "toMain" ? click(n.toMainButton) : trigger(n.toOtherItem);
    return m_nav.moves.size() == 1 && m_nav.moves[0].second == &w &&
           m_nav.moves[0].first == (action == "toMain" ? shell::Window::start()
                                                       : shell::Window::editor(m_game->otherGame));
}

void TestQuestions::leavingAPanelOrTheWindow_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<Answer>("answer");
    for (const char* action : {"file", "track", "toMain", "toOther", "cmdExit", "mnuExit", "Ctrl+Q",
                               "Ctrl+Q in the garage", "close"}) {
        QTest::addRow("%s, no edit", action) << action << false << Answer::Cancel;
        QTest::addRow("%s, save", action) << action << true << Answer::Save;
        QTest::addRow("%s, discard", action) << action << true << Answer::Discard;
        QTest::addRow("%s, cancel", action) << action << true << Answer::Cancel;
    }
}

void TestQuestions::leavingAPanelOrTheWindow()
{
    QFETCH(QString, action);
    QFETCH(bool, edited);
    QFETCH(Answer, answer);
    auto w = open();
    Panel& panel = w->panel(1);
    const QString file = panel.document().currentFile();
    const QByteArray before = readBytes(file);
    const int gear = indexOf(*m_game, "GR1");
    if (edited)
        edit(panel, gear);
    const int shown = panel.valueBox(gear)->currentIndex();

    platform::messages::setNextChoices({answer});
    const bool wentOn = perform(*w, action);

    const auto asked = platform::messages::take();
    if (!edited) {
        // Nothing unsaved: nothing is asked, and the action goes on as it always did.
        QCOMPARE(asked.size(), 0);
        QVERIFY(wentOn);
        QCOMPARE(readBytes(file), before);
        return;
    }
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].title, UnsavedTitle);
    QCOMPARE(asked[0].lines, (QStringList{unsavedLine(1, file), "Do you want to save them?"}));
    QCOMPARE(asked[0].buttons, (QList<Answer>{Answer::Save, Answer::Discard, Answer::Cancel}));
    QCOMPARE(wentOn, answer != Answer::Cancel);
    // Save writes the change first; neither Discard nor Cancel writes anything.
    if (answer == Answer::Save)
        QCOMPARE(valueIn(*m_game, file, gear), panel.document().list(gear).value(shown));
    else
        QCOMPARE(readBytes(file), before);
    if (answer == Answer::Cancel) {
        // Everything as it was: the file shown, the track and file boxes, the edit.
        QCOMPARE(panel.document().currentFile(), file);
        QCOMPARE(panel.trackBox()->currentIndex(), 0);
        QCOMPARE(panel.fileBox()->currentText(), "qualify.stg");
        QCOMPARE(panel.valueBox(gear)->currentIndex(), shown);
        QVERIFY(panel.document().isEdited(gear));
        QVERIFY(m_nav.moves.isEmpty());
        QCOMPARE(m_nav.exits, 0);
    }
}

void TestQuestions::bothPanelsInOneQuestion_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("save") << Answer::Save;
    QTest::newRow("discard") << Answer::Discard;
}

void TestQuestions::bothPanelsInOneQuestion()
{
    QFETCH(Answer, answer);
    auto w = open();
    pickIn(w->panel(2).fileBox(), 1);
    const int gear = indexOf(*m_game, "GR1");
    const QString files[] = {w->panel(1).document().currentFile(),
                             w->panel(2).document().currentFile()};
    for (int p = 1; p <= 2; ++p)
        edit(w->panel(p), gear);
    const QByteArray before[] = {readBytes(files[0]), readBytes(files[1])};

    platform::messages::setNextChoices({answer});
    QVERIFY(perform(*w, "toMain"));
    const auto asked = platform::messages::take();
    QCOMPARE(asked.size(), 1); // once for the action, however many panels
    QCOMPARE(asked[0].lines, (QStringList{unsavedLine(1, files[0]), unsavedLine(2, files[1]),
                                          "Do you want to save them?"}));
    for (int p = 0; p < 2; ++p) {
        QCOMPARE(readBytes(files[p]) != before[p], answer == Answer::Save);
        QCOMPARE(w->panel(p + 1).document().editedCount(), answer == Answer::Save ? 0 : 1);
    }
}

void TestQuestions::failedSaveCancelsTheAction()
{
    auto w = open();
    pickIn(w->panel(2).fileBox(), 1);
    const int gear = indexOf(*m_game, "GR1");
    edit(w->panel(1), gear);
    edit(w->panel(2), gear);
    // Panel 2's file cannot be written: a folder stands in its place.
    const QString second = w->panel(2).document().currentFile();
    QVERIFY(QFile::remove(second));
    QVERIFY(QDir().mkpath(second));

    platform::messages::setNextChoices({Answer::Save, Answer::Overwrite});
    QVERIFY(!perform(*w, "mnuExit"));
    const auto shown = platform::messages::take();
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0].title, UnsavedTitle);
    QCOMPARE(shown[1].title, "Setting File Changed"); // it is a folder now
    QCOMPARE(shown[2].title, "Cannot Save Setting File");
    QCOMPARE(m_nav.exits, 0);
    QVERIFY(w->panel(2).document().isEdited(gear));

    // A panel with no file gets Save As: cancelling its dialog cancels the action too.
    QVERIFY(QDir().rmdir(second));
    platform::messages::setNextChoices({Answer::Discard});
    pickIn(w->panel(2).trackBox(), 2); // a track with no setting file
    QCOMPARE(platform::messages::take().size(), 1);
    QVERIFY(!w->panel(2).document().showsFile());
    w->copyAll(1);
    platform::messages::setNextChoices({Answer::Save});
    platform::filedialog::setNextAnswers({QString()});
    QVERIFY(!perform(*w, "close"));
    const auto refused = platform::messages::take();
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused[0].lines[0], "Panel 2 has unsaved changes and shows no file.");
    QCOMPARE(platform::filedialog::lastOptions().title, "Save Setting File 2 As");
    QVERIFY(w->panel(2).document().editedCount() > 0);
}

void TestQuestions::saveAsElsewhereKeepsChangesUnsaved()
{
    auto w = open();
    Panel& panel = w->panel(1);
    const QString file = panel.document().currentFile();
    const int gear = indexOf(*m_game, "GR1");
    edit(panel, gear);
    for (const QString& elsewhere :
         {m_dir->filePath("other/copy.stg"), panel.files().folder() + "/copy.txt"}) {
        QVERIFY(QDir().mkpath(QFileInfo(elsewhere).absolutePath()));
        platform::filedialog::setNextAnswers({elsewhere});
        QVERIFY(panel.saveAs());
        QCOMPARE(QFileInfo(elsewhere).size(), 128);
        // The panel names its file, which does not hold the change: it is still unsaved.
        QCOMPARE(panel.document().currentFile(), file);
        QCOMPARE(panel.fileBox()->currentText(), "qualify.stg");
        QCOMPARE(panel.snapshot().file, "qualify.stg");
        QVERIFY(panel.document().isEdited(gear));
        QVERIFY(w->findChild<QLabel*>("lblUnsaved")->text().startsWith("Panel 1: 1 unsaved"));
    }
    // Into the track's folder, listed there: the panel shows the file it saved.
    const std::int32_t chosen = valueShown(panel, gear);
    const QString listed = panel.files().folder() + "/copy.stg";
    platform::filedialog::setNextAnswers({listed});
    QVERIFY(panel.saveAs());
    QCOMPARE(panel.document().currentFile(), listed);
    QCOMPARE(panel.fileBox()->currentText(), "copy.stg");
    QCOMPARE(panel.snapshot().file, "copy.stg");
    QCOMPARE(panel.document().editedCount(), 0);
    QCOMPARE(valueShown(panel, gear), chosen);
    QCOMPARE(valueIn(*m_game, listed, gear), chosen);
}

void TestQuestions::newGameFolderAsksFirst()
{
    auto w = open();
    const int gear = indexOf(*m_game, "GR1");
    edit(w->panel(1), gear);
    const QString file = w->panel(1).document().currentFile();
    const QString chosen = m_dir->filePath("chosen");
    QVERIFY_OK(tools::makeDemoGame(*m_game, chosen));
    m_nav.setGameFolder(QLatin1String(m_game->info.key), chosen);

    // Kept: both panels stay on the folder they show, the change with them.
    platform::messages::setNextChoices({Answer::Cancel});
    m_nav.foldersChanged();
    QCOMPARE(platform::messages::take().size(), 1);
    QCOMPARE(w->panel(1).document().currentFile(), file);
    QVERIFY(w->panel(1).document().isEdited(gear));
    QCOMPARE(w->panel(2).gameFolder(), gameFolder());

    // Discarded: asked once for both panels, which then show the chosen folder.
    platform::messages::setNextChoices({Answer::Discard});
    m_nav.foldersChanged();
    QCOMPARE(platform::messages::take().size(), 1);
    for (int p = 1; p <= 2; ++p) {
        QCOMPARE(w->panel(p).gameFolder(), chosen);
        QVERIFY(w->panel(p).document().currentFile().startsWith(chosen));
    }
    QCOMPARE(w->panel(1).document().editedCount(), 0);
}

void TestQuestions::changedOnDiskAsksAtSave_data()
{
    QTest::addColumn<bool>("saveAs"); // Save As onto the file shown, else Save
    QTest::addColumn<Answer>("answer");
    QTest::newRow("overwrite") << false << Answer::Overwrite;
    QTest::newRow("reload") << false << Answer::Reload;
    QTest::newRow("cancel") << false << Answer::Cancel;
    QTest::newRow("save as, overwrite") << true << Answer::Overwrite;
    QTest::newRow("save as, cancel") << true << Answer::Cancel;
}

void TestQuestions::changedOnDiskAsksAtSave()
{
    QFETCH(bool, saveAs);
    QFETCH(Answer, answer);
    auto w = open();
    Panel& panel = w->panel(1);
    const QString file = panel.document().currentFile();
    const int gear = indexOf(*m_game, "GR1");
    const int pressure = indexOf(*m_game, "PRF");
    edit(panel, gear);
    edit(w->panel(2), pressure); // a step of the other panel, to keep
    const std::int32_t mine = valueShown(panel, gear);
    const std::int32_t shownPressure = valueShown(panel, pressure);
    // Another program changes a byte no box shows and a value the panel shows.
    QByteArray theirs = readBytes(file);
    const int unshown = unshownByte(*m_game);
    theirs[unshown] = char(theirs[unshown] ^ 0x5a);
    const std::int32_t theirPressure =
        panel.document().list(pressure).value(otherEntry(panel, pressure));
    theirs = withField(theirs, m_game->settings[pressure].field, theirPressure);
    QVERIFY(writeInPlace(file, theirs));

    platform::messages::setNextChoices({answer});
    if (saveAs) {
        platform::filedialog::setNextAnswers({file});
        QCOMPARE(panel.saveAs(), answer == Answer::Overwrite);
    } else {
        QCOMPARE(panel.save(), answer == Answer::Overwrite);
    }
    const auto asked = platform::messages::take();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].title, "Setting File Changed");
    QCOMPARE(asked[0].lines,
             (QStringList{QStringLiteral("\"%1\" has changed on disk since panel 1 read it.")
                              .arg(QDir::toNativeSeparators(file)),
                          "Overwrite writes every value the panel shows over it. Reload shows the "
                          "file as it is now and drops the panel's changes."}));
    QCOMPARE(asked[0].buttons, (QList<Answer>{Answer::Overwrite, Answer::Reload, Answer::Cancel}));

    const QByteArray now = readBytes(file);
    if (answer == Answer::Overwrite) {
        // Every value shown is written; what no box shows stays as the other program left it.
        QCOMPARE(now[unshown], theirs[unshown]);
        QCOMPARE(valueIn(*m_game, file, gear), mine);
        QCOMPARE(valueIn(*m_game, file, pressure), shownPressure);
        QCOMPARE(panel.document().editedCount(), 0);
    } else {
        QCOMPARE(now, theirs); // nothing written
    }
    if (answer == Answer::Reload) {
        // The file as it is now; the panel's change and its steps go, the other panel's stay.
        QCOMPARE(valueShown(panel, pressure), theirPressure);
        QCOMPARE(panel.document().editedCount(), 0);
        QCOMPARE(w->undoStack().count(), 1);
        QVERIFY(w->panel(2).document().isEdited(pressure));
    }
    if (answer == Answer::Cancel) {
        QCOMPARE(valueShown(panel, gear), mine);
        QCOMPARE(w->undoStack().count(), 2);
    }
}

void TestQuestions::bothPanelsOnOneFile()
{
    auto w = open();
    Panel& one = w->panel(1);
    Panel& two = w->panel(2);
    const QString file = one.document().currentFile();
    QCOMPARE(two.document().currentFile(), file);
    const int gear = indexOf(*m_game, "GR1");
    const std::int32_t before = valueShown(two, gear);
    edit(one, gear);
    QVERIFY(one.save());
    const std::int32_t saved = valueShown(one, gear);
    // Panel 2 keeps what it shows, to compare, and says its file changed, also once the
    // watch has told of the write.
    QTest::qWait(1000);
    QCOMPARE(valueShown(two, gear), before);
    QCOMPARE(w->findChild<QLabel*>("lblUnsaved")->text(),
             "Panel 1: no unsaved changes; Panel 2: no unsaved changes, file changed on disk");
    QVERIFY(platform::messages::take().isEmpty());

    // Its next save does not silently undo panel 1's.
    platform::messages::setNextChoices({Answer::Cancel});
    QVERIFY(!two.save());
    QCOMPARE(platform::messages::take().size(), 1);
    QCOMPARE(valueIn(*m_game, file, gear), saved);
    platform::messages::setNextChoices({Answer::Reload});
    QVERIFY(!two.save());
    QCOMPARE(platform::messages::take().size(), 1);
    QCOMPARE(valueShown(two, gear), saved);
    QCOMPARE(w->findChild<QLabel*>("lblUnsaved")->text(),
             "Panel 1: no unsaved changes; Panel 2: no unsaved changes");
}

void TestQuestions::saveAsOntoTheOtherPanelsFile()
{
    auto w = open();
    Panel& one = w->panel(1);
    Panel& two = w->panel(2);
    pickIn(two.fileBox(), 1);
    const QString race = two.document().currentFile();
    const int gear = indexOf(*m_game, "GR1");
    const std::int32_t before = valueShown(two, gear);
    if (valueShown(one, gear) == before)
        edit(one, gear);
    platform::filedialog::setNextAnswers({race});
    QVERIFY(one.saveAs());
    // Panel 1 now shows the file it saved; panel 2 keeps what it showed.
    QCOMPARE(one.document().currentFile(), race);
    QCOMPARE(valueShown(two, gear), before);
    QVERIFY(two.changedOnDisk());
    QVERIFY(!one.changedOnDisk());
}

void TestQuestions::changedWhileShown()
{
    auto w = open();
    Panel& one = w->panel(1);
    Panel& two = w->panel(2);
    pickIn(two.fileBox(), 1);
    const int gear = indexOf(*m_game, "GR1");
    // Panel 1 has steps to undo but no unsaved change; panel 2 has a change.
    pickAndBack(one, gear);
    edit(two, gear);
    QCOMPARE(w->undoStack().count(), 3);
    const std::int32_t mine = valueShown(two, gear);

    // The game rewrites panel 1's file: the panel shows it, and its own steps go.
    const QString first = one.document().currentFile();
    const auto& field = m_game->settings[gear].field;
    const auto valueAt = [&](int position) { return one.document().list(gear).value(position); };
    QVERIFY(writeInPlace(first, withField(readBytes(first), field, valueAt(0))));
    QTRY_COMPARE(valueShown(one, gear), valueAt(0));
    QCOMPARE(w->undoStack().count(), 1);
    QCOMPARE(one.document().editedCount(), 0);
    // Replaced by a rename, and then written in place again: each is shown.
    QVERIFY(replaceByRename(first, withField(readBytes(first), field, valueAt(1))));
    QTRY_COMPARE(valueShown(one, gear), valueAt(1));
    QVERIFY(writeInPlace(first, withField(readBytes(first), field, valueAt(2))));
    QTRY_COMPARE(valueShown(one, gear), valueAt(2));
    // Another file of the same folder, picked, is watched as well.
    pickIn(one.fileBox(), 2);
    const QString third = one.document().currentFile();
    QVERIFY(third != first);
    QVERIFY(replaceByRename(third, withField(readBytes(third), field, valueAt(3))));
    QTRY_COMPARE(valueShown(one, gear), valueAt(3));
    QVERIFY(writeInPlace(third, withField(readBytes(third), field, valueAt(0))));
    QTRY_COMPARE(valueShown(one, gear), valueAt(0));
    // Panel 2's file changes under its change: the panel keeps it and says so.
    const QString second = two.document().currentFile();
    QVERIFY(writeInPlace(second, withField(readBytes(second), field, valueAt(3))));
    QTRY_VERIFY(two.changedOnDisk());
    QCOMPARE(w->findChild<QLabel*>("lblUnsaved")->text(),
             "Panel 1: no unsaved changes; Panel 2: 1 unsaved change, file changed on disk");
    QCOMPARE(valueShown(two, gear), mine);
    platform::messages::setNextChoices({Answer::Cancel});
    QVERIFY(!two.save());
    QCOMPARE(platform::messages::take().first().title, "Setting File Changed");
    QCOMPARE(valueIn(*m_game, second, gear), valueAt(3));
}

QTEST_MAIN(TestQuestions)
#include "tst_questions.moc"
