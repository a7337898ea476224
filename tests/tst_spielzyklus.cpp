// The game cycle: new pieces, fall ticks, the lock, the level clock and the end of a game.

#include "platform/zahltext.h"
#include "testspiel.h"

#include <QSignalSpy>
#include <QTest>
#include <set>

using namespace quaderfall;
using quaderfall::test::TestSpiel;

namespace {
// Width of a type's shape in cells.
int formBreite(std::uint32_t typ) {
    int breite = 0;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (SteinMuster[typ][c][r])
                breite = std::max(breite, c + 1);
    return breite;
}
} // namespace

class TestSpielzyklus : public QObject {
    Q_OBJECT

private slots:
    void zahlText_data() {
        QTest::addColumn<quint32>("wert");
        QTest::addColumn<int>("stellen");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero, 6") << 0u << 6 << "000000";
        QTest::newRow("level 1") << 1u << 3 << "001";
        QTest::newRow("width 4") << 4u << 2 << "04";
        QTest::newRow("six digits") << 123456u << 6 << "123456";
        QTest::newRow("seven digits lose the first") << 1234567u << 6 << "234567";
        QTest::newRow("largest") << 4294967295u << 6 << "967295";
        QTest::newRow("largest, 2") << 4294967295u << 2 << "95";
    }

    void zahlText() {
        QFETCH(quint32, wert);
        QFETCH(int, stellen);
        QFETCH(QString, text);
        QCOMPARE(ZahlText(wert, stellen), text);
    }

    // At width 4 each type comes at the offsets 0 to 4 - w, and at no other.
    void neuerSteinSpaltenBeiBreite4() {
        TestSpiel s(7);
        s->Breite = 4;
        std::array<std::set<std::int32_t>, SteinTypen> gesehen;
        for (int i = 0; i < 20000; ++i) {
            s->NeuerStein();
            gesehen[s->SteinTyp].insert(s->SteinX);
        }
        for (std::uint32_t t = 0; t < SteinTypen; ++t) {
            std::set<std::int32_t> erwartet;
            for (int x = 0; x <= 4 - formBreite(t); ++x)
                erwartet.insert(x);
            QCOMPARE(gesehen[t], erwartet);
        }
    }

    void neuerSteinErreichtJedenTypUndJedeSpalte() {
        TestSpiel s(3);
        std::set<std::pair<std::uint32_t, std::int32_t>> gesehen;
        for (int i = 0; i < 40000; ++i) {
            s->NeuerStein();
            gesehen.insert({s->SteinTyp, s->SteinX});
        }
        std::size_t moeglich = 0;
        for (std::uint32_t t = 0; t < SteinTypen; ++t)
            moeglich += std::size_t(16 - formBreite(t) + 1);
        QCOMPARE(gesehen.size(), moeglich);
    }

    // The type is drawn once; a rejected column draws only a new column.
    void neuerSteinZiehtDenTypEinmal() {
        TestSpiel s;
        s->Breite = 4;
        s.folge = {1, 3, 2, 1, 0};
        s->NeuerStein();
        QCOMPARE(s->SteinTyp, 1u);
        QCOMPARE(s->SteinX, 0);
        QCOMPARE(s.folge.size(), std::size_t(0));
    }

    void startSetztAllesZurueck() {
        TestSpiel s;
        s->Breite = 20;
        s->Spielfeld[20][5] = 1; // left by a wider game
        s->Breite = 10;
        s->Spielfeld[3][7] = 1;
        s->Halten = true;
        s->Punkte = 99;
        QSignalSpy punkte(&*s, &Spiel::punkteGeaendert);
        QSignalSpy level(&*s, &Spiel::levelGeaendert);
        s->starten();
        QCOMPARE(s->Spielfeld[3][7], 0);
        QCOMPARE(s->Spielfeld[20][5], 1);
        QCOMPARE(s->Spielfeld[0][1], 1);
        QCOMPARE(s->Spielfeld[0][25], 1);
        QCOMPARE(s->Spielfeld[0][0], 0);
        QVERIFY(!s->Halten);
        QVERIFY(!s->SteinFaellt);
        QCOMPARE(s->FallTimer.interval(), 500u);
        QCOMPARE(s->DemoTimer.interval(), 0u);
        QCOMPARE(s->Punkte, 0u);
        QCOMPARE(punkte.last().at(0).toUInt(), 0u);
        QCOMPARE(level.last().at(0).toUInt(), 1u);
    }

