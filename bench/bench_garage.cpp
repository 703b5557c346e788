// The garage: indexing track folders into its table while the window stays responsive, a filter
// keystroke over many rows, and the memory a row takes.
#include "bench/benchfolders.h"
#include "garage/garagefilter.h"
#include "garage/garagemodel.h"
#include "garage/trackscanner.h"
#include "nascar/nascargame.h"
#include "tools/demogame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <map>

namespace {

constexpr int Tracks = 40;

// A game folder of 40 track folders of `perTrack` setups each, made once for the run.
const QString& gameFolder(int perTrack)
{
    static QTemporaryDir dir;
    static std::map<int, QString> folders;
    auto& folder = folders[perTrack];
    if (folder.isEmpty()) {
        folder = dir.filePath(QStringLiteral("game%1").arg(perTrack));
        const QByteArray setting = tools::demoSetting(nascar::game(), 0);
        for (int t = 0; t < Tracks; ++t) {
            const QString track = QStringLiteral("%1/tracks/track%2").arg(folder).arg(t);
            bench::require(bench::makeSettingFolder(track, perTrack, setting), "a track folder");
        }
    }
    return folder;
}

// Reads every track folder into a table shown in a view, as the garage window does, and records
// the longest time the event loop went without turning meanwhile.
void BM_TrackScanner(benchmark::State& state)
{
    const QString& folder = gameFolder(int(state.range(0)));
    qint64 longestStall = 0;
    for (auto _ : state) {
        garage::GarageModel model(nascar::game());
        garage::GarageFilter filter(model);
        QTableView view;
        view.setModel(&filter);
        view.setSortingEnabled(true);
        view.show();
        garage::TrackScanner scanner(model);
        QElapsedTimer sinceTurn;
        QTimer tick;
        tick.setInterval(0);
        QObject::connect(&tick, &QTimer::timeout,
                         [&] { longestStall = std::max(longestStall, sinceTurn.restart()); });
        tick.start();
        sinceTurn.start();
        scanner.start(folder);
        while (scanner.isBusy())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::processEvents(); // the view's last paint
        longestStall = std::max(longestStall, sinceTurn.elapsed());
        bench::require(model.rowCount() == Tracks * state.range(0), "every file read");
    }
    state.counters["rows"] = double(Tracks * state.range(0));
    state.counters["stall_ms"] = double(longestStall);
}
BENCHMARK(BM_TrackScanner)->ArgName("perTrack")->Arg(25)->Arg(1000)->Unit(benchmark::kMillisecond);

// A table of 40,000 rows, filled without the disk.
void fill(garage::GarageModel& model, int rows)
{
    const QByteArray setting = tools::demoSetting(nascar::game(), 0);
    for (int t = 0; t < Tracks; ++t) {
        std::vector<garage::SetupFile> files(rows / Tracks);
        for (int i = 0; i < int(files.size()); ++i) {
            files[i].name = QStringLiteral("setup%1.stg").arg(i, 4, 10, QLatin1Char('0'));
            files[i].size = 128;
            std::copy(setting.cbegin(), setting.cend(), files[i].bytes.begin());
        }
        model.addFiles({QStringLiteral("/game/tracks/track%1").arg(t), -1}, std::move(files), true);
    }
}

// A note on every row of the table, as a player who notes each setup has.
void noteEveryRow(garage::GarageModel& model)
{
    QHash<QString, QHash<QString, QString>> notes;
    for (int r = 0; r < model.rowCount(); ++r)
        notes[model.track(model.trackOf(r)).path].insert(
            model.fileName(r), QStringLiteral("loose on lap %1, tight in turn 3").arg(r));
    model.setNotes(notes);
}

// One keystroke in the filter field: the text grows by a letter, and the rows are sorted. With
// notes:1 every row has a note, which the filter looks through too.
void BM_GarageFilterKeystroke(benchmark::State& state)
{
    garage::GarageModel model(nascar::game());
    fill(model, 40000);
    if (state.range(0) != 0)
        noteEveryRow(model);
    garage::GarageFilter filter(model);
    filter.sort(garage::TrackColumn);
    bool longer = false;
    for (auto _ : state) {
        filter.setText(longer ? QStringLiteral("so") : QStringLiteral("s"));
        benchmark::DoNotOptimize(filter.rowCount());
        longer = !longer;
    }
    state.counters["rows"] = 40000;
}
BENCHMARK(BM_GarageFilterKeystroke)
    ->ArgName("notes")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// One keystroke as the player makes it: a key pressed in the filter field of a shown table of
// 40,000 noted rows, until the rows shown have changed and the table is painted again.
void BM_GarageKeystrokeShown(benchmark::State& state)
{
    garage::GarageModel model(nascar::game());
    fill(model, 40000);
    noteEveryRow(model);
    garage::GarageFilter filter(model);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* view = new QTableView(&window);
    layout->addWidget(field);
    layout->addWidget(view);
    view->setModel(&filter);
    view->setSortingEnabled(true);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QObject::connect(field, &QLineEdit::textChanged, &filter, &garage::GarageFilter::setText);
    window.resize(1100, 600);
    window.show();
    QCoreApplication::processEvents();
    bool longer = false;
    for (auto _ : state) {
        // "s" then "so", and back: a letter typed, then taken away.
        QKeyEvent press(QEvent::KeyPress, longer ? Qt::Key_Backspace : Qt::Key_O, Qt::NoModifier,
                        longer ? QString() : QStringLiteral("o"));
        if (field->text().isEmpty())
            field->setText(QStringLiteral("s"));
        QCoreApplication::sendEvent(field, &press);
        view->viewport()->repaint();
        longer = !longer;
    }
    state.counters["rows"] = 40000;
}
BENCHMARK(BM_GarageKeystrokeShown)->Unit(benchmark::kMillisecond);

// One value changed in panel 1 while the garage of 40,000 rows is shown: the steps of every row
// from it are measured anew, until the table is painted again. With bySteps:1 the table is sorted
// by them, and sorted anew.
void BM_GarageReferenceChange(benchmark::State& state)
{
    garage::GarageModel model(nascar::game());
    fill(model, 40000);
    garage::GarageFilter filter(model);
    QTableView view;
    view.setModel(&filter);
    view.setSortingEnabled(true);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.sortByColumn(state.range(0) != 0 ? garage::StepsColumn : garage::TrackColumn,
                      Qt::AscendingOrder);
    view.resize(1100, 600);
    view.show();
    std::vector<std::optional<std::int32_t>> values(model.settingCount());
    for (int s = 0; s < model.settingCount(); ++s)
        values[s] = model.value(0, s);
    const setup::ValueList& list = model.list(0);
    model.setReference(values);
    QCoreApplication::processEvents();
    bool moved = false;
    for (auto _ : state) {
        moved = !moved;
        values[0] = list.value(moved ? 1 : 0);
        model.setReference(values);
        view.viewport()->repaint();
    }
    state.counters["rows"] = 40000;
}
BENCHMARK(BM_GarageReferenceChange)
    ->ArgName("bySteps")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The heap a row takes in the table, beyond its file's 128 bytes.
void BM_GarageRowMemory(benchmark::State& state)
{
    double perRow = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        {
            garage::GarageModel model(nascar::game());
            const std::size_t empty = mallinfo2().uordblks;
            fill(model, 40000);
            perRow = double(mallinfo2().uordblks - empty) / 40000.0 - 128.0;
        }
        benchmark::DoNotOptimize(before);
    }
    state.counters["bytes_per_row_beyond_128"] = perRow;
}
BENCHMARK(BM_GarageRowMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
