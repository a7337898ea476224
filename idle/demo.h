#pragma once

namespace quaderfall {

class Spiel;

// One demo piece at a random place, drawn on the screen and into the picture; the grid is
// never consulted and nothing is erased.
void DemoTimerTimer(Spiel& spiel);

// The two caption lines, written into the picture with their opaque silver background.
void AbspannZeichnen(Spiel& spiel);

} // namespace quaderfall
