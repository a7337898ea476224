#pragma once

// The field picture's tests: simple piece pictures made from the shape table, and a game whose
// picture is a real Feldbild.

#include "field/feldbild.h"
#include "testspiel.h"

namespace quaderfall::test {

// The colour that the test pictures of type `typ` draw in.
inline QRgb bildFarbe(std::uint32_t typ) {
    return qRgb(10 * int(typ), 255 - 10 * int(typ), 40);
}

// Picture t fills the covered cells of type t with a colour of its own, t + 20 with silver;
// `dichte` device pixels per logical pixel.
inline SteinBilder einfacheBilderMalen(int dichte = 1) {
    const int zelle = Zelle * dichte;
    SteinBilder bilder;
    for (int t = 0; t < BildAnzahl; ++t) {
        QImage bild(4 * zelle, 4 * zelle, QImage::Format_ARGB32);
        bild.fill(Qt::transparent);
        const auto typ = std::uint32_t(t % SteinTypen);
        const QRgb farbe = t < SteinTypen ? bildFarbe(typ) : Feldfarbe;
        for (const BoxZelle z : bedeckteZellen(typ))
            rechteckFuellen(bild, QRect(z.c * zelle, z.r * zelle, zelle, zelle), farbe);
        bilder[t] = MaskiertesBild(bild);
    }
    return bilder;
}

inline const SteinBilder& einfacheBilder() {
    static const SteinBilder bilder = einfacheBilderMalen();
    return bilder;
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
            rechteckFuellen(bild, QRect(0, 0, Zelle, Zelle),
                            t < SteinTypen ? bildFarbe(typ) : Feldfarbe);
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

// The colour in the middle of field cell (column, row) of an image.
inline QRgb zellFarbe(const QImage& bild, int spalte, int reihe) {
    return bild.pixel((spalte - 1) * Zelle + 10, (reihe - 1) * Zelle + 10);
}

// Holds the picture, so that it is made before the game that draws into it.
struct FeldbildHalter {
    std::unique_ptr<Feldbild> feld;
};

// A test game that draws into a Feldbild.
struct FeldSpiel : FeldbildHalter, TestSpiel {
    explicit FeldSpiel(std::uint32_t seed = 1, const SteinBilder& bilder = einfacheBilder())
        : FeldbildHalter{std::make_unique<Feldbild>(bilder)}, TestSpiel(seed, feld.get()) {}
};

} // namespace quaderfall::test
