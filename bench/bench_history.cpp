// The history of setups: a save's revisions, and the list of a file's revisions that its
// History dialog shows. On the disk of the working folder, which is local where the build is.
#include "bench/benchfolders.h"
#include "history/store.h"
#include "nascar/nascargame.h"
#include "setup/changesummary.h"
#include "setup/settingrecord.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// How many other setups the history holds, each with this many revisions: a player's evening
// after many others.
constexpr int OtherFiles = 200;
constexpr int RevisionsEach = 20;
// The files of the list benchmark hold this many revisions, each with a note.
constexpr int ManyRevisions = 1000;

// The example setup with its first bytes telling `n` apart.
QByteArray stateBytes(const QByteArray& example, int n)
{
    QByteArray bytes = example;
    const QByteArray number = QByteArray::number(n);
    bytes.replace(0, number.size(), number);
    return bytes;
}

// One history for every benchmark of the run, in a folder of the working folder.
struct BenchHistory
{
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/bench-history-XXXXXX")};
    history::Store store{history::Program::Braxo, dir.filePath(QStringLiteral("pado"))};
    QByteArray example = bench::fixture("nascar-example.stg");

    QString file(const char* track, int n) const
    {
        return dir.filePath(
            QStringLiteral("tracks/%1/setup%2.stg").arg(QLatin1String(track)).arg(n));
    }

    BenchHistory()
    {
        bench::require(dir.isValid() && example.size() == setup::SettingRecord::Size,
                       "the history's folder");
        for (int f = 0; f < OtherFiles; ++f) {
            for (int r = 0; r < RevisionsEach; ++r)
                bench::require(store.keepWritten(file("others", f), stateBytes(example, r)).ok(),
                               "the other setups' revisions");
        }
    }
};

BenchHistory& benchHistory()
{
    static BenchHistory history;
    return history;
}

// A save's two revisions: the bytes on disk before the write, and those written. After one of
// our own saves the bytes before are the newest revision already (0); after another
// program's change they are new too (1). One save a repetition: its median is the figure.
void BM_SaveRevisions(benchmark::State& state)
{
    BenchHistory& h = benchHistory();
    const bool changedOutside = state.range(0) == 1;
    const QString file = h.file(changedOutside ? "changed" : "own", 0);
    static int next = 0;
    for (auto _ : state) {
        const QByteArray before = stateBytes(h.example, changedOutside ? ++next : next);
        const QByteArray after = stateBytes(h.example, ++next);
        bench::require(h.store.keepFound(file, before).ok(), "the bytes before");
        bench::require(h.store.keepWritten(file, after).ok(), "the bytes written");
    }
}
BENCHMARK(BM_SaveRevisions)
    ->ArgName("changedOutside")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(301)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) {
                            return *std::min_element(v.begin(), v.end());
                        })
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// A file with 1,000 noted revisions.
const QString& manyRevisions()
{
    static const QString file = [] {
        BenchHistory& h = benchHistory();
        const QString path = h.file("many", 0);
        for (int n = 0; n < ManyRevisions; ++n) {
            bench::require(h.store.keepWritten(path, stateBytes(h.example, n)).ok(), "a revision");
            const auto newest = h.store.revisions(path);
            bench::require(newest.ok() &&
                               h.store.setNote(newest.value[0].id, QStringLiteral("noted")).ok(),
                           "a note");
        }
        return path;
    }();
    return file;
}

// The revisions of a file with 1,000, newest first.
void BM_ListRevisions(benchmark::State& state)
{
    BenchHistory& h = benchHistory();
    const QString& file = manyRevisions();
    for (auto _ : state) {
        const auto list = h.store.revisions(file);
        bench::require(list.ok() && list.value.size() == ManyRevisions, "the list");
        benchmark::DoNotOptimize(list.value.data());
    }
}
BENCHMARK(BM_ListRevisions)->Unit(benchmark::kMillisecond);

// The rows of the History dialog of that file: the list, and what each revision changed from the
// one before it in one line.
void BM_HistoryRows(benchmark::State& state)
{
    BenchHistory& h = benchHistory();
    const QString& file = manyRevisions();
    const auto recordOf = [](const QByteArray& bytes) {
        return setup::SettingRecord::decode(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), std::size_t(bytes.size())});
    };
    for (auto _ : state) {
        const auto list = h.store.revisions(file);
        QStringList rows;
        for (qsizetype i = 0; i + 1 < list.value.size(); ++i)
            rows.append(setup::changeSummary(nascar::game(), recordOf(list.value[i + 1].head),
                                             recordOf(list.value[i].head)));
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_HistoryRows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
