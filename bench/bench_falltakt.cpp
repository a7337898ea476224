// The period of the fall timer in the real window: SpielForm with its real QTimers and event
// loop on the offscreen platform, a game running for a while with no input.
//
// The time of each tick is taken when the timer event reaches FallTimer, before the handler
// runs, so the handler's own duration does not blur the period. Periods that do not belong to
// a steady fall (one spanning a row clearing, a restart or a change of the interval) are left
// out and counted apart. To keep the game alive the grid and picture are cleared between ticks
// once the stack reaches row 10; a game that ends anyway is started again.
//
// Usage: bench_falltakt [seconds of play, default 10]
// Exit status 1 when a period lies more than 2 ms from 500 ms.

#include "app/spielform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using namespace quaderfall;

constexpr double Sollperiode = 500.0; // ms
constexpr double Toleranz = 2.0;      // ms
constexpr std::uint32_t Aufraeumreihe = 10;

double cpuSekunden() {
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    return double(nutzung.ru_utime.tv_sec + nutzung.ru_stime.tv_sec) +
           double(nutzung.ru_utime.tv_usec + nutzung.ru_stime.tv_usec) / 1e6;
}

// Nearest-rank percentile of sorted values.
double perzentil(const std::vector<double>& sortiert, double p) {
    if (sortiert.empty())
        return 0;
    const auto rang = std::size_t(std::ceil(p / 100.0 * double(sortiert.size())));
    return sortiert[std::clamp<std::size_t>(rang, 1, sortiert.size()) - 1];
}

// Watches the fall timer: the arrival of each of its timer events and the end of its handler.
class Taktmesser : public QObject {
public:
    Taktmesser(SpielForm& form, const QElapsedTimer& uhr) : m_form(form), m_uhr(uhr) {
        form.FallTimer.installEventFilter(this);
        // Connected after the window's own connection, so this runs when the handler is done.
        connect(&form.FallTimer, &QTimer::timeout, this, &Taktmesser::handlerFertig);
        connect(&form.LoeschTimer, &QTimer::timeout, this, [this] { m_unterbrochen = true; });
        connect(&form.spiel(), &Spiel::spielZuEnde, this, [this] {
            m_unterbrochen = true;
            ++neustarts;
            QTimer::singleShot(0, &m_form, &SpielForm::StartButtonClick);
        });
    }

    std::vector<double> perioden;     // ms
    std::vector<double> handlerdauer; // ms
    int ausgelassen = 0;
    int neustarts = 0;
    int aufgeraeumt = 0;
    int takte = 0;

    // The lateness of each tick of a steady stretch against the stretch's own schedule: a
    // precise timer keeps the schedule, so one late tick makes one long and one short period.
    void abschnittAbschliessen() {
        if (m_abschnitt.size() >= 2) {
            const double periode = double(m_letztesIntervall) * 1e6;
            std::vector<double> versatz;
            for (std::size_t i = 0; i < m_abschnitt.size(); ++i)
                versatz.push_back(double(m_abschnitt[i] - m_abschnitt[0]) - double(i) * periode);
            const double frueheste = *std::min_element(versatz.begin(), versatz.end());
            for (double v : versatz)
                verspaetung.push_back((v - frueheste) / 1e6);
        }
        m_abschnitt.clear();
    }

    std::vector<double> verspaetung; // ms behind the schedule

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (objekt != &m_form.FallTimer || ereignis->type() != QEvent::Timer)
            return false;
        const qint64 jetzt = m_uhr.nsecsElapsed();
        const unsigned intervall = m_form.spiel().FallTimer.interval();
        if (m_letzter >= 0) {
            if (m_unterbrochen || intervall != m_letztesIntervall) {
                ++ausgelassen;
                abschnittAbschliessen();
            } else {
                perioden.push_back(double(jetzt - m_letzter) / 1e6);
            }
        }
        m_abschnitt.push_back(jetzt);
        m_letzter = jetzt;
        m_letztesIntervall = intervall;
        m_unterbrochen = false;
        ++takte;
        return false;
    }

