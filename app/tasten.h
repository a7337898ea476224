#pragma once

#include "game/spiel.h"

#include <QChar>
#include <QString>

#include <optional>

namespace quaderfall {

// The move that a typed character asks for: the digits 1 to 6, from the number row or the
// keypad alike. Any other character asks for none.
std::optional<Zug> zugFuer(QChar zeichen);

// The character that a key with `text` and `modifiers` types as the game knows it, or none.
// X11 gives some keys a text that types nothing in a classic edit box: Delete carries DEL, and
// Ctrl or Alt with a digit carries the digit. With Ctrl only control characters count as
// typed, as with Ctrl+letters. A key with Alt moves nothing, yet Qt's edit box would type it
// into the name, so it gives U+0000, which is no game key and is swallowed during a game.
std::optional<QChar> getipptesZeichen(const QString& text, Qt::KeyboardModifiers modifiers);

} // namespace quaderfall
