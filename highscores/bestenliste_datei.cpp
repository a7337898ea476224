#include "bestenliste_datei.h"

#include "platform/fehler.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quaderfall {

namespace {

[[noreturn]] void nichtGeoeffnet(const QString& pfad) {
    throw Fehler(
        QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(QFileInfo(pfad).fileName()));
}

[[noreturn]] void nichtErstellt(const QString& pfad) {
    throw Fehler(speicherfehlerText(Speicherfehler::NichtErstellt, pfad));
}

// What stands at the end of a path once the player's own links are followed.
struct Ziel {
    enum class Art { Fehlt, Datei, Ordner, Anderes };
    Art art = Art::Fehlt;
    QByteArray pfad; // no link; where a missing file would be made
    struct stat status {};
};

// Follows links that the player owns, hop by hop as the kernel would. Nothing when a link
// belongs to someone else, the links run in a circle, or the path cannot be examined.
std::optional<Ziel> aufloesen(const QString& pfad) {
    QByteArray p = QFile::encodeName(pfad);
    constexpr int MaxSpruenge = 40; // the kernel's own limit
    for (int sprung = 0; sprung <= MaxSpruenge; ++sprung) {
        Ziel ziel;
        ziel.pfad = p;
        if (::lstat(p.constData(), &ziel.status) != 0) {
            if (errno != ENOENT)
                return std::nullopt;
            return ziel;
        }
        const mode_t art = ziel.status.st_mode;
        if (!S_ISLNK(art)) {
            ziel.art = S_ISREG(art)   ? Ziel::Art::Datei
                       : S_ISDIR(art) ? Ziel::Art::Ordner
                                      : Ziel::Art::Anderes;
            return ziel;
        }
        if (ziel.status.st_uid != ::geteuid())
            return std::nullopt;
        QByteArray weiter(PATH_MAX, Qt::Uninitialized);
        const ssize_t laenge = ::readlink(p.constData(), weiter.data(), size_t(weiter.size()));
        if (laenge <= 0 || laenge >= weiter.size())
            return std::nullopt;
        weiter.truncate(laenge);
        if (!weiter.startsWith('/'))
            weiter.prepend(p.left(p.lastIndexOf('/') + 1));
        p = weiter;
    }
    return std::nullopt;
}

class Deskriptor {
public:
    explicit Deskriptor(int fd = -1) : m_fd(fd) {}
    ~Deskriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;

