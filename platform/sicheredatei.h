#pragma once

// Files that must survive a kill, a full disk and a shared folder: opening without following
// someone else's links, writing a block in place with a way back, replacing a file whole, and
// the cause of a failure in the user's terms. Nothing here knows what the files hold.

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quaderfall {

// Why a write did not reach a file, in the user's terms.
enum class Speicherfehler {
    Keiner,
    Belegt,            // another program holds the file's lock right now
    Voll,              // no room left on the disk, or the file may not grow
    KeinRecht,         // the user may not write the file or into its folder
    Schreibgeschuetzt, // the file system is mounted read-only
    EinAusgabe,        // the disk reported an error
    Unlesbar,          // the file cannot be read, so it is left as it is
    NichtErstellt,     // no regular file can stand at the name (a folder, a pipe, a name too long)
};

// The cause behind the error number `fehler`; Keiner for 0.
Speicherfehler ursache(int fehler);

namespace sicheredatei {

// What a write left in the file.
enum class Stand { Nicht, Drin, Ungewiss };

// What stands at the end of a path once the user's own links are followed.
struct Ziel {
    enum class Art { Fehlt, Datei, Ordner, Anderes };
    Art art = Art::Fehlt;
    QByteArray pfad; // no link; where a missing file would be made
    struct stat status {};
};

// Follows links that the user owns, hop by hop as the kernel would. Nothing when a link
// belongs to someone else, the links run in a circle, or the path cannot be examined.
std::optional<Ziel> aufloesen(const QString& pfad);

// The same name for the same file.
bool gleicheDatei(const Ziel& a, const Ziel& b);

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
int regulaerOeffnen(const Ziel& ziel, int modus);

// The first bytes of the file, at most `hoechstens`. Nothing when it cannot be read.
std::optional<QByteArray> blockLesen(int fd, qsizetype hoechstens);
std::optional<QByteArray> dateiLesen(const Ziel& ziel, qsizetype hoechstens);

// How a write ended.
struct Ausgang {
    Stand stand = Stand::Nicht;
    int fehler = 0;                // the first error, 0 when none
    bool keinPlatzDaneben = false; // nothing written: the folder takes no new file
    bool vergeben = false;         // nothing written: another program made the file meanwhile
};

// Writes the block into a new file beside the target and puts it in the target's place, so
// that the target holds the old or the new block, never a torn one; the folder is synced
// after. A new file in a folder that its group or everyone may write into is made writable
// for them too, whatever the umask, so that all who share the folder can save into it; a
// replaced file keeps its group and mode.
Ausgang ersetzen(const Ziel& ziel, const QByteArray& block);

// Overwrites the file itself: it keeps its inode, owner, mode and hard links. `alt` is what it
// held, `altGroesse` its length; a write that fails part-way puts the old bytes back.
Ausgang anOrtSchreiben(int fd, const QByteArray& alt, off_t altGroesse, const QByteArray& block);

} // namespace sicheredatei

} // namespace quaderfall
