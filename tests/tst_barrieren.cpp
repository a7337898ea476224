// The barrier pieces scattered into the bottom rows at game start.

#include "testspiel.h"

#include <QTest>

using namespace quaderfall;
using quaderfall::test::TestSpiel;

namespace {
int belegteZellen(const Spiel& s, int vonReihe, int bisReihe, int bisSpalte) {
    int n = 0;
    for (int c = 1; c <= bisSpalte; ++c)
        for (int r = vonReihe; r <= bisReihe; ++r)
            n += s.Spielfeld[c][r];
    return n;
}
} // namespace

class TestBarrieren : public QObject {
    Q_OBJECT

private slots:
    void anzahl_data() {
        QTest::addColumn<quint32>("barrieren");
        const std::array<quint32, 8> breiten = {4, 5, 8, 10, 12, 16, 20, 25};
        const std::map<quint32, std::array<quint32, 8>> tabelle = {
            {1, {0, 0, 0, 1, 1, 1, 2, 2}},         {2, {0, 1, 1, 2, 2, 3, 4, 5}},
            {3, {1, 1, 2, 3, 3, 4, 6, 7}},         {5, {2, 2, 4, 5, 6, 8, 10, 12}},
            {10, {4, 5, 8, 10, 12, 16, 20, 25}},   {15, {6, 7, 12, 15, 18, 24, 30, 37}},
            {20, {8, 10, 16, 20, 24, 32, 40, 50}},
        };
        QTest::addColumn<quint32>("breite");
        QTest::addColumn<quint32>("stuecke");
        for (const auto& [barrieren, zeile] : tabelle)
            for (std::size_t i = 0; i < breiten.size(); ++i)
                QTest::addRow("%u rows, width %u", barrieren, breiten[i])
                    << barrieren << breiten[i] << zeile[i];
    }

    void anzahl() {
        QFETCH(quint32, barrieren);
        QFETCH(quint32, breite);
        QFETCH(quint32, stuecke);
        QCOMPARE(Spiel::barrierenAnzahl(barrieren, breite), stuecke);
    }

