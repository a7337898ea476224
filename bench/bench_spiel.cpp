// The cost of the game's rules with their drawing, on the real piece pictures.
//
// Every benchmark reports the median (with min and max) over repetitions. Set-up that must not
// be counted (filling rows, the first eight blinks of a clearing, clearing the grid before a
// placement) runs outside the measured region by manual timing around the one call that counts.
// The signals of the game have no receivers here: what the window does with them is measured
// by bench_falltakt.

#include "assets/bilder.h"
#include "field/feldbild.h"
#include "game/spiel.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

namespace {

using namespace quaderfall;
using Uhrzeit = std::chrono::steady_clock;

constexpr int Wiederholungen = 15;
constexpr double MindestZeit = 0.2; // seconds per repetition

// The 40 pictures as the window gets them at start-up, for a density; each drawn once.
const SteinBildSaetze& echteBilder(qreal dichte = 1) {
    static std::map<qreal, SteinBildSaetze> bilder;
    auto ort = bilder.find(dichte);
    if (ort == bilder.end())
        ort = bilder.emplace(dichte, steinBildSaetzeFuer(dichte)).first;
    return ort->second;
}

// A game as the window builds it, with a seeded generator and a clock that stands still, so
// that no level change happens while a benchmark runs.
class BenchSpiel {
public:
    explicit BenchSpiel(std::uint32_t breite, std::uint32_t seed = 4711, qreal dichte = 1)
        : m_erzeuger(seed), m_feld(std::make_unique<Feldbild>(echteBilder(dichte), dichte)) {
        m_spiel = std::make_unique<Spiel>(
            *m_feld,
            [this](std::uint32_t n) {
                ++m_zufallsZahlen;
                return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(m_erzeuger);
            },
            [this] { return m_uhr; });
        m_spiel->Breite = breite;
        m_spiel->starten();
        m_spiel->SpielfeldPaintBoxPaint();
    }
    BenchSpiel(const BenchSpiel&) = delete;
    BenchSpiel& operator=(const BenchSpiel&) = delete;

    Spiel& operator*() { return *m_spiel; }
    Spiel* operator->() { return m_spiel.get(); }
    Feldbild& feld() { return *m_feld; }
    std::uint64_t zufallsZahlen() const { return m_zufallsZahlen; }

private:
    std::mt19937 m_erzeuger;
    std::unique_ptr<Feldbild> m_feld;
    std::int64_t m_uhr = 1'000'000;
    std::uint64_t m_zufallsZahlen = 0;
    std::unique_ptr<Spiel> m_spiel;
};

// The paint box's share of the window's backing store: what the window paints from the screen
// for every rectangle the game reports as changed, as the paint box does in its paint event:
// in the window's device pixels, the box at (120, 17).
class Anzeige {
public:
    explicit Anzeige(BenchSpiel& b)
        : m_spiel(*b), m_feld(b.feld()),
          m_ursprung(QPoint(geraeteKante(120, m_feld.dichte()), geraeteKante(17, m_feld.dichte()))),
          m_speicher(QSize(120 + BildSeite + 20, 17 + BildSeite + 20) * m_feld.dichte(),
                     QImage::Format_RGB32) {
        QObject::connect(&m_feld, &Feldbild::bildschirmGeaendert, [this](const QRect& bereich) {
            const qreal dichte = m_feld.dichte();
            m_offen += dichte == std::floor(dichte) ? bereich : bereich.adjusted(-1, -1, 1, 1);
        });
    }
    // Paints what changed since the last call.
    void malen() {
        QPainter maler(&m_speicher);
        maler.translate(m_ursprung);
        const qreal dichte = m_feld.dichte();
        const QRect box = kasten();
        const QRect schirm(QPoint(), QSize(1, 1) * geraeteKante(BildSeite, dichte));
        for (const QRect& r : m_offen) {
            const QRect teil = r & box;
            if (teil.isEmpty())
                continue;
            const QRect geraet =
                QRectF(QPointF(teil.topLeft()) * dichte, QSizeF(teil.size()) * dichte)
                    .toAlignedRect();
            m_feld.bildschirmMalen(maler, geraet & schirm);
        }
        m_offen = QRegion();
        benchmark::DoNotOptimize(m_speicher.constBits());
    }

private:
    // The paint box is as wide as the field and its margins.
    QRect kasten() const { return QRect(0, 0, int(m_spiel.Breite) * Zelle + 2, BildSeite); }

