// Full rows: the blinking strips, their removal from grid and picture, and their points.

#include "testspiel.h"

#include <QSignalSpy>
#include <QTest>

using namespace quaderfall;
using quaderfall::test::TestSpiel;

namespace {

void reiheFuellen(Spiel& s, int reihe, std::uint32_t typ) {
    for (std::uint32_t c = 1; c <= s.Breite; ++c) {
        s.Spielfeld[c][reihe] = 1;
        // Each cell laid into the picture in the colour of `typ`.
        s.bild().barriereSetzen(typ, int(c) - 1, reihe - 1);
    }
}

// A game in "waiting for a piece" with the screen showing the picture.
void bereit(TestSpiel& s) {
    s->starten();
    s->SpielfeldPaintBoxPaint();
}

// Runs the clearing: the tick that finds the rows, then the nine blink ticks.
void loeschen(Spiel& s) {
    QVERIFY(s.ReihenPruefen());
    for (int i = 0; i < 9; ++i)
        s.LoeschTimerTimer();
}

} // namespace

class TestReihen : public QObject {
    Q_OBJECT

private slots:
    // Inverted after odd ticks, normal after even ones, the picture unchanged until the ninth.
    void eineReiheBlinktUndVerschwindet() {
        TestSpiel s(1, test::zellBilder());
        bereit(s);
        reiheFuellen(*s, 25, 3);
        s->Spielfeld[5][24] = 1;
        s->bild().barriereSetzen(7, 4, 23);
        s->SpielfeldPaintBoxPaint();
        const QImage vorher = s->bild().SpielBild();
        const QRgb normal = test::bildFarbe(3);
        const QRgb invertiert = normal ^ 0x00ffffffu;

        QSignalSpy punkte(&*s, &Spiel::punkteGeaendert);
        s->FallTimerTimer(); // no piece in play: the check finds row 25
        QVERIFY(!s->FallTimer.enabled());
        QVERIFY(s->LoeschTimer.enabled());
        QCOMPARE(s->bild().copyMode(), CopyMode::Invertieren);
        QVERIFY(!s->SteinFaellt);
        for (int tick = 1; tick <= 8; ++tick) {
            s->LoeschTimerTimer();
            const QRgb erwartet = tick % 2 ? invertiert : normal;
            QCOMPARE(s->bild().bildschirm().pixel(1, 481), erwartet);
            QCOMPARE(s->bild().bildschirm().pixel(319, 499), erwartet);
            // The strip's last pixel column and bottom pixel row are left alone.
            QCOMPARE(s->bild().bildschirm().pixel(320, 481), Feldfarbe);
            QCOMPARE(s->bild().bildschirm().pixel(100, 500), Feldfarbe);
            QCOMPARE(s->bild().SpielBild(), vorher);
        }
        s->LoeschTimerTimer();
        QCOMPARE(s->bild().bildschirm().pixel(1, 481), invertiert);
        QCOMPARE(s->bild().copyMode(), CopyMode::Kopieren);
        QVERIFY(!s->LoeschTimer.enabled());
        QVERIFY(s->FallTimer.enabled());
        QCOMPARE(s->Punkte, 16u);
        QCOMPARE(punkte.last().at(0).toUInt(), 16u);
        // The old row 24 now lies in row 25, in grid and picture.
        for (std::uint32_t c = 1; c <= 16; ++c)
            QCOMPARE(s->Spielfeld[c][25], std::uint8_t(c == 5));
        QCOMPARE(test::zellFarbe(s->bild().SpielBild(), 5, 25), test::bildFarbe(7));
        QCOMPARE(test::zellFarbe(s->bild().SpielBild(), 6, 25), Feldfarbe);
        QCOMPARE(test::zellFarbe(s->bild().SpielBild(), 5, 24), Feldfarbe);
        for (std::uint32_t c = 1; c <= 16; ++c)
            QCOMPARE(s->Spielfeld[c][1], 0);
        s->SpielfeldPaintBoxPaint();
        QCOMPARE(s->bild().bildschirm().pixel(90, 490), test::bildFarbe(7));
        QCOMPARE(s->bild().bildschirm().pixel(1, 481), Feldfarbe);
        // The next tick finds no row and brings a piece.
        s->FallTimerTimer();
        QVERIFY(s->SteinFaellt);
    }

    void zweiReihenMitLueckeDazwischen() {
        TestSpiel s(1, test::zellBilder());
        bereit(s);
        for (int r = 19; r <= 25; ++r)
            if (r != 23 && r != 25) {
                s->Spielfeld[std::size_t(r - 17)][r] = 1; // old row r marked in column r - 17
                s->bild().barriereSetzen(std::uint32_t(r - 10), r - 18, r - 1);
            }
        reiheFuellen(*s, 23, 1);
        reiheFuellen(*s, 25, 1);
        loeschen(*s);
        QCOMPARE(s->Punkte, 32u);
        // Old row r is now row r + 2 above row 23, row 25 for the old row 24.
        const std::map<int, int> neu = {{24, 25}, {22, 24}, {21, 23}, {20, 22}, {19, 21}};
        for (auto [alt, jetzt] : neu) {
            QCOMPARE(s->Spielfeld[std::size_t(alt - 17)][jetzt], 1);
            QCOMPARE(test::zellFarbe(s->bild().SpielBild(), alt - 17, jetzt),
                     test::bildFarbe(std::uint32_t(alt - 10)));
        }
        int belegt = 0;
        for (int c = 1; c <= 16; ++c)
            for (int r = 1; r <= 25; ++r)
                belegt += s->Spielfeld[c][r];
        QCOMPARE(belegt, 5);
        for (int c = 1; c <= 16; ++c)
            for (int r = 1; r <= 2; ++r)
                QCOMPARE(test::zellFarbe(s->bild().SpielBild(), c, r), Feldfarbe);
    }

