#pragma once

#include "highscores/bestenliste_datei.h"

#include <QString>

#include <span>

namespace quaderfall {

// What the player reads about the highscore file. Every text names the file by its file name
// alone, as the player knows it, and has no full stop.

// The file exists but cannot be read at start-up.
QString ladefehlerText(const QString& pfad);

// The player's words for `fehler` with the file named by `pfad`.
// NichtErstellt gives the classic "Datei %s kann nicht erstellt werden".
QString speicherfehlerText(Speicherfehler fehler, const QString& pfad);

// The exit's text for a save that failed: the cause and, except for the classic text, which
// scores are lost.
QString verlustText(Speicherfehler fehler, const QString& pfad, std::span<const Neueintrag> neue);

// A name as the file will keep it: its first characters, "?" for what the file cannot hold,
// and "…" where it was cut.
QString gespeicherterName(const QString& name);

} // namespace quaderfall
