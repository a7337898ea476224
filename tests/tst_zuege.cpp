// The six commands and the two turn tables.

#include "testspiel.h"

#include <QTest>
#include <set>

using namespace quaderfall;
using quaderfall::test::TestSpiel;

// Tests how a piece moves and turns, first in the tables alone and then in a started game. The
// turn tables are held against the piece patterns and a list of pivot cells, which needs no game.
// The commands then run on a TestSpiel whose field and piece are set by hand, and the piece's
// type, X and Y are compared afterwards. Box cell (c, r) lies on field column X + 1 + c and row Y
// + 1 + r, which explains the numbers in the tests.
Q_DECLARE_METATYPE(QList<quaderfall::Zug>)

namespace {

using Zellen = std::set<std::pair<int, int>>;

// Collects the occupied cells as (column, row) pairs. A set keeps them sorted, so two shapes
// compare equal however their cells were found.
Zellen zellen(std::uint32_t typ) {
    Zellen z;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (SteinMuster[typ][c][r])
                z.insert({c, r});
    return z;
}

// The pattern turned a quarter clockwise, moved back into the box's top-left corner.
Zellen imUhrzeigersinn(const Zellen& z) {
    Zellen gedreht;
    // 9 is above any value the loop can meet, as -r is at most 0 and c at most 3.
    int minC = 9;
    int minR = 9;
    // With rows counted downwards, a quarter clockwise takes (c, r) to (-r, c). Cells (0,0),
    // (0,1), (0,2) become (0,0), (-1,0), (-2,0); taking off minC = -2 leaves columns 2, 1, 0 in
    // row 0.
    for (auto [c, r] : z) {
        minC = std::min(minC, -r);
        minR = std::min(minR, c);
    }
    for (auto [c, r] : z)
        gedreht.insert({-r - minC, c - minR});
    return gedreht;
}

// The cell of each type that stays on its field cell when the piece turns.
constexpr std::array<BoxZelle, SteinTypen> Drehpunkt{{
    {0, 2}, {1, 0}, {0, 1}, {2, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}, {0, 1},
    {1, 0}, {1, 1}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {1, 1}, {1, 1}, {0, 1}, {1, 0},
}};

using Zuege = QList<Zug>;

// Runs the commands in order, each on the piece as the one before left it, even if that one was
// refused.
void ziehen(Spiel& s, const Zuege& zuege) {
    for (Zug z : zuege)
        s.ziehen(z);
}

} // namespace

class TestZuege : public QObject {
    Q_OBJECT

private slots:
    void drehtabellenFolgenIhrenGesetzen() {
        for (std::uint32_t t = 0; t < SteinTypen; ++t) {
            const Drehung& rechts = RechtsDrehung[t];
            const Drehung& links = LinksDrehung[t];
            // Four consecutive types are the four positions of one shape. For t = 9, art is 8:
            // right leads to 8 + 10 % 4 = 10, left to 8 + 12 % 4 = 8.
            const std::uint32_t art = t / 4 * 4;
            QCOMPARE(std::uint32_t(rechts.neuerTyp), art + (t + 1) % 4);
            QCOMPARE(std::uint32_t(links.neuerTyp), art + (t + 3) % 4);
            // Only the right table is compared with the patterns; the undo check below ties the
            // left one to it.
            QCOMPARE(zellen(rechts.neuerTyp), imUhrzeigersinn(zellen(t)));

            // Left undoes right and right undoes left.
            const Drehung& zurueck = LinksDrehung[rechts.neuerTyp];
            QCOMPARE(std::uint32_t(zurueck.neuerTyp), t);
            QCOMPARE(rechts.dx + zurueck.dx, 0);
            QCOMPARE(rechts.dy + zurueck.dy, 0);

            for (const DrehTabelle* tabelle : {&LinksDrehung, &RechtsDrehung}) {
                std::uint32_t typ = t;
                int dx = 0;
                int dy = 0;
                for (int i = 0; i < 4; ++i) {
                    const Drehung& d = (*tabelle)[typ];
                    // The pivot keeps its field cell.
                    if (!istQuadrat(typ)) {
                        // The pivot's field column is X plus its box column plus 1, so what X
                        // gains the box column must lose. Type 8 turning right to 9 moves the
                        // pivot from box column 1 to 0, hence dx = 1.
                        QCOMPARE(Drehpunkt[typ].c, Drehpunkt[d.neuerTyp].c + d.dx);
                        QCOMPARE(Drehpunkt[typ].r, Drehpunkt[d.neuerTyp].r + d.dy);
                    } else {
                        // A square must not shift at all. The factor 10 keeps small values from
                        // cancelling: dx = 1 with dy = -1 gives -9, not 0.
                        QCOMPARE(d.dx + d.dy * 10, 0);
                    }
                    typ = d.neuerTyp;
                    dx += d.dx;
                    dy += d.dy;
                }
                QCOMPARE(typ, t);
                QCOMPARE(dx, 0);
                QCOMPARE(dy, 0);
            }
        }
    }

