// The windows: a panel's boxes, loading a file into them, and opening an editor window.
#include "bench/benchfolders.h"
#include "editor/editorwindow.h"
#include "editor/garagewindow.h"
#include "editor/gearingwindow.h"
#include "editor/historydialog.h"
#include "editor/panel.h"
#include "garage/garagemodel.h"
#include "garage/trackscanner.h"
#include "history/keeper.h"
#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "platform/gui/messagebox.h"
#include "setup/gearing.h"
#include "shell/navigator.h"
#include "tools/demogame.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const setup::Game& gameOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? nascar::game() : indycar::game();
}

void gameArgs(benchmark::internal::Benchmark* b)
{
    b->ArgName("game")->Arg(0)->Arg(1);
}

// The demo game folder of each game, made once for the run.
const QString& demoFolder(const setup::Game& game)
{
    static QTemporaryDir dir;
    static QString folders[2];
    const int k = &game == &nascar::game() ? 0 : 1;
    if (folders[k].isEmpty()) {
        const QString folder = dir.filePath(QLatin1String(game.info.key));
        bench::require(dir.isValid(), "a temporary folder");
        const platform::Status made = tools::makeDemoGame(game, folder);
        bench::require(made.ok(),
                       qPrintable(QStringLiteral("a demo game folder: ") + made.error()));
        folders[k] = folder;
    }
    return folders[k];
}

// A message during a benchmark means it measured a failure.
void requireNoMessages()
{
    const auto shown = platform::messages::take();
    bench::require(shown.isEmpty(),
                   qPrintable(QStringLiteral("no message, but one said: ") +
                              (shown.isEmpty() ? QString() : shown.first().title)));
}

// The start window's navigator, with the demo game folders; it opens nothing here.
class QuietNavigator : public shell::Navigator
{
public:
    QuietNavigator()
    {
        for (const setup::Game* game : {&nascar::game(), &indycar::game()})
            setGameFolder(QLatin1String(game->info.key), demoFolder(*game));
    }
    // With `folder` as the folder of `game`.
    QuietNavigator(const setup::Game& game, const QString& folder) : QuietNavigator()
    {
        setGameFolder(QLatin1String(game.info.key), folder);
    }
    void moveTo(const shell::Window&, QWidget*) override {}
    void show(const shell::Window&) override {}
    void showFile(const shell::Window&, int, const QString&) override {}
    [[nodiscard]] bool mayExit() override { return true; }
    void exit() override {}
    [[nodiscard]] bool has(const shell::Window&) const override { return true; }
};

// An editor window as the start window opens it: its load step, then shown and idle.
std::unique_ptr<editor::EditorWindow> openEditor(const setup::Game& game, QuietNavigator& nav)
{
    auto window =
        std::make_unique<editor::EditorWindow>(game, editor::EditorContext{&nav, nullptr, {}, {}});
    window->show();
    QCoreApplication::processEvents();
    return window;
}

// A panel's track, file and value boxes, filled with their entries: the part of the load step
// that builds widgets.
void BM_PanelBoxes(benchmark::State& state)
{
    const setup::Game& game = gameOf(state);
    QWidget window;
    for (auto _ : state) {
        auto* panel = new editor::Panel(game, 1, QString(), &window);
        state.PauseTiming();
        qDeleteAll(window.findChildren<QComboBox*>(Qt::FindDirectChildrenOnly));
        delete panel;
        state.ResumeTiming();
    }
    state.SetLabel(game.info.key);
}
BENCHMARK(BM_PanelBoxes)->Apply(gameArgs)->Unit(benchmark::kMicrosecond);

