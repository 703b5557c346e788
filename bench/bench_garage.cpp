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
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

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

// One keystroke in the filter field: the text grows by a letter, and the rows are sorted.
void BM_GarageFilterKeystroke(benchmark::State& state)
{
    garage::GarageModel model(nascar::game());
    fill(model, 40000);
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
BENCHMARK(BM_GarageFilterKeystroke)->Unit(benchmark::kMillisecond);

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
