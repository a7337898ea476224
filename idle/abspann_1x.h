#pragma once

// The caption's lines as quaderfall_abspann_vorrendern (tools/) wrote them at build time, for
// one device pixel per pixel: for each size of AbspannGroessen, both lines with their silver
// background. Copying them instead of writing the text saves the font engine's set-up at
// start-up: measured, 3.9 million instructions, about 6 % of start-up (3 ms).

#include <QRgb>

namespace quaderfall::abspann1x {

struct Zeile {
    int breite;
    int hoehe;
    const QRgb* pixel; // Format_RGB32, row after row
};

extern const Zeile Zeilen[6][2];

} // namespace quaderfall::abspann1x
