#pragma once

// What quaderfall_bilder_vorrendern (tools/) rendered from the drawings when the program was
// built. Start-up on an ordinary screen then neither loads the SVG plugin nor renders a
// drawing: measured, 21 million instructions (30 % of start-up, about 10 ms) and 0.5 MB PSS
// less than rendering the pieces, glyph and icon there.

#include "field/canvas.h"

#include <QRgb>
#include <cstdint>

namespace quaderfall::vorgerendert {

// The runs of the 20 piece pictures at one device pixel per pixel, picture after picture;
// picture t has the runs from SteinSpannenAnfang[t] and the colours from SteinFarbenAnfang[t].
extern const MaskiertesBild::Spanne SteinSpannen[];
extern const QRgb SteinFarben[];
extern const std::uint32_t SteinSpannenAnfang[];
extern const std::uint32_t SteinFarbenAnfang[];

// Square images, premultiplied ARGB, row after row.
extern const QRgb Hilfe16[];
extern const QRgb HilfeAus16[];
extern const QRgb Hilfe32[];
extern const QRgb HilfeAus32[];
extern const QRgb Icon16[];
extern const QRgb Icon32[];
extern const QRgb Icon48[];

} // namespace quaderfall::vorgerendert