    Spiel& m_spiel;
    const Feldbild& m_feld;
    QPoint m_ursprung;
    QImage m_speicher;
    QRegion m_offen;
};

void steinIns(Spiel& s, std::uint32_t typ, std::int32_t x, std::int32_t y) {
    s.SteinTyp = typ;
    s.SteinX = x;
    s.SteinY = y;
    s.SteinFaellt = true;
    s.bild().steinZeigen(typ, x, y);
}

// Keeps a falling piece between rows 5 and 15 of an empty field: back up and take the next type.
void mittigHalten(Spiel& s) {
    if (s.SteinY >= 15) {
        s.SteinY = 5;
        s.SteinTyp = (s.SteinTyp + 1) % SteinTypen;
    }
}

void zielMelden(benchmark::State& state, double zielMikrosekunden) {
    state.counters["Ziel_us"] = zielMikrosekunden;
}

// One tick of the fall timer that moves the piece one row down: a SteinPasst, the erasing
// and the drawing picture each on the screen image and into SpielBild, and the score text.
// The piece falls between rows 5 and 15 of an empty field and takes the next type each time it
// goes back up, so the figure is the mean over all 20 pictures. At a ratio of 2 every picture
// has four times the pixels, at 1.5 2.25 times: each is drawn for the window's device pixels.
// With `anzeigen` the window then paints the two boxes that changed.
void Falltakt(benchmark::State& state, qreal verhaeltnis, bool anzeigen) {
    const qreal dichte = feldDichte(verhaeltnis);
    BenchSpiel b(16, 4711, dichte);
    Spiel& s = *b;
    Anzeige anzeige(b);
    steinIns(s, 0, 6, 5);
    anzeige.malen();
    for (auto _ : state) {
        mittigHalten(s);
        s.FallTimerTimer();
        if (anzeigen)
            anzeige.malen();
    }
    if (!s.SteinFaellt)
        state.SkipWithError("the piece came to rest");
    zielMelden(state, dichte == 1 ? 20 : 40);
}

// The same tick as the window meets it, 500 ms after the last one: caches and TLB were
// taken by others. Walking a 32 MB buffer between ticks (not timed) stands in for that.
void FalltaktKalt(benchmark::State& state) {
    BenchSpiel b(16);
    Spiel& s = *b;
    steinIns(s, 0, 6, 5);
    std::vector<std::uint8_t> verdraenger(32u << 20);
    for (auto _ : state) {
        for (std::size_t i = 0; i < verdraenger.size(); i += 64)
            ++verdraenger[i];
        benchmark::ClobberMemory();
        mittigHalten(s);
        const auto anfang = Uhrzeit::now();
        s.FallTimerTimer();
        const auto ende = Uhrzeit::now();
        state.SetIterationTime(std::chrono::duration<double>(ende - anfang).count());
    }
    benchmark::DoNotOptimize(verdraenger.data());
    if (!s.SteinFaellt)
        state.SkipWithError("the piece came to rest");
}

// The repaint of the field: the screen becomes silver with SpielBild in the rectangle; with
// `anzeigen` the window then paints the whole paint box from it.
void Neuzeichnen(benchmark::State& state, qreal verhaeltnis, bool anzeigen) {
    const qreal dichte = feldDichte(verhaeltnis);
    BenchSpiel b(std::uint32_t(state.range(0)), 4711, dichte);
    Spiel& s = *b;
    Anzeige anzeige(b);
    for (auto _ : state) {
        s.SpielfeldPaintBoxPaint();
        if (anzeigen)
            anzeige.malen();
        benchmark::ClobberMemory();
    }
    zielMelden(state, dichte == 1 ? 200 : 400);
}

struct Anfrage {
    std::uint32_t typ;
    std::int32_t x;
    std::int32_t y;
};

// SteinPasst on a field whose lower half is half full: 1024 mixed places, inside and outside,
// asked in turn so that the answers do not repeat.
void SteinPasstGemischt(benchmark::State& state) {
    BenchSpiel b(16);
    Spiel& s = *b;
    std::mt19937 erzeuger(17);
    for (std::uint32_t c = 1; c <= s.Breite; ++c)
        for (std::uint32_t r = 13; r <= Spiel::Hoehe; ++r)
            s.Spielfeld[c][r] = std::uint8_t(erzeuger() & 1);
    std::vector<Anfrage> anfragen(1024);
    for (Anfrage& a : anfragen)
        a = {std::uint32_t(erzeuger() % SteinTypen), std::int32_t(erzeuger() % 18) - 1,
             std::int32_t(erzeuger() % 26) - 1};
    std::size_t i = 0;
    std::int64_t passt = 0;
    for (auto _ : state) {
        const Anfrage& a = anfragen[i];
        const bool ja = s.SteinPasst(a.typ, a.x, a.y);
        benchmark::DoNotOptimize(ja);
        passt += ja;
        i = (i + 1) & 1023;
    }
    state.counters["passt_anteil"] = double(passt) / double(state.iterations());
}

// SteinPasst as a fall tick asks it: a piece in mid-field that fits, all four cells tested.
void SteinPasstFrei(benchmark::State& state) {
    BenchSpiel b(16);
    Spiel& s = *b;
    std::uint32_t typ = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.SteinPasst(typ, 6, 10));
        typ = typ == SteinTypen - 1 ? 0 : typ + 1;
    }
}

