// The save after every game: the file's lock, reading it again, entering the new score and
// writing the block, synced. It runs on the window's thread, so it must stay below a frame.
//
// BM_BestenSichern measures a save on the disk (a temporary folder of the working directory,
// where a player's Top5.dat would be) and on a memory file system (/dev/shm). BM_Blockade
// measures how long each call of the session holds up the event loop while another game takes
// the file's lock half of the time: the call that finds the lock taken returns at once and is
// tried again, as the window's timer would. Its counters give the median, the 99th percentile
// and the longest call in microseconds.

#include "highscores/bestenliste_datei.h"
#include "highscores/bestensitzung.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace quaderfall;
using Uhr = std::chrono::steady_clock;

QString vorlage(const char* ort) {
    return QString::fromLatin1(ort) + QStringLiteral("bench-top5-XXXXXX");
}

void BM_BestenSichern(benchmark::State& state, const char* ort) {
    QTemporaryDir ordner(vorlage(ort));
    if (!ordner.isValid()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const QString pfad = ordner.filePath(QStringLiteral("Top5.dat"));
    bestenSichern(pfad, {});
    std::uint32_t punkte = 0;
    for (auto _ : state) {
        // A higher score each time, so that every save enters one.
        const std::array neu = {Neueintrag{16, ++punkte, QStringLiteral("Bench")}};
        benchmark::DoNotOptimize(bestenSichern(pfad, neu));
    }
}
BENCHMARK_CAPTURE(BM_BestenSichern, platte, "")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.2);
BENCHMARK_CAPTURE(BM_BestenSichern, tmpfs, "/dev/shm/")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.2);

// Another game that saves again and again: it holds the lock for 5 ms, then leaves it for 5 ms.
pid_t andererSpieler(const QString& pfad) {
    const pid_t kind = ::fork();
    if (kind != 0)
        return kind;
    const QByteArray name = QFile::encodeName(pfad);
    for (;;) {
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 && ::flock(fd, LOCK_EX) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (fd >= 0)
            ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void BM_Blockade(benchmark::State& state) {
    QTemporaryDir ordner(vorlage(""));
    if (!ordner.isValid()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const QString pfad = ordner.filePath(QStringLiteral("Top5.dat"));
    bestenSichern(pfad, {});
    const pid_t anderer = andererSpieler(pfad);
    BestenSitzung sitzung(pfad);
    sitzung.laden();
    std::vector<double> dauern;
    std::uint32_t punkte = 0;
    const auto messen = [&dauern](auto&& aufruf) {
        const auto anfang = Uhr::now();
        const BestenAnzeige a = aufruf();
        dauern.push_back(std::chrono::duration<double, std::micro>(Uhr::now() - anfang).count());
        return a;
    };
    for (auto _ : state) {
        BestenAnzeige a = messen([&] { return sitzung.eintragen(16, ++punkte, "Bench"); });
        while (a.spaeter) {
            // The event loop's turn until the retry timer fires.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            a = messen([&] { return sitzung.erneutVersuchen(); });
        }
    }
    ::kill(anderer, SIGKILL);
    ::waitpid(anderer, nullptr, 0);
    std::sort(dauern.begin(), dauern.end());
    const auto anteil = [&dauern](double p) {
        return dauern[std::min(dauern.size() - 1, std::size_t(p * double(dauern.size())))];
    };
    state.counters["aufrufe"] = double(dauern.size());
    state.counters["median_us"] = anteil(0.5);
    state.counters["p99_us"] = anteil(0.99);
    state.counters["max_us"] = dauern.back();
}
BENCHMARK(BM_Blockade)->Unit(benchmark::kMicrosecond)->Iterations(400);

} // namespace

BENCHMARK_MAIN();
