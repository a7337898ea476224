#pragma once

#include "highscores/bestenliste.h"

#include <QString>

namespace quaderfall {

// The only place that touches the highscore file. Errors are thrown as Fehler; their texts
// name the file by its file name alone, as the player knows it.

// No file (a directory of that name does not count): the defaults. Otherwise the first
// bytes of the file, at most 1760; a shorter file leaves the rest zero.
// Throws when the file exists but cannot be opened.
Bestenliste BestenlisteLaden(const QString& pfad);

// Writes the 1760 bytes so that the file holds either the old or the new block, never a torn
// one. Throws when the file cannot be created or the block cannot be written.
void BestenlisteSpeichern(const Bestenliste& liste, const QString& pfad);

} // namespace quaderfall