// A drop with key 2 from row offset 0 to the floor of an empty field, width 16, drawing the
// piece at every row. range(0) is the type, or SteinTypen to take all types in turn.
void Fallenlassen(benchmark::State& state) {
    BenchSpiel b(16);
    Spiel& s = *b;
    const auto wahl = std::uint32_t(state.range(0));
    std::uint32_t typ = wahl == SteinTypen ? 0 : wahl;
    std::int64_t reihen = 0;
    steinIns(s, typ, 6, 0);
    for (auto _ : state) {
        // Putting the piece back to the top is three stores; FreierFall never locks it.
        s.SteinTyp = typ;
        s.SteinY = 0;
        s.FreierFall();
        reihen += s.SteinY;
        if (wahl == SteinTypen)
            typ = typ == SteinTypen - 1 ? 0 : typ + 1;
    }
    benchmark::DoNotOptimize(b.feld().SpielBild().constBits());
    state.counters["Reihen"] = double(reihen) / double(state.iterations());
    zielMelden(state, 500);
}

// Rows 22 to 25 full at width 25, the rows above partly filled. After ReihenPruefen and eight
// blinking ticks (not timed) the ninth tick removes the rows from picture and grid.
// range(1) = 1 also times the repaint that the ninth tick asks for.
void VierReihen(benchmark::State& state) {
    const auto breite = std::uint32_t(state.range(0));
    const bool mitNeuzeichnen = state.range(1) != 0;
    BenchSpiel b(breite);
    Spiel& s = *b;
    std::mt19937 erzeuger(23);
    for (auto _ : state) {
        for (std::uint32_t c = 1; c <= breite; ++c)
            for (std::uint32_t r = 1; r <= Spiel::Hoehe; ++r)
                s.Spielfeld[c][r] = r >= 22 ? 1 : (r >= 12 ? std::uint8_t(erzeuger() % 3 == 0) : 0);
        s.SpielfeldPaintBoxPaint(); // clears the pending repaint, so the ninth tick asks anew
        if (!s.ReihenPruefen() || s.VolleReihenZahl != 4) {
            state.SkipWithError("expected four full rows");
            break;
        }
        for (int tick = 0; tick < 8; ++tick)
            s.LoeschTimerTimer();

        const auto anfang = Uhrzeit::now();
        s.LoeschTimerTimer();
        if (mitNeuzeichnen)
            s.SpielfeldPaintBoxPaint();
        const auto ende = Uhrzeit::now();
        benchmark::DoNotOptimize(b.feld().SpielBild().constBits());
        state.SetIterationTime(std::chrono::duration<double>(ende - anfang).count());
        if (s.LoeschTimer.enabled()) {
            state.SkipWithError("the ninth tick did not end the clearing");
            break;
        }
    }
    zielMelden(state, 300);
}

