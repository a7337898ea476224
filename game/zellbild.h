#pragma once

#include <cstdint>
#include <span>

namespace quaderfall {

constexpr std::uint32_t FeldHoehe = 25; // rows of the field, the game's Hoehe

// What the rules tell the field picture, in cells and rows; the picture decides the pixels.
// (x, y) is where a piece's box begins, as the rules count a piece's place: its top-left cell
// is column x + 1, row y + 1. The calls come in the order the rules make them.
class Zellbild {
public:
    virtual ~Zellbild() = default;

    // A piece of type `typ` appears, first on the screen, then in the picture.
    virtual void steinZeigen(std::uint32_t typ, int x, int y) = 0;
    // The cells of a piece of type `typ` go back to the empty field, likewise.
    virtual void steinLoeschen(std::uint32_t typ, int x, int y) = 0;
    // A barrier piece is laid into the picture; the screen shows it at the next repaint.
    virtual void barriereSetzen(std::uint32_t typ, int x, int y) = 0;
    // The whole field is empty again; a repaint is asked for.
    virtual void BildLoeschen() = 0;
    // The repaint of a field `breite` cells wide.
    virtual void SpielfeldPaintBoxPaint(std::uint32_t breite) = 0;

    // Full rows were found: the clearing begins.
    virtual void blinkenBeginnen() = 0;
    // The clearing was cut short.
    virtual void blinkenAbbrechen() = 0;
    // One blink of `reihen` in a field `breite` cells wide.
    virtual void reihenBlinken(std::span<const std::uint32_t> reihen, std::uint32_t breite) = 0;
    // The end of the clearing: `reihen`, top to bottom, are taken out and what lies above each
    // sinks by one row; a repaint is asked for.
    virtual void reihenEntfernen(std::span<const std::uint32_t> reihen, std::uint32_t breite) = 0;

protected:
    Zellbild() = default;
    Zellbild(const Zellbild&) = default;
    Zellbild& operator=(const Zellbild&) = default;
};

} // namespace quaderfall
