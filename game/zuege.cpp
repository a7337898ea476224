#include "spiel.h"

#include "platform/zahltext.h"

namespace quaderfall {

bool Spiel::FormKeyPress(QChar zeichen) {
    if (!tastenFuerSpiel())
        return false;
    switch (zeichen.unicode()) {
    case '1':
        NachLinks();
        break;
    case '2':
        FreierFall();
        break;
    case '3':
        NachRechts();
        break;
    case '4':
        Linksdrehung();
        break;
    case '5':
        SteinHalten();
        break;
    case '6':
        Rechtsdrehung();
        break;
    default:
        break;
    }
    return true;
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
    if (!SteinFaellt)
        return;
    while (SteinPasst(SteinTyp, SteinX, SteinY + 1)) {
        SteinVersetzen(SteinTyp, SteinX, SteinY + 1);
        ++Punkte;
        punkteAnzeigen();
    }
}

void Spiel::SteinHalten() {
    Halten = true;
}

void Spiel::drehen(const Drehung& drehung) {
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
