#include "bestenliste_datei.h"

#include "highscores/bestentexte.h"
#include "platform/fehler.h"

#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <utility>

namespace quaderfall {

using namespace sicheredatei;

namespace {

[[noreturn]] void nichtGeoeffnet(const QString& pfad) {
    throw Fehler(ladefehlerText(pfad));
}

} // namespace

Bestenliste bestenlisteLaden(const QString& pfad) {
    const std::optional<Ziel> ziel = aufloesen(pfad);
    if (!ziel || ziel->art == Ziel::Art::Anderes)
        nichtGeoeffnet(pfad);
    if (ziel->art != Ziel::Art::Datei)
        return Bestenliste::standard();
    const std::optional<QByteArray> bytes = dateiLesen(*ziel, Bestenliste::Groesse);
    if (!bytes)
        nichtGeoeffnet(pfad);
    // However much could be read counts; what is missing stays zero.
    return Bestenliste::ausBytes(*bytes);
}

namespace {

using Aendern = std::function<Bestenliste(const Bestenliste&)>;

Speicherung gescheitert(Speicherfehler fehler) {
    Speicherung s;
    s.fehler = fehler;
    return s;
}

// `s` with how its write ended.
Speicherung beendet(Speicherung s, const Ausgang& a) {
    s.stand = a.stand;
    // A read-only disk is told as such; any other refusal is a missing right.
    s.fehler =
        a.keinPlatzDaneben && a.fehler != EROFS ? Speicherfehler::KeinRecht : ursache(a.fehler);
    return s;
}

// Nothing to lock yet: the new file takes the name only while it is free. Nothing when another
// game made the file meanwhile.
std::optional<Speicherung> neuAnlegen(const Ziel& ziel, const Aendern& aendern) {
    Speicherung s;
    s.gelesen = Bestenliste::standard();
    s.geschrieben = aendern(*s.gelesen);
    const Ausgang a = ersetzen(ziel, s.geschrieben.bytes());
    if (a.vergeben)
        return std::nullopt;
    return beendet(std::move(s), a);
}

// Reads the file that `datei` holds the lock of and `ziel` names, and writes the new table:
// `nichtSchreibbar` is why the descriptor is only for reading, or 0. Gives the lock up.
Speicherung gesperrtSchreiben(Deskriptor& datei, int nichtSchreibbar, const Ziel& ziel,
                              const Aendern& aendern) {
    const int fd = datei.fd();
    struct stat status {};
    const std::optional<QByteArray> alt =
        ::fstat(fd, &status) == 0 ? blockLesen(fd, Bestenliste::Groesse) : std::nullopt;
    // What cannot be read is not written over: its scores would be lost.
    if (!alt)
        return gescheitert(Speicherfehler::Unlesbar);
    Speicherung s;
    s.gelesen = Bestenliste::ausBytes(*alt);
    s.geschrieben = aendern(*s.gelesen);
    const QByteArray block = s.geschrieben.bytes();

    // Only a file of the player's own with no other name may become a new file; any other
    // keeps its identity. A folder that lets only the file itself be written has no room
    // for a new one beside it: then too the file is written in place, as the game always
    // could.
    const bool eigen = status.st_uid == ::geteuid() && status.st_nlink == 1;
    Ausgang a;
    a.keinPlatzDaneben = true;
    if (eigen)
        a = ersetzen(ziel, block);
    const bool anOrt = a.keinPlatzDaneben && nichtSchreibbar == 0;
    if (anOrt)
        a = anOrtSchreiben(fd, *alt, status.st_size, block);
    else if (a.keinPlatzDaneben && a.fehler == 0)
        a.fehler = nichtSchreibbar;
    // Given up before closing: a close that fails must not leave the lock held. The
    // close's error is the last word on a write in place.
    ::flock(fd, LOCK_UN);
    if (const int f = datei.schliessen(); f != 0 && a.fehler == 0 && anOrt)
        a.fehler = f;
    return beendet(std::move(s), a);
}

// One try under the file's lock. Nothing when another game replaced or made the file between
// looking and locking.
std::optional<Speicherung> versuchen(const QString& pfad, const Aendern& aendern) {
    const std::optional<Ziel> ziel = aufloesen(pfad);
    if (!ziel || ziel->art == Ziel::Art::Ordner || ziel->art == Ziel::Art::Anderes)
        return gescheitert(Speicherfehler::NichtErstellt);
    if (ziel->art == Ziel::Art::Fehlt)
        return neuAnlegen(*ziel, aendern);
    // A descriptor for reading is enough for the lock; one for writing is needed only to
    // write in place.
    int nichtSchreibbar = 0;
    int fd = regulaerOeffnen(*ziel, O_RDWR);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY)) {
        nichtSchreibbar = errno;
        fd = regulaerOeffnen(*ziel, O_RDONLY);
    }
    if (fd < 0) {
        if (errno == ESTALE || errno == ENOENT)
            return std::nullopt;
        return gescheitert(errno == EACCES ? Speicherfehler::Unlesbar : ursache(errno));
    }
    Deskriptor datei(fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            return std::nullopt;
        return gescheitert(ursache(errno));
    }
    // The name may have been given to a new file before the lock was ours.
    const std::optional<Ziel> gesperrt = aufloesen(pfad);
    if (!gesperrt || gesperrt->art != Ziel::Art::Datei || !gleicheDatei(*gesperrt, *ziel))
        return std::nullopt;
    return gesperrtSchreiben(datei, nichtSchreibbar, *gesperrt, aendern);
}

} // namespace

Speicherung bestenlisteAktualisieren(const QString& pfad, const Aendern& aendern) {
    // Another game may replace or make the file between looking and locking: then again.
    constexpr int Versuche = 16;
    for (int versuch = 0; versuch < Versuche; ++versuch)
        if (std::optional<Speicherung> s = versuchen(pfad, aendern))
            return *s;
    return gescheitert(Speicherfehler::NichtErstellt);
}

Zusammengefuehrt nachtragen(Bestenliste liste, std::span<const Neueintrag> neue) {
    Zusammengefuehrt ergebnis{std::move(liste), -1};
    for (const Neueintrag& e : neue)
        ergebnis.platz = ergebnis.liste.eintragen(e.breite, e.punkte, e.name);
    return ergebnis;
}

} // namespace quaderfall
