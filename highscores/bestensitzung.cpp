#include "bestensitzung.h"

#include "highscores/bestentexte.h"
#include "platform/fehler.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <thread>
#include <utility>

namespace quaderfall {

BestenSitzung::BestenSitzung(QString pfad, bool imHintergrund, QObject* parent)
    : QObject(parent), m_pfad(std::move(pfad)), m_imHintergrund(imHintergrund) {
    m_wiederholung.setSingleShot(true);
    m_wiederholung.setInterval(Wiederholabstand);
    connect(&m_wiederholung, &QTimer::timeout, this, &BestenSitzung::sichern);
    m_arbeiter.setMaxThreadCount(1);
    connect(&m_beobachter, &QFutureWatcherBase::finished, this, [this] {
        // The exit may have taken this result already, and a newer save may be under way.
        if (sicherungLaeuft() && m_beobachter.isFinished())
            abschliessen(m_beobachter.future().takeResult());
    });
}

BestenSitzung::~BestenSitzung() {
    // A save already started may finish, but its result is no longer taken over: the slot must not
    // run on an object that is being destroyed.
    m_beobachter.disconnect(this);
    m_arbeiter.waitForDone();
}

QString BestenSitzung::laden() {
    try {
        m_liste = bestenlisteLaden(m_pfad);
    } catch (const Fehler& fehler) {
        // The assignment did not happen, so m_liste is as it was. The flag mutes melden until
        // uebernehmen sees a save without an error.
        m_ladenGescheitert = true;
        return fehler.text();
    }
    return {};
}

void BestenSitzung::eintragen(std::uint32_t breite, std::uint32_t punkte, const QString& name) {
    const int platz = m_liste.eintragen(breite, punkte, name);
    if (platz < 0)
        return;
    // The number identifies a score, not its content: two games may end with the same width,
    // points and name, and striking one must leave the other pending.
    m_offen.push_back({{breite, punkte, name}, m_naechsteNummer++});
    emit anzeigen({true, breite, platz, {}});
    // On disk at once: a run that ends in any other way than its window keeps the score.
    sichern();
}

void BestenSitzung::erneutVersuchen() {
    if (m_wiederholung.isActive())
        sichern();
}

// The watcher's future is the save under way until its result is taken, which leaves it invalid.
bool BestenSitzung::sicherungLaeuft() const {
    return m_beobachter.future().isValid();
}

void BestenSitzung::sichern() {
    m_wiederholung.stop();
    if (sicherungLaeuft()) {
        m_nochmal = true;
        return;
    }
    m_nochmal = false;
    // The worker gets copies: the window's thread goes on changing the originals.
    auto auftrag = [pfad = m_pfad, offen = m_offen, ungewiss = m_ungewiss] {
        return ausfuehren(pfad, offen, ungewiss);
    };
    if (!m_imHintergrund) {
        abschliessen(auftrag());
        return;
    }
    m_beobachter.setFuture(QtConcurrent::run(&m_arbeiter, std::move(auftrag)));
}

void BestenSitzung::abwarten() {
    // Taking the result waits for it.
    while (sicherungLaeuft())
        abschliessen(m_beobachter.future().takeResult());
}

void BestenSitzung::abschliessen(const Sicherung& sicherung) {
    BestenAnzeige anzeige;
    const Speicherfehler fehler = uebernehmen(sicherung, anzeige);
    // The exit tells all that is left in one box.
    if (!m_beendet)
        melden(anzeige, fehler);
    if (anzeige.neuZeigen || !anzeige.meldung.isEmpty())
        emit anzeigen(anzeige);
    if (m_beendet)
        return;
    if (fehler == Speicherfehler::Belegt)
        m_wiederholung.start();
    else if (m_nochmal)
        sichern();
}

void BestenSitzung::beenden() {
    m_beendet = true;
    m_wiederholung.stop();
    abwarten();
    // The time starts after the save under way has ended, and the first attempt is made whatever
    // the limit. With 3 s and pauses of 20 ms, about 150 more can follow at most.
    const auto ende = std::chrono::steady_clock::now() + sicherungsFrist;
    BestenAnzeige anzeige;
    const auto einmal = [&] {
        return uebernehmen(ausfuehren(m_pfad, m_offen, m_ungewiss), anzeige);
    };
    Speicherfehler fehler = einmal();
    while (fehler == Speicherfehler::Belegt && std::chrono::steady_clock::now() < ende) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        fehler = einmal();
    }
    if (fehler != Speicherfehler::Keiner)
        anzeige.meldung = verlustText(fehler, m_pfad, offeneEintraege());
    if (anzeige.neuZeigen || !anzeige.meldung.isEmpty())
        emit anzeigen(anzeige);
}

