#include "bestensitzung.h"

#include "platform/fehler.h"

#include <QStringList>

#include <algorithm>
#include <thread>
#include <utility>

namespace quaderfall {

BestenSitzung::BestenSitzung(QString pfad) : m_pfad(std::move(pfad)) {}

QString BestenSitzung::laden() {
    try {
        m_liste = bestenlisteLaden(m_pfad);
    } catch (const Fehler& fehler) {
        m_ladenGescheitert = true;
        return fehler.text();
    }
    return {};
}

BestenAnzeige BestenSitzung::eintragen(std::uint32_t breite, std::uint32_t punkte,
                                       const QString& name) {
    BestenAnzeige anzeige;
    const int platz = m_liste.eintragen(breite, punkte, name);
    anzeige.spaeter = m_wartet;
    if (platz < 0)
        return anzeige;
    anzeige = {true, breite, platz, {}, false};
    m_offen.push_back({{breite, punkte, name}, m_naechsteNummer++});
    // On disk at once: a run that ends in any other way than its window keeps the score.
    melden(anzeige, sichern(anzeige).fehler);
    return anzeige;
}

BestenAnzeige BestenSitzung::erneutVersuchen() {
    BestenAnzeige anzeige;
    if (!m_wartet)
        return anzeige;
    melden(anzeige, sichern(anzeige).fehler);
    return anzeige;
}

BestenAnzeige BestenSitzung::beenden(std::chrono::milliseconds frist) {
    BestenAnzeige anzeige;
    const auto ende = std::chrono::steady_clock::now() + frist;
    Speicherung s = sichern(anzeige);
    while (s.fehler == Speicherfehler::Belegt && std::chrono::steady_clock::now() < ende) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        s = sichern(anzeige);
    }
    anzeige.spaeter = false;
    m_wartet = false;
    if (s.fehler == Speicherfehler::Keiner)
        return anzeige;
    anzeige.meldung = speicherfehlerText(s.fehler, m_pfad);
    // The classic text stands alone; the others say which scores are lost.
    if (s.fehler != Speicherfehler::NichtErstellt && !m_offen.empty()) {
        QStringList verloren;
        for (const Offen& o : m_offen)
            verloren << QStringLiteral("%1 mit %2 %3 in Breite %4")
                            .arg(o.eintrag.name)
                            .arg(o.eintrag.punkte)
                            .arg(o.eintrag.punkte == 1 ? u"Punkt" : u"Punkten")
                            .arg(o.eintrag.breite);
        anzeige.meldung += QStringLiteral(".\nNicht gesichert: ") + verloren.join(u", ");
    }
    return anzeige;
}

void BestenSitzung::erledigt(const std::vector<std::uint64_t>& nummern) {
    std::erase_if(m_offen, [&nummern](const Offen& o) {
        return std::find(nummern.begin(), nummern.end(), o.nummer) != nummern.end();
    });
}

Speicherung BestenSitzung::sichern(BestenAnzeige& anzeige) {
    std::vector<std::uint64_t> enthalten;
    bool frueherDrin = false;
    Zusammengefuehrt zusammen;
    const Speicherung s = bestenlisteAktualisieren(m_pfad, [&](const Bestenliste& gelesen) {
        // A write whose end was unknown shows in the file as that very table: its scores are
        // in, and whatever another game did since came after them.
        frueherDrin = m_ungewiss && gelesen == m_ungewiss->liste;
        std::vector<Neueintrag> neue;
        enthalten.clear();
        for (const Offen& o : m_offen) {
            if (frueherDrin && std::ranges::count(m_ungewiss->nummern, o.nummer) > 0)
                continue;
            neue.push_back(o.eintrag);
            enthalten.push_back(o.nummer);
        }
        zusammen = nachtragen(gelesen, neue);
        return zusammen.liste;
    });
    if (s.gelesen) {
        if (frueherDrin)
            erledigt(m_ungewiss->nummern);
        m_ungewiss.reset();
    }
    switch (s.stand) {
    case Speicherung::Stand::Drin: {
        const std::uint32_t breite = m_offen.empty() ? 0 : m_offen.back().eintrag.breite;
        const bool letzterDrin =
            !m_offen.empty() && !enthalten.empty() && enthalten.back() == m_offen.back().nummer;
        erledigt(enthalten);
        if (s.geschrieben != m_liste) {
            m_liste = s.geschrieben;
            anzeige.neuZeigen = true;
            // The new row is the last entry's.
            anzeige.breite = breite;
            anzeige.platz = letzterDrin ? zusammen.platz : -1;
        }
        break;
    }
    case Speicherung::Stand::Ungewiss:
        m_ungewiss = Ungewiss{s.geschrieben, enthalten};
        break;
    case Speicherung::Stand::Nicht:
        break;
    }
    m_wartet = s.fehler == Speicherfehler::Belegt;
    anzeige.spaeter = m_wartet;
    if (s.fehler == Speicherfehler::Keiner) {
        m_gemeldet.clear();
        m_ladenGescheitert = false;
    }
    return s;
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
