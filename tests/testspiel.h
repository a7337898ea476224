#pragma once

// A game for the rule tests: a picture that records what the rules tell it, a seeded random
// generator or a scripted one, and a clock the test sets by hand. Nothing here draws a pixel.

#include "game/spiel.h"
#include "zufallsfolge.h"

#include <QString>
#include <QStringList>
#include <QTest>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace quaderfall::test {

// Records every call of the rules as a line of text, and keeps which type each cell shows
// from the pieces, erasings, barriers and the clearing of the whole picture. Rows taken out
// are only recorded: where cells go then is the field picture's to show.
class Bildprotokoll : public Zellbild {
public:
    static constexpr int Leer = -1;

    QStringList aufrufe;

    // The type shown in field cell (spalte, reihe), or Leer; column 0 and row 0 included.
    int zelle(int spalte, int reihe) const { return m_zellen[spalte][reihe]; }
    // The calls since the last look, and from now on only the new ones.
    QStringList neue() { return std::exchange(aufrufe, {}); }

    void steinZeigen(std::uint32_t typ, int x, int y) override {
        aufrufe << stein("zeigen", typ, x, y);
        legen(typ, x, y, int(typ));
    }
    void steinLoeschen(std::uint32_t typ, int x, int y) override {
        aufrufe << stein("loeschen", typ, x, y);
        legen(typ, x, y, Leer);
    }
    void barriereSetzen(std::uint32_t typ, int x, int y) override {
        aufrufe << stein("barriere", typ, x, y);
        legen(typ, x, y, int(typ));
    }
    void BildLoeschen() override {
        aufrufe << QStringLiteral("BildLoeschen");
        for (auto& spalte : m_zellen)
            spalte.fill(Leer);
    }
    void SpielfeldPaintBoxPaint(std::uint32_t breite) override {
        aufrufe << QStringLiteral("paint %1").arg(breite);
    }
    void blinkenBeginnen() override { aufrufe << QStringLiteral("blinkenBeginnen"); }
    void blinkenAbbrechen() override { aufrufe << QStringLiteral("blinkenAbbrechen"); }
    void reihenBlinken(std::span<const std::uint32_t> reihen, std::uint32_t breite) override {
        aufrufe << reihenText("blinken", reihen, breite);
    }
    void reihenEntfernen(std::span<const std::uint32_t> reihen, std::uint32_t breite) override {
        aufrufe << reihenText("entfernen", reihen, breite);
    }

    static QString stein(const char* was, std::uint32_t typ, int x, int y) {
        return QStringLiteral("%1 %2 at %3,%4").arg(QLatin1String(was)).arg(typ).arg(x).arg(y);
    }
    static QString reihenText(const char* was, std::span<const std::uint32_t> reihen,
                              std::uint32_t breite) {
        QStringList liste;
        for (const std::uint32_t r : reihen)
            liste << QString::number(r);
        return QStringLiteral("%1 %2 of %3").arg(QLatin1String(was), liste.join(u',')).arg(breite);
    }

private:
    void legen(std::uint32_t typ, int x, int y, int wert) {
        for (const BoxZelle z : bedeckteZellen(typ)) {
            const int spalte = x + z.c + 1;
            const int reihe = y + z.r + 1;
            if (spalte >= 0 && reihe >= 0 && spalte < Raster && reihe < Raster)
                m_zellen[spalte][reihe] = wert;
        }
    }

    static constexpr int Raster = 29;
    std::array<std::array<int, Raster>, Raster> m_zellen = [] {
        std::array<std::array<int, Raster>, Raster> z{};
        for (auto& spalte : z)
            spalte.fill(Leer);
        return z;
    }();
};

struct TestSpiel {
    std::int64_t uhr = 1'000'000;
    std::mt19937 erzeuger;
    std::deque<std::uint32_t> folge;     // scripted numbers, used before the generator
    std::vector<std::uint32_t> bereiche; // the range of every number drawn, in order
    Bildprotokoll protokoll;             // what the rules told the picture, unless given one
    std::unique_ptr<Spiel> spiel;

    explicit TestSpiel(std::uint32_t seed = 1, Zellbild* bild = nullptr) : erzeuger(seed) {
        spiel = std::make_unique<Spiel>(
            bild ? *bild : protokoll,
            [this](std::uint32_t n) {
                bereiche.push_back(n);
                return naechsteZahl(folge, erzeuger, n);
            },
            [this] { return uhr; });
    }
    Spiel* operator->() { return spiel.get(); }
    Spiel& operator*() { return *spiel; }
};

// Places a piece in play at the given place, drawn as the fall tick draws a new one.
inline void steinSetzen(Spiel& s, std::uint32_t typ, std::int32_t x, std::int32_t y) {
    s.SteinTyp = typ;
    s.SteinX = x;
    s.SteinY = y;
    s.SteinFaellt = true;
    s.bild().steinZeigen(typ, x, y);
}

// Fills row `reihe` across the field's width in the grid, and lays each of its cells into the
// picture as a piece of type `typ`.
inline void reiheFuellen(Spiel& s, int reihe, std::uint32_t typ) {
    for (std::uint32_t c = 1; c <= s.Breite; ++c) {
        s.Spielfeld[c][reihe] = 1;
        s.bild().barriereSetzen(typ, int(c) - 1, reihe - 1);
    }
}

// A game in "waiting for a piece" with the screen showing the picture.
inline void bereit(Spiel& s) {
    s.starten();
    s.SpielfeldPaintBoxPaint();
}

// The clearing: the tick that finds the rows, then the nine blink ticks; false if none was full.
inline bool reihenLoeschen(Spiel& s) {
    if (!s.ReihenPruefen())
        return false;
    for (int i = 0; i < 9; ++i)
        s.LoeschTimerTimer();
    return true;
}

// Where marked cells go when full rows below them are taken out: old row, new row.
using Wege = std::vector<std::pair<int, int>>;

// Cells in rows 1 and 2, in the middle, right above and between cleared rows sink by the number
// of cleared rows below them; cells below the lowest cleared row stay.
inline void reihenUeberDerGeloeschtenFaelle() {
    QTest::addColumn<std::vector<int>>("volle");
    QTest::addColumn<Wege>("wohin");
    QTest::newRow("row 20") << std::vector<int>{20}
                            << Wege{{1, 2}, {2, 3}, {12, 13}, {19, 20}, {21, 21}, {25, 25}};
    QTest::newRow("rows 20 and 25")
        << std::vector<int>{20, 25} << Wege{{1, 3}, {2, 4}, {12, 14}, {19, 21}, {21, 22}, {24, 25}};
    QTest::newRow("rows 3 and 4, under the top rows")
        << std::vector<int>{3, 4} << Wege{{1, 3}, {2, 4}, {12, 12}, {25, 25}};
    QTest::newRow("row 2") << std::vector<int>{2} << Wege{{1, 2}, {12, 12}};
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