std::vector<Neueintrag> BestenSitzung::offeneEintraege() const {
    std::vector<Neueintrag> eintraege;
    for (const Offen& o : m_offen)
        eintraege.push_back(o.eintrag);
    return eintraege;
}

void BestenSitzung::erledigt(const std::vector<std::uint64_t>& nummern) {
    std::erase_if(m_offen, [&nummern](const Offen& o) {
        return std::find(nummern.begin(), nummern.end(), o.nummer) != nummern.end();
    });
}

BestenSitzung::Sicherung BestenSitzung::ausfuehren(const QString& pfad,
                                                   const std::vector<Offen>& offen,
                                                   const std::optional<Ungewiss>& ungewiss) {
    Sicherung ergebnis;
    ergebnis.speicherung = bestenlisteAktualisieren(pfad, [&](const Bestenliste& gelesen) {
        // A write whose end was unknown shows in the file as that very table: its scores are
        // in, and whatever another game did since came after them.
        ergebnis.frueherDrin = ungewiss && gelesen == ungewiss->liste;
        std::vector<Neueintrag> neue;
        // Nothing of an earlier call may remain, or scores would be struck that the last table
        // does not hold.
        ergebnis.enthalten.clear();
        for (const Offen& o : offen) {
            // Say 3 and 4 are pending and the uncertain table held 3. If the file equals that
            // table, only 4 is entered and listed, and uebernehmen strikes 3 through m_ungewiss;
            // otherwise both are entered.
            if (ergebnis.frueherDrin && std::ranges::count(ungewiss->nummern, o.nummer) > 0)
                continue;
            neue.push_back(o.eintrag);
            ergebnis.enthalten.push_back(o.nummer);
        }
        const Zusammengefuehrt zusammen = nachtragen(gelesen, neue);
        ergebnis.platz = zusammen.platz;
        return zusammen.liste;
    });
    return ergebnis;
}

Speicherfehler BestenSitzung::uebernehmen(const Sicherung& sicherung, BestenAnzeige& anzeige) {
    const Speicherung& s = sicherung.speicherung;
    // Reading the file settles the open question either way: the uncertain scores are struck, or
    // they stay pending for the next save. m_ungewiss is still the one the worker copied, because
    // a second save cannot start in between.
    if (s.gelesen) {
        if (sicherung.frueherDrin)
            erledigt(m_ungewiss->nummern);
        m_ungewiss.reset();
    }
    // Scores are struck by what the file holds, not by the error: a save can report one and still
    // have its table in the file.
    switch (s.stand) {
    case Speicherung::Stand::Drin: {
        // Read before the next call, which may empty m_offen.
        const std::uint32_t breite = m_offen.empty() ? 0 : m_offen.back().eintrag.breite;
        erledigt(sicherung.enthalten);
        // Scores entered while the save was under way stay in the table shown.
        const std::vector<Neueintrag> spaeter = offeneEintraege();
        const Zusammengefuehrt gezeigt = nachtragen(s.geschrieben, spaeter);
        if (gezeigt.liste != m_liste) {
            m_liste = gezeigt.liste;
            anzeige.neuZeigen = true;
            // The new row is the last entry's.
            anzeige.breite = breite;
            anzeige.platz = spaeter.empty() ? sicherung.platz : gezeigt.platz;
        }
        break;
    }
    case Speicherung::Stand::Ungewiss:
        m_ungewiss = Ungewiss{s.geschrieben, sicherung.enthalten};
        break;
    case Speicherung::Stand::Nicht:
        break;
    }
    if (s.fehler == Speicherfehler::Keiner) {
        m_gemeldet.clear();
        m_ladenGescheitert = false;
    }
    return s.fehler;
}

void BestenSitzung::melden(BestenAnzeige& anzeige, Speicherfehler fehler) {
    // A busy lock is a delay, not a loss: the exit tells if it never cleared.
    if (fehler == Speicherfehler::Keiner || fehler == Speicherfehler::Belegt || m_ladenGescheitert)
        return;
    if (!m_gemeldet.insert(fehler).second)
        return;
    anzeige.meldung = speicherfehlerText(fehler, m_pfad);
}

} // namespace quaderfall
