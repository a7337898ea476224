#include "sicheredatei.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <climits>
#include <fcntl.h>

namespace quaderfall {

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
        return Speicherfehler::KeinRecht;
    case EROFS:
        return Speicherfehler::Schreibgeschuetzt;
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

namespace sicheredatei {

namespace {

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
    const std::optional<QByteArray> zurueck = blockLesen(fd, block.size());
    if (!zurueck)
        return errno;
    return zurueck->startsWith(block) ? 0 : EIO;
}

QByteArray ordnerVon(const QByteArray& pfad) {
    const qsizetype schnitt = pfad.lastIndexOf('/');
    return schnitt < 0 ? QByteArray(".") : pfad.left(std::max<qsizetype>(schnitt, 1));
}

// 0, or the error of syncing the folder that holds `pfad`. A file system that cannot sync a
// folder, or a folder that the user may not read, is left as it is.
int ordnerSyncen(const QByteArray& pfad) {
    Deskriptor d(::open(ordnerVon(pfad).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.fd() < 0)
        return errno == EACCES || errno == EPERM ? 0 : errno;
    if (::fsync(d.fd()) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

Ausgang fehlschlag(int fehler, Stand stand = Stand::Nicht) {
    return {stand, fehler};
}

// The mode for a new file in `ordner` that was made with `modus`: those who may write into the
// folder may write the file too, as in a repository that a group shares. Whatever the umask
// took away from them; nothing for a folder only its owner may write.
mode_t geteilterModus(const QByteArray& ordner, mode_t modus) {
    struct stat status {};
    if (::stat(ordner.constData(), &status) != 0)
        return modus;
    if (status.st_mode & S_IWGRP)
        modus |= S_IRGRP | S_IWGRP;
    if (status.st_mode & S_IWOTH)
        modus |= S_IROTH | S_IWOTH;
    return modus;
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

} // namespace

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

std::optional<QByteArray> blockLesen(int fd, qsizetype hoechstens) {
    QByteArray bytes(hoechstens, Qt::Uninitialized);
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

std::optional<QByteArray> dateiLesen(const Ziel& ziel, qsizetype hoechstens) {
    Deskriptor datei(regulaerOeffnen(ziel, O_RDONLY));
    if (datei.fd() < 0)
        return std::nullopt;
    return blockLesen(datei.fd(), hoechstens);
}

bool gleicheDatei(const Ziel& a, const Ziel& b) {
    return a.pfad == b.pfad && a.status.st_dev == b.status.st_dev &&
           a.status.st_ino == b.status.st_ino;
}

namespace {

// The file that takes the target's place, while it is written. It has no name where the file
// system allows, so that a kill leaves nothing behind; otherwise, and once it is named beside
// the target, a name of its own that goes again on every way out, unless a rename took it.
class NeueDatei {
public:
    NeueDatei() = default;
    NeueDatei(const NeueDatei&) = delete;
    NeueDatei& operator=(const NeueDatei&) = delete;
    ~NeueDatei() {
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }

    // 0, or the error of making the file beside `ziel` with `modus`.
    int anlegen(const QByteArray& ziel, mode_t modus) {
        int fd = ::open(ordnerVon(ziel).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, modus);
        // Where the file system has no unnamed files, a named one.
        if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
            for (int versuch = 0; versuch < 16 && fd < 0; ++versuch) {
                const QByteArray name =
                    ziel + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
                fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            modus);
                if (fd >= 0)
                    m_name = name;
                else if (errno != EEXIST)
                    break;
            }
        }
        if (fd < 0)
            return errno;
        m_datei.emplace(fd);
        return 0;
    }

    int fd() const { return m_datei->fd(); }
    bool benannt() const { return !m_name.isEmpty(); }
    const QByteArray& name() const { return m_name; }

    // Gives the file the name `pfad` too, which must be free: 0, or the error.
    int benennen(const QByteArray& pfad) {
        if (m_name.isEmpty())
            return sicheredatei::benennen(fd(), pfad);
        return ::link(m_name.constData(), pfad.constData()) == 0 ? 0 : errno;
    }
    // Names the unnamed file `pfad`, its own name from now on: 0, or the error.
    int eigenenNamenGeben(const QByteArray& pfad) {
        const int f = sicheredatei::benennen(fd(), pfad);
        if (f == 0)
            m_name = pfad;
        return f;
    }
    // The file's own name is gone: a rename gave it to the target.
    void umbenannt() { m_name.clear(); }
    int schliessen() { return m_datei->schliessen(); }

private:
    std::optional<Deskriptor> m_datei;
    QByteArray m_name;
};

Ausgang keinPlatzDaneben(int fehler) {
    Ausgang a = fehlschlag(fehler);
    a.keinPlatzDaneben = true;
    return a;
}

// Gives the new file `fd` its group and mode: a replacement's those of `ziel`, a new file the
// shared mode of its folder. Nothing, or how the write ended.
std::optional<Ausgang> rechteGeben(int fd, const struct stat& neuStatus, const Ziel& ziel) {
    const mode_t modus = neuStatus.st_mode & 07777;
    if (ziel.art == Ziel::Art::Fehlt) {
        const mode_t geteilt = geteilterModus(ordnerVon(ziel.pfad), modus);
        if (geteilt != modus && ::fchmod(fd, geteilt) != 0)
            return fehlschlag(errno);
        return std::nullopt;
    }
    // The new file's group is the user's or, in a setgid folder, the folder's. A group the user
    // may not give keeps the file where it is.
    if (neuStatus.st_gid != ziel.status.st_gid && ::fchown(fd, uid_t(-1), ziel.status.st_gid) != 0)
        return keinPlatzDaneben(errno);
    if (::fchmod(fd, ziel.status.st_mode & 07777) != 0)
        return fehlschlag(errno);
    return std::nullopt;
}

// Gives the written file the name of a target that is not there yet, only while the name is
// still free: another program that made the file meanwhile wins, and the caller writes into
// that file instead. Nothing, or how the write ended.
std::optional<Ausgang> alsNeueDateiBenennen(NeueDatei& datei, const Ziel& ziel) {
    const int f = datei.benennen(ziel.pfad);
    if (f == EEXIST) {
        Ausgang a;
        a.vergeben = true;
        return a;
    }
    if (f != 0)
        return fehlschlag(f);
    return std::nullopt;
}

// Gives the unnamed file a name beside the target, for the rename.
std::optional<Ausgang> danebenBenennen(NeueDatei& datei, const Ziel& ziel) {
    const QByteArray daneben = ziel.pfad + ".neu";
    int f = datei.eigenenNamenGeben(daneben);
    if (f == EEXIST) {
        // Left by a program killed at this very step: under the lock nobody else uses it.
        struct stat alt {};
        if (::lstat(daneben.constData(), &alt) == 0 && S_ISREG(alt.st_mode))
            ::unlink(daneben.constData());
        f = datei.eigenenNamenGeben(daneben);
    }
    // A name that someone else keeps there leaves the file to be written in place.
    if (f == EEXIST)
        return keinPlatzDaneben(f);
    if (f != 0)
        return fehlschlag(f);
    return std::nullopt;
}

// Puts the written file in the target's place by a rename. Nothing, or how the write ended.
std::optional<Ausgang> anDieStelleSetzen(NeueDatei& datei, const Ziel& ziel,
                                         const struct stat& neuStatus) {
    // A file system without unnamed files gave it a name of its own already.
    if (!datei.benannt()) {
        if (auto ende = danebenBenennen(datei, ziel))
            return ende;
    }
    if (::rename(datei.name().constData(), ziel.pfad.constData()) == 0) {
        datei.umbenannt();
        return std::nullopt;
    }
    const int f = errno;
    // A rename can fail after the fact; the name tells whether it happened.
    const auto jetzt = inode(ziel.pfad);
    if (!jetzt)
        return fehlschlag(f, Stand::Ungewiss);
    const bool drin = *jetzt == std::pair{neuStatus.st_dev, neuStatus.st_ino};
    if (drin)
        datei.umbenannt();
    return fehlschlag(f, drin ? Stand::Drin : Stand::Nicht);
}

} // namespace

// The new file is made and written beside the target, synced, and then given the target's
// name; a name left from a kill at that moment is cleared by the next write, under the caller's
// lock.
Ausgang ersetzen(const Ziel& ziel, const QByteArray& block) {
    const bool neu = ziel.art == Ziel::Art::Fehlt;
    NeueDatei datei;
    // A new file gets the usual mode less the umask; a replacement gets the old one.
    if (const int f = datei.anlegen(ziel.pfad, neu ? 0666 : 0600))
        return f == EACCES || f == EPERM || f == EROFS ? keinPlatzDaneben(f) : fehlschlag(f);
    struct stat neuStatus {};
    if (::fstat(datei.fd(), &neuStatus) != 0)
        return fehlschlag(errno);
    if (auto ende = rechteGeben(datei.fd(), neuStatus, ziel))
        return *ende;
    qsizetype geschrieben = 0;
    if (const int f = blockSchreiben(datei.fd(), block, geschrieben))
        return fehlschlag(f);
    if (::fdatasync(datei.fd()) != 0)
        return fehlschlag(errno);
    if (auto ende =
            neu ? alsNeueDateiBenennen(datei, ziel) : anDieStelleSetzen(datei, ziel, neuStatus))
        return *ende;
    // The new name must outlive a power cut too.
    Ausgang a{Stand::Drin, ordnerSyncen(ziel.pfad)};
    if (const int f = datei.schliessen(); f != 0 && a.fehler == 0)
        a.fehler = f;
    return a;
}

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
        return fehlschlag(f, heil ? Stand::Nicht : Stand::Ungewiss);
    }
    // Written before it is cut, so that no moment leaves it empty. From here on the file holds
    // the new block, whatever fails.
    if (altGroesse != off_t(block.size()) && ::ftruncate(fd, off_t(block.size())) != 0)
        return fehlschlag(errno, Stand::Drin);
    if (::fdatasync(fd) != 0)
        return fehlschlag(errno, Stand::Drin);
    return {Stand::Drin};
}

} // namespace sicheredatei

} // namespace quaderfall
