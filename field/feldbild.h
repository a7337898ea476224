#pragma once

#include "field/canvas.h"
#include "field/geometrie.h"
#include "game/steinmuster.h"
#include "game/zellbild.h"

#include <QImage>
#include <QObject>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

class QPainter;

namespace quaderfall {

using SteinBilder = std::array<MaskiertesBild, BildAnzahl>;

// The piece pictures at a density, for each size its cells take. Where a cell of 20 pixels spans
// a whole number of device pixels one set serves every cell. Elsewhere a cell is the floor or
// the ceiling of that many device pixels wide and high, by where it lies, and each of those
// sizes has a set drawn for cells of exactly that size (21 x 20 at 1.0417: the drawing stretched
// by 21 / 20 across only): the field is drawn cell by cell, each cut from the set for its size,
// so no picture is scaled from pixels and no cell overlaps its neighbours. At most four sets.
class SteinBildSaetze {
public:
    // One set for every cell, for a density whose cells are whole; implicit, as that is the
    // common case.
    SteinBildSaetze(SteinBilder bilder) : m_saetze{{QSize(), std::move(bilder)}} {}
    // The sets for the sizes of the cells at `dichte`, each made by `machen` for cells of that
    // many device pixels.
    SteinBildSaetze(qreal dichte, const std::function<SteinBilder(QSize zelle)>& machen);

    // The set for cells of `zelle` device pixels.
    const SteinBilder& fuer(QSize zelle) const;
    const SteinBilder& erster() const { return m_saetze.front().second; }

private:
    std::vector<std::pair<QSize, SteinBilder>> m_saetze;
};

// Writes the credit caption onto an image of the field, at the image's device pixel ratio.
using AbspannMaler = std::function<void(QImage& bild)>;

// The field picture `SpielBild` and the screen that the field's paint box presents, both at
// device pixels: dichte() of them per logical pixel in each direction. Where a cell of 20 pixels
// spans a whole number of them every picture is drawn whole; elsewhere cell by cell, the cells of
// whole device pixels next to each other (see SteinBildSaetze). The rules (through Zellbild) and
// the demo say what happens in cells: a piece picture shown or erased, a barrier piece laid, rows
// blinking or taken out, the field cleared, the caption put on. Pixel positions, the copy mode and
// the repaint requests are this class's own.
//
// What lies in each cell is recorded beside the pixels (26 x 26 cells, 33 kB): the pictures in
// it, bottom to top, each as its type and which cell of its box lies here, the caption, and a
// silver line where a row taken out left its last pixel row empty. The last pixel column of a cell
// has a record of its own, as the taking out of rows leaves the field's last pixel column where it
// is. The pixels are drawn as the rules draw them, operation by operation (where cells differ in
// size, rows taken out are drawn anew from the record, as a row's pixels do not fit the row below
// it); the record is what lets the whole field be drawn anew for another density (the window
// moved to a screen of another scale): every picture drawn for that density, nothing scaled from
// pixels of another. Keeping the stack of pictures, not only the top one, matters because pictures
// have transparent pixels: demo pieces fall on each other and on the caption, and what lies under
// them shows through. The screen is not recorded: after a change of density it shows what a
// repaint of the last width shows, with blinking rows as they were, and the repaint that follows
// every change of the picture makes it whole.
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
class Feldbild : public QObject, public Zellbild {
    Q_OBJECT

public:
    // `bilder` are drawn for `dichte` device pixels per logical pixel.
    explicit Feldbild(SteinBildSaetze bilder, qreal dichte = 1);

    const QImage& SpielBild() const { return m_spielBild; }
    qreal dichte() const { return m_dichte; }
    const SteinBilder& bilder() const { return m_bilder.erster(); }
    CopyMode copyMode() const { return m_copyMode; }

    // From now on draws at `dichte` with `bilder` drawn for it: the picture is drawn anew from
    // what lies in each cell, and the screen shows it as a repaint of the last width would,
    // with rows that blink inverted as they were.
    void dichteSetzen(qreal dichte, SteinBildSaetze bilder);

