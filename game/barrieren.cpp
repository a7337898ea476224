#include "spiel.h"

namespace quaderfall {

void Spiel::BarrierenSetzen() {
    const std::uint32_t anzahl = barrierenAnzahl(Barrieren, Breite);
    // With too few cells for one piece (count 0) none is placed, and the zone is still flagged.
    for (std::uint32_t gesetzt = 0; gesetzt < anzahl;) {
        SteinTyp = zufall(SteinTypen);
        SteinX = std::int32_t(zufall(Breite));
        SteinY = std::int32_t(zufall(Barrieren) + Hoehe - Barrieren);
        // Both offsets are 0 or more, so this is exactly the right edge, bottom and overlap test.
        if (!SteinPasst(SteinTyp, SteinX, SteinY))
            continue;
        ++gesetzt;
        steinFestsetzen(SteinTyp, SteinX, SteinY);
        m_bild.barriereSetzen(SteinTyp, SteinX, SteinY);
    }
    for (std::uint32_t r = Hoehe - Barrieren + 1; r <= Hoehe; ++r)
        BarrierenReihe[r] = true;
    ErsteBarrierenReihe = std::int32_t(Hoehe - Barrieren + 1);
}

} // namespace quaderfall
