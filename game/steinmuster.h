#pragma once

#include <array>
#include <cstdint>

namespace quaderfall {

// The shape table: [type][column][row] of a piece's 4 x 4 box, 1 where the type covers that cell.
// Types run clockwise within a kind: 0-3 straight, 4-7 square, 8-11 T, 12-15 L, 16-19 S.
using SteinMusterTabelle = std::array<std::array<std::array<std::uint8_t, 4>, 4>, 20>;

constexpr int SteinTypen = 20;
constexpr int BildAnzahl = 2 * SteinTypen; // picture t draws type t, picture t + 20 erases it

struct BoxZelle {
    int c;
    int r;
};

namespace detail {
// Covered cells (c, r) of each type, four per type.
constexpr std::array<std::array<BoxZelle, 4>, SteinTypen> BedeckteZellen{{
    {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}}, {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}}, {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}, {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
    {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}, {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
    {{{1, 0}, {0, 1}, {1, 1}, {2, 1}}}, {{{0, 0}, {0, 1}, {1, 1}, {0, 2}}},
    {{{0, 0}, {1, 0}, {2, 0}, {1, 1}}}, {{{1, 0}, {0, 1}, {1, 1}, {1, 2}}},
    {{{0, 0}, {1, 0}, {2, 0}, {0, 1}}}, {{{0, 0}, {1, 0}, {1, 1}, {1, 2}}},
    {{{2, 0}, {0, 1}, {1, 1}, {2, 1}}}, {{{0, 0}, {0, 1}, {0, 2}, {1, 2}}},
    {{{0, 0}, {0, 1}, {1, 1}, {1, 2}}}, {{{1, 0}, {2, 0}, {0, 1}, {1, 1}}},
    {{{0, 0}, {0, 1}, {1, 1}, {1, 2}}}, {{{1, 0}, {2, 0}, {0, 1}, {1, 1}}},
}};

constexpr SteinMusterTabelle baueSteinMuster() {
    SteinMusterTabelle t{};
    for (int typ = 0; typ < SteinTypen; ++typ)
        for (const BoxZelle z : BedeckteZellen[typ])
            t[typ][z.c][z.r] = 1;
    return t;
}
} // namespace detail

constexpr SteinMusterTabelle SteinMuster = detail::baueSteinMuster();

// The four cells of its box that type `typ` covers: the one walk over a piece's shape.
constexpr const std::array<BoxZelle, 4>& bedeckteZellen(std::uint32_t typ) {
    return detail::BedeckteZellen[typ];
}

} // namespace quaderfall
