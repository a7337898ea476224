// A change of density during a game (the window moved to a screen of another scale): the
// field is drawn anew from what lies in its cells, and equals, device pixel for device pixel,
// the field of the same game played at the new density from the start. The game runs with
// the real pictures through moves, turns, drops, cleared rows, barriers, the caption and demo
// pieces.

#include "assets/bilder.h"
#include "bildvergleich.h"
#include "field/feldbild.h"
#include "game/spiel.h"
#include "idle/demo.h"
#include "testspiel.h"

#include <QTest>

#include <memory>
#include <random>

using namespace quaderfall;
using quaderfall::test::abweichung;

namespace {

// A seeded game with its own field picture; two of them with the same seed make the same moves.
struct Lauf {
    std::mt19937 strom{20261217};
    std::int64_t uhr = 0;
    std::unique_ptr<Feldbild> feld;
    std::unique_ptr<Spiel> spiel;
    bool neuZeichnen = false;
    int spiele = 0;
    bool amEnde = false;      // a game over, the caption shown, the next not yet begun
    int geloeschtImSpiel = 0; // clearings in the game in play
    int kopiert = 0;          // repaints that copied

    explicit Lauf(qreal dichte)
        : feld(std::make_unique<Feldbild>(steinBildSaetzeFuer(dichte), dichte)) {
        spiel = std::make_unique<Spiel>(
            *feld,
            [this](std::uint32_t n) {
                return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(strom);
            },
            [this] { return uhr; });
        QObject::connect(feld.get(), &Feldbild::neuZeichnenAngefordert,
                         [this] { neuZeichnen = true; });
        neuesSpiel();
    }

    // The end of a game shows the caption and a few demo pieces over it; the next game
    // begins at the next step.
    void spielEnde() {
        spiel->stoppen();
        AbspannZeichnen(*spiel, *feld);
        for (int i = 0; i < 6; ++i)
            DemoTimerTimer(*spiel);
        amEnde = true;
    }
    void neuesSpiel() {
        Spiel& s = *spiel;
        s.Breite = MinBreite + std::uint32_t((spiele * 5) % 9);
        s.Barrieren = std::uint32_t((spiele * 3) % 8);
        s.starten();
        ++spiele;
        amEnde = false;
        geloeschtImSpiel = 0;
    }

    void schritt() {
        Spiel& s = *spiel;
        if (amEnde) {
            neuesSpiel();
        } else {
            const auto w = std::uniform_int_distribution<int>(0, 99)(strom);
            if (w < 45) {
                test::zufallsTaste(s, w);
            } else if (s.LoeschTimer.laeuft()) {
                s.LoeschTimerTimer();
                geloeschtImSpiel += !s.LoeschTimer.laeuft();
            } else if (s.FallTimer.laeuft()) {
                uhr += s.FallTimer.interval();
                s.FallTimerTimer();
            }
            if (!s.FallTimer.laeuft() && !s.LoeschTimer.laeuft())
                spielEnde();
        }
        // The repaint the field asked for comes after the event, as in the window.
        if (std::exchange(neuZeichnen, false)) {
            kopiert += feld->copyMode() == CopyMode::Kopieren;
            s.SpielfeldPaintBoxPaint();
        }
    }
};

} // namespace

class TestDichtewechsel : public QObject {
    Q_OBJECT

private slots:
    void wieFrischGezeichnet_data() {
        QTest::addColumn<qreal>("vorher");
        QTest::addColumn<qreal>("nachher");
        // When the density changes: in game 2 or later, after its first cleared row (rows
        // sunk, barriers in the field), or at the end of a game (the caption and demo pieces).
        QTest::addColumn<bool>("amEnde");
        QTest::newRow("1 -> 2, rows") << 1.0 << 2.0 << false;
        QTest::newRow("2 -> 1, rows") << 2.0 << 1.0 << false;
        QTest::newRow("1 -> 1.5, rows") << 1.0 << 1.5 << false;
        QTest::newRow("1.5 -> 1.25, rows") << 1.5 << 1.25 << false;
        // To and from ratios whose cells are not whole (1.0417 from 100 dots per inch).
        QTest::newRow("1 -> 1.125, rows") << 1.0 << 1.125 << false;
        QTest::newRow("1.0417 -> 2, rows") << 100 / 96.0 << 2.0 << false;
        QTest::newRow("2 -> 1.0417, caption") << 2.0 << 100 / 96.0 << true;
        QTest::newRow("1 -> 2, caption") << 1.0 << 2.0 << true;
        QTest::newRow("2 -> 1, caption") << 2.0 << 1.0 << true;
        QTest::newRow("1 -> 1.5, caption") << 1.0 << 1.5 << true;
    }

    void wieFrischGezeichnet() {
        QFETCH(qreal, vorher);
        QFETCH(qreal, nachher);
        QFETCH(bool, amEnde);
        Lauf gewechselt(vorher);
        Lauf frisch(nachher);
        for (int i = 0; i < 20000; ++i) {
            gewechselt.schritt();
            frisch.schritt();
            if (frisch.spiele >= 2 && (amEnde ? frisch.amEnde : frisch.geloeschtImSpiel > 0))
                break;
        }
        QVERIFY(amEnde ? frisch.amEnde : frisch.geloeschtImSpiel > 0);
        gewechselt.feld->dichteSetzen(nachher, steinBildSaetzeFuer(nachher));
        QString fehler = abweichung(gewechselt.feld->SpielBild(), frisch.feld->SpielBild());
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        // From the next repaint that copies, the screens are the same too.
        const int bisher = frisch.kopiert;
        bool gleich = false;
        for (int i = 0; i < 400; ++i) {
            gewechselt.schritt();
            frisch.schritt();
            fehler = abweichung(gewechselt.feld->SpielBild(), frisch.feld->SpielBild());
            QVERIFY2(fehler.isEmpty(),
                     qPrintable(QStringLiteral("step %1: %2").arg(i).arg(fehler)));
            if (frisch.kopiert > bisher) {
                gleich = true;
                fehler = abweichung(gewechselt.feld->bildschirm(), frisch.feld->bildschirm());
                QVERIFY2(fehler.isEmpty(),
                         qPrintable(QStringLiteral("screen, step %1: %2").arg(i).arg(fehler)));
            }
        }
        QVERIFY(gleich);
    }
};

QTEST_MAIN(TestDichtewechsel)
#include "tst_dichtewechsel.moc"