private:
    void handlerFertig() {
        handlerdauer.push_back(double(m_uhr.nsecsElapsed() - m_letzter) / 1e6);
        Spiel& s = m_form.spiel();
        if (s.SteinFaellt || s.FallTimer.interval() == 0)
            return;
        // A piece has just come to rest: clear the field once the stack gets high.
        bool hoch = false;
        for (std::uint32_t c = 1; c <= s.Breite && !hoch; ++c)
            hoch = s.Spielfeld[c][Aufraeumreihe] != 0;
        if (!hoch)
            return;
        for (std::uint32_t c = 1; c <= s.Breite; ++c)
            for (std::uint32_t r = 1; r <= Spiel::Hoehe; ++r)
                s.Spielfeld[c][r] = 0;
        s.bild().BildLoeschen();
        ++aufgeraeumt;
    }

    SpielForm& m_form;
    const QElapsedTimer& m_uhr;
    qint64 m_letzter = -1;
    unsigned m_letztesIntervall = 0;
    bool m_unterbrochen = false;
    std::vector<qint64> m_abschnitt; // tick times of the current steady stretch
};

void zeile(const char* name, double wert, const char* einheit) {
    std::printf("  %-34s %10.3f %s\n", name, wert, einheit);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    const int sekunden = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    QTemporaryDir ordner;
    if (!ordner.isValid()) {
        std::fprintf(stderr, "no temporary directory\n");
        return 2;
    }

    std::mt19937 erzeuger(20240601);
    QElapsedTimer uhr;
    uhr.start();
    auto zufall = [&erzeuger](std::uint32_t n) {
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(erzeuger);
    };
    SpielForm form(
        zufall, [&uhr] { return uhr.elapsed(); }, ordner.filePath(Top5Datei));
    form.show();
    Taktmesser messer(form, uhr);

    double cpuAnfang = 0;
    qint64 wandAnfang = 0;
    QTimer::singleShot(300, &form, [&] {
        cpuAnfang = cpuSekunden();
        wandAnfang = uhr.nsecsElapsed();
        form.StartButtonClick();
    });
    // Half a period more, so that the last tick of the span is in.
    QTimer::singleShot(300 + sekunden * 1000 + 250, &anwendung, &QApplication::quit);
    anwendung.exec();
    const double cpu = cpuSekunden() - cpuAnfang;
    const double wand = double(uhr.nsecsElapsed() - wandAnfang) / 1e9;
    form.FormDestroy();

    messer.abschnittAbschliessen();
    std::vector<double> p = messer.perioden;
    std::vector<double> v = messer.verspaetung;
    std::sort(v.begin(), v.end());
    std::vector<double> h = messer.handlerdauer;
    std::sort(p.begin(), p.end());
    std::sort(h.begin(), h.end());
    if (p.empty()) {
        std::fprintf(stderr, "no steady period measured\n");
        return 2;
    }
    double mittel = 0;
    for (double x : p)
        mittel += x;
    mittel /= double(p.size());
    const double abweichung =
        std::max(std::abs(p.front() - Sollperiode), std::abs(p.back() - Sollperiode));

    std::printf("FallTimer im echten Fenster (offscreen), %d s Spiel, Soll %.0f ms +/- %.0f ms\n",
                sekunden, Sollperiode, Toleranz);
    std::printf("  %-34s %10zu\n", "Perioden gemessen", p.size());
    std::printf("  %-34s %10d\n", "Takte insgesamt", messer.takte);
    std::printf("  %-34s %10d\n", "ausgelassen (Loeschen/Neustart)", messer.ausgelassen);
    std::printf("  %-34s %10d\n", "Neustarts", messer.neustarts);
    std::printf("  %-34s %10d\n", "Feld geleert", messer.aufgeraeumt);
    zeile("Median", perzentil(p, 50), "ms");
    zeile("Mittel", mittel, "ms");
    zeile("Min", p.front(), "ms");
    zeile("Max", p.back(), "ms");
    zeile("p1 - 500", perzentil(p, 1) - Sollperiode, "ms");
    zeile("p99 - 500", perzentil(p, 99) - Sollperiode, "ms");
    zeile("groesste Abweichung", abweichung, "ms");
    zeile("Verspaetung gegen Zeitplan Median", perzentil(v, 50), "ms");
    zeile("Verspaetung gegen Zeitplan Max", v.empty() ? 0.0 : v.back(), "ms");
    zeile("Handler FallTimerTimer Median", perzentil(h, 50) * 1000, "us");
    zeile("Handler FallTimerTimer Max", h.back() * 1000, "us");
    zeile("CPU waehrend des Spiels", 100.0 * cpu / wand, "% eines Kerns");
    const bool erfuellt = abweichung <= Toleranz;
    std::printf("  Ziel +/- %.0f ms: %s\n", Toleranz, erfuellt ? "erfuellt" : "VERFEHLT");
    return erfuellt ? 0 : 1;
}
