// Full rows: what the rules tell the picture while they blink and when they go, the grid, and
// their points.

#include "testspiel.h"

#include <QSignalSpy>
#include <QTest>
#include <map>

using namespace quaderfall;

using namespace quaderfall::test;

namespace {

// The call that takes `reihen` out of a field 16 wide.
QString entfernt(const std::vector<int>& reihen) {
    const std::vector<std::uint32_t> r(reihen.begin(), reihen.end());
    return Bildprotokoll::reihenText("entfernen", r, 16);
}

// The occupied cells of a field 16 wide.
int belegt(const Spiel& s) {
    int zahl = 0;
    for (int c = 1; c <= 16; ++c)
        for (int r = 1; r <= 25; ++r)
            zahl += s.Spielfeld[c][r];
    return zahl;
}

} // namespace

class TestReihen : public QObject {
    Q_OBJECT

private slots:
    // Nine blinks of the row, the ninth followed by its removal; the grid unchanged until then.
    void eineReiheBlinktUndVerschwindet() {
        TestSpiel s;
        bereit(*s);
        reiheFuellen(*s, 25, 3);
        s->Spielfeld[5][24] = 1;
        s.protokoll.neue();

        QSignalSpy punkte(&*s, &Spiel::punkteGeaendert);
        s->FallTimerTimer(); // no piece in play: the check finds row 25
        QCOMPARE(s.protokoll.neue(), QStringList{"blinkenBeginnen"});
        QVERIFY(!s->FallTimer.enabled());
        QVERIFY(s->LoeschTimer.enabled());
        QVERIFY(!s->SteinFaellt);
        for (int tick = 1; tick <= 8; ++tick) {
            s->LoeschTimerTimer();
            QCOMPARE(s.protokoll.neue(), QStringList{"blinken 25 of 16"});
            QCOMPARE(s->Spielfeld[5][24], 1);
            QCOMPARE(s->Spielfeld[1][25], 1);
        }
        s->LoeschTimerTimer();
        QCOMPARE(s.protokoll.neue(), QStringList({"blinken 25 of 16", "entfernen 25 of 16"}));
        QVERIFY(!s->LoeschTimer.enabled());
        QVERIFY(s->FallTimer.enabled());
        QCOMPARE(s->Punkte, 16u);
        QCOMPARE(punkte.last().at(0).toUInt(), 16u);
        // The old row 24 now lies in row 25.
        for (std::uint32_t c = 1; c <= 16; ++c)
            QCOMPARE(s->Spielfeld[c][25], std::uint8_t(c == 5));
        for (std::uint32_t c = 1; c <= 16; ++c)
            QCOMPARE(s->Spielfeld[c][1], 0);
        // The next tick finds no row and brings a piece.
        s->FallTimerTimer();
        QVERIFY(s->SteinFaellt);
    }

    void zweiReihenMitLueckeDazwischen() {
        TestSpiel s;
        bereit(*s);
        for (int r = 19; r <= 25; ++r)
            if (r != 23 && r != 25)
                s->Spielfeld[std::size_t(r - 17)][r] = 1; // old row r marked in column r - 17
        reiheFuellen(*s, 23, 1);
        reiheFuellen(*s, 25, 1);
        s.protokoll.neue();
        QVERIFY(reihenLoeschen(*s));
        QCOMPARE(s.protokoll.aufrufe.last(), "entfernen 23,25 of 16");
        QCOMPARE(s->Punkte, 32u);
        // Old row r is now row r + 2 above row 23, row 25 for the old row 24.
        const std::map<int, int> neu = {{24, 25}, {22, 24}, {21, 23}, {20, 22}, {19, 21}};
        for (auto [alt, jetzt] : neu)
            QCOMPARE(s->Spielfeld[std::size_t(alt - 17)][jetzt], 1);
        QCOMPARE(belegt(*s), 5);
    }

    // Cells in the top rows, in the middle and right below a cleared row each sink by the
    // number of cleared rows below them, row 1 sinking too and left empty; cells below the
    // lowest cleared row stay. Each marked cell has a column of its own.
    void reihenUeberDerGeloeschten_data() { reihenUeberDerGeloeschtenFaelle(); }
    void reihenUeberDerGeloeschten() {
        QFETCH(std::vector<int>, volle);
        QFETCH(Wege, wohin);
        TestSpiel s;
        bereit(*s);
        for (int r : volle)
            reiheFuellen(*s, r, 2);
        for (std::size_t i = 0; i < wohin.size(); ++i)
            s->Spielfeld[i + 1][std::size_t(wohin[i].first)] = 1;
        s.protokoll.neue();
        QVERIFY(reihenLoeschen(*s));
        QCOMPARE(s.protokoll.aufrufe.last(), entfernt(volle));
        QCOMPARE(belegt(*s), int(wohin.size()));
        for (std::size_t i = 0; i < wohin.size(); ++i)
            QVERIFY2(s->Spielfeld[i + 1][std::size_t(wohin[i].second)] == 1,
                     qPrintable(QStringLiteral("row %1 did not land in row %2")
                                    .arg(wohin[i].first)
                                    .arg(wohin[i].second)));
        for (int c = 1; c <= 16; ++c)
            QCOMPARE(s->Spielfeld[c][1], 0);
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
        TestSpiel s;
        bereit(*s);
        for (int r : reihen)
            reiheFuellen(*s, r, 2);
        QVERIFY(reihenLoeschen(*s));
        QCOMPARE(s->VolleReihenZahl, std::uint32_t(reihen.size()));
        QCOMPARE(s->Punkte, punkte);
        QCOMPARE(belegt(*s), 0);
        // Top to bottom, as found.
        QCOMPARE(s.protokoll.aufrufe.last(), entfernt(reihen));
    }

    // A free cell among columns 1 to Breite keeps the row; cells right of Breite never count.
    void luckeMachtReiheNichtVoll() {
        TestSpiel s;
        s->Breite = 20;
        bereit(*s);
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
        TestSpiel s;
        bereit(*s);
        for (int r = 21; r <= 25; ++r)
            s->BarrierenReihe[r] = true;
        s->ErsteBarrierenReihe = 21;
        for (int r : reihen)
            reiheFuellen(*s, r, 2);
        QVERIFY(reihenLoeschen(*s));
        QCOMPARE(s->Punkte, punkte);
        QCOMPARE(s->ErsteBarrierenReihe, ersteReihe);
        for (int r = 1; r <= 25; ++r)
            QCOMPARE(s->BarrierenReihe[r], r >= ersteReihe);
    }

    // Stopp leaves the animation running: it ends in the idle state and adds its points.
    void stoppWaehrendDerAnimation() {
        TestSpiel s;
        bereit(*s);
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
        TestSpiel s;
        bereit(*s);
        reiheFuellen(*s, 25, 2);
        QVERIFY(s->ReihenPruefen());
        s->LoeschTimerTimer();
        s->stoppen();
        s.protokoll.neue();
        s->starten();
        QCOMPARE(s.protokoll.neue(), QStringList({"blinkenAbbrechen", "BildLoeschen"}));
        QVERIFY(!s->LoeschTimer.enabled());
        QVERIFY(s->FallTimer.enabled());
        QCOMPARE(s->FallTimer.interval(), 500u);
        QCOMPARE(s->Spielfeld[1][25], 0);
        QCOMPARE(s->Punkte, 0u);
        // No blink of the old rows reaches the new game.
        s->LoeschTimerTimer();
        s->FallTimerTimer();
        QVERIFY(s.protokoll.neue().filter(QStringLiteral("entfernen")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestReihen)
#include "tst_reihen.moc"
