#pragma once

namespace quaderfall {

class Feldbild;
class Spiel;

// One demo piece at a random place, drawn on the screen and into the picture; the grid is
// never consulted and nothing is erased.
void DemoTimerTimer(Spiel& spiel);

// The two caption lines for the game's width, written into the field picture `feld` with their
// opaque silver background.
void AbspannZeichnen(const Spiel& spiel, Feldbild& feld);

} // namespace quaderfall
