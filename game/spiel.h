#pragma once

#include "game/drehtabellen.h"
#include "game/steinmuster.h"
#include "game/zellbild.h"
#include "platform/timer.h"

#include <QObject>
#include <array>
#include <cstdint>
#include <functional>

namespace quaderfall {

constexpr std::uint32_t MinBreite = 4;
constexpr std::uint32_t MaxBreite = 25;
constexpr std::uint32_t StartBreite = 16;
// The player may ask for up to this many barrier rows.
constexpr std::uint32_t MaxBarrieren = 20;
constexpr std::uint32_t StartIntervall = 500;
constexpr std::uint32_t DemoIntervall = 800;

// Uniform whole number from 0 to n - 1.
using Zufall = std::function<std::uint32_t(std::uint32_t n)>;
// Milliseconds of a monotonic clock.
using Uhr = std::function<std::int64_t()>;

// The player's six moves on the piece in play.
enum class Zug { NachLinks, FreierFall, NachRechts, Linksdrehung, SteinHalten, Rechtsdrehung };

// The state of the game and its rules: the field, the piece in play, score and level, the
// barrier zone, the row clearing and the settings of the three timers. What happens in cells
// goes to the field picture through Zellbild, in the order the rules give.
//
// The members carry the game's own names and are public like the game's variables; the
// operations keep the invariants (a falling piece always fits).
class Spiel : public QObject {
    Q_OBJECT

public:
    // `bild` outlives the game.
    Spiel(Zellbild& bild, Zufall zufall, Uhr uhr);

    // --- Field and pieces
    std::uint32_t Breite = StartBreite;
    static constexpr std::uint32_t Hoehe = FeldHoehe;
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
    TimerEinstellung DemoTimer{DemoIntervall, true};

    Zellbild& bild() const { return m_bild; }

    std::uint32_t zufall(std::uint32_t n) { return m_zufall(n); }
    std::int64_t jetzt() const { return m_uhr(); }

    // --- Field, pieces, picture
    bool SteinPasst(std::uint32_t typ, std::int32_t x, std::int32_t y) const;
    void SteinVersetzen(std::uint32_t typ, std::int32_t x, std::int32_t y);
    // The paint box's repaint for the field's current width.
    void SpielfeldPaintBoxPaint();

    // --- Game cycle
    void starten(); // the game's part of the Start click
    void stoppen(); // the game's part of the Stopp click
    void SpielStarten();
    void NeuerStein();
    void FallTimerTimer();

    // --- Moves and turns
    void ziehen(Zug zug);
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
    void punkteGeaendert(std::uint32_t punkte);
    void levelGeaendert(std::uint32_t level);
    void spielZuEnde(); // a new piece did not fit

private:
    void punkteAnzeigen();
    // Marks the cells of the piece in play as occupied.
    void steinFestsetzen(std::uint32_t typ, std::int32_t x, std::int32_t y);
    void drehen(const Drehung& drehung);
    void animationAbbrechen();

    Zellbild& m_bild;
    Zufall m_zufall;
    Uhr m_uhr;
};

} // namespace quaderfall
