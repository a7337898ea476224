#pragma once

#include "game/drehtabellen.h"
#include "game/geometrie.h"
#include "game/steinmuster.h"
#include "platform/canvas.h"
#include "platform/timer.h"

#include <QImage>
#include <QObject>
#include <array>
#include <cstdint>
#include <functional>

class QPainter;

namespace quaderfall {

constexpr std::uint32_t MinBreite = 4;
constexpr std::uint32_t MaxBreite = 25;
constexpr std::uint32_t StartIntervall = 500;

// Uniform whole number from 0 to n - 1.
using Zufall = std::function<std::uint32_t(std::uint32_t n)>;
// Milliseconds of a monotonic clock.
using Uhr = std::function<std::int64_t()>;
using SteinBilder = std::array<MaskiertesBild, BildAnzahl>;

// The state of the game and its rules: the field, the piece in play, score and level, the
// barrier zone, the row clearing, the settings of the three timers, the field picture
// `SpielBild` and the screen image that the field's paint box presents.
//
// The members carry the game's own names and are public like the game's variables; the
// operations keep the invariants (a falling piece always fits).
class Spiel : public QObject {
    Q_OBJECT

public:
    // `bilder` are drawn for `dichte` device pixels per logical pixel, a whole number.
    Spiel(SteinBilder bilder, Zufall zufall, Uhr uhr, int dichte = 1);

    // --- Field and pieces
    std::uint32_t Breite = 16;
    static constexpr std::uint32_t Hoehe = 25;
    // [column][row]; column 0 is the wall, row 0 lies above the field.
    std::array<std::array<std::uint8_t, 29>, 29> Spielfeld{};
    std::uint32_t SteinTyp = 0;
    std::int32_t SteinX = 0;
    std::int32_t SteinY = 0;
    bool SteinFaellt = false;

    // --- Game cycle
    bool Halten = false;
    std::uint32_t Punkte = 0;
    std::uint32_t Level = 1;
    std::int64_t LetzteStufe = 0; // monotonic ms of the start or the last level change

    // --- Barriers
    std::uint32_t Barrieren = 0;
    std::array<bool, 29> BarrierenReihe{};
    std::int32_t ErsteBarrierenReihe = 0;

    // --- Row clearing; a check at game start may find up to Hoehe rows.
    std::array<std::uint32_t, Hoehe> VolleReihen{};
    std::uint32_t VolleReihenZahl = 0;
    std::uint32_t BlinkZaehler = 0;

    // --- Timers
    TimerEinstellung FallTimer{0, true};
    TimerEinstellung LoeschTimer{50, false};
    TimerEinstellung DemoTimer{800, true};

    // --- Pictures
    // SpielBild and the screen hold device pixels: dichte() of them per logical pixel in each
    // direction. Every drawing operation takes logical coordinates, as the rules give them.
    QImage SpielBild;
    int dichte() const { return m_dichte; }
    // From now on draws at `dichte` with `bilder` drawn for it; what the picture and the
    // screen hold is carried over, scaled, and the screen shows it again.
    void dichteSetzen(int dichte, SteinBilder bilder);

    // What the paint box shows. After a repaint that copied, that is SpielBild inside the
    // copied rectangle, silver around it, and what was drawn straight onto its margins since:
    // the screen is then kept as those margins alone. Only while it differs more (rows
    // blinking, a change of the picture that waits for the repaint) is it held as an image.
    const QImage& bildschirm() const;
    // Paints the screen's logical rectangle `bereich` at the same place with `maler`.
    void bildschirmMalen(QPainter& maler, const QRect& bereich) const;
    bool bildschirmAlsBild() const { return !m_bildschirm.isNull(); }
    // SpielBild for a change that the screen shows only at the next repaint.
    QImage& bildFuerNeuzeichnen();
    CopyMode copyMode() const { return m_copyMode; }
    const SteinBilder& bilder() const { return m_bilder; }

    std::uint32_t zufall(std::uint32_t n) { return m_zufall(n); }
    std::int64_t jetzt() const { return m_uhr(); }

    // While the fall timer has an interval the keys belong to the game.
    bool tastenFuerSpiel() const { return FallTimer.interval() != 0; }

    // --- Field, pieces, picture
    bool SteinPasst(std::uint32_t typ, std::int32_t x, std::int32_t y) const;
    void SteinVersetzen(std::uint32_t typ, std::int32_t x, std::int32_t y);
    void BildLoeschen();
    void SpielfeldPaintBoxPaint();
    // Asks for one repaint of the field after the current event.
    void Invalidate();
    // Draws picture `index` at pixel (x, y): first on the screen, then into SpielBild.
    void bildZeichnen(std::uint32_t index, int x, int y);
    // Draws into the screen image alone, as the game draws straight onto the paint box.
    void aufBildschirmZeichnen(std::uint32_t index, int x, int y);

    // --- Game cycle
    void starten(); // the game's part of the Start click
    void stoppen(); // the game's part of the Stopp click
    void SpielStarten();
    void NeuerStein();
    void FallTimerTimer();

    // --- Moves and turns
    bool FormKeyPress(QChar zeichen); // true when the character is consumed
    void NachLinks();
    void FreierFall();
    void NachRechts();
    void Linksdrehung();
    void SteinHalten();
    void Rechtsdrehung();

    // --- Row clearing
    bool ReihenPruefen();
    void LoeschTimerTimer();

    // --- Barriers
    static std::uint32_t barrierenAnzahl(std::uint32_t barrieren, std::uint32_t breite) {
        return barrieren * breite / 10;
    }
    void BarrierenSetzen();

signals:
    void punkteGeaendert(const QString& text);
    void levelGeaendert(const QString& text);
    void spielZuEnde(); // a new piece did not fit
    void bildschirmGeaendert(const QRect& bereich);
    void neuZeichnenAngefordert();

private:
    void punkteAnzeigen();
    void drehen(const Drehung& drehung);
    void animationAbbrechen();
    QRect geraet(const QRect& logisch) const { return geraetePixel(logisch, m_dichte); }
    void steinZeichnen(QImage& ziel, std::uint32_t index, int x, int y) const;
    // The screen as an image of its own, from now until the next repaint that copies.
    void bildschirmFesthalten();
    // Paints the screen as the margins describe it onto an image of the field's size.
    void ansichtMalen(QImage& ziel) const;
    QRect kopierRechteck(int rechts) const { return ltrb(1, 1, rechts, int(Hoehe) * Zelle); }
    void raenderLeeren();

    SteinBilder m_bilder;
    Zufall m_zufall;
    Uhr m_uhr;
    int m_dichte = 1;
    // The screen as an image, or null while it is SpielBild with the margins below.
    QImage m_bildschirm;
    mutable QImage m_zusammengesetzt; // bildschirm() while there is no image
    // True until the first repaint: the screen is the panel's silver alone.
    bool m_schirmLeer = true;
    // The right edge (exclusive, logical) of the rectangle that the last repaint copied.
    int m_gezeigtRechts = 0;
    // What was drawn straight onto the margins of that rectangle since: the left column, the
    // top row, the field's last pixel column and its last pixel row. Transparent where not.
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
