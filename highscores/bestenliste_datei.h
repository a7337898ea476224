#pragma once

#include "highscores/bestenliste.h"
#include "platform/sicheredatei.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace quaderfall {

// The file's name, in the working directory unless the player names another place.
inline const QString Top5Datei = QStringLiteral("Top5.dat");

// The only place that touches the highscore file. Errors are thrown as Fehler or returned as a
// Speicherfehler; their texts are in bestentexte.h.
//
// Only regular files are read or written. A symbolic link is followed only when the player
// owns it, as the kernel does in shared folders: a link that someone else planted is treated
// as a file that cannot be opened, so the game never writes through it.

// No file (a directory of that name does not count): the defaults. Otherwise the first
// bytes of the file, at most 1760; a shorter file leaves the rest zero.
// Throws when the file exists but cannot be read.
Bestenliste bestenlisteLaden(const QString& pfad);

// The outcome of one save.
struct Speicherung {
    // Whether the table meant to be written is what the file holds now. Ungewiss only when a
    // failure also kept the file from being read back.
    using Stand = sicheredatei::Stand;

    Speicherfehler fehler = Speicherfehler::Keiner;
    Stand stand = Stand::Nicht;
    // What the file held under the lock (the defaults when there was none), if it was read.
    std::optional<Bestenliste> gelesen;
    // The table that was written or meant to be.
    Bestenliste geschrieben;
};

// One save under the file's own lock: the file is read, `aendern` makes the new table from what
// it holds, and that table is written. `aendern` may be called again when another game replaced
// the file meanwhile; the last call counts.
//
// The lock is the kernel's advisory lock on the file itself, which any game reaching it through
// hard links, symbolic links or another folder shares, and which dies with its holder. It is
// never waited for: a lock that another game holds gives Belegt at once.
//
// A file of the player's own with no other name is replaced by a complete new one, synced, the
// folder synced after the rename; a kill at any moment leaves the old or the new table and no
// other file. A file shared with others (another owner, more hard links) or in a folder that
// takes no new file is written in place, so that it keeps its owner, mode and links: the whole
// block is written and read back, and a write that fails part-way puts the old block back.
// Through the player's own link the target is written and the link stays. A file that cannot be
// read is not written over; nor is something other than a regular file.
Speicherung bestenlisteAktualisieren(const QString& pfad,
                                     const std::function<Bestenliste(const Bestenliste&)>& aendern);

// A score that this run entered into its tables.
struct Neueintrag {
    std::uint32_t breite = 0;
    std::uint32_t punkte = 0;
    QString name;
};

struct Zusammengefuehrt {
    Bestenliste liste;
    // Where the last of the new entries stands in it, or -1.
    int platz = -1;
};

// Enters `neue` in order into `liste`, each by the rule of Bestenliste::eintragen.
Zusammengefuehrt nachtragen(Bestenliste liste, std::span<const Neueintrag> neue);

} // namespace quaderfall
