#pragma once

#include <QFont>
#include <QString>
#include <cstdint>

class QPainter;

namespace quaderfall {

// The caption's font size in points for a field width.
int abspannSchriftgroesse(std::uint32_t breite);

// The caption's face at a size in points, at the 96 pixels per inch the window is laid out for.
QFont abspannSchrift(int punkte);

QString abspannZeile1();
QString abspannZeile2();

// The sizes in points that the caption takes, smallest first.
constexpr int AbspannGroessen[] = {8, 9, 10, 11, 12, 14};

// Writes one line with its top-left corner at (x, y) in the painter's font, on an opaque
// background of the picture's silver brush.
void abspannZeileMalen(QPainter& maler, int x, int y, const QString& text);

} // namespace quaderfall