    void befehle_data() {
        using enum Zug;
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<Zuege>("zuege");
        QTest::addColumn<int>("neuerTyp");
        QTest::addColumn<int>("neuesX");
        QTest::addColumn<int>("neuesY");
        QTest::newRow("left") << 8 << 3 << 5 << Zuege{NachLinks} << 8 << 2 << 5;
        QTest::newRow("right") << 8 << 3 << 5 << Zuege{NachRechts} << 8 << 4 << 5;
        QTest::newRow("left at the wall") << 0 << 0 << 5 << Zuege{NachLinks} << 0 << 0 << 5;
        // At X = 12 the four-column box covers field columns 13 to 16, and 16 is the last.
        QTest::newRow("right at the edge") << 1 << 12 << 5 << Zuege{NachRechts} << 1 << 12 << 5;
        QTest::newRow("T turns right") << 8 << 3 << 5 << Zuege{Rechtsdrehung} << 9 << 4 << 5;
        QTest::newRow("T turns left") << 8 << 3 << 5 << Zuege{Linksdrehung} << 11 << 3 << 5;
        // A turn that does not fit is refused, with no shift away from the wall: turning left to
        // type 3 would need X = 0 - 2 = -2.
        QTest::newRow("straight standing at column 1, 4")
            << 0 << 0 << 5 << Zuege{Linksdrehung} << 0 << 0 << 5;
        QTest::newRow("straight standing at column 1, 6")
            << 0 << 0 << 5 << Zuege{Rechtsdrehung} << 0 << 0 << 5;
        QTest::newRow("type 2 standing at column 1, 4")
            << 2 << 0 << 5 << Zuege{Linksdrehung} << 2 << 0 << 5;
        QTest::newRow("type 2 standing at column 1, 6")
            << 2 << 0 << 5 << Zuege{Rechtsdrehung} << 2 << 0 << 5;
        QTest::newRow("straight standing at column 16, 4")
            << 0 << 15 << 5 << Zuege{Linksdrehung} << 0 << 15 << 5;
        QTest::newRow("straight standing at column 16, 6")
            << 0 << 15 << 5 << Zuege{Rechtsdrehung} << 0 << 15 << 5;
        QTest::newRow("type 1 at the top, 4") << 1 << 5 << 0 << Zuege{Linksdrehung} << 1 << 5 << 0;
        // The pivot goes from box row 0 to row 1, so Y becomes -1, which is still allowed. The
        // left turn above would need Y = -2 and is refused.
        QTest::newRow("type 1 at the top, 6")
            << 1 << 5 << 0 << Zuege{Rechtsdrehung} << 2 << 6 << -1;
        QTest::newRow("type 3 at the top, 4") << 3 << 5 << 0 << Zuege{Linksdrehung} << 2 << 7 << -1;
        QTest::newRow("type 3 at the top, 6") << 3 << 5 << 0 << Zuege{Rechtsdrehung} << 3 << 5 << 0;
        // A square turns even when boxed in: its place stays and only the type number changes, 4
        // to 5 or 7.
        QTest::newRow("square boxed in") << 4 << 5 << 10 << Zuege{Rechtsdrehung} << 5 << 5 << 10;
        QTest::newRow("square boxed in, left")
            << 4 << 5 << 10 << Zuege{Linksdrehung} << 7 << 5 << 10;
        QTest::newRow("T boxed in at the wall")
            << 9 << 0 << 10 << Zuege{Rechtsdrehung} << 9 << 0 << 10;
        QTest::newRow("four right turns")
            << 12 << 5 << 5 << Zuege{Rechtsdrehung, Rechtsdrehung, Rechtsdrehung, Rechtsdrehung}
            << 12 << 5 << 5;
        QTest::newRow("left then right")
            << 17 << 5 << 5 << Zuege{Linksdrehung, Rechtsdrehung} << 17 << 5 << 5;
    }