    void volleReihen_data() {
        QTest::addColumn<std::vector<int>>("reihen");
        QTest::addColumn<quint32>("punkte");
        QTest::newRow("four at once") << std::vector<int>{22, 23, 24, 25} << 64u;
        QTest::newRow("row 1") << std::vector<int>{1} << 16u;
        QTest::newRow("eight, as barriers may leave")
            << std::vector<int>{3, 5, 7, 9, 11, 13, 15, 17} << 128u;
    }

    void volleReihen() {
        QFETCH(std::vector<int>, reihen);
        QFETCH(quint32, punkte);
        TestSpiel s(1, test::zellBilder());
        bereit(s);
        for (int r : reihen)
            reiheFuellen(*s, r, 2);
        loeschen(*s);
        QCOMPARE(s->VolleReihenZahl, std::uint32_t(reihen.size()));
        QCOMPARE(s->Punkte, punkte);
        for (int c = 1; c <= 16; ++c)
            for (int r = 1; r <= 25; ++r)
                QCOMPARE(s->Spielfeld[c][r], 0);
        for (int c = 1; c <= 16; ++c)
            for (int r = 1; r <= 25; ++r)
                QCOMPARE(test::zellFarbe(s->bild().SpielBild(), c, r), Feldfarbe);
    }

    // A free cell among columns 1 to Breite keeps the row; cells right of Breite never count.
    void luckeMachtReiheNichtVoll() {
        TestSpiel s(1, test::zellBilder());
        s->Breite = 20;
        bereit(s);
        s->Breite = 10;
        for (int c = 1; c <= 20; ++c)
            s->Spielfeld[c][25] = c != 4;
        QVERIFY(!s->ReihenPruefen());
        QCOMPARE(s->VolleReihenZahl, 0u);
        QVERIFY(s->FallTimer.enabled());
        for (int c = 1; c <= 10; ++c)
            s->Spielfeld[c][24] = 1;
        s->Spielfeld[11][24] = 0;
        QVERIFY(s->ReihenPruefen());
        QCOMPARE(s->VolleReihenZahl, 1u);
        QCOMPARE(s->VolleReihen[0], 24u);
    }

    void barrierenBonus_data() {
        QTest::addColumn<std::vector<int>>("reihen");
        QTest::addColumn<quint32>("punkte");
        QTest::addColumn<int>("ersteReihe");
        QTest::newRow("row 25") << std::vector<int>{25} << 1616u << 22;
        QTest::newRow("row 20") << std::vector<int>{20} << 16u << 21;
        QTest::newRow("rows 22 and 24") << std::vector<int>{22, 24} << 3232u << 23;
    }

    void barrierenBonus() {
        QFETCH(std::vector<int>, reihen);
        QFETCH(quint32, punkte);
        QFETCH(int, ersteReihe);
        TestSpiel s(1, test::zellBilder());
        bereit(s);
        for (int r = 21; r <= 25; ++r)
            s->BarrierenReihe[r] = true;
        s->ErsteBarrierenReihe = 21;
        for (int r : reihen)
            reiheFuellen(*s, r, 2);
        loeschen(*s);
        QCOMPARE(s->Punkte, punkte);
        QCOMPARE(s->ErsteBarrierenReihe, ersteReihe);
        for (int r = 1; r <= 25; ++r)
            QCOMPARE(s->BarrierenReihe[r], r >= ersteReihe);
    }

    // Stopp leaves the animation running: it ends in the idle state and adds its points.
    void stoppWaehrendDerAnimation() {
        TestSpiel s(1, test::zellBilder());
        bereit(s);
        reiheFuellen(*s, 25, 2);
        s->Punkte = 40;
        QVERIFY(s->ReihenPruefen());
        s->LoeschTimerTimer();
        s->stoppen();
        QVERIFY(s->LoeschTimer.enabled());
        for (int i = 0; i < 8; ++i)
            s->LoeschTimerTimer();
        QCOMPARE(s->Punkte, 56u);
        QVERIFY(s->FallTimer.enabled());
        QCOMPARE(s->FallTimer.interval(), 0u);
        QVERIFY(!s->LoeschTimer.enabled());
    }

    // Start ends an animation left by Stopp before the new game is set up.
    void startWaehrendDerAnimation() {
        TestSpiel s(1, test::zellBilder());
        bereit(s);
        reiheFuellen(*s, 25, 2);
        QVERIFY(s->ReihenPruefen());
        s->LoeschTimerTimer();
        s->stoppen();
        s->starten();
        QVERIFY(!s->LoeschTimer.enabled());
        QVERIFY(s->FallTimer.enabled());
        QCOMPARE(s->FallTimer.interval(), 500u);
        QCOMPARE(s->bild().copyMode(), CopyMode::Kopieren);
        s->SpielfeldPaintBoxPaint();
        QCOMPARE(s->bild().bildschirm().pixel(1, 481), Feldfarbe);
        QCOMPARE(s->Spielfeld[1][25], 0);
        QCOMPARE(s->Punkte, 0u);
    }

    // A repaint during the animation inverts the panel's silver instead of copying.
    void neuZeichnenWaehrendDerAnimation() {
        TestSpiel s(1, test::zellBilder());
        bereit(s);
        reiheFuellen(*s, 25, 2);
        QVERIFY(s->ReihenPruefen());
        s->SpielfeldPaintBoxPaint();
        QCOMPARE(s->bild().bildschirm().pixel(100, 100), Feldfarbe ^ 0x00ffffffu);
    }
};

QTEST_GUILESS_MAIN(TestReihen)
#include "tst_reihen.moc"
