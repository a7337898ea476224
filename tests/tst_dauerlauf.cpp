// A long run of games without a window: a seeded stream of the six keys and of timer ticks over
// every width and barrier count, with the game's invariants checked after every step, and the
// field picture checked against the one drawn anew from its record of the cells at every piece
// laid to rest and at the end of every game.

#include "assets/bilder.h"
#include "field/feldbild.h"
#include "game/spiel.h"
#include "testspiel.h"

#include <QTest>
#include <cstring>
#include <random>

using namespace quaderfall;

namespace {

// Plays seeded games back to back and compares the picture with the grid: a free cell must be
// plain Feldfarbe throughout, an occupied one must not. The test calls the timer handlers itself
// and moves its own clock, so it never waits for real time. Pruefer only reads the game and
// returns an empty string when nothing is wrong, otherwise a text naming the first mismatch. After
// a step the grid is checked first, then the cells around the piece, and at intervals the whole
// field.
constexpr int Innen = 18; // a cell's inner pixels, clear of its neighbours' edges

SteinBilder echteBilder() {
    const auto gerendert = steinBilderRendern();
    SteinBilder bilder;
    for (int i = 0; i < BildAnzahl; ++i)
        bilder[i] = MaskiertesBild(gerendert[i]);
    return bilder;
}

class Pruefer {
public:
    Pruefer(const Spiel& s, const Feldbild& feld) : m_s(s), m_feld(feld) {}

    // SteinX and SteinY lie one before the 4x4 box of the piece: with SteinX = 3 the box covers
    // columns 4 to 7, and column 5 reads pattern column 1. The range tests must stay ahead of the
    // SteinMuster lookup, as callers ask about cells outside the box.
    bool imStein(int c, int r) const {
        if (!m_s.SteinFaellt)
            return false;
        const int bc = c - m_s.SteinX - 1;
        const int br = r - m_s.SteinY - 1;
        return bc >= 0 && bc < 4 && br >= 0 && br < 4 && SteinMuster[m_s.SteinTyp][bc][br];
    }

    // Free cells outside the piece show only silver, occupied cells something else.
    QString zelle(int c, int r) const {
        bool nurSilber = true;
        const int x0 = (c - 1) * Zelle + 2;
        const int y0 = (r - 1) * Zelle + 2;
        for (int y = y0; y < y0 + Innen && nurSilber; ++y) {
            const auto* zeile = reinterpret_cast<const QRgb*>(m_feld.SpielBild().constScanLine(y));
            for (int x = x0; x < x0 + Innen; ++x)
                if (zeile[x] != Feldfarbe) {
                    nurSilber = false;
                    break;
                }
        }
        const bool belegt = m_s.Spielfeld[c][r] == 1 || imStein(c, r);
        if (belegt == nurSilber)
            return QStringLiteral("cell %1,%2: %3 but the picture shows %4")
                .arg(c)
                .arg(r)
                .arg(belegt ? "occupied" : "free", nurSilber ? "silver" : "a piece");
        return {};
    }

    // Clamped to columns 1 to Breite and rows 1 to Hoehe, so a caller may pass a box that hangs
    // over an edge.
    QString bereich(int c0, int r0, int c1, int r1) const {
        for (int c = std::max(c0, 1); c <= std::min(c1, int(m_s.Breite)); ++c)
            for (int r = std::max(r0, 1); r <= std::min(r1, int(Spiel::Hoehe)); ++r)
                if (QString f = zelle(c, r); !f.isEmpty())
                    return f;
        return {};
    }

    QString gitter() const {
        for (int c = 0; c < 29; ++c)
            for (int r = 0; r < 29; ++r)
                if (m_s.Spielfeld[c][r] > 1)
                    return QStringLiteral("grid value %1 at %2,%3")
                        .arg(m_s.Spielfeld[c][r])
                        .arg(c)
                        .arg(r);
        for (std::uint32_t r = 1; r <= Spiel::Hoehe; ++r)
            if (m_s.Spielfeld[0][r] != 1)
                return QStringLiteral("wall broken in row %1").arg(r);
        if (m_s.SteinFaellt && !m_s.SteinPasst(m_s.SteinTyp, m_s.SteinX, m_s.SteinY))
            return QStringLiteral("the piece in play does not fit");
        return {};
    }

