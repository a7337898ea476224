#pragma once

#include "game/geometrie.h"
#include "game/steinmuster.h"
#include "platform/canvas.h"

#include <QImage>
#include <QObject>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

class QPainter;

namespace quaderfall {

using SteinBilder = std::array<MaskiertesBild, BildAnzahl>;

// The field picture `SpielBild` and the screen that the field's paint box presents, both at
// device pixels: dichte() of them per logical pixel in each direction. Every operation takes
// logical coordinates, as the rules give them; the rules never read pixels back.
//
// The screen is in one of three states:
//
//   state                    | what the paint box shows          | kept as
//   -------------------------+-----------------------------------+-------------------------------
//   before the first repaint | the panel's silver                | nothing
//   after a repaint copied   | SpielBild in the copied rectangle,| SpielBild and the four margins
//                            | silver around it, and what was    | (left column, top row, the
//                            | drawn straight onto the margins   | field's last pixel column and
//                            |                                   | row) as transparent strips
//   otherwise                | its own image: a change of        | an image of its own until the
//                            | SpielBild waits for the repaint,  | next repaint that copies
//                            | rows blink, the repaint inverts   |
//
// Keeping the screen as margins saves the second 502 x 502 image for as long as nothing but
// moving pieces changes it, which is most of a game: measured, 1 MB less PSS at one device
// pixel per pixel (4 MB at two), and a repaint with its paint 2 to 3 times cheaper (29 against
// 63 us at width 16), since it copies nothing.
class Feldbild : public QObject {
    Q_OBJECT

public:
    // `bilder` are drawn for `dichte` device pixels per logical pixel, a whole number.
    explicit Feldbild(SteinBilder bilder, int dichte = 1);

    const QImage& SpielBild() const { return m_spielBild; }
    int dichte() const { return m_dichte; }
    const SteinBilder& bilder() const { return m_bilder; }
    CopyMode copyMode() const { return m_copyMode; }

    // From now on draws at `dichte` with `bilder` drawn for it. The picture drawn last, the
    // piece in play or the one that just came to rest, is drawn anew for the new density; the
    // rest of what the picture and the screen hold is carried over, scaled (which picture lies
    // in which settled cell is not recorded), and the screen shows it again.
    void dichteSetzen(int dichte, SteinBilder bilder);

    // What the paint box shows, as an image of the field's size; for tests and benchmarks,
    // which read every pixel a player would see. The paint box uses bildschirmMalen().
    const QImage& bildschirm() const;
    // Paints the screen's logical rectangle `bereich` at the same place with `maler`.
    void bildschirmMalen(QPainter& maler, const QRect& bereich) const;
    // For tests: whether the screen is held as an image of its own.
    bool bildschirmAlsBild() const { return !m_bildschirm.isNull(); }

    // SpielBild for a change that the screen shows only at the next repaint.
    QImage& bildFuerNeuzeichnen();

    // Draws picture `index` at pixel (x, y): first on the screen, then into SpielBild.
    void bildZeichnen(std::uint32_t index, int x, int y);
    // Draws into the screen image alone, as the game draws straight onto the paint box.
    void aufBildschirmZeichnen(std::uint32_t index, int x, int y);
    // Draws into SpielBild alone; the screen shows it at the next repaint.
    void insBildZeichnen(std::uint32_t index, int x, int y);

    // Clears SpielBild to the field colour and asks for a repaint.
    void BildLoeschen();
    // Asks for one repaint of the field after the current event.
    void Invalidate();
    // The repaint: copies SpielBild's rectangle of a field `breite` cells wide onto the screen
    // under the copy mode.
    void SpielfeldPaintBoxPaint(std::uint32_t breite);
    void copyModeSetzen(CopyMode modus) { m_copyMode = modus; }

    // The strips of `reihen` in a field `breite` cells wide, copied from SpielBild onto the
    // screen under the copy mode: during the clearing they invert.
    void reihenBlinken(std::span<const std::uint32_t> reihen, std::uint32_t breite);
    // Takes `reihen`, top to bottom, out of SpielBild: what lies above each sinks by one row.
    void reihenEntfernen(std::span<const std::uint32_t> reihen, std::uint32_t breite);

signals:
    void bildschirmGeaendert(const QRect& bereich);
    void neuZeichnenAngefordert();

private:
    QRect geraet(const QRect& logisch) const { return geraetePixel(logisch, m_dichte); }
    void steinZeichnen(QImage& ziel, std::uint32_t index, int x, int y) const;
    // The screen as an image of its own, from now until the next repaint that copies.
    void bildschirmFesthalten();
    // Paints the screen as the margins describe it onto an image of the field's size.
    void ansichtMalen(QImage& ziel) const;
    void raenderLeeren();

    SteinBilder m_bilder;
    int m_dichte = 1;
    QImage m_spielBild;
    // The screen as an image, or null while it is SpielBild with the margins below.
    QImage m_bildschirm;
    mutable QImage m_zusammengesetzt; // bildschirm() while there is no image
    // True until the first repaint: the screen is the panel's silver alone.
    bool m_schirmLeer = true;
    // The right edge (exclusive, logical) of the rectangle that the last repaint copied.
    int m_gezeigtRechts = 0;
    // What was drawn straight onto the margins of that rectangle since. Transparent where not.
    struct Rand {
        QRect ort; // logical
        QImage bild;
    };
    std::array<Rand, 4> m_raender;
    // Every column of the screen image from this one (logical) to the right is silver.
    int m_silberAb = 0;
    CopyMode m_copyMode = CopyMode::Kopieren;
    bool m_neuZeichnenAngefordert = false;
    // The piece picture drawn last onto the screen and into SpielBild, while it lies there
    // whole: until it is erased, the picture is cleared or rows are taken out.
    struct Gezeichnet {
        std::uint32_t index;
        int x;
        int y;
    };
    std::optional<Gezeichnet> m_letzterStein;
};

} // namespace quaderfall