// Picking a file in the file box: read, decode, and select an entry in every value box; with
// repaint:1 also until the window has repainted what changed. The first demo track holds three
// files, taken in turn.
void BM_PanelSelectFile(benchmark::State& state)
{
    const setup::Game& game = gameOf(state);
    const bool repaint = state.range(1) != 0;
    QuietNavigator navigator;
    const auto window = openEditor(game, navigator);
    editor::Panel& panel = window->panel(1);
    const int files = panel.files().count();
    if (files < 2) {
        state.SkipWithError("the demo track holds fewer than two files");
        return;
    }
    int next = 0;
    for (auto _ : state) {
        next = (next + 1) % files;
        panel.selectFile(next);
        if (repaint)
            QCoreApplication::processEvents();
    }
    requireNoMessages();
    state.SetLabel(game.info.key);
}
BENCHMARK(BM_PanelSelectFile)
    ->ArgNames({"game", "repaint"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// A pick in a gear box of panel 1 until the windows have repainted what changed; with gearing:1
// the Gearing window is open and follows it.
void BM_PickGear(benchmark::State& state)
{
    const setup::Game& game = gameOf(state);
    QuietNavigator navigator;
    const auto window = openEditor(game, navigator);
    if (state.range(1) != 0)
        editor::GearingWindow::showFor(*window);
    QCoreApplication::processEvents();
    editor::Panel& panel = window->panel(1);
    const int gear = setup::gearSettings(game).back();
    const int at = panel.document().position(gear).value_or(0);
    int step = 0;
    for (auto _ : state) {
        panel.choose(gear, at + (++step % 2 == 0 ? 0 : (at > 0 ? -1 : 1)));
        QCoreApplication::processEvents();
    }
    requireNoMessages();
    state.SetLabel(game.info.key);
}
BENCHMARK(BM_PickGear)
    ->ArgNames({"game", "gearing"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// Opening an editor from the start window: its load step (lists, tracks, first files of both
// panels), then shown and idle.
void BM_OpenEditorWindow(benchmark::State& state)
{
    const setup::Game& game = gameOf(state);
    QuietNavigator navigator;
    for (auto _ : state) {
        auto window = openEditor(game, navigator);
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    requireNoMessages();
    state.SetLabel(game.info.key);
}
BENCHMARK(BM_OpenEditorWindow)->Apply(gameArgs)->Unit(benchmark::kMillisecond);

// A demo game folder of the first game whose tracks folder holds `folders` folders in all: the
// demo's tracks and, beyond the catalogue's, folders with one setting file each.
QString gameWithFolders(int folders)
{
    static QTemporaryDir dir;
    const QString game = dir.filePath(QString::number(folders));
    if (QDir(game).exists())
        return game;
    bench::require(dir.isValid() && tools::makeDemoGame(nascar::game(), game).ok(),
                   "a demo game folder");
    const QDir tracks(game + QStringLiteral("/tracks"));
    const QByteArray setting = bench::fixture("nascar-example.stg");
    for (qsizetype n = tracks.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); n < folders; ++n)
        bench::require(
            bench::writeFile(tracks.filePath(QStringLiteral("other%1/race.stg").arg(n)), setting),
            "a track folder");
    return game;
}

// A demo game folder of the first game, and a catalogue track the demo leaves out holding `count`
// setting files; its position in the catalogue.
std::pair<QString, const tracks::TrackEntry*> gameWithBigTrack(int count)
{
    static QTemporaryDir dir;
    const QString game = dir.filePath(QString::number(count));
    const setup::Game& nascar = nascar::game();
    const QDir tracks(game + QStringLiteral("/tracks"));
    const tracks::TrackEntry* big = &nascar.catalogue.back();
    if (!QDir(game).exists()) {
        bench::require(dir.isValid() && tools::makeDemoGame(nascar, game).ok(),
                       "a demo game folder");
        bench::require(!tracks.exists(QLatin1String(big->folder)) &&
                           bench::makeSettingFolder(tracks.filePath(QLatin1String(big->folder)),
                                                    count, bench::fixture("nascar-example.stg")),
                       "a track folder of many setting files");
    }
    return {game, big};
}

// An editor on the game of gameWithBigTrack(count), its panel 1 showing a demo track.
struct BigTrackEditor
{
    explicit BigTrackEditor(int count)
    {
        const auto [folder, big] = gameWithBigTrack(count);
        navigator = std::make_unique<QuietNavigator>(nascar::game(), folder);
        window = openEditor(nascar::game(), *navigator);
        position = panel().trackBox()->findText(QLatin1String(big->displayName));
        bench::require(position > 0, "the big track listed after a demo track");
    }

    [[nodiscard]] editor::Panel& panel() const { return window->panel(1); }
    // Panel 1 shows the big track.
    void pickBigTrack() const
    {
        panel().selectTrack(position);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QuietNavigator> navigator;
    std::unique_ptr<editor::EditorWindow> window;
    int position = -1; // of the big track in the track box
};

// Picking a track whose folder holds many setting files: listing them, filling the file box and
// loading the first; then until the window has repainted. A demo track is picked between times.
void BM_PickTrack(benchmark::State& state)
{
    const BigTrackEditor editor(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        editor.panel().selectTrack(0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        editor.pickBigTrack();
    }
    requireNoMessages();
}
BENCHMARK(BM_PickTrack)->ArgName("files")->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

// Picking another file of a track whose folder holds many setting files: loading it, watching it
// in place of the one before; then until the window has repainted.
void BM_PickFile(benchmark::State& state)
{
    const BigTrackEditor editor(int(state.range(0)));
    editor.pickBigTrack();
    int file = 0;
    for (auto _ : state) {
        file = 1 - file;
        editor.panel().selectFile(file);
        QCoreApplication::processEvents();
    }
    requireNoMessages();
}
BENCHMARK(BM_PickFile)->ArgName("files")->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

// Opening the file box of a track whose folder holds many setting files, until its list is shown
// and idle; each time, as the user opens it again and again.
void BM_FileBoxPopup(benchmark::State& state)
{
    const BigTrackEditor editor(int(state.range(0)));
    editor.pickBigTrack();
    QComboBox* box = editor.panel().fileBox();
    for (auto _ : state) {
        box->showPopup();
        QCoreApplication::processEvents();
        state.PauseTiming();
        box->hidePopup();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    requireNoMessages();
}
BENCHMARK(BM_FileBoxPopup)->ArgName("files")->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

// Opening an editor on a game whose tracks folder holds 3,000 folders, most of them no track of
// the catalogue, timed; and in turn on one of 30, so that "vs30", the median of the ratios of
// each pair, does not move with the machine's load.
void BM_OpenEditorFolders(benchmark::State& state)
{
    QuietNavigator few(nascar::game(), gameWithFolders(30));
    QuietNavigator many(nascar::game(), gameWithFolders(3000));
    auto timeOpen = [](QuietNavigator& navigator) {
        const auto start = std::chrono::steady_clock::now();
        auto window = openEditor(nascar::game(), navigator);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        window.reset();
        QCoreApplication::processEvents();
        return took.count();
    };
    std::vector<double> ratios;
    for (auto _ : state) {
        const double fewTime = timeOpen(few);
        const double manyTime = timeOpen(many);
        state.SetIterationTime(manyTime);
        ratios.push_back(manyTime / fewTime);
    }
    requireNoMessages();
    std::sort(ratios.begin(), ratios.end());
    // A label, not a counter: every run of a CSV file would need the same counters.
    if (!ratios.empty())
        state.SetLabel("vs30=" + std::to_string(ratios[ratios.size() / 2]));
}
BENCHMARK(BM_OpenEditorFolders)->UseManualTime()->Unit(benchmark::kMillisecond);

// A history of setups in a folder of its own, installed for the rest of the run.
history::Keeper& benchKeeper()
{
    static QTemporaryDir dir;
    static history::Keeper keeper(history::Program::Braxo, dir.filePath(QStringLiteral("pado")));
    keeper.install();
    return keeper;
}

// `bytes` with their first four bytes, the first setting's field, holding `n`.
QByteArray numbered(QByteArray bytes, int n)
{
    const QByteArray number = QByteArray::number(n).rightJustified(4, '0');
    bytes.replace(0, 4, number);
    return bytes;
}

// Opening the History dialog of a file with 1,000 revisions, each with a note, until it is shown
// and idle.
void BM_HistoryDialog(benchmark::State& state)
{
    history::Keeper& keeper = benchKeeper();
    QuietNavigator navigator;
    const auto window = openEditor(nascar::game(), navigator);
    const QString file = window->panel(1).document().currentFile();
    const QByteArray bytes = bench::fixture("nascar-example.stg");
    while (keeper.store().revisions(file).value.size() < 1000) {
        const int n = int(keeper.store().revisions(file).value.size());
        bench::require(keeper.store().keepWritten(file, numbered(bytes, n)).ok(), "a revision");
        const auto newest = keeper.store().revisions(file);
        bench::require(keeper.store().setNote(newest.value[0].id, QStringLiteral("noted")).ok(),
                       "a note");
    }
    for (auto _ : state) {
        auto* dialog = editor::HistoryDialog::showFor(*window, 1);
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete dialog;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    requireNoMessages();
}
BENCHMARK(BM_HistoryDialog)->Unit(benchmark::kMillisecond);

// A demo game folder with 40 tracks of 1,000 setups each besides, every one of those with a note
// in the history; made once for the run.
const QString& notedGame()
{
    static QTemporaryDir dir;
    static const QString game = dir.filePath(QStringLiteral("notes"));
    if (QDir(game).exists())
        return game;
    history::Keeper& keeper = benchKeeper();
    const QByteArray setting = bench::fixture("nascar-example.stg");
    bench::require(tools::makeDemoGame(nascar::game(), game).ok(), "a demo game folder");
    for (int t = 0; t < 40; ++t) {
        const QString track = QStringLiteral("%1/tracks/other%2").arg(game).arg(t);
        bench::require(bench::makeSettingFolder(track, 1000, setting), "a track folder");
        for (const QString& name : QDir(track).entryList({QStringLiteral("*.stg")})) {
            const QString path = track + u'/' + name;
            bench::require(keeper.store().keepWritten(path, setting).ok(), "a revision");
            bench::require(keeper
                               .setNote(path, keeper.store().revisions(path).value[0].id,
                                        QStringLiteral("loose after ") + name)
                               .ok(),
                           "a note");
        }
    }
    return game;
}

// Its garage, read and shown with every note.
editor::GarageWindow* showGarage(editor::EditorWindow& window)
{
    auto* garage = editor::GarageWindow::showFor(window);
    while (garage->scanner().isBusy())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::processEvents();
    return garage;
}

// The garage of notedGame(): from its opening until every row is listed with its note.
void BM_GarageWithNotes(benchmark::State& state)
{
    QuietNavigator navigator(nascar::game(), notedGame());
    const auto window = openEditor(nascar::game(), navigator);
    for (auto _ : state) {
        editor::GarageWindow* garage = showGarage(*window);
        state.PauseTiming();
        int noted = 0;
        for (int r = 0; r < garage->model().rowCount(); ++r)
            noted += garage->model().note(r).isEmpty() ? 0 : 1;
        bench::require(noted == 40000, "every setup listed with its note");
        delete garage;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    requireNoMessages();
}
BENCHMARK(BM_GarageWithNotes)->Iterations(3)->Unit(benchmark::kMillisecond);

// A keystroke in the filter field of that garage, as the player types it, until the table
// shows the rows it keeps: a letter that no row holds typed, then taken away again, so that
// each keystroke takes away or brings back every row.
void BM_GarageKeystroke(benchmark::State& state)
{
    QuietNavigator navigator(nascar::game(), notedGame());
    const auto window = openEditor(nascar::game(), navigator);
    editor::GarageWindow* garage = showGarage(*window);
    auto* field = garage->findChild<QLineEdit*>(QStringLiteral("txtFilter"));
    QTest::keyClick(field, Qt::Key_L);
    QCoreApplication::processEvents();
    bool typed = false;
    for (auto _ : state) {
        QTest::keyClick(field, typed ? Qt::Key_Backspace : Qt::Key_Z);
        garage->table()->viewport()->repaint();
        typed = !typed;
    }
    bench::require(field->text().startsWith(u'l'), "the letters typed");
    delete garage;
    requireNoMessages();
}
BENCHMARK(BM_GarageKeystroke)->Unit(benchmark::kMillisecond);

// The offscreen platform says, for every window, what it cannot do; the tables should stay legible.
QtMessageHandler standardHandler = nullptr;

void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.startsWith(QLatin1String("This plugin does not support")))
        standardHandler(type, context, text);
}

} // namespace

int main(int argc, char** argv)
{
    // A run needs no display; a benchmark program is not one of the products.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(quietPlatform);
    QApplication application(argc, argv);
    platform::messages::startRecording();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
