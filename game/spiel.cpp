/*
 * Runs a round from timer ticks and keeps the cell grid and the picture in step. SpielStarten
 * empties both and sets the barriers. After that, a FallTimer tick that is not held lowers the
 * piece, settles it, or looks for full rows and, finding none, brings in a new piece. Moving and
 * settling do not test the target themselves, so SteinPasst has to be asked first.
 */
#include "spiel.h"

#include <algorithm>

namespace quaderfall {

Spiel::Spiel(Zellbild& bild, Zufall zufall, Uhr uhr)
    : m_bild(bild), m_zufall(std::move(zufall)), m_uhr(std::move(uhr)) {}

bool Spiel::SteinPasst(std::uint32_t typ, std::int32_t x, std::int32_t y) const {
    for (const BoxZelle z : bedeckteZellen(typ)) {
        const std::int64_t spalte = std::int64_t(x) + z.c + 1;
        const std::int64_t reihe = std::int64_t(y) + z.r + 1;
        // The range tests come before the lookup so that no negative or too large index is read.
        // Column 0 passes them and is refused by its wall cells.
        if (spalte < 0 || reihe < 0 || spalte > std::int64_t(Breite) ||
            reihe > std::int64_t(Hoehe) || Spielfeld[spalte][reihe] != 0)
            return false;
    }
    return true;
}

void Spiel::steinFestsetzen(std::uint32_t typ, std::int32_t x, std::int32_t y) {
    for (const BoxZelle z : bedeckteZellen(typ))
        Spielfeld[x + z.c + 1][y + z.r + 1] = 1;
}

void Spiel::SteinVersetzen(std::uint32_t typ, std::int32_t x, std::int32_t y) {
    if (!SteinFaellt)
        return;
    // Must run while the members still hold the old type and place.
    m_bild.steinLoeschen(SteinTyp, SteinX, SteinY);
    SteinX = x;
    SteinY = y;
    SteinTyp = typ;
    m_bild.steinZeigen(SteinTyp, SteinX, SteinY);
}

void Spiel::SpielfeldPaintBoxPaint() {
    m_bild.SpielfeldPaintBoxPaint(Breite);
}

void Spiel::punkteAnzeigen() {
    emit punkteGeaendert(Punkte);
}

void Spiel::starten() {
    DemoTimer.setInterval(0);
    SpielStarten();
}

void Spiel::stoppen() {
    FallTimer.setInterval(0);
    DemoTimer.setInterval(DemoIntervall);
}

void Spiel::animationAbbrechen() {
    // A clearing animation left running by Stopp must not reach into the new game.
    if (!LoeschTimer.enabled())
        return;
    LoeschTimer.setEnabled(false);
    m_bild.blinkenAbbrechen();
    // ReihenPruefen switched this timer off, and the stopped LoeschTimer can no longer switch it
    // back on.
    FallTimer.setEnabled(true);
}

void Spiel::SpielStarten() {
    animationAbbrechen();
    for (std::uint32_t r = 1; r <= Hoehe; ++r)
        Spielfeld[0][r] = 1;
    for (std::uint32_t c = 1; c <= Breite; ++c)
        for (std::uint32_t r = 1; r <= Hoehe; ++r)
            Spielfeld[c][r] = 0;
    m_bild.BildLoeschen();
    SteinFaellt = false;
    Halten = false;
    for (std::uint32_t r = 1; r <= Hoehe; ++r)
        BarrierenReihe[r] = false;
    // Needs the wall, the empty grid, the cleared picture and the reset row flags, since it tests
    // against or writes to each.
    if (Barrieren > 0)
        BarrierenSetzen();
    FallTimer.setInterval(StartIntervall);
    Level = 1;
    emit levelGeaendert(Level);
    LetzteStufe = jetzt();
    Punkte = 0;
    punkteAnzeigen();
}

void Spiel::NeuerStein() {
    SteinTyp = zufall(SteinTypen);
    // Only the column is drawn again; the type stays. At width 16, columns 0 to 12 are taken at
    // once, while at 14 a cell in box column 2, row 0 would reach 16 and is refused.
    for (;;) {
        SteinX = std::int32_t(zufall(Breite));
        if (SteinX <= std::int32_t(Breite) - 4)
            return;
        // Rejected when a cell of box columns 1 to 3 and rows 0 to 2 lies past the width.
        const bool abgelehnt =
            std::ranges::any_of(bedeckteZellen(SteinTyp), [this](const BoxZelle z) {
                return z.c >= 1 && z.r <= 2 && SteinX + z.c >= std::int32_t(Breite);
            });
        if (!abgelehnt)
            return;
    }
}

void Spiel::FallTimerTimer() {
    if (!Halten) {
        if (SteinFaellt) {
            if (SteinPasst(SteinTyp, SteinX, SteinY + 1)) {
                SteinVersetzen(SteinTyp, SteinX, SteinY + 1);
                ++Punkte;
                punkteAnzeigen();
            } else {
                SteinFaellt = false;
                // The grid holds the piece only from here on; the next tick that is not held
                // checks the rows.
                steinFestsetzen(SteinTyp, SteinX, SteinY);
            }
        } else if (!ReihenPruefen()) {
            NeuerStein();
            SteinY = 0;
            if (SteinPasst(SteinTyp, SteinX, 0)) {
                SteinFaellt = true;
                m_bild.steinZeigen(SteinTyp, SteinX, SteinY);
                ++Punkte;
                punkteAnzeigen();
            } else {
                FallTimer.setInterval(0);
                emit spielZuEnde();
                DemoTimer.setInterval(DemoIntervall);
            }
        }
    }
    // The level check runs on every tick, also on a held one and on the one that ends the game.
    const std::int64_t nun = jetzt();
    if (nun - LetzteStufe > 60000) {
        LetzteStufe = nun;
        // Whole-number division gives 500, 450, 405, 364. An interval of 0, set when the game
        // ends, stays 0.
        FallTimer.setInterval(FallTimer.interval() * 9 / 10);
        ++Level;
        emit levelGeaendert(Level);
    }
    Halten = false;
}

} // namespace quaderfall