// A fresh start with Barrieren 20: clearing grid and picture, then the placement.
void StartMitBarrieren(benchmark::State& state) {
    BenchSpiel b(std::uint32_t(state.range(0)));
    Spiel& s = *b;
    s.Barrieren = 20;
    const std::uint64_t vorher = b.zufallsZahlen();
    for (auto _ : state) {
        s.starten();
        benchmark::DoNotOptimize(b.feld().SpielBild().constBits());
    }
    state.counters["Versuche"] =
        double(b.zufallsZahlen() - vorher) / 3.0 / double(state.iterations());
    zielMelden(state, 200);
}

// The placement alone: the grid is cleared as the start clears it, outside the timing.
void BarrierenSetzen(benchmark::State& state) {
    const auto breite = std::uint32_t(state.range(0));
    BenchSpiel b(breite);
    Spiel& s = *b;
    s.Barrieren = 20;
    std::uint64_t versuche = 0;
    for (auto _ : state) {
        for (std::uint32_t c = 1; c <= breite; ++c)
            for (std::uint32_t r = 1; r <= Spiel::Hoehe; ++r)
                s.Spielfeld[c][r] = 0;
        const std::uint64_t vorher = b.zufallsZahlen();
        const auto anfang = Uhrzeit::now();
        s.BarrierenSetzen();
        const auto ende = Uhrzeit::now();
        benchmark::DoNotOptimize(b.feld().SpielBild().constBits());
        state.SetIterationTime(std::chrono::duration<double>(ende - anfang).count());
        versuche += b.zufallsZahlen() - vorher;
    }
    state.counters["Steine"] = double(Spiel::barrierenAnzahl(20, breite));
    state.counters["Versuche"] = double(versuche) / 3.0 / double(state.iterations());
    zielMelden(state, 200);
}

// Start-up: the 40 pictures as the window gets them, at 1 from the data rendered at build
// time, at 2 rendered from the drawings and packed.
void BilderRendern(benchmark::State& state) {
    for (auto _ : state) {
        SteinBilder b = steinBilderFuer(int(state.range(0)));
        benchmark::DoNotOptimize(b.data());
    }
}

// Start-up: the program's icon in all its sizes.
void ProgrammIconRendern(benchmark::State& state) {
    for (auto _ : state) {
        QIcon icon = programmIcon();
        benchmark::DoNotOptimize(icon);
    }
}

