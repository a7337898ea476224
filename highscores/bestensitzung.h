#pragma once

#include "highscores/bestenliste.h"
#include "highscores/bestenliste_datei.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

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
};

// The highscores of one run of the game: the table shown, the scores of this run that the file
// does not hold yet, and which failures the player has been told of. Every score entered goes
// into the file at once, or at a later save, once: a save that failed after its table reached
// the file is recognised by reading the file again, so that a retry does not enter it twice.
//
// The saves run on a thread of their own, one after the other in the order of the scores, so
// that a slow disk or another game's lock never holds up the window; what to show comes back
// by anzeigen(). Only the exit waits for the file.
//
// Each cause of a failed save is told once, until a save succeeds again. A lock that another
// game holds is not waited for: the session tries again every Wiederholabstand until the save
// goes through. That is a save delayed, not failed, so it is not told during the run: a box
// would only interrupt the next game. After a start-up that could not read the file the saves
// during the run keep quiet, since the player was told then. The exit always tells what it
// could not save, a lock still held included.
class BestenSitzung : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds Wiederholabstand{100};

    // `imHintergrund` false saves on the calling thread, for a tracer that follows one thread.
    explicit BestenSitzung(QString pfad, bool imHintergrund = true, QObject* parent = nullptr);
    ~BestenSitzung() override;

    // Reads the file at start-up. The error's text, or empty; the defaults then stand.
    QString laden();

    const Bestenliste& liste() const { return m_liste; }
    // Scores of this run that the file does not hold yet.
    std::size_t offen() const { return m_offen.size(); }
    // A retry is due: another game held the lock at the last save.
    bool wartet() const { return m_wiederholung.isActive(); }

    // The end of a game: enters the score into the table shown and, if it placed, into the file.
    void eintragen(std::uint32_t breite, std::uint32_t punkte, const QString& name);
    // The retry after a busy lock, now.
    void erneutVersuchen();
    // Waits for the save under way and any that follows from it at once.
    void abwarten();
    // The exit: waits for the save under way, the file is written once more, and a lock that
    // another game holds is tried again until sicherungsFrist has passed. Any failure is told,
    // with what was not saved.
    void beenden();

    // How long the exit waits for another game's lock.
    std::chrono::milliseconds sicherungsFrist = std::chrono::seconds(3);

signals:
    void anzeigen(const quaderfall::BestenAnzeige& anzeige);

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
    // One save as the worker made it.
    struct Sicherung {
        Speicherung speicherung;
        std::vector<std::uint64_t> enthalten;
        bool frueherDrin = false;
        int platz = -1;
    };

    static Sicherung ausfuehren(const QString& pfad, const std::vector<Offen>& offen,
                                const std::optional<Ungewiss>& ungewiss);
    bool sicherungLaeuft() const;
    void sichern();
    void abschliessen(const Sicherung& sicherung);
    Speicherfehler uebernehmen(const Sicherung& sicherung, BestenAnzeige& anzeige);
    void melden(BestenAnzeige& anzeige, Speicherfehler fehler);
    void erledigt(const std::vector<std::uint64_t>& nummern);
    std::vector<Neueintrag> offeneEintraege() const;

    QString m_pfad;
    bool m_imHintergrund;
    Bestenliste m_liste;
    std::vector<Offen> m_offen;
    std::uint64_t m_naechsteNummer = 1;
    std::optional<Ungewiss> m_ungewiss;
    std::set<Speicherfehler> m_gemeldet;
    bool m_ladenGescheitert = false;
    bool m_beendet = false;
    // A score came in while a save was under way: another save follows it.
    bool m_nochmal = false;
    QTimer m_wiederholung;
    // One thread: the saves keep their order. Declared before the watcher that listens to it.
    QThreadPool m_arbeiter;
    // Holds the save under way.
    QFutureWatcher<Sicherung> m_beobachter;
};

} // namespace quaderfall
