// The core without widgets: value lists, the record codec, loading a file, track lists and file
// lists over folders on disk.
#include "bench/benchfolders.h"
#include "indycar/indycargame.h"
#include "nascar/nascargame.h"
#include "platform/filelist.h"
#include "setup/settingrecord.h"
#include "setup/setupdocument.h"
#include "tracks/nascarcatalogue.h"
#include "tracks/tracklist.h"

#include <QDir>
#include <QTemporaryDir>

#include <array>
#include <benchmark/benchmark.h>

namespace {

// Arguments 0 and 1 of a benchmark pick the game.
const setup::Game& gameOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? nascar::game() : indycar::game();
}

const char* fixtureOf(const setup::Game& game)
{
    return &game == &nascar::game() ? "nascar-example.stg" : "indycar-example.stg";
}

void gameArgs(benchmark::internal::Benchmark* b)
{
    b->ArgName("game")->Arg(0)->Arg(1);
}

// A setup document, as a window makes two in its load step; the game's value lists are built
// once.
void BM_PanelLists(benchmark::State& state)
{
    const setup::Game& game = gameOf(state);
    for (auto _ : state) {
        setup::SetupDocument document(game);
        benchmark::DoNotOptimize(document);
    }
    state.SetLabel(game.info.key);
}
BENCHMARK(BM_PanelLists)->Apply(gameArgs);

std::array<std::uint8_t, setup::SettingRecord::Size> exampleBytes(const setup::Game& game)
{
    const QByteArray file = bench::fixture(fixtureOf(game));
    bench::require(file.size() == setup::SettingRecord::Size, fixtureOf(game));
    std::array<std::uint8_t, setup::SettingRecord::Size> bytes{};
    std::copy(file.begin(), file.end(), bytes.begin());
    return bytes;
}

void BM_RecordDecode(benchmark::State& state)
{
    const auto bytes = exampleBytes(gameOf(state));
    for (auto _ : state) {
        benchmark::DoNotOptimize(bytes.data());
        auto record = setup::SettingRecord::decode(bytes);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_RecordDecode)->Apply(gameArgs);

void BM_RecordEncode(benchmark::State& state)
{
    const auto record = setup::SettingRecord::decode(exampleBytes(gameOf(state)));
    for (auto _ : state) {
        auto bytes = record.encode();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_RecordEncode)->Apply(gameArgs);

// initDisplay: open, read and show one file in a setup document.
void BM_InitDisplay(benchmark::State& state)
{
    const setup::Game& game = gameOf(state);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("race.stg"));
    bench::require(dir.isValid() && bench::writeFile(path, bench::fixture(fixtureOf(game))),
                   "a setting file");
    setup::SetupDocument document(game);
    for (auto _ : state) {
        auto result = document.initDisplay(path);
        bench::require(result.ok(), "loading the setting file");
    }
    state.SetLabel(game.info.key);
}
BENCHMARK(BM_InitDisplay)->Apply(gameArgs);

// initTracks over a game folder holding all 29 tracks, three setting files and a note each;
// argument 1 spells it in DOS upper case, where every name is found without regard to case.
void BM_InitTracks(benchmark::State& state)
{
    const auto layout = state.range(0) == 0 ? bench::Layout::Lower : bench::Layout::Dos;
    QTemporaryDir dir;
    bench::require(dir.isValid() &&
                       bench::makeTrackTree(dir.path(), tracks::nascarCatalogue, 3,
                                            bench::fixture("nascar-example.stg"), layout),
                   "a game folder");
    for (auto _ : state) {
        const tracks::TrackList list = tracks::initTracks(tracks::nascarCatalogue, dir.path());
        bench::require(list.count() == tracks::CatalogueSize, "listing every track");
    }
    state.SetLabel(layout == bench::Layout::Dos ? "TRACKS/ATLANTA" : "tracks/atlanta");
}
BENCHMARK(BM_InitTracks)->ArgName("dos")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The hidden file list of a track folder holding many setting files.
void BM_FileListSetFolder(benchmark::State& state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    bench::require(dir.isValid() && bench::makeSettingFolder(dir.path(), count,
                                                             bench::fixture("nascar-example.stg")),
                   "a track folder");
    platform::FileList files;
    for (auto _ : state) {
        bench::require(files.setFolder(dir.path()).ok() && files.count() == count,
                       "listing the track folder");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FileListSetFolder)
    ->ArgName("files")
    ->Arg(10)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