    // The first tick brings a piece at row offset 0 with one point; each fall is a point; a
    // piece that cannot fall is locked on the next tick without a point.
    void fallenUndFestsetzen() {
        TestSpiel s;
        s->starten();
        s.folge = {0, 5}; // standing straight piece in column 6
        s->FallTimerTimer();
        QVERIFY(s->SteinFaellt);
        QCOMPARE(s->SteinY, 0);
        QCOMPARE(s->Punkte, 1u);
        QCOMPARE(s.protokoll.aufrufe.last(), "zeigen 0 at 5,0");
        QCOMPARE(s.protokoll.zelle(6, 1), 0);
        QCOMPARE(s.protokoll.zelle(6, 4), 0);
        for (int i = 0; i < 21; ++i)
            s->FallTimerTimer();
        QCOMPARE(s->SteinY, 21);
        QCOMPARE(s->Punkte, 22u);
        QCOMPARE(s->Spielfeld[6][25], 0);
        s.protokoll.neue();
        s->FallTimerTimer();
        QVERIFY(!s->SteinFaellt);
        QCOMPARE(s->Punkte, 22u);
        for (int r = 22; r <= 25; ++r)
            QCOMPARE(s->Spielfeld[6][r], 1);
        // The piece comes to rest where it is shown; the picture has nothing to do.
        QCOMPARE(s.protokoll.neue(), QStringList());
        QCOMPARE(s.protokoll.zelle(6, 1), test::Bildprotokoll::Leer);
        for (int r = 22; r <= 25; ++r)
            QCOMPARE(s.protokoll.zelle(6, r), 0);
    }

    // A piece that would fit one row lower but not at the top ends the game.
    void spielEndeWennDerSteinObenNichtPasst() {
        TestSpiel s;
        s->starten();
        s->Spielfeld[6][1] = 1;
        s->Punkte = 5;
        QSignalSpy ende(&*s, &Spiel::spielZuEnde);
        s.folge = {0, 5};
        s.protokoll.neue();
        s->FallTimerTimer();
        QCOMPARE(ende.count(), 1);
        QVERIFY(!s->SteinFaellt);
        QCOMPARE(s->Punkte, 5u);
        QCOMPARE(s->FallTimer.interval(), 0u);
        QCOMPARE(s->DemoTimer.interval(), 800u);
        QCOMPARE(s.protokoll.neue(), QStringList());
    }

    void haltenSetztEinenTickAus() {
        TestSpiel s;
        s->starten();
        s.folge = {0, 5};
        s->FallTimerTimer();
        s->SteinHalten();
        s->SteinHalten();
        s->FallTimerTimer();
        QCOMPARE(s->SteinY, 0);
        QVERIFY(!s->Halten);
        s->FallTimerTimer();
        QCOMPARE(s->SteinY, 1);
    }

    // A held tick while the game waits for a piece delays the next piece; held during the
    // blinking, it delays the first tick after it.
    void haltenOhneFallendenStein() {
        TestSpiel s;
        s->starten();
        s->SteinHalten();
        s->FallTimerTimer();
        QVERIFY(!s->SteinFaellt);
        s.folge = {0, 5};
        s->FallTimerTimer();
        QVERIFY(s->SteinFaellt);

        s->SteinFaellt = false;
        for (int c = 1; c <= 16; ++c)
            s->Spielfeld[c][25] = 1;
        s->FallTimerTimer();
        QVERIFY(s->LoeschTimer.enabled());
        QVERIFY(s->FallTimer.interval() != 0); // the keys stay the game's
        s->SteinHalten();
        for (int i = 0; i < 9; ++i)
            s->LoeschTimerTimer();
        QVERIFY(s->FallTimer.enabled());
        s->FallTimerTimer();
        QVERIFY(!s->SteinFaellt);
        s.folge = {0, 5};
        s->FallTimerTimer();
        QVERIFY(s->SteinFaellt);
    }

