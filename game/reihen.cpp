#include "spiel.h"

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
    m_copyMode = CopyMode::Invertieren;
    FallTimer.setEnabled(false);
    LoeschTimer.setEnabled(true);
    return true;
}

void Spiel::LoeschTimerTimer() {
    const int rechts = int(Breite) * Zelle;
    bildschirmFesthalten();
    for (std::uint32_t i = 0; i < VolleReihenZahl; ++i) {
        const int r = int(VolleReihen[i]);
        const QRect streifen = ltrb(1, (r - 1) * Zelle + 1, rechts, r * Zelle);
        const QRect pixel = geraet(streifen);
        rechteckKopieren(m_bildschirm, pixel, SpielBild, pixel, m_copyMode);
        emit bildschirmGeaendert(streifen);
    }
    if (++BlinkZaehler != 9)
        return;

    m_copyMode = CopyMode::Kopieren;
    for (std::uint32_t i = 0; i < VolleReihenZahl; ++i) {
        const int r = int(VolleReihen[i]);
        rechteckFuellen(SpielBild, geraet(ltrb(1, (r - 1) * Zelle + 1, rechts, r * Zelle + 1)),
                        Feldfarbe);
        if (r > 1)
            rechteckKopieren(SpielBild, geraet(ltrb(1, 21, rechts, r * Zelle)), SpielBild,
                             geraet(ltrb(1, 1, rechts, (r - 1) * Zelle)), CopyMode::Kopieren);
        rechteckFuellen(SpielBild, geraet(ltrb(1, 1, rechts, 21)), Feldfarbe);
    }
    Invalidate();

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
