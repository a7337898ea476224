#pragma once

// The random numbers of the test fixtures: scripted numbers first, each checked against the
// range asked for, then a seeded generator.

#include <QtGlobal>
#include <cstdint>
#include <deque>
#include <random>

namespace quaderfall::test {

inline std::uint32_t naechsteZahl(std::deque<std::uint32_t>& folge, std::mt19937& erzeuger,
                                  std::uint32_t n) {
    if (folge.empty())
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(erzeuger);
    const std::uint32_t wert = folge.front();
    folge.pop_front();
    if (wert >= n)
        qFatal("scripted number %u is outside 0 to %u", wert, n - 1);
    return wert;
}

} // namespace quaderfall::test