    // What the paint box shows, as an image of the field's size; for tests and benchmarks,
    // which read every pixel a player would see. The paint box uses bildschirmMalen().
    const QImage& bildschirm() const;
    // Paints the screen's device pixels `geraet` with `maler`, which paints in the screen's
    // device pixels.
    void bildschirmMalen(QPainter& maler, const QRect& geraet) const;
    // For tests: whether the screen is held as an image of its own.
    bool bildschirmAlsBild() const { return m_schirm == Schirm::EigenesBild; }

    // --- What the rules say, in cells (Zellbild). (x, y) is where the picture's box begins, as
    // the rules count a piece's place: its top-left cell is column x + 1, row y + 1.
    // A piece picture, first on the screen, then into SpielBild.
    void steinZeigen(std::uint32_t typ, int x, int y) override;
    // The cells of a piece of type `typ` back to the field colour, likewise.
    void steinLoeschen(std::uint32_t typ, int x, int y) override;
    // A barrier piece, into SpielBild; the screen shows it at the repaint this asks for.
    void barriereSetzen(std::uint32_t typ, int x, int y) override;
    // The credit caption written by `maler` into SpielBild; shown at the repaint it asks for.
    void abspannZeigen(AbspannMaler maler);

    // Clears SpielBild to the field colour and asks for a repaint.
    void BildLoeschen() override;
    // Asks for one repaint of the field after the current event.
    void Invalidate();
    // The repaint: copies SpielBild's rectangle of a field `breite` cells wide onto the screen
    // under the copy mode.
    void SpielfeldPaintBoxPaint(std::uint32_t breite) override;

    // Full rows found: from now on the copies invert.
    void blinkenBeginnen() override;
    // The clearing cut short: the copies copy again.
    void blinkenAbbrechen() override;
    // The strips of `reihen` in a field `breite` cells wide, copied from SpielBild onto the
    // screen under the copy mode: during the clearing they invert.
    void reihenBlinken(std::span<const std::uint32_t> reihen, std::uint32_t breite) override;
    // The end of the blinking: the copies copy again, `reihen`, top to bottom, are taken out
    // of SpielBild (what lies above each sinks by one row) and a repaint is asked for.
    void reihenEntfernen(std::span<const std::uint32_t> reihen, std::uint32_t breite) override;

    // SpielBild as the record of the cells draws it: the picture drawn anew.
    QImage ausZellenGemalt() const;

signals:
    // The screen's logical rectangle `bereich` has changed.
    void bildschirmGeaendert(const QRect& bereich);
    void neuZeichnenAngefordert();

private:
    // One thing lying in a cell: a piece picture (art is its type), the caption, or the silver
    // line of a row taken out. (x, y) is the cell of a picture's box that lies here, so the
    // record moves with the rows unchanged; for the caption, y is the row it was written in.
    struct Lage {
        std::uint8_t art;
        std::int8_t x;
        std::int8_t y;
        bool operator==(const Lage&) const = default;
    };
    static constexpr std::uint8_t Abspann = 100;
    static constexpr std::uint8_t Linie = 101;
    // What lies in a cell, bottom to top. Demo pieces pile up without end, so the lowest goes
    // when the stack is full: under seven pictures it hardly ever shows.
    struct Stapel {
        std::array<Lage, 8> lagen{};
        std::uint8_t anzahl = 0;
        void auflegen(Lage lage);
        bool operator==(const Stapel&) const = default;
    };
    struct Inhalt {
        Stapel ganz;         // the cell
        Stapel letzteSpalte; // its last pixel column
    };
    // [column][row], both 0 to 25: row 0 and column 0 are the cells above and left of the
    // field, whose last pixels are the picture's margins.
    static constexpr int Zellen = 26;
    using Raster = std::array<std::array<Inhalt, Zellen>, Zellen>;