    // Over many seeds, widths and counts: exactly the count of pieces, all inside the zone,
    // no two on one cell, every zone row flagged.
    void platzierung() {
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            TestSpiel s(seed);
            for (std::uint32_t breite = MinBreite; breite <= MaxBreite; ++breite) {
                for (std::uint32_t barrieren = 1; barrieren <= 20; ++barrieren) {
                    s->Breite = breite;
                    s->Barrieren = barrieren;
                    s.protokoll.neue();
                    s->starten();
                    // The picture is cleared first, then gets one call for each piece laid.
                    const QStringList aufrufe = s.protokoll.neue();
                    QCOMPARE(aufrufe.front(), "BildLoeschen");
                    QCOMPARE(aufrufe.filter(QStringLiteral("barriere")).size(),
                             qsizetype(Spiel::barrierenAnzahl(barrieren, breite)));
                    const int oben = int(Spiel::Hoehe - barrieren) + 1;
                    const int zellen = belegteZellen(*s, 1, 28, 28);
                    QCOMPARE(zellen, int(4 * Spiel::barrierenAnzahl(barrieren, breite)));
                    QCOMPARE(belegteZellen(*s, oben, 25, int(breite)), zellen);
                    QCOMPARE(s->ErsteBarrierenReihe, oben);
                    for (int r = 1; r <= 28; ++r)
                        QCOMPARE(s->BarrierenReihe[r], r >= oben && r <= 25);
                    // Every occupied cell got a piece in the picture, every free one none.
                    for (int c = 1; c <= int(breite); ++c)
                        for (int r = 1; r <= 25; ++r)
                            QCOMPARE(s.protokoll.zelle(c, r) != test::Bildprotokoll::Leer,
                                     s->Spielfeld[c][r] == 1);
                    QVERIFY(!s->SteinFaellt);
                }
            }
        }
    }

    void eineZeileNurLiegendeGerade_data() {
        QTest::addColumn<quint32>("breite");
        QTest::addColumn<int>("stuecke");
        QTest::newRow("10") << 10u << 1;
        QTest::newRow("19") << 19u << 1;
        QTest::newRow("20") << 20u << 2;
        QTest::newRow("25") << 25u << 2;
    }

    void eineZeileNurLiegendeGerade() {
        QFETCH(quint32, breite);
        QFETCH(int, stuecke);
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            TestSpiel s(seed);
            s->Breite = breite;
            s->Barrieren = 1;
            s->starten();
            QCOMPARE(belegteZellen(*s, 25, 25, 25), 4 * stuecke);
            QVERIFY(s->SteinTyp == 1 || s->SteinTyp == 3);
        }
    }

    // Every attempt draws type, column and row anew, the row among the zone's rows; a
    // rejected attempt keeps none of its values.
    void jederVersuchZiehtAllesNeu() {
        TestSpiel s;
        s->Breite = 4;
        s->Barrieren = 3;
        // A standing straight piece reaching below the floor, then a lying one on the floor.
        s.folge = {0, 0, 2, 1, 0, 2};
        s->starten();
        QCOMPARE(Spiel::barrierenAnzahl(3, 4), 1u);
        const std::vector<std::uint32_t> bereiche = {20, 4, 3, 20, 4, 3};
        QCOMPARE(s.bereiche, bereiche);
        QCOMPARE(belegteZellen(*s, 25, 25, 4), 4);
        QCOMPARE(belegteZellen(*s, 1, 24, 4), 0);
    }

    // Too few cells for a piece: none is placed, and the zone is still flagged.
    void anzahlNull() {
        TestSpiel s;
        s->Breite = 4;
        s->Barrieren = 2;
        s->starten();
        QCOMPARE(belegteZellen(*s, 1, 25, 4), 0);
        QVERIFY(s->BarrierenReihe[24] && s->BarrierenReihe[25]);
        QCOMPARE(s->ErsteBarrierenReihe, 24);
    }

    // Without barriers no row is flagged and a cleared row earns no bonus.
    void ohneBarrieren() {
        TestSpiel s;
        s->Barrieren = 5;
        s->starten();
        s->Barrieren = 0;
        s->starten();
        for (int r = 1; r <= 28; ++r)
            QVERIFY(!s->BarrierenReihe[r]);
        for (int c = 1; c <= 16; ++c)
            s->Spielfeld[c][25] = 1;
        QVERIFY(s->ReihenPruefen());
        for (int i = 0; i < 9; ++i)
            s->LoeschTimerTimer();
        QCOMPARE(s->Punkte, 16u);
    }

    // Rows that the barriers fill are cleared by the first tick, with their bonus, before the
    // first piece comes.
    void volleBarrierenReihenZuerst() {
        TestSpiel s;
        s->Breite = 4;
        s->Barrieren = 20;
        // Eight lying straight pieces fill rows 18 to 25.
        for (int i = 0; i < 8; ++i)
            s.folge.insert(s.folge.end(), {1, 0, std::uint32_t(12 + i)});
        s->starten();
        QCOMPARE(belegteZellen(*s, 18, 25, 4), 32);
        s->FallTimerTimer();
        QVERIFY(s->LoeschTimer.enabled());
        QVERIFY(!s->SteinFaellt);
        QCOMPARE(s->VolleReihenZahl, 8u);
        for (int i = 0; i < 9; ++i)
            s->LoeschTimerTimer();
        QCOMPARE(s->Punkte, 8u * 404u);
        QCOMPARE(s->ErsteBarrierenReihe, 14);
        QCOMPARE(belegteZellen(*s, 1, 25, 4), 0);
    }
};

QTEST_GUILESS_MAIN(TestBarrieren)
#include "tst_barrieren.moc"
