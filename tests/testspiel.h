#pragma once

// A game for the rule tests: simple pictures made from the shape table, a seeded random
// generator or a scripted one, and a clock the test sets by hand.

#include "field/feldbild.h"
#include "game/spiel.h"
#include "zufallsfolge.h"

#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace quaderfall::test {

// Picture t fills the covered cells of type t with a colour of its own, t + 20 with silver;
// `dichte` device pixels per logical pixel.
inline SteinBilder einfacheBilderMalen(int dichte = 1) {
    const int zelle = Zelle * dichte;
    SteinBilder bilder;
    for (int t = 0; t < BildAnzahl; ++t) {
        QImage bild(4 * zelle, 4 * zelle, QImage::Format_ARGB32);
        bild.fill(Qt::transparent);
        const int typ = t % SteinTypen;
        const QRgb farbe = t < SteinTypen ? qRgb(10 * typ, 255 - 10 * typ, 40) : Feldfarbe;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if (SteinMuster[typ][c][r])
                    for (int y = 0; y < zelle; ++y)
                        for (int x = 0; x < zelle; ++x)
                            bild.setPixel(c * zelle + x, r * zelle + y, farbe);
        bilder[t] = MaskiertesBild(bild);
    }
    return bilder;
}

inline const SteinBilder& einfacheBilder() {
    static const SteinBilder bilder = einfacheBilderMalen();
    return bilder;
}

inline QRgb bildFarbe(std::uint32_t typ) {
    return qRgb(10 * int(typ), 255 - 10 * int(typ), 40);
}

// Pictures that mark one cell: picture t fills the top-left cell of its box with the colour
// of type t (t + 20 with silver), whatever cells the type covers. For tests that lay colours
// into single cells of the picture.
inline const SteinBilder& zellBilder() {
    static const SteinBilder bilder = [] {
        SteinBilder b;
        for (int t = 0; t < BildAnzahl; ++t) {
            QImage bild(4 * Zelle, 4 * Zelle, QImage::Format_ARGB32);
            bild.fill(Qt::transparent);
            const auto typ = std::uint32_t(t % SteinTypen);
            for (int y = 0; y < Zelle; ++y)
                for (int x = 0; x < Zelle; ++x)
                    bild.setPixel(x, y, t < SteinTypen ? bildFarbe(typ) : Feldfarbe);
            b[t] = MaskiertesBild(bild);
        }
        return b;
    }();
    return bilder;
}

// Lays squares (type 4) as barriers over every cell of the field and the margins right and
// below it: the picture holds the colour of type 4 all over but for the left and top margin.
inline void feldFuellen(Feldbild& feld) {
    for (int x = 0; x < 26; x += 2)
        for (int y = 0; y < 26; y += 2)
            feld.barriereSetzen(4, x, y);
}

struct TestSpiel {
    std::int64_t uhr = 1'000'000;
    std::mt19937 erzeuger;
    std::deque<std::uint32_t> folge;     // scripted numbers, used before the generator
    std::vector<std::uint32_t> bereiche; // the range of every number drawn, in order
    std::unique_ptr<Feldbild> feld;
    std::unique_ptr<Spiel> spiel;

    explicit TestSpiel(std::uint32_t seed = 1, const SteinBilder& bilder = einfacheBilder())
        : erzeuger(seed), feld(std::make_unique<Feldbild>(bilder)) {
        spiel = std::make_unique<Spiel>(
            *feld,
            [this](std::uint32_t n) {
                bereiche.push_back(n);
                return naechsteZahl(folge, erzeuger, n);
            },
            [this] { return uhr; });
    }
    Spiel* operator->() { return spiel.get(); }
    Spiel& operator*() { return *spiel; }
};

// The colour in the middle of field cell (column, row) of an image.
inline QRgb zellFarbe(const QImage& bild, int spalte, int reihe) {
    return bild.pixel((spalte - 1) * Zelle + 10, (reihe - 1) * Zelle + 10);
}

// Places a piece in play at the given place, drawn as the fall tick draws a new one.
inline void steinSetzen(Spiel& s, std::uint32_t typ, std::int32_t x, std::int32_t y) {
    s.SteinTyp = typ;
    s.SteinX = x;
    s.SteinY = y;
    s.SteinFaellt = true;
    s.bild().steinZeigen(typ, x, y);
}

// A key between the ticks of a random game, as the window passes it on: a move only while a
// game runs. Slides and turns come often, drops rarely, and one key in twenty moves nothing.
inline void zufallsTaste(Spiel& s, int w) {
    using enum Zug;
    static constexpr std::optional<Zug> Tasten[] = {
        NachLinks,     NachLinks,    NachLinks,     NachLinks,     NachRechts,
        NachRechts,    NachRechts,   NachRechts,    Linksdrehung,  Linksdrehung,
        Linksdrehung,  Linksdrehung, Rechtsdrehung, Rechtsdrehung, Rechtsdrehung,
        Rechtsdrehung, SteinHalten,  SteinHalten,   FreierFall,    std::nullopt};
    if (const auto zug = Tasten[w % 20]; zug && s.FallTimer.interval() != 0)
        s.ziehen(*zug);
}

} // namespace quaderfall::test
