// The save after every game: the lock beside the file, reading it again, entering the new
// score and writing the block. It runs between two games, so it must stay far below a frame.
//
// The file lives in a temporary folder of the working directory, so that the disk is the one
// a player's Top5.dat would be on, not a memory file system. The median over repetitions is
// reported.

#include "highscores/bestenliste_datei.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>

namespace {

using namespace quaderfall;

void BM_BestenSichern(benchmark::State& state) {
    QTemporaryDir ordner(QStringLiteral("bench-top5-XXXXXX"));
    if (!ordner.isValid()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const QString pfad = ordner.filePath(QStringLiteral("Top5.dat"));
    BestenSichern(pfad, {});
    std::uint32_t punkte = 0;
    for (auto _ : state) {
        // A higher score each time, so that every save enters one.
        const std::array neu = {Neueintrag{16, ++punkte, QStringLiteral("Bench")}};
        benchmark::DoNotOptimize(BestenSichern(pfad, neu));
    }
}
BENCHMARK(BM_BestenSichern)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.2);

} // namespace

BENCHMARK_MAIN();