    int fd() const { return m_fd; }
    // Closing can report the last failed write back: it counts.
    int schliessen() { return ::close(std::exchange(m_fd, -1)) == 0 ? 0 : errno; }

private:
    int m_fd;
};

// Opens the regular file that `ziel` found, and only that one: no link, no pipe that would
// block, nothing swapped in since it was looked at (ESTALE then).
int regulaerOeffnen(const Ziel& ziel, int modus) {
    const int fd = ::open(ziel.pfad.constData(), modus | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_dev != ziel.status.st_dev || status.st_ino != ziel.status.st_ino) {
        ::close(fd);
        errno = ESTALE;
        return -1;
    }
    return fd;
}

// The first bytes of the file, at most a block. Nothing when it cannot be read.
std::optional<QByteArray> blockLesen(int fd) {
    QByteArray bytes(Bestenliste::Groesse, Qt::Uninitialized);
    qsizetype gelesen = 0;
    while (gelesen < bytes.size()) {
        const ssize_t n =
            ::pread(fd, bytes.data() + gelesen, size_t(bytes.size() - gelesen), off_t(gelesen));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        gelesen += n;
    }
    bytes.truncate(gelesen);
    return bytes;
}

std::optional<QByteArray> dateiLesen(const Ziel& ziel) {
    Deskriptor datei(regulaerOeffnen(ziel, O_RDONLY));
    if (datei.fd() < 0)
        return std::nullopt;
    return blockLesen(datei.fd());
}

// Writes `block` at the start of the file and reads it back: 0, or the error. `geschrieben`
// counts the bytes that may have changed.
int blockSchreiben(int fd, const QByteArray& block, qsizetype& geschrieben) {
    geschrieben = 0;
    while (geschrieben < block.size()) {
        const ssize_t n = ::pwrite(fd, block.constData() + geschrieben,
                                   size_t(block.size() - geschrieben), off_t(geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        geschrieben += n;
    }
    const std::optional<QByteArray> zurueck = blockLesen(fd);
    if (!zurueck)
        return errno;
    return zurueck->startsWith(block) ? 0 : EIO;
}

QByteArray ordnerVon(const QByteArray& pfad) {
    const qsizetype schnitt = pfad.lastIndexOf('/');
    return schnitt < 0 ? QByteArray(".") : pfad.left(std::max<qsizetype>(schnitt, 1));
}

// 0, or the error of syncing the folder that holds `pfad`. A file system that cannot sync a
// folder, or a folder that the player may not read, is left as it is.
int ordnerSyncen(const QByteArray& pfad) {
    Deskriptor d(::open(ordnerVon(pfad).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.fd() < 0)
        return errno == EACCES || errno == EPERM ? 0 : errno;
    if (::fsync(d.fd()) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

// How a write ended.
struct Ausgang {
    Speicherung::Stand stand = Speicherung::Stand::Nicht;
    int fehler = 0;                // the first error, 0 when none
    bool keinPlatzDaneben = false; // nothing written: the folder takes no new file
    bool vergeben = false;         // nothing written: another game made the file meanwhile
};

Ausgang fehlschlag(int fehler, Speicherung::Stand stand = Speicherung::Stand::Nicht) {
    return {stand, fehler};
}

// Where a file stands, or nothing.
std::optional<std::pair<dev_t, ino_t>> inode(const QByteArray& pfad) {
    struct stat status {};
    if (::lstat(pfad.constData(), &status) != 0)
        return std::nullopt;
    return std::pair{status.st_dev, status.st_ino};
}

// Gives the open unnamed file `fd` the name `pfad`, which must be free.
int benennen(int fd, const QByteArray& pfad) {
    const QByteArray quelle = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, quelle.constData(), AT_FDCWD, pfad.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT)
        return errno;
    // No /proc: this way needs a privilege, but is worth a try.
    return ::linkat(fd, "", AT_FDCWD, pfad.constData(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

// Writes the block into a new file beside the target and puts it in the target's place, so that
// the target holds the old or the new block, never a torn one. The new file has no name while
// it is written, so that a kill leaves nothing behind; it gets one just before the rename, and a
// name left from a kill at that moment is cleared by the next save, under the lock.
Ausgang ersetzen(const Ziel& ziel, const QByteArray& block) {
    const bool neu = ziel.art == Ziel::Art::Fehlt;
    const QByteArray ordner = ordnerVon(ziel.pfad);
    // A new file gets the usual mode less the umask; a replacement gets the old one.
    const mode_t modus = neu ? 0666 : 0600;
    int fd = ::open(ordner.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, modus);
    // Where the file system has no unnamed files, a named one, removed again on every way out.
    QByteArray benannt;
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        for (int versuch = 0; versuch < 16 && fd < 0; ++versuch) {
            benannt =
                ziel.pfad + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
            fd = ::open(benannt.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        modus);
            if (fd < 0 && errno != EEXIST)
                break;
        }
    }
    if (fd < 0) {
        Ausgang a = fehlschlag(errno);
        a.keinPlatzDaneben = errno == EACCES || errno == EPERM || errno == EROFS;
        return a;
    }
    Deskriptor datei(fd);
    auto wegwerfen = qScopeGuard([&benannt] {
        if (!benannt.isEmpty())
            ::unlink(benannt.constData());
    });
    struct stat neuStatus {};
    if (::fstat(fd, &neuStatus) != 0)
        return fehlschlag(errno);
    if (!neu) {
        // The new file's group is the player's or, in a setgid folder, the folder's. A group
        // the player may not give keeps the file where it is.
        if (neuStatus.st_gid != ziel.status.st_gid &&
            ::fchown(fd, uid_t(-1), ziel.status.st_gid) != 0) {
            Ausgang a = fehlschlag(errno);
            a.keinPlatzDaneben = true;
            return a;
        }
        if (::fchmod(fd, ziel.status.st_mode & 07777) != 0)
            return fehlschlag(errno);
    }
    qsizetype geschrieben = 0;
    if (const int f = blockSchreiben(fd, block, geschrieben))
        return fehlschlag(f);
    if (::fdatasync(fd) != 0)
        return fehlschlag(errno);

    if (neu) {
        // Only where the name is still free: a game that made the file meanwhile wins, and
        // this one enters its scores into that file.
        const int f = benannt.isEmpty()
                          ? benennen(fd, ziel.pfad)
                          : (::link(benannt.constData(), ziel.pfad.constData()) == 0 ? 0 : errno);
        if (f == EEXIST) {
            Ausgang a;
            a.vergeben = true;
            return a;
        }
        if (f != 0)
            return fehlschlag(f);
    } else {
        if (benannt.isEmpty()) {
            benannt = ziel.pfad + ".neu";
            int f = benennen(fd, benannt);
            if (f == EEXIST) {
                // Left by a game killed at this very step: under the lock nobody else uses it.
                struct stat alt {};
                if (::lstat(benannt.constData(), &alt) == 0 && S_ISREG(alt.st_mode))
                    ::unlink(benannt.constData());
                f = benennen(fd, benannt);
            }
            if (f != 0) {
                benannt.clear(); // not ours
                // A name that someone else keeps there leaves the file to be written in place.
                Ausgang a = fehlschlag(f);
                a.keinPlatzDaneben = f == EEXIST;
                return a;
            }
        }
        if (::rename(benannt.constData(), ziel.pfad.constData()) != 0) {
            const int f = errno;
            // A rename can fail after the fact; the name tells whether it happened.
            const auto jetzt = inode(ziel.pfad);
            if (!jetzt)
                return fehlschlag(f, Speicherung::Stand::Ungewiss);
            const bool drin = *jetzt == std::pair{neuStatus.st_dev, neuStatus.st_ino};
            if (drin)
                benannt.clear();
            return fehlschlag(f, drin ? Speicherung::Stand::Drin : Speicherung::Stand::Nicht);
        }
    }
    // A named new file keeps only its second name; a replacement's name is gone in the rename.
    if (!neu)
        wegwerfen.dismiss();
    // The new name must outlive a power cut too.
    Ausgang a{Speicherung::Stand::Drin, ordnerSyncen(ziel.pfad)};
    if (const int f = datei.schliessen(); f != 0 && a.fehler == 0)
        a.fehler = f;
    return a;
}

// Overwrites the file itself: it keeps its inode, owner, mode and hard links. `alt` is what it
// held, `altGroesse` its length.
Ausgang anOrtSchreiben(int fd, const QByteArray& alt, off_t altGroesse, const QByteArray& block) {
    qsizetype geschrieben = 0;
    if (const int f = blockSchreiben(fd, block, geschrieben)) {
        if (geschrieben == 0)
            return fehlschlag(f);
        // Part of the block may have reached the file: the old bytes go back, so that no row
        // is left half old, half new.
        qsizetype zurueck = 0;
        const bool heil = blockSchreiben(fd, alt.left(geschrieben), zurueck) == 0 &&
                          (altGroesse >= off_t(block.size()) || ::ftruncate(fd, altGroesse) == 0);
        return fehlschlag(f, heil ? Speicherung::Stand::Nicht : Speicherung::Stand::Ungewiss);
    }
    // Written before it is cut, so that no moment leaves it empty. From here on the file holds
    // the new block, whatever fails.
    if (altGroesse != off_t(block.size()) && ::ftruncate(fd, off_t(block.size())) != 0)
        return fehlschlag(errno, Speicherung::Stand::Drin);
    if (::fdatasync(fd) != 0)
        return fehlschlag(errno, Speicherung::Stand::Drin);
    return {Speicherung::Stand::Drin};
}

Speicherfehler ursache(int fehler) {
    switch (fehler) {
    case 0:
        return Speicherfehler::Keiner;
    case EWOULDBLOCK:
        return Speicherfehler::Belegt;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Speicherfehler::Voll;
    case EACCES:
    case EPERM:
    case EROFS:
        return Speicherfehler::KeinRecht;
    case ENAMETOOLONG:
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case EISDIR:
    case EEXIST:
        return Speicherfehler::NichtErstellt;
    default:
        return Speicherfehler::EinAusgabe;
    }
}

bool gleicheDatei(const Ziel& a, const Ziel& b) {
    return a.pfad == b.pfad && a.status.st_dev == b.status.st_dev &&
           a.status.st_ino == b.status.st_ino;
}

} // namespace

Bestenliste bestenlisteLaden(const QString& pfad) {
    const std::optional<Ziel> ziel = aufloesen(pfad);
    if (!ziel || ziel->art == Ziel::Art::Anderes)
        nichtGeoeffnet(pfad);
    if (ziel->art != Ziel::Art::Datei)
        return Bestenliste::standard();
    const std::optional<QByteArray> bytes = dateiLesen(*ziel);
    if (!bytes)
        nichtGeoeffnet(pfad);
    // However much could be read counts; what is missing stays zero.
    return Bestenliste::ausBytes(*bytes);
}

QString speicherfehlerText(Speicherfehler fehler, const QString& pfad) {
    const QString datei = QFileInfo(pfad).fileName();
    const auto nichtGesichert = [&datei](const char* grund) {
        return QStringLiteral("Datei %1 kann nicht gesichert werden: %2")
            .arg(datei, QString::fromUtf8(grund));
    };
    switch (fehler) {
    case Speicherfehler::Keiner:
        return {};
    case Speicherfehler::Belegt:
        return QStringLiteral("Datei %1 wird gerade von einem anderen Spiel gesichert").arg(datei);
    case Speicherfehler::Voll:
        return nichtGesichert("der Datenträger ist voll");
    case Speicherfehler::KeinRecht:
        return nichtGesichert("dir fehlt das Recht, sie zu schreiben");
    case Speicherfehler::EinAusgabe:
        return nichtGesichert("der Datenträger meldet einen Fehler");
    case Speicherfehler::Unlesbar:
        return QStringLiteral("Datei %1 kann nicht gelesen werden und bleibt darum unverändert")
            .arg(datei);
    case Speicherfehler::NichtErstellt:
        break;
    }
    return QStringLiteral("Datei %1 kann nicht erstellt werden").arg(datei);
}

Speicherung
bestenlisteAktualisieren(const QString& pfad,
                         const std::function<Bestenliste(const Bestenliste&)>& aendern) {
    Speicherung s;
    const auto ende = [&s](const Ausgang& a) {
        s.stand = a.stand;
        s.fehler = a.keinPlatzDaneben ? Speicherfehler::KeinRecht : ursache(a.fehler);
        return s;
    };
    // Another game may replace or make the file between looking and locking: then again.
    constexpr int Versuche = 16;
    for (int versuch = 0; versuch < Versuche; ++versuch) {
        const std::optional<Ziel> ziel = aufloesen(pfad);
        if (!ziel || ziel->art == Ziel::Art::Ordner || ziel->art == Ziel::Art::Anderes) {
            s.fehler = Speicherfehler::NichtErstellt;
            return s;
        }
        if (ziel->art == Ziel::Art::Fehlt) {
            // Nothing to lock yet: the new file takes the name only while it is free.
            s.gelesen = Bestenliste::standard();
            s.geschrieben = aendern(*s.gelesen);
            const Ausgang a = ersetzen(*ziel, s.geschrieben.bytes());
            if (a.vergeben)
                continue;
            return ende(a);
        }
        // A descriptor for reading is enough for the lock; one for writing is needed only to
        // write in place.
        bool schreibbar = true;
        int fd = regulaerOeffnen(*ziel, O_RDWR);
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY)) {
            schreibbar = false;
            fd = regulaerOeffnen(*ziel, O_RDONLY);
        }
        if (fd < 0) {
            if (errno == ESTALE || errno == ENOENT)
                continue;
            s.fehler = errno == EACCES ? Speicherfehler::Unlesbar : ursache(errno);
            return s;
        }
        Deskriptor datei(fd);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR)
                continue;
            s.fehler = ursache(errno);
            return s;
        }
        // The name may have been given to a new file before the lock was ours.
        const std::optional<Ziel> gesperrt = aufloesen(pfad);
        if (!gesperrt || gesperrt->art != Ziel::Art::Datei || !gleicheDatei(*gesperrt, *ziel))
            continue;
        struct stat status {};
        const std::optional<QByteArray> alt =
            ::fstat(fd, &status) == 0 ? blockLesen(fd) : std::nullopt;
        // What cannot be read is not written over: its scores would be lost.
        if (!alt) {
            s.fehler = Speicherfehler::Unlesbar;
            return s;
        }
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
            a = ersetzen(*gesperrt, block);
        const bool anOrt = a.keinPlatzDaneben && schreibbar;
        if (anOrt)
            a = anOrtSchreiben(fd, *alt, status.st_size, block);
        // Given up before closing: a close that fails must not leave the lock held. The
        // close's error is the last word on a write in place.
        ::flock(fd, LOCK_UN);
        if (const int f = datei.schliessen(); f != 0 && a.fehler == 0 && anOrt)
            a.fehler = f;
        return ende(a);
    }
    s.fehler = Speicherfehler::NichtErstellt;
    return s;
}

void bestenlisteSpeichern(const Bestenliste& liste, const QString& pfad) {
    const Speicherung s =
        bestenlisteAktualisieren(pfad, [&liste](const Bestenliste&) { return liste; });
    if (s.fehler != Speicherfehler::Keiner)
        nichtErstellt(pfad);
}

Zusammengefuehrt nachtragen(Bestenliste liste, std::span<const Neueintrag> neue) {
    Zusammengefuehrt ergebnis{std::move(liste), -1};
    for (const Neueintrag& e : neue)
        ergebnis.platz = ergebnis.liste.eintragen(e.breite, e.punkte, e.name);
    return ergebnis;
}

Zusammengefuehrt bestenSichern(const QString& pfad, std::span<const Neueintrag> neue) {
    Zusammengefuehrt ergebnis;
    const Speicherung s = bestenlisteAktualisieren(pfad, [&](const Bestenliste& gelesen) {
        ergebnis = nachtragen(gelesen, neue);
        return ergebnis.liste;
    });
    if (s.fehler != Speicherfehler::Keiner)
        nichtErstellt(pfad);
    return ergebnis;
}

} // namespace quaderfall
