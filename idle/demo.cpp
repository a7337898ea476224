/*
 * Puts one demo piece and the caption's two lines into the field picture. The piece's row is
 * stored in the game object before the picture is told to show it. The caption goes over as a
 * function, which copies prerendered lines at one device pixel per pixel and otherwise writes the
 * text with QPainter.
 */
#include "demo.h"

#include "field/feldbild.h"
#include "game/spiel.h"

#include "idle/abspann.h"
#include "idle/abspann_1x.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <iterator>

namespace quaderfall {

void DemoTimerTimer(Spiel& spiel) {
    spiel.NeuerStein();
    const auto hoehe = std::int32_t(Spiel::Hoehe);
    for (;;) {
        spiel.SteinY = std::int32_t(spiel.zufall(Spiel::Hoehe));
        // Up to here all four box rows fit, so no cell is checked. At SteinY = hoehe - 3, a cell
        // in column 0 or 1 is rejected in row 3 (hoehe + 1 > hoehe) but passes in row 2.
        if (spiel.SteinY <= hoehe - 4)
            break;
        // Rejected when a cell of box columns 0 and 1 and rows 1 to 3 lies below the field.
        const bool abgelehnt =
            std::ranges::any_of(bedeckteZellen(spiel.SteinTyp), [&spiel](const BoxZelle z) {
                return z.c <= 1 && z.r >= 1 && spiel.SteinY + z.r + 1 > hoehe;
            });
        if (!abgelehnt)
            break;
    }
    spiel.bild().steinZeigen(spiel.SteinTyp, spiel.SteinX, spiel.SteinY);
}

void AbspannZeichnen(const Spiel& spiel, Feldbild& feld) {
    const int s = abspannSchriftgroesse(spiel.Breite);
    const int x = int(spiel.Breite) * 10 - 4 * s;
    const int hoehe10 = int(Spiel::Hoehe) * 10;
    const std::array<std::pair<int, QString>, 2> zeilen{
        {{hoehe10 - 2 * s, abspannZeile1()}, {hoehe10, abspannZeile2()}}};
    // Kept by the field picture, which writes the caption again for another density.
    feld.abspannZeigen([s, x, zeilen](QImage& bild) {
        if (bild.devicePixelRatio() == 1) {
            // Drawn at build time: the same lines, as the same code wrote them.
            const auto groesse =
                std::find(std::begin(AbspannGroessen), std::end(AbspannGroessen), s);
            // The position of s in AbspannGroessen is the row in Zeilen, so both must keep the
            // same order and s must be one of the listed sizes.
            const auto* vorgerendert = abspann1x::Zeilen[groesse - std::begin(AbspannGroessen)];
            for (int i = 0; i < 2; ++i) {
                const abspann1x::Zeile& z = vorgerendert[i];
                // Wraps the pixel array without copying it; the rows are packed, hence the
                // explicit line length.
                const QImage zeile(reinterpret_cast<const uchar*>(z.pixel), z.breite, z.hoehe,
                                   z.breite * int(sizeof(QRgb)), QImage::Format_RGB32);
                rechteckKopieren(bild, QRect(QPoint(x, zeilen[i].first), zeile.size()), zeile,
                                 zeile.rect(), CopyMode::Kopieren);
            }
            return;
        }
        QPainter maler(&bild);
        maler.setFont(abspannSchrift(s));
        maler.setPen(Qt::black);
        for (const auto& [y, text] : zeilen)
            abspannZeileMalen(maler, x, y, text);
    });
}

} // namespace quaderfall
