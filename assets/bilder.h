#pragma once

#include "game/steinmuster.h"

#include <QIcon>
#include <QImage>

#include <array>

namespace quaderfall {

// The 40 piece pictures of 80 x 80 pixels: picture t shows type t, picture t + 20 erases it
// by covering the type's cells with the field colour, silver (0xffc0c0c0).
// Pixels are either fully transparent or opaque.
std::array<QImage, BildAnzahl> SteinBilderRendern();

// The help button's glyph, 16 x 16 (or kante x kante for a denser screen) on a transparent
// background: normal or disabled image.
QImage HilfeGlyph(bool aktiviert, int kante = 16);

// The program's icon, a steaming cup on a saucer.
QIcon ProgrammIcon();

} // namespace quaderfall
