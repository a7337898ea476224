#pragma once

// Writers that set up highscore files for tests and the benchmark; the game saves through
// BestenSitzung.

#include "highscores/bestenliste_datei.h"
#include "highscores/bestentexte.h"
#include "platform/fehler.h"

#include <span>

namespace quaderfall::test {

// Writes `liste` by bestenlisteAktualisieren. Throws "Datei %s kann nicht erstellt werden"
// whatever the cause.
inline void bestenlisteSpeichern(const Bestenliste& liste, const QString& pfad) {
    const Speicherung s =
        bestenlisteAktualisieren(pfad, [&liste](const Bestenliste&) { return liste; });
    if (s.fehler != Speicherfehler::Keiner)
        throw Fehler(speicherfehlerText(Speicherfehler::NichtErstellt, pfad));
}

// Enters `neue` into the file as it is now, which another game may have changed, and returns
// what was written. Throws as bestenlisteSpeichern does.
inline Zusammengefuehrt bestenSichern(const QString& pfad, std::span<const Neueintrag> neue) {
    Zusammengefuehrt ergebnis;
    const Speicherung s = bestenlisteAktualisieren(pfad, [&](const Bestenliste& gelesen) {
        ergebnis = nachtragen(gelesen, neue);
        return ergebnis.liste;
    });
    if (s.fehler != Speicherfehler::Keiner)
        throw Fehler(speicherfehlerText(Speicherfehler::NichtErstellt, pfad));
    return ergebnis;
}

} // namespace quaderfall::test
