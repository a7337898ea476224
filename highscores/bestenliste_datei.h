#pragma once

#include "highscores/bestenliste.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <span>

namespace quaderfall {

// The file's name, in the working directory unless the player names another place.
inline const QString Top5Datei = QStringLiteral("Top5.dat");

// The only place that touches the highscore file. Errors are thrown as Fehler; their texts
// name the file by its file name alone, as the player knows it.
//
// Only regular files are read or written. A symbolic link is followed only when the player
// owns it, as the kernel does in shared folders: a link that someone else planted is treated
// as a file that cannot be opened, so the game never writes through it.

// No file (a directory of that name does not count): the defaults. Otherwise the first
// bytes of the file, at most 1760; a shorter file leaves the rest zero.
// Throws when the file exists but cannot be read.
Bestenliste BestenlisteLaden(const QString& pfad);

// Writes the 1760 bytes. A file of the player's own is replaced by a complete new one, so that
// it holds either the old or the new block, never a torn one. A file shared with others
// (another owner, more hard links) or in a folder that takes no new file is written in place,
// so that it keeps its owner, mode and links. Through the player's own link the target is
// written and the link stays. Throws when the file cannot be created or the block cannot be
// written, and when something other than a regular file stands at the path.
void BestenlisteSpeichern(const Bestenliste& liste, const QString& pfad);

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
Zusammengefuehrt Nachtragen(Bestenliste liste, std::span<const Neueintrag> neue);

// Saves this run's new entries without losing those of another game that shares the file:
// under a lock beside the file (behind the player's links) it is read again, the new entries go
// into what was read, and the result is written and returned. A file that cannot be read is not
// written over. A lock that another game holds longer than `warten` is reported as a failed save;
// one left by a process that has ended is taken over.
Zusammengefuehrt BestenSichern(const QString& pfad, std::span<const Neueintrag> neue,
                               std::chrono::milliseconds warten = std::chrono::seconds(3));

} // namespace quaderfall
