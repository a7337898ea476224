#include "bestenliste_datei.h"

#include "platform/fehler.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <optional>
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
    throw Fehler(
        QStringLiteral("Datei %1 kann nicht erstellt werden").arg(QFileInfo(pfad).fileName()));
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
    explicit Deskriptor(int fd) : m_fd(fd) {}
    ~Deskriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;

    int fd() const { return m_fd; }
    // Closing can report the last failed write back: it counts.
    bool schliessen() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

// Opens the regular file that `ziel` found, and only that one: no link, no pipe that would
// block, nothing swapped in since it was looked at.
int regulaerOeffnen(const Ziel& ziel, int modus) {
    const int fd = ::open(ziel.pfad.constData(), modus | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_dev != ziel.status.st_dev || status.st_ino != ziel.status.st_ino) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The first bytes of the file, at most a block. Nothing when it cannot be read.
std::optional<QByteArray> dateiLesen(const Ziel& ziel) {
    Deskriptor datei(regulaerOeffnen(ziel, O_RDONLY));
    if (datei.fd() < 0)
        return std::nullopt;
    QByteArray bytes(Bestenliste::Groesse, Qt::Uninitialized);
    qsizetype gelesen = 0;
    while (gelesen < bytes.size()) {
        const ssize_t n =
            ::read(datei.fd(), bytes.data() + gelesen, size_t(bytes.size() - gelesen));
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

bool allesSchreiben(int fd, const QByteArray& block) {
    qsizetype geschrieben = 0;
    while (geschrieben < block.size()) {
        const ssize_t n = ::pwrite(fd, block.constData() + geschrieben,
                                   size_t(block.size() - geschrieben), off_t(geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        geschrieben += n;
    }
    return ::fdatasync(fd) == 0;
}

enum class Ersetzt { Ja, KeinPlatzDaneben, Fehlschlag };

// Writes the block into a new file beside the target and renames it over the target, so that
// the target holds the old or the new block, never a torn one.
Ersetzt ersetzen(const Ziel& ziel, const QByteArray& block) {
    const bool neu = ziel.art == Ziel::Art::Fehlt;
    QByteArray name;
    int fd = -1;
    for (int versuch = 0; versuch < 16 && fd < 0; ++versuch) {
        name = ziel.pfad + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // A new file gets the usual mode less the umask; a replacement gets the old one.
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    neu ? 0666 : 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? Ersetzt::KeinPlatzDaneben : Ersetzt::Fehlschlag;
    Deskriptor datei(fd);
    auto wegwerfen = qScopeGuard([&name] { ::unlink(name.constData()); });
    if (!neu) {
        // The new file's group is the player's or, in a setgid folder, the folder's. A group
        // the player may not give keeps the file where it is.
        struct stat status {};
        if (::fstat(fd, &status) != 0)
            return Ersetzt::Fehlschlag;
        if (status.st_gid != ziel.status.st_gid && ::fchown(fd, uid_t(-1), ziel.status.st_gid) != 0)
            return Ersetzt::KeinPlatzDaneben;
        if (::fchmod(fd, ziel.status.st_mode & 07777) != 0)
            return Ersetzt::Fehlschlag;
    }
    if (!allesSchreiben(fd, block) || !datei.schliessen() ||
        ::rename(name.constData(), ziel.pfad.constData()) != 0)
        return Ersetzt::Fehlschlag;
    wegwerfen.dismiss();
    return Ersetzt::Ja;
}

// Overwrites the file itself: it keeps its inode, owner, mode and hard links.
bool anOrtSchreiben(const Ziel& ziel, const QByteArray& block) {
    Deskriptor datei(regulaerOeffnen(ziel, O_WRONLY));
    // Written before it is cut, so that no moment leaves it empty.
    return datei.fd() >= 0 && allesSchreiben(datei.fd(), block) &&
           ::ftruncate(datei.fd(), off_t(block.size())) == 0 && ::fdatasync(datei.fd()) == 0 &&
           datei.schliessen();
}

} // namespace

Bestenliste BestenlisteLaden(const QString& pfad) {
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

namespace {

// What `aufloesen` found, if it is somewhere a block may be written.
Ziel beschreibbar(const std::optional<Ziel>& ziel, const QString& pfad) {
    if (!ziel || ziel->art == Ziel::Art::Ordner || ziel->art == Ziel::Art::Anderes)
        nichtErstellt(pfad);
    return *ziel;
}

void schreiben(const Ziel& ziel, const QByteArray& block, const QString& pfad) {
    // Only a file of the player's own with no other name may become a new file; any other
    // keeps its identity. A folder that lets only the file itself be written has no room for
    // a new one beside it: then too the file is written in place, as the game always could.
    const bool eigen = ziel.art == Ziel::Art::Fehlt ||
                       (ziel.status.st_uid == ::geteuid() && ziel.status.st_nlink == 1);
    const Ersetzt ersetzt = eigen ? ersetzen(ziel, block) : Ersetzt::KeinPlatzDaneben;
    if (ersetzt == Ersetzt::Ja)
        return;
    if (ersetzt == Ersetzt::Fehlschlag || ziel.art == Ziel::Art::Fehlt ||
        !anOrtSchreiben(ziel, block))
        nichtErstellt(pfad);
}

} // namespace

void BestenlisteSpeichern(const Bestenliste& liste, const QString& pfad) {
    schreiben(beschreibbar(aufloesen(pfad), pfad), liste.bytes(), pfad);
}

Zusammengefuehrt Nachtragen(Bestenliste liste, std::span<const Neueintrag> neue) {
    Zusammengefuehrt ergebnis{std::move(liste), -1};
    for (const Neueintrag& e : neue)
        ergebnis.platz = ergebnis.liste.eintragen(e.breite, e.punkte, e.name);
    return ergebnis;
}

Zusammengefuehrt BestenSichern(const QString& pfad, std::span<const Neueintrag> neue,
                               std::chrono::milliseconds warten) {
    // The lock lies beside the file itself, so that games reaching it through links of
    // their own share it too.
    const Ziel vorher = beschreibbar(aufloesen(pfad), pfad);
    QLockFile sperre(QFile::decodeName(vorher.pfad) + QStringLiteral(".lock"));
    // Without room for a lock beside the file (a folder that lets only the file itself be
    // written) the save goes on unlocked; a lock that another game keeps is not waited for
    // beyond `warten`.
    if (!sperre.tryLock(warten) && sperre.error() != QLockFile::PermissionError)
        nichtErstellt(pfad);

    const Ziel ziel = beschreibbar(aufloesen(pfad), pfad);
    // A link changed while the lock was awaited: that lock guards another file.
    if (ziel.pfad != vorher.pfad)
        nichtErstellt(pfad);
    Bestenliste gelesen = Bestenliste::standard();
    if (ziel.art == Ziel::Art::Datei) {
        // What cannot be read is not written over: its scores would be lost.
        const std::optional<QByteArray> bytes = dateiLesen(ziel);
        if (!bytes)
            nichtErstellt(pfad);
        gelesen = Bestenliste::ausBytes(*bytes);
    }
    Zusammengefuehrt ergebnis = Nachtragen(std::move(gelesen), neue);
    schreiben(ziel, ergebnis.liste.bytes(), pfad);
    return ergebnis;
}

} // namespace quaderfall