    // Only Start, a level and the end of a game touch the fall timer: the keys never restart
    // its period, and a tick that changes nothing leaves it running on.
    void tastenStartenDenFalltaktNichtNeu() {
        TestSpiel s;
        s->starten();
        QSignalSpy takt(&s->FallTimer, &TimerEinstellung::geaendert);
        s.folge = {8, 5};
        for (int i = 0; i < 10; ++i) {
            for (Zug zug : {Zug::NachLinks, Zug::NachRechts, Zug::Linksdrehung, Zug::SteinHalten,
                            Zug::Rechtsdrehung, Zug::FreierFall})
                s->ziehen(zug);
            s->FallTimerTimer();
        }
        QCOMPARE(takt.count(), 0);
        s.uhr += 60001;
        s->FallTimerTimer();
        QCOMPARE(takt.count(), 1);
    }

    // More than 60 s counts, 60 s itself does not; a held tick and the tick that ends the
    // game still check.
    void levelNachMehrAls60Sekunden() {
        TestSpiel s;
        s->starten();
        QSignalSpy level(&*s, &Spiel::levelGeaendert);
        s.uhr += 60000;
        s->FallTimerTimer();
        QCOMPARE(s->Level, 1u);
        QCOMPARE(s->FallTimer.interval(), 500u);
        s.uhr += 1;
        s->SteinHalten();
        s->FallTimerTimer();
        QCOMPARE(s->Level, 2u);
        QCOMPARE(s->FallTimer.interval(), 450u);
        QCOMPARE(level.last().at(0).toUInt(), 2u);
        // Game over at the next new piece: the level still rises.
        s->SteinFaellt = false;
        for (int c = 1; c <= 15; ++c) // row 1 not full, and no square fits at the top
            s->Spielfeld[c][1] = 1;
        s.folge = {4, 3};
        s.uhr += 60001;
        s->FallTimerTimer();
        QCOMPARE(s->FallTimer.interval(), 0u);
        QCOMPARE(s->Level, 3u);
    }

    // A monotonic clock: a game that runs past midnight keeps its levels coming.
    void levelUhrIstMonoton() {
        TestSpiel s;
        s.uhr = 86'400'000 - 30'000; // half a minute before midnight of the first day
        s->starten();
        s.uhr += 60'001;
        s->SteinHalten();
        s->FallTimerTimer();
        QCOMPARE(s->Level, 2u);
    }

    void fallIntervalleBisZumStillstand() {
        const std::vector<unsigned> erwartet = {
            500, 450, 405, 364, 327, 294, 264, 237, 213, 191, 171, 153, 137, 123, 110,
            99,  89,  80,  72,  64,  57,  51,  45,  40,  36,  32,  28,  25,  22,  19,
            17,  15,  13,  11,  9,   8,   7,   6,   5,   4,   3,   2,   1,   0};
        TestSpiel s;
        s->starten();
        std::vector<unsigned> intervalle = {s->FallTimer.interval()};
        while (s->FallTimer.interval() != 0) {
            s.uhr += 60001;
            s->SteinHalten();
            s->FallTimerTimer();
            intervalle.push_back(s->FallTimer.interval());
        }
        QCOMPARE(intervalle, erwartet);
        QCOMPARE(s->Level, 44u);
    }

    void stoppLaesstDasFeldStehen() {
        TestSpiel s;
        s->starten();
        s.folge = {8, 3};
        s->FallTimerTimer();
        s->stoppen();
        QCOMPARE(s->FallTimer.interval(), 0u);
        QCOMPARE(s->DemoTimer.interval(), 800u);
        QVERIFY(s->SteinFaellt);
        QCOMPARE(s.protokoll.aufrufe.last(), "zeigen 8 at 3,0");
        QCOMPARE(s.protokoll.zelle(5, 1), 8);
    }
};

QTEST_GUILESS_MAIN(TestSpielzyklus)
#include "tst_spielzyklus.moc"
