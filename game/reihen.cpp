/*
 * Finds full rows and clears them in two stages: ReihenPruefen records them and hands over from
 * FallTimer to LoeschTimer, whose ninth tick removes them, scores them and hands back.
 */
#include "spiel.h"

#include <span>

namespace quaderfall {

bool Spiel::ReihenPruefen() {
    VolleReihenZahl = 0;
    for (std::uint32_t r = 1; r <= Hoehe; ++r) {
        bool voll = true;
        for (std::uint32_t c = 1; c <= Breite && voll; ++c)
            voll = Spielfeld[c][r] == 1;
        if (voll)
            VolleReihen[VolleReihenZahl++] = r;
    }
    if (VolleReihenZahl == 0)
        return false;
    BlinkZaehler = 0;
    m_bild.blinkenBeginnen();
    FallTimer.setEnabled(false);
    LoeschTimer.setEnabled(true);
    return true;
}

void Spiel::LoeschTimerTimer() {
    const std::span<const std::uint32_t> reihen(VolleReihen.data(), VolleReihenZahl);
    m_bild.reihenBlinken(reihen, Breite);
    if (++BlinkZaehler != 9)
        return;

    m_bild.reihenEntfernen(reihen, Breite);

    // The rows were recorded top to bottom, so taking one out moves only rows above it and the
    // later numbers still hold.
    for (std::uint32_t i = 0; i < VolleReihenZahl; ++i) {
        const std::uint32_t reihe = VolleReihen[i];
        for (std::uint32_t r = reihe; r >= 2; --r)
            for (std::uint32_t c = 1; c <= Breite; ++c)
                Spielfeld[c][r] = Spielfeld[c][r - 1];
        for (std::uint32_t c = 1; c <= Breite; ++c)
            Spielfeld[c][1] = 0;
        Punkte += Breite;
    }
    for (std::uint32_t i = 0; i < VolleReihenZahl; ++i) {
        if (BarrierenReihe[VolleReihen[i]]) {
            // The zone shrinks from its top, because what lies above the cleared row has sunk. At
            // width 16 such a row brings 16 + 1600 points.
            BarrierenReihe[ErsteBarrierenReihe] = false;
            ++ErsteBarrierenReihe;
            Punkte += Breite * 100;
        }
    }
    punkteAnzeigen();
    LoeschTimer.setEnabled(false);
    FallTimer.setEnabled(true);
}

} // namespace quaderfall
