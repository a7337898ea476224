#pragma once

#include "game/spiel.h"
#include "game/steinmuster.h"

#include <QIcon>
#include <QImage>

#include <array>

namespace quaderfall {

// The 40 piece pictures of 80 x 80 pixels: picture t shows type t, picture t + 20 erases it
// by covering the type's cells with the field colour, silver (0xffc0c0c0).
// Pixels are either fully transparent or opaque. At `dichte` device pixels per logical pixel
// the pictures are drawn anew for that many pixels: 80 * dichte on a side.
std::array<QImage, BildAnzahl> SteinBilderRendern(int dichte = 1);

// The 40 pictures as the game draws them, packed, for `dichte` device pixels per logical pixel.
SteinBilder SteinBilderFuer(int dichte);

// The help button's glyph, 16 x 16 (or kante x kante for a denser screen) on a transparent
// background: normal or disabled image.
QImage HilfeGlyph(bool aktiviert, int kante = 16);

// The program's icon, a steaming cup on a saucer.
QIcon ProgrammIcon();

} // namespace quaderfall
