// The windows: a panel's boxes, loading a file into them, and opening an editor window.
#include "bench/benchfolders.h"
#include "editor/editorwindow.h"
#include "editor/panel.h"
#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "platform/messagebox.h"
#include "shell/navigator.h"
#include "tools/demogame.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

const editor::Game& gameOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? nascar::game() : indycar::game();
}

void gameArgs(benchmark::internal::Benchmark* b)
{
    b->ArgName("game")->Arg(0)->Arg(1);
}

// The demo game folder of each game, made once for the run.
const QString& demoFolder(const editor::Game& game)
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
        for (const editor::Game* game : {&nascar::game(), &indycar::game()})
            gameFolders[QLatin1String(game->info.key)] = demoFolder(*game);
    }
    void moveTo(const shell::Window&, QWidget*) override {}
    void show(const shell::Window&) override {}
    void exit() override {}
    [[nodiscard]] bool has(const shell::Window&) const override { return true; }
};

// An editor window as the start window opens it: its load step, then shown and idle.
std::unique_ptr<editor::EditorWindow> openEditor(const editor::Game& game, QuietNavigator& nav)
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
    const editor::Game& game = gameOf(state);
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
    const editor::Game& game = gameOf(state);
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

// Opening an editor from the start window: its load step (lists, tracks, first files of both
// panels), then shown and idle.
void BM_OpenEditorWindow(benchmark::State& state)
{
    const editor::Game& game = gameOf(state);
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
