// The save after every game: the file's lock, reading it again, entering the new score and
// writing the block, synced. It runs on a worker; the window's thread must never wait for it
// longer than a frame.
//
// BM_BestenSichern measures a save on the disk (a temporary folder of the working directory,
// where a player's Top5.dat would be) and on a memory file system (/dev/shm).
// BM_Ereignisschleife measures how long the event loop is held up while the session saves,
// alone and while another game takes the file's lock half of the time. Its counters give the
// median, the 99th percentile and the longest hold-up in milliseconds.

#include "bestenschreiber.h"
#include "highscores/bestenliste_datei.h"
#include "highscores/bestensitzung.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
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
using quaderfall::test::bestenSichern;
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

// How long the event loop is held up while a game's score is saved: a timer ticks every
// Takt, and each tick that comes late counts its lateness. The saves run on the session's
// worker, so a slow disk or a held lock shows only in how long a save takes ("sicherung_ms"),
// not in the ticks. For a slow disk, each sync taking 300 ms, run it under strace:
//   strace -f -qq -o /dev/null -e trace=fdatasync,fsync
//       -e inject=fdatasync,fsync:delay_enter=300000 bench_bestenliste
constexpr auto Takt = std::chrono::milliseconds(2);

void BM_Ereignisschleife(benchmark::State& state) {
    QTemporaryDir ordner(vorlage(""));
    if (!ordner.isValid()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const QString pfad = ordner.filePath(QStringLiteral("Top5.dat"));
    bestenSichern(pfad, {});
    const bool mitAnderem = state.range(0) != 0;
    const pid_t anderer = mitAnderem ? andererSpieler(pfad) : 0;
    BestenSitzung sitzung(pfad);
    sitzung.laden();
    std::vector<double> verspaetungen;
    std::vector<double> sicherungen;
    QTimer takt;
    takt.setTimerType(Qt::PreciseTimer);
    auto letzter = Uhr::now();
    QObject::connect(&takt, &QTimer::timeout, [&] {
        const auto jetzt = Uhr::now();
        verspaetungen.push_back(
            std::chrono::duration<double, std::milli>(jetzt - letzter - Takt).count());
        letzter = jetzt;
    });
    std::uint32_t punkte = 0;
    for (auto _ : state) {
        QEventLoop schleife;
        QTimer fertig;
        QObject::connect(&fertig, &QTimer::timeout, &schleife, [&] {
            if (sitzung.offen() == 0 && !sitzung.wartet())
                schleife.quit();
        });
        fertig.start(1);
        const auto anfang = Uhr::now();
        letzter = anfang;
        takt.start(Takt);
        sitzung.eintragen(16, ++punkte, QStringLiteral("Bench"));
        schleife.exec();
        takt.stop();
        sicherungen.push_back(
            std::chrono::duration<double, std::milli>(Uhr::now() - anfang).count());
    }
    if (anderer != 0) {
        ::kill(anderer, SIGKILL);
        ::waitpid(anderer, nullptr, 0);
    }
    std::sort(verspaetungen.begin(), verspaetungen.end());
    std::sort(sicherungen.begin(), sicherungen.end());
    const auto anteil = [](const std::vector<double>& werte, double p) {
        return werte.empty()
                   ? 0.0
                   : werte[std::min(werte.size() - 1, std::size_t(p * double(werte.size())))];
    };
    state.counters["takte"] = double(verspaetungen.size());
    state.counters["median_ms"] = anteil(verspaetungen, 0.5);
    state.counters["p99_ms"] = anteil(verspaetungen, 0.99);
    state.counters["max_ms"] = verspaetungen.empty() ? 0.0 : verspaetungen.back();
    state.counters["sicherung_ms"] = anteil(sicherungen, 0.5);
}
BENCHMARK(BM_Ereignisschleife)
    ->ArgName("anderesSpiel")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // The session's timers and results need an event loop.
    QCoreApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
