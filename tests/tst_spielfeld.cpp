// The field, the shapes, the fit test and the piece in play as the rules tell the picture.

#include "testspiel.h"

#include <QTest>

using namespace quaderfall;
using quaderfall::test::TestSpiel;

// Checks piece geometry from the shape table through the fit test that depends on it to the moves
// of a piece. Box cell (c, r) of a piece at offset (x, y) lies on field cell (x + c + 1, y + r +
// 1), so offsets count from 0 and field cells from 1. Column 0 is the left wall from row 1 down,
// while row 0 is open. Tests that need a game start their own, so no field state passes between
// them.
class TestSpielfeld : public QObject {
    Q_OBJECT

private slots:
    // The wall test relies on this: at x = -1 a type with an empty box column 0 would miss the
    // wall.
    void jederTypHatVierZellenAmRandDerBox() {
        for (int t = 0; t < SteinTypen; ++t) {
            int zellen = 0;
            bool spalte0 = false;
            bool reihe0 = false;
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    if (SteinMuster[t][c][r]) {
                        ++zellen;
                        spalte0 |= c == 0;
                        reihe0 |= r == 0;
                    }
            QCOMPARE(zellen, 4);
            QVERIFY2(spalte0 && reihe0, qPrintable(QString::number(t)));
        }
    }

    void wandBlocktJedenTyp() {
        TestSpiel s;
        s->SpielStarten();
        for (std::uint32_t t = 0; t < SteinTypen; ++t)
            for (int y = 0; y <= int(Spiel::Hoehe) - 4; ++y)
                QVERIFY(!s->SteinPasst(t, -1, y));
    }

    void steinPasst_data() {
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("passt");
        // Cells right of the width are set in every case: they must never matter.
        QTest::newRow("lying straight at right edge") << 16 << 1 << 12 << 5 << true;
        QTest::newRow("lying straight one further") << 16 << 1 << 13 << 5 << false;
        QTest::newRow("square at right edge, width 4") << 4 << 4 << 2 << 0 << true;
        QTest::newRow("square past right edge, width 4") << 4 << 4 << 3 << 0 << false;
        QTest::newRow("standing straight on the floor") << 16 << 0 << 3 << 21 << true;
        QTest::newRow("standing straight below the floor") << 16 << 0 << 3 << 22 << false;
        QTest::newRow("lying straight in row 25") << 16 << 3 << 0 << 24 << true;
        QTest::newRow("lying straight below row 25") << 16 << 3 << 0 << 25 << false;
        QTest::newRow("straight reaching into row 0") << 16 << 0 << 5 << -1 << true;
        QTest::newRow("straight two rows up") << 16 << 0 << 5 << -2 << false;
        // Box column 0 lies on the wall here; its only cell is in open row 0, and one row lower it
        // hits the wall.
        QTest::newRow("L over the wall in row 0") << 16 << 13 << -1 << -1 << true;
        QTest::newRow("L against the wall in row 1") << 16 << 13 << -1 << 0 << false;
        QTest::newRow("far left") << 16 << 8 << -2 << 3 << false;
        // x + 1 no longer fits in an int here.
        QTest::newRow("huge offsets") << 16 << 8 << 2147483647 << 2147483647 << false;
        QTest::newRow("on a settled cell") << 16 << 4 << 6 << 19 << false;
        QTest::newRow("beside a settled cell") << 16 << 4 << 4 << 19 << true;
    }

    void steinPasst() {
        QFETCH(int, breite);
        QFETCH(int, typ);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, passt);
        TestSpiel s;
        s->Breite = 25;
        s->SpielStarten();
        s->Breite = std::uint32_t(breite);
        // The box may overlap these cells where the piece doesn't: at width 4 the square at x = 2
        // fills columns 3-4, while its box reaches column 6.
        for (int c = breite + 1; c <= 28; ++c)
            for (int r = 0; r <= 28; ++r)
                s->Spielfeld[c][r] = 1;
        // The square at (6, 19) covers columns 7-8, rows 20-21 and hits this cell; at (4, 19) it
        // covers columns 5-6.
        s->Spielfeld[7][21] = 1;
        QCOMPARE(s->SteinPasst(std::uint32_t(typ), x, y), passt);
    }

    void versetzenOhneSteinAendertNichts() {
        TestSpiel s;
        s->SpielStarten();
        s->SteinTyp = 8;
        s->SteinX = 3;
        s->SteinY = 4;
        s.protokoll.neue();
        // Type, x and y all differ from the values set above, so a change to one alone shows.
        s->SteinVersetzen(9, 4, 5);
        QCOMPARE(s->SteinTyp, 8u);
        QCOMPARE(s->SteinX, 3);
        QCOMPARE(s->SteinY, 4);
        QCOMPARE(s.protokoll.neue(), QStringList());
    }

    // The old place is erased before the new one is shown.
    void versetzenLoeschtUndZeigt() {
        TestSpiel s;
        s->SpielStarten();
        test::steinSetzen(*s, 4, 5, 10); // square on columns 6-7, rows 11-12
        s.protokoll.neue();
        s->SteinVersetzen(4, 6, 10);
        QCOMPARE(s.protokoll.neue(), QStringList({"loeschen 4 at 5,10", "zeigen 4 at 6,10"}));
        QCOMPARE(s.protokoll.zelle(6, 11), test::Bildprotokoll::Leer);
        QCOMPARE(s.protokoll.zelle(6, 12), test::Bildprotokoll::Leer);
        // Column 7 belongs to both places: erasing after showing would leave it empty.
        QCOMPARE(s.protokoll.zelle(7, 11), 4);
        QCOMPARE(s.protokoll.zelle(8, 12), 4);
    }
};

QTEST_GUILESS_MAIN(TestSpielfeld)
#include "tst_spielfeld.moc"
