#pragma once

#include "game/zellbild.h"

#include <QRgb>

namespace quaderfall {

constexpr QRgb Feldfarbe = 0xffc0c0c0;       // clSilver, the empty field
constexpr int Zelle = 20;                    // pixels per cell
constexpr int FeldUnten = FeldHoehe * Zelle; // the bottom edge of the last row, exclusive
constexpr int BildSeite = FeldUnten + 2;     // the field picture: 25 cells and the two margins

} // namespace quaderfall