double minimum(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

double maximum(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

using Bench = benchmark::internal::Benchmark;

// Median, min and max over the repetitions, without the single runs.
Bench* nurStatistik(Bench* b) {
    return b->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", minimum)
        ->ComputeStatistics("max", maximum);
}

Bench* einstellen(Bench* b, benchmark::TimeUnit einheit = benchmark::kMicrosecond) {
    return nurStatistik(b->Unit(einheit)->Repetitions(Wiederholungen)->MinTime(MindestZeit));
}

void registrieren() {
    einstellen(benchmark::RegisterBenchmark("Falltakt/Breite16", Falltakt, 1, false));
    einstellen(benchmark::RegisterBenchmark("Falltakt/Breite16/mitAnzeige", Falltakt, 1, true));
    einstellen(
        benchmark::RegisterBenchmark("Falltakt/Breite16/Dichte2/mitAnzeige", Falltakt, 2, true));
    // At 125 % and 150 %: drawn for the window's own device pixels.
    einstellen(benchmark::RegisterBenchmark("Falltakt/Breite16/Skala1.25/mitAnzeige", Falltakt,
                                            1.25, true));
    einstellen(
        benchmark::RegisterBenchmark("Falltakt/Breite16/Skala1.5/mitAnzeige", Falltakt, 1.5, true));
    // At 100 dots per inch a cell is 20 or 21 device pixels: drawn cell by cell.
    einstellen(benchmark::RegisterBenchmark("Falltakt/Breite16/Skala1.0417/mitAnzeige", Falltakt,
                                            100 / 96.0, true));
    einstellen(benchmark::RegisterBenchmark("Falltakt/Breite16/Skala1.125/mitAnzeige", Falltakt,
                                            1.125, true));
    einstellen(benchmark::RegisterBenchmark("Falltakt/Breite16/Skala1.33/mitAnzeige", Falltakt,
                                            1.33, true));
    nurStatistik(benchmark::RegisterBenchmark("Falltakt/Breite16/kalt", FalltaktKalt)
                     ->Unit(benchmark::kMicrosecond)
                     ->UseManualTime()
                     ->Iterations(300) // each iteration first walks 32 MB
                     ->Repetitions(5));
    for (const auto& [name, dichte, anzeigen] :
         {std::tuple{"Neuzeichnen", 1.0, false}, std::tuple{"Neuzeichnen/mitAnzeige", 1.0, true},
          std::tuple{"Neuzeichnen/Dichte2/mitAnzeige", 2.0, true},
          std::tuple{"Neuzeichnen/Skala1.25/mitAnzeige", 1.25, true},
          std::tuple{"Neuzeichnen/Skala1.5/mitAnzeige", 1.5, true}})
        einstellen(benchmark::RegisterBenchmark(name, Neuzeichnen, dichte, anzeigen))
            ->ArgName("Breite")
            ->Arg(16)
            ->Arg(25);
    einstellen(benchmark::RegisterBenchmark("SteinPasst/gemischt", SteinPasstGemischt),
               benchmark::kNanosecond);
    einstellen(benchmark::RegisterBenchmark("SteinPasst/frei", SteinPasstFrei),
               benchmark::kNanosecond);
    einstellen(benchmark::RegisterBenchmark("FreierFall/Breite16", Fallenlassen))
        ->ArgName("Typ")
        ->Arg(SteinTypen) // all types in turn
        ->Arg(1);         // the lying straight piece: the longest drop, 24 rows
    einstellen(benchmark::RegisterBenchmark("VierReihen/neunterTakt", VierReihen))
        ->ArgNames({"Breite", "mitNeuzeichnen"})
        ->Args({25, 0})
        ->Args({25, 1})
        ->UseManualTime();
    einstellen(benchmark::RegisterBenchmark("Barrieren20/Start", StartMitBarrieren))
        ->ArgName("Breite")
        ->Arg(4)
        ->Arg(25);
    einstellen(benchmark::RegisterBenchmark("Barrieren20/nurSetzen", BarrierenSetzen))
        ->ArgName("Breite")
        ->Arg(4)
        ->Arg(25)
        ->UseManualTime();
    nurStatistik(benchmark::RegisterBenchmark("Programmstart/BilderRendern", BilderRendern)
                     ->ArgName("Dichte")
                     ->Arg(1)
                     ->Arg(2)
                     ->Unit(benchmark::kMillisecond)
                     ->Repetitions(5));
    nurStatistik(benchmark::RegisterBenchmark("Programmstart/programmIcon", ProgrammIconRendern)
                     ->Unit(benchmark::kMillisecond)
                     ->Repetitions(5));
}

} // namespace

int main(int argc, char** argv) {
    // Rendering the pictures needs a GUI application for its fonts; no screen is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    echteBilder();
    registrieren();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