    // SpielBild equals the picture drawn anew from the record of the cells: a change that
    // reaches the pixels and not the record would show only after a change of density.
    QString aufzeichnung() const {
        const QImage neu = m_feld.ausZellenGemalt();
        const QImage& bild = m_feld.SpielBild();
        // Byte for byte, row by row: QImage's own comparison goes pixel by pixel.
        const auto zeileGleich = [&](int y) {
            return std::memcmp(bild.constScanLine(y), neu.constScanLine(y),
                               std::size_t(bild.width()) * sizeof(QRgb)) == 0;
        };
        int y0 = 0;
        while (y0 < bild.height() && zeileGleich(y0))
            ++y0;
        if (y0 == bild.height())
            return {};
        for (int y = y0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (bild.pixel(x, y) != neu.pixel(x, y))
                    return QStringLiteral("SpielBild differs from the picture drawn from the "
                                          "record of the cells, first at pixel %1,%2 (cell %3,%4)")
                        .arg(x)
                        .arg(y)
                        .arg((x + Zelle - 1) / Zelle)
                        .arg((y + Zelle - 1) / Zelle);
        return {};
    }

private:
    const Spiel& m_s;
    const Feldbild& m_feld;
};

} // namespace

class TestDauerlauf : public QObject {
    Q_OBJECT

private slots:
    void millionTakte() {
        std::mt19937 strom(20261215);
        std::int64_t uhr = 0;
        Feldbild feld(echteBilder());
        Spiel s(
            feld,
            [&strom](std::uint32_t n) {
                return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(strom);
            },
            [&uhr] { return uhr; });
        const Pruefer pruefer(s, feld);

        std::uniform_int_distribution<int> wurf(0, 99);
        std::uint64_t takte = 0;
        int spiele = 0;
        std::uint32_t punkte = 0;
        std::uint32_t level = 0;
        const auto neuesSpiel = [&] {
            s.stoppen();
            s.Breite = MinBreite + std::uint32_t(spiele % 22);
            s.Barrieren = std::uint32_t((spiele * 7) % 21);
            s.starten();
            ++spiele;
            punkte = 0;
            level = 1;
            const QString f = pruefer.bereich(1, 1, 25, 25);
            QVERIFY2(f.isEmpty(), qPrintable(f));
        };
        neuesSpiel();
        while (takte < 1'000'000) {
            const int c0 = s.SteinFaellt ? s.SteinX + 1 : 1;
            const int r0 = s.SteinFaellt ? s.SteinY + 1 : 1;
            const bool fielVorher = s.SteinFaellt;
            bool alles = false;
            const int w = wurf(strom);
            if (w < 40) {
                // A key between ticks; drops are rarer so that stacks build up.
                test::zufallsTaste(s, w);
            } else if (s.LoeschTimer.laeuft()) {
                s.LoeschTimerTimer();
                alles = !s.LoeschTimer.enabled();
                ++takte;
            } else if (s.FallTimer.laeuft()) {
                uhr += s.FallTimer.interval();
                s.FallTimerTimer();
                ++takte;
            }
            if (!s.FallTimer.laeuft() && !s.LoeschTimer.laeuft()) {
                // Game over, or stalled at the last level.
                const QString f = pruefer.aufzeichnung();
                QVERIFY2(f.isEmpty(),
                         qPrintable(QStringLiteral("end of game %1: %2").arg(spiele).arg(f)));
                neuesSpiel();
                continue;
            }
            QVERIFY2(s.Punkte >= punkte && s.Level >= level, "score and level only grow");
            punkte = s.Punkte;
            level = s.Level;
            QString f = pruefer.gitter();
            if (f.isEmpty() && fielVorher && !s.SteinFaellt)
                f = pruefer.aufzeichnung(); // the piece was laid to rest
            if (f.isEmpty()) {
                if (alles || takte % 4096 == 0) {
                    f = pruefer.bereich(1, 1, 25, 25);
                } else {
                    // Only the boxes of the piece before and after the step can have changed.
                    const int c1 = s.SteinFaellt ? s.SteinX + 1 : c0;
                    const int r1 = s.SteinFaellt ? s.SteinY + 1 : r0;
                    if (fielVorher || s.SteinFaellt)
                        f = pruefer.bereich(std::min(c0, c1) - 1, std::min(r0, r1) - 2,
                                            std::max(c0, c1) + 4, std::max(r0, r1) + 4);
                }
            }
            QVERIFY2(
                f.isEmpty(),
                qPrintable(QStringLiteral("game %1, tick %2: %3").arg(spiele).arg(takte).arg(f)));
        }
        qInfo("%llu ticks in %d games", static_cast<unsigned long long>(takte), spiele);
        QVERIFY(spiele > 22);
    }
};

QTEST_GUILESS_MAIN(TestDauerlauf)
#include "tst_dauerlauf.moc"
