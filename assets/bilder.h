#pragma once

#include "field/feldbild.h"
#include "game/steinmuster.h"

#include <QIcon>
#include <QImage>

#include <array>

namespace quaderfall {

// The 40 piece pictures of 80 x 80 pixels: picture t shows type t, picture t + 20 erases it
// by covering the type's cells with the field colour, silver (0xffc0c0c0).
// Pixels are either fully transparent or opaque. At `dichte` device pixels per logical pixel
// (20 * dichte whole) the pictures are drawn anew for that many pixels: 80 * dichte on a side.
// The game draws the packed pictures of steinBildSaetzeFuer(); these images are for the tests.
std::array<QImage, BildAnzahl> steinBilderRendern(qreal dichte = 1);

// The 40 pictures as the game draws them, packed, for `dichte` device pixels per logical pixel.
// At 1 they come as rendered when the program was built, at any other density from the
// drawings.
SteinBilder steinBilderFuer(qreal dichte);

// The pictures for every size of cell the field has at `dichte`: the one set of
// steinBilderFuer() where 20 * dichte is whole, else one drawn for each size.
SteinBildSaetze steinBildSaetzeFuer(qreal dichte);

// The help button's glyph, 16 x 16 (or kante x kante for a denser screen) on a transparent
// background: normal or disabled image. 16 and 32 come as rendered when the program was built.
QImage hilfeGlyph(bool aktiviert, int kante = 16);

// The help button's glyph as an icon: at every size it is asked for, such as 16 logical pixels
// at 1.25 or 3 device pixels per pixel (20 or 48 pixels), it is drawn at that size, never
// scaled from another one.
QIcon hilfeIcon();

// The program's icon, a steaming cup on a saucer, at 16, 32 and 48 pixels.
QIcon programmIcon();

// Straight from the drawings (SVG), the one source of every picture:
SteinBilder steinBilderAusSvg(qreal dichte);
// For cells of w x h device pixels: the drawing scaled by w / 20 across and h / 20 down.
SteinBilder steinBilderFuerZelle(QSize zelle);
MaskiertesBild loeschBildGepackt(int typ, qreal dichte);
MaskiertesBild loeschBildGepackt(int typ, QSize zelle);
QImage hilfeGlyphAusSvg(bool aktiviert, int kante);
QImage programmIconAusSvg(int kante);

// The sizes of the icon, and of the glyph at one and two pixels per point (the sizes that come
// as rendered when the program was built; others are drawn when first asked for).
constexpr std::array<int, 3> IconKanten{16, 32, 48};
constexpr std::array<int, 2> GlyphKanten{16, 32};

} // namespace quaderfall
