#pragma once

#include "highscores/bestenliste.h"
#include "highscores/bestenliste_datei.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace quaderfall {

// What the window shows after a step of the session.
struct BestenAnzeige {
    // The table changed: show BestenSitzung::liste() again.
    bool neuZeigen = false;
    // The row to select, in the table of width `breite`, or -1.
    std::uint32_t breite = 0;
    int platz = -1;
    // To tell the player, or empty.
    QString meldung;
    // Another game holds the file: call erneutVersuchen() again a little later.
    bool spaeter = false;
};

// The highscores of one run of the game: the table shown, the scores of this run that the file
// does not hold yet, and which failures the player has been told of. Every score entered goes
// into the file at once, or at a later save, once: a save that failed after its table reached
// the file is recognised by reading the file again, so that a retry does not enter it twice.
//
// Each cause of a failed save is told once, until a save succeeds again. A lock that another
// game holds is not waited for: the window calls erneutVersuchen() on a timer until the save
// goes through. That is a save delayed, not failed, so it is not told during the run: a box
// would only interrupt the next game. After a start-up that could not read the file the saves
// during the run keep quiet, since the player was told then. The exit always tells what it
// could not save, a lock still held included.
class BestenSitzung {
public:
    explicit BestenSitzung(QString pfad);

    // Reads the file at start-up. The error's text, or empty; the defaults then stand.
    QString laden();

    const Bestenliste& liste() const { return m_liste; }
    // Scores of this run that the file does not hold yet.
    std::size_t offen() const { return m_offen.size(); }
    // A retry is due: another game held the lock at the last save.
    bool wartet() const { return m_wartet; }

    // The end of a game: enters the score into the table shown and, if it placed, into the file.
    BestenAnzeige eintragen(std::uint32_t breite, std::uint32_t punkte, const QString& name);
    // The retry after a busy lock.
    BestenAnzeige erneutVersuchen();
    // The exit: the file is written once more, and a lock that another game holds is tried
    // again until `frist` has passed. Any failure is told, with what was not saved.
    BestenAnzeige beenden(std::chrono::milliseconds frist);

private:
    struct Offen {
        Neueintrag eintrag;
        std::uint64_t nummer = 0;
    };
    // A table whose write failed in a way that left unknown whether it reached the file, and
    // the scores it held.
    struct Ungewiss {
        Bestenliste liste;
        std::vector<std::uint64_t> nummern;
    };

    Speicherung sichern(BestenAnzeige& anzeige);
    void melden(BestenAnzeige& anzeige, Speicherfehler fehler);
    void erledigt(const std::vector<std::uint64_t>& nummern);

    QString m_pfad;
    Bestenliste m_liste;
    std::vector<Offen> m_offen;
    std::uint64_t m_naechsteNummer = 1;
    std::optional<Ungewiss> m_ungewiss;
    std::set<Speicherfehler> m_gemeldet;
    bool m_wartet = false;
    bool m_ladenGescheitert = false;
};

} // namespace quaderfall
