#include "editor/editorwindow.h"
#include "editor/panel.h"
#include "nascar/nascargame.h"
#include "platform/messagebox.h"
#include "platform/savedialog.h"
#include "tests/games.h"
#include "tests/testsupport.h"
#include "tools/demogame.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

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

// Picks, in a value box of `panel`, an entry other than the one shown.
void edit(Panel& panel, int setting)
{
    QComboBox* box = panel.valueBox(setting);
    pickIn(box, box->currentIndex() == 0 ? 1 : 0);
}

// The value a file holds for a setting.
std::int32_t valueIn(const editor::Game& game, const QString& path, int setting)
{
    const QByteArray bytes = readBytes(path);
    return editor::SettingRecord::decode({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                          std::size_t(bytes.size())})[game.settings[setting].field];
}

// The value of the entry a box shows.
std::int32_t valueShown(const Panel& panel, int setting)
{
    return panel.model().list(setting).value(panel.valueBox(setting)->currentIndex());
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

private:
    std::unique_ptr<EditorWindow> open();
    // Runs `action` in `w`; whether it went on (the panel shows another file or track, the window
    // moved, closed or ended the program).
    bool perform(EditorWindow& w, const QString& action);
    QString gameFolder() const { return m_dir->filePath(QStringLiteral("game")); }

    std::optional<QTemporaryDir> m_dir;
    FakeNavigator m_nav;
    const editor::Game* m_game = &nascar::game();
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
        return panel.model().currentFile().endsWith("/race.stg");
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
    for (const char* action :
         {"file", "track", "toMain", "toOther", "cmdExit", "mnuExit", "close"}) {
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
    const QString file = panel.model().currentFile();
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
        QCOMPARE(valueIn(*m_game, file, gear), panel.model().list(gear).value(shown));
    else
        QCOMPARE(readBytes(file), before);
    if (answer == Answer::Cancel) {
        // Everything as it was: the file shown, the track and file boxes, the edit.
        QCOMPARE(panel.model().currentFile(), file);
        QCOMPARE(panel.trackBox()->currentIndex(), 0);
        QCOMPARE(panel.fileBox()->currentText(), "qualify.stg");
        QCOMPARE(panel.valueBox(gear)->currentIndex(), shown);
        QVERIFY(panel.model().isEdited(gear));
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
    const QString files[] = {w->panel(1).model().currentFile(), w->panel(2).model().currentFile()};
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
        QCOMPARE(w->panel(p + 1).model().editedCount(), answer == Answer::Save ? 0 : 1);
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
    const QString second = w->panel(2).model().currentFile();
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
    QVERIFY(w->panel(2).model().isEdited(gear));

    // A panel with no file has nothing Save can write to: the action is cancelled too.
    QVERIFY(QDir().rmdir(second));
    platform::messages::setNextChoices({Answer::Discard});
    pickIn(w->panel(2).trackBox(), 2); // a track with no setting file
    QCOMPARE(platform::messages::take().size(), 1);
    QVERIFY(!w->panel(2).model().showsFile());
    w->copyAll(1);
    platform::messages::setNextChoices({Answer::Save});
    QVERIFY(!perform(*w, "close"));
    const auto refused = platform::messages::take();
    QCOMPARE(refused.size(), 2);
    QCOMPARE(refused[0].lines[0], "Panel 2 has unsaved changes and shows no file.");
    QCOMPARE(refused[1].title, "Nothing to Save");
}

void TestQuestions::saveAsElsewhereKeepsChangesUnsaved()
{
    auto w = open();
    Panel& panel = w->panel(1);
    const QString file = panel.model().currentFile();
    const int gear = indexOf(*m_game, "GR1");
    edit(panel, gear);
    for (const QString& elsewhere :
         {m_dir->filePath("other/copy.stg"), panel.files().folder() + "/copy.txt"}) {
        QVERIFY(QDir().mkpath(QFileInfo(elsewhere).absolutePath()));
        platform::savedialog::setNextFileNames({elsewhere});
        QVERIFY(panel.saveAs());
        QCOMPARE(QFileInfo(elsewhere).size(), 128);
        // The panel names its file, which does not hold the change: it is still unsaved.
        QCOMPARE(panel.model().currentFile(), file);
        QCOMPARE(panel.fileBox()->currentText(), "qualify.stg");
        QCOMPARE(panel.snapshot().file, "qualify.stg");
        QVERIFY(panel.model().isEdited(gear));
        QVERIFY(w->findChild<QLabel*>("lblUnsaved")->text().startsWith("Panel 1: 1 unsaved"));
    }
    // Into the track's folder, listed there: the panel shows the file it saved.
    const std::int32_t chosen = valueShown(panel, gear);
    const QString listed = panel.files().folder() + "/copy.stg";
    platform::savedialog::setNextFileNames({listed});
    QVERIFY(panel.saveAs());
    QCOMPARE(panel.model().currentFile(), listed);
    QCOMPARE(panel.fileBox()->currentText(), "copy.stg");
    QCOMPARE(panel.snapshot().file, "copy.stg");
    QCOMPARE(panel.model().editedCount(), 0);
    QCOMPARE(valueShown(panel, gear), chosen);
    QCOMPARE(valueIn(*m_game, listed, gear), chosen);
}

void TestQuestions::newGameFolderAsksFirst()
{
    auto w = open();
    const int gear = indexOf(*m_game, "GR1");
    edit(w->panel(1), gear);
    const QString file = w->panel(1).model().currentFile();
    const QString chosen = m_dir->filePath("chosen");
    QVERIFY_OK(tools::makeDemoGame(*m_game, chosen));
    m_nav.gameFolders[QLatin1String(m_game->info.key)] = chosen;

    // Kept: both panels stay on the folder they show, the change with them.
    platform::messages::setNextChoices({Answer::Cancel});
    m_nav.foldersChanged();
    QCOMPARE(platform::messages::take().size(), 1);
    QCOMPARE(w->panel(1).model().currentFile(), file);
    QVERIFY(w->panel(1).model().isEdited(gear));
    QCOMPARE(w->panel(2).gameFolder(), gameFolder());

    // Discarded: asked once for both panels, which then show the chosen folder.
    platform::messages::setNextChoices({Answer::Discard});
    m_nav.foldersChanged();
    QCOMPARE(platform::messages::take().size(), 1);
    for (int p = 1; p <= 2; ++p) {
        QCOMPARE(w->panel(p).gameFolder(), chosen);
        QVERIFY(w->panel(p).model().currentFile().startsWith(chosen));
    }
    QCOMPARE(w->panel(1).model().editedCount(), 0);
}

QTEST_MAIN(TestQuestions)
#include "tst_questions.moc"
