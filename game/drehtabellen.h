#pragma once

#include <array>
#include <cstdint>

namespace quaderfall {

// One row of a turn table: the type after the turn and the shift of the box that keeps the
// pivot cell on its field cell.
struct Drehung {
    std::uint8_t neuerTyp;
    std::int8_t dx;
    std::int8_t dy;
};

using DrehTabelle = std::array<Drehung, 20>;

// Key "4": a quarter turn counter-clockwise.
constexpr DrehTabelle LinksDrehung{{
    {3, -2, +2},  {0, +1, -2}, {1, -1, +1}, {2, +2, -1},  // straight
    {7, 0, 0},    {4, 0, 0},   {5, 0, 0},   {6, 0, 0},    // square
    {11, 0, 0},   {8, -1, 0},  {9, +1, -1}, {10, 0, +1},  // T
    {15, +1, -1}, {12, 0, +1}, {13, 0, 0},  {14, -1, 0},  // L
    {19, 0, +1},  {16, 0, 0},  {17, -1, 0}, {18, +1, -1}, // S
}};

// Key "6": a quarter turn clockwise.
constexpr DrehTabelle RechtsDrehung{{
    {1, -1, +2}, {2, +1, -1},  {3, -2, +1},  {0, +2, -2},  // straight
    {5, 0, 0},   {6, 0, 0},    {7, 0, 0},    {4, 0, 0},    // square
    {9, +1, 0},  {10, -1, +1}, {11, 0, -1},  {8, 0, 0},    // T
    {13, 0, -1}, {14, 0, 0},   {15, +1, 0},  {12, -1, +1}, // L
    {17, 0, 0},  {18, +1, 0},  {19, -1, +1}, {16, 0, -1},  // S
}};

constexpr bool istQuadrat(std::uint32_t typ) {
    return typ >= 4 && typ <= 7;
}

} // namespace quaderfall
