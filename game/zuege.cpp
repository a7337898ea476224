/*
 * Turns the player's moves into changes of the falling piece. Each shift, drop step or turn works
 * out the new place, tests it with SteinPasst and hands it to SteinVersetzen, which ignores it
 * when no piece is falling.
 */
#include "spiel.h"

namespace quaderfall {

void Spiel::ziehen(Zug zug) {
    switch (zug) {
    case Zug::NachLinks:
        return NachLinks();
    case Zug::FreierFall:
        return FreierFall();
    case Zug::NachRechts:
        return NachRechts();
    case Zug::Linksdrehung:
        return Linksdrehung();
    case Zug::SteinHalten:
        return SteinHalten();
    case Zug::Rechtsdrehung:
        return Rechtsdrehung();
    }
}

void Spiel::NachLinks() {
    if (SteinPasst(SteinTyp, SteinX - 1, SteinY))
        SteinVersetzen(SteinTyp, SteinX - 1, SteinY);
}

void Spiel::NachRechts() {
    if (SteinPasst(SteinTyp, SteinX + 1, SteinY))
        SteinVersetzen(SteinTyp, SteinX + 1, SteinY);
}

void Spiel::FreierFall() {
    // Without this return the loop might not end: SteinVersetzen would leave SteinY unchanged
    // while SteinPasst kept succeeding.
    if (!SteinFaellt)
        return;
    while (SteinPasst(SteinTyp, SteinX, SteinY + 1)) {
        SteinVersetzen(SteinTyp, SteinX, SteinY + 1);
        ++Punkte;
        punkteAnzeigen();
    }
}

void Spiel::SteinHalten() {
    // Repeated calls before the next tick still hold the piece for just that tick.
    Halten = true;
}

void Spiel::drehen(const Drehung& drehung) {
    // Type and box position change together or not at all.
    const std::int32_t x = SteinX + drehung.dx;
    const std::int32_t y = SteinY + drehung.dy;
    // The square's cells stay where they are; only its picture turns.
    if (istQuadrat(SteinTyp) || SteinPasst(drehung.neuerTyp, x, y))
        SteinVersetzen(drehung.neuerTyp, x, y);
}

void Spiel::Linksdrehung() {
    drehen(LinksDrehung[SteinTyp]);
}

void Spiel::Rechtsdrehung() {
    drehen(RechtsDrehung[SteinTyp]);
}

} // namespace quaderfall