    // On a field whose cells around (6..7, 11..12) are occupied.
    void befehle() {
        QFETCH(int, typ);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(Zuege, zuege);
        QFETCH(int, neuerTyp);
        QFETCH(int, neuesX);
        QFETCH(int, neuesY);
        TestSpiel s;
        s->starten();
        // Types 4 and 9 start in a pocket two columns wide and three rows high. For X = 5, Y = 10
        // that is columns 6 to 7, rows 11 to 13.
        if (typ == 4 || typ == 9) {
            for (int c = 1; c <= 16; ++c)
                for (int r = 10; r <= 14; ++r)
                    s->Spielfeld[c][r] = 1;
            for (int c = x + 1; c <= x + 2; ++c)
                for (int r = y + 1; r <= y + 3; ++r)
                    s->Spielfeld[c][r] = 0;
        }
        test::steinSetzen(*s, std::uint32_t(typ), x, y);
        // The start itself must fit, or an unchanged piece would say nothing about the command.
        QVERIFY(s->SteinPasst(std::uint32_t(typ), x, y));
        ziehen(*s, zuege);
        QCOMPARE(int(s->SteinTyp), neuerTyp);
        QCOMPARE(s->SteinX, neuesX);
        QCOMPARE(s->SteinY, neuesY);
    }

    // A drop from Y to Y' scores Y' - Y, keeps the piece in play, and the piece can still slide
    // over a gap and fall on at the next tick.
    void freierFall() {
        TestSpiel s;
        s->starten();
        for (int c = 1; c <= 16; ++c)
            s->Spielfeld[c][25] = c == 1 ? 0 : 1;
        test::steinSetzen(*s, 4, 1, 3); // square on columns 2-3
        s->Punkte = 10;
        s.protokoll.neue();
        s->FreierFall();
        // At Y = 22 the square fills rows 23 and 24, right above the filled row 25. The drop of 22
        // - 3 = 19 rows turns 10 points into 29.
        QCOMPARE(s->SteinY, 22);
        QCOMPARE(s->Punkte, 29u);
        QVERIFY(s->SteinFaellt);
        // Row by row, each step erased and drawn.
        QStringList schritte;
        for (int y = 3; y < 22; ++y)
            schritte << test::Bildprotokoll::stein("loeschen", 4, 1, y)
                     << test::Bildprotokoll::stein("zeigen", 4, 1, y + 1);
        QCOMPARE(s.protokoll.neue(), schritte);
        QCOMPARE(s.protokoll.zelle(2, 24), 4);
        QCOMPARE(s.protokoll.zelle(2, 5), test::Bildprotokoll::Leer);
        s->FreierFall();
        QCOMPARE(s->Punkte, 29u);
        QCOMPARE(s.protokoll.neue(), QStringList());
        // Slide left: column 1 has a gap in row 25, column 2 not, so it still rests.
        s->NachLinks();
        QCOMPARE(s->SteinX, 0);
        // The square now covers columns 1 and 2; with this cell cleared both are open in row 25,
        // and the tick moves it down one row for one point.
        s->Spielfeld[2][25] = 0;
        s->FallTimerTimer();
        QCOMPARE(s->SteinY, 23);
        QCOMPARE(s->Punkte, 30u);
        s->FallTimerTimer();
        QVERIFY(!s->SteinFaellt);
    }

    void ohneSteinAendernTastenNichts() {
        TestSpiel s;
        s->starten();
        // Written straight into the fields without steinSetzen, so there are values a command
        // could change but no piece in play.
        s->SteinTyp = 8;
        s->SteinX = 3;
        s->SteinY = 5;
        ziehen(*s, {Zug::NachLinks, Zug::FreierFall, Zug::NachRechts, Zug::Linksdrehung,
                    Zug::Rechtsdrehung});
        QCOMPARE(s->SteinX, 3);
        QCOMPARE(s->SteinTyp, 8u);
        QCOMPARE(s->Punkte, 0u);
        // Holding is different: it takes effect even with no piece in play.
        s->SteinHalten();
        QVERIFY(s->Halten);
    }
};

QTEST_GUILESS_MAIN(TestZuege)
#include "tst_zuege.moc"
