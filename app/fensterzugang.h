#pragma once

namespace quaderfall {

// Tells Qt to describe the game's window as a window: a plain top-level QWidget is only a
// "filler" to assistive technology, which then does not announce it or read its title. Also
// registers the controls' own descriptions. Once is enough; more calls do nothing.
void fensterZugangAnmelden();

} // namespace quaderfall
