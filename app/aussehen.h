#pragma once

#include <QPalette>

namespace quaderfall {

// The window's own colours: those of a light desktop, in every colour group and for every
// role, so that no desktop theme, colour scheme or style changes the look the game was laid
// out for. The window sets it before it builds its controls, which inherit all of it.
QPalette spielPalette();

} // namespace quaderfall