    QRect geraet(const QRect& logisch) const { return geraetePixel(logisch, m_dichte); }
    QPoint geraet(QPoint logisch) const {
        return {geraeteKante(logisch.x(), m_dichte), geraeteKante(logisch.y(), m_dichte)};
    }
    // Draws picture `index` with its box at cell (x, y) onto the screen: onto its image, or
    // onto the margins where that is all the screen needs.
    void aufBildschirmZeichnen(std::uint32_t index, int x, int y);
    // The same into SpielBild and the record of the cells.
    void insBildZeichnen(std::uint32_t index, int x, int y);
    // Draws picture `index` with its box at cell (x, y) onto `ziel`, whose top-left pixel is
    // the field's device pixel `versatz`.
    void steinMalen(QImage& ziel, std::uint32_t index, int x, int y, QPoint versatz = {}) const;
    // Draws cell (c, r) of picture `index`'s box into the device pixels `zelle` of `ziel`,
    // clipped to `ausschnitt`.
    void zelleMalen(QImage& ziel, std::uint32_t index, int c, int r, const QRect& zelle,
                    const QRect& ausschnitt) const;
    // The device pixels that picture `index` with its box at cell (x, y) may cover.
    QRect deckendeFlaeche(std::uint32_t index, int x, int y) const;
    // Draws cell (spalte, reihe) of `bild` anew from the record.
    void zelleNeuMalen(QImage& bild, int spalte, int reihe, const QImage& abspann) const;
    // The caption on transparent ground, at the field's size; null if none is shown.
    QImage abspannBild() const;
    // Notes what picture `index` at cell (x, y) does to the cells it covers.
    void vermerken(std::uint32_t index, int x, int y);
    void zellenLeeren();
    // Draws a cell's stack into `ziel`, clipped to the device pixels `ausschnitt`.
    void stapelMalen(QImage& ziel, const Stapel& stapel, int spalte, int reihe,
                     const QRect& ausschnitt, const QImage& abspann) const;
    // The screen as an image of its own, from now until the next repaint that copies.
    void bildschirmFesthalten();
    // Drops the screen's own image and empties the margins.
    void ohneEigenesBild();
    // Paints the screen as the margins describe it onto an image of the field's size.
    void ansichtMalen(QImage& ziel) const;
    void raenderLeeren();
    // The screen as it was shown, drawn anew after a change of density.
    void bildschirmWiederherstellen();
    // Copies the strips of the rows that blink onto the screen under `modus`.
    void streifenKopieren(CopyMode modus);

    SteinBildSaetze m_bilder;
    qreal m_dichte = 1;
    QImage m_spielBild;
    Raster m_zellen{};
    AbspannMaler m_abspann;
    // Which of the three states the screen is in (see the table above).
    enum class Schirm { Leer, Kopiert, EigenesBild };
    Schirm m_schirm = Schirm::Leer;
    // The screen's image while it is EigenesBild, else null.
    QImage m_bildschirm;
    mutable QImage m_zusammengesetzt; // bildschirm() while it is not EigenesBild

    // The right edge (exclusive, logical) of the rectangle that the last repaint copied.
    int m_gezeigtRechts = 0;
    // Whether the last repaint inverted, and which rows blinked since, an odd number of times.
    bool m_schirmInvertiert = false;
    std::vector<std::uint32_t> m_blinkReihen;
    std::uint32_t m_blinkBreite = 0;
    bool m_blinkUmgekehrt = false;
    // While the screen is Kopiert: what was drawn straight onto the margins of that rectangle
    // since. Transparent where not.
    struct Rand {
        QRect ort; // logical
        QImage bild;
    };
    std::array<Rand, 4> m_raender;
    // Every column of the screen image from this one (logical) to the right is silver.
    int m_silberAb = 0;
    CopyMode m_copyMode = CopyMode::Kopieren;
    bool m_neuZeichnenAngefordert = false;
};

} // namespace quaderfall
