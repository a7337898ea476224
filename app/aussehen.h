#pragma once

#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace quaderfall {

// The colours of the form and of the score panel.
constexpr QRgb Fensterfarbe = qRgb(89, 165, 234);
constexpr QRgb Punktefarbe = qRgb(239, 122, 16);

// The window's own colours: those of a light desktop, in every colour group and for every
// role, so that no desktop theme, colour scheme or style changes the look the game was laid
// out for. The window sets it before it builds its controls, which inherit all of it.
QPalette spielPalette();

// The window's own look, set before its controls: its palette, the form's colour and its face.
void fensterAussehen(QWidget* fenster);

// The window's face at a character height of `pixel` pixels.
QFont schrift(int pixel);

// The face and size of the window's text; as the application's font it is the only face the
// program loads.
QFont grundschrift();

// A label of the classic kind at `geometrie` in `parent`, in the face's height `pixel`, or in
// its parent's font for 0.
QLabel* label(QWidget* parent, const QRect& geometrie, const QString& text, int pixel = 0);

// The face of `w` a little narrower: for a caption whose face runs wider than its control was
// laid out for.
void enger(QWidget* w);

// Fills `w` with a colour of its own instead of its parent's.
void farbeSetzen(QWidget* w, QRgb farbe);

} // namespace quaderfall
