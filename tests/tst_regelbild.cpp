// The rules' moves, rows and barriers as the field picture shows them: pixels of SpielBild and
// of the screen, where the rule tests see only what the rules told the picture.

#include "bildvergleich.h"
#include "feldspiel.h"

#include <QTest>
#include <map>

using namespace quaderfall;

using namespace quaderfall::test;

class TestRegelbild : public QObject {
    Q_OBJECT

private slots:
    // The erasing picture restores the field colour, on the screen and in the picture.
    void versetzenZeichnetAufBeiden() {
        FeldSpiel s;
        s->SpielStarten();
        s->SpielfeldPaintBoxPaint();
        steinSetzen(*s, 4, 5, 10); // square on columns 6-7, rows 11-12
        s->SteinVersetzen(4, 6, 10);
        for (const QImage* bild :
             std::array<const QImage*, 2>{&s.feld->SpielBild(), &s.feld->bildschirm()}) {
            QCOMPARE(zellFarbe(*bild, 6, 11), Feldfarbe);
            QCOMPARE(zellFarbe(*bild, 6, 12), Feldfarbe);
            QCOMPARE(zellFarbe(*bild, 7, 11), bildFarbe(4));
            QCOMPARE(zellFarbe(*bild, 8, 12), bildFarbe(4));
            // The exact pixel bounds of the box: column 8 ends at pixel 160.
            QCOMPARE(bild->pixel(160, 221), bildFarbe(4));
            QCOMPARE(bild->pixel(161, 221), Feldfarbe);
        }
    }

    // A drop shows the piece on the screen where it stops and erases it from where it was.
    void freierFall() {
        FeldSpiel s;
        s->starten();
        for (int c = 1; c <= 16; ++c)
            s->Spielfeld[c][25] = c == 1 ? 0 : 1;
        steinSetzen(*s, 4, 1, 3); // square on columns 2-3
        s->FreierFall();
        QCOMPARE(zellFarbe(s.feld->bildschirm(), 2, 24), bildFarbe(4));
        QCOMPARE(zellFarbe(s.feld->SpielBild(), 2, 5), Feldfarbe);
    }

    // The first tick's piece in the picture and on the screen; once it rests, where it lies.
    void fallenUndFestsetzen() {
        FeldSpiel s;
        s->starten();
        s.folge = {0, 5}; // standing straight piece in column 6
        s->FallTimerTimer();
        QCOMPARE(zellFarbe(s.feld->SpielBild(), 6, 1), bildFarbe(0));
        QCOMPARE(zellFarbe(s.feld->bildschirm(), 6, 4), bildFarbe(0));
        for (int i = 0; i < 22; ++i)
            s->FallTimerTimer();
        QVERIFY(!s->SteinFaellt);
        QCOMPARE(zellFarbe(s.feld->SpielBild(), 6, 1), Feldfarbe);
        QCOMPARE(zellFarbe(s.feld->SpielBild(), 6, 25), bildFarbe(0));
    }

    // Over many seeds, widths and counts: barrier pieces show in every occupied cell of the
    // field, silver in every free one.
    void barrierenImBild() {
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            FeldSpiel s(seed);
            for (std::uint32_t breite = MinBreite; breite <= MaxBreite; ++breite) {
                for (std::uint32_t barrieren = 1; barrieren <= 20; ++barrieren) {
                    s->Breite = breite;
                    s->Barrieren = barrieren;
                    s->starten();
                    for (int c = 1; c <= int(breite); ++c)
                        for (int r = 1; r <= 25; ++r)
                            QCOMPARE(zellFarbe(s.feld->SpielBild(), c, r) != Feldfarbe,
                                     s->Spielfeld[c][r] == 1);
                }
            }
        }
    }

    // Inverted after odd ticks, normal after even ones, the picture unchanged until the ninth.
    void eineReiheBlinktUndVerschwindet() {
        FeldSpiel s(1, zellBilder());
        bereit(*s);
        reiheFuellen(*s, 25, 3);
        s->Spielfeld[5][24] = 1;
        s.feld->barriereSetzen(7, 4, 23);
        s->SpielfeldPaintBoxPaint();
        const QImage vorher = s.feld->SpielBild();
        const QRgb normal = bildFarbe(3);
        const QRgb invertiert = normal ^ 0x00ffffffu;

        s->FallTimerTimer(); // no piece in play: the check finds row 25
        QCOMPARE(s.feld->copyMode(), CopyMode::Invertieren);
        for (int tick = 1; tick <= 8; ++tick) {
            s->LoeschTimerTimer();
            const QRgb erwartet = tick % 2 ? invertiert : normal;
            const QImage& schirm = s.feld->bildschirm();
            QCOMPARE(schirm.pixel(1, 481), erwartet);
            QCOMPARE(schirm.pixel(319, 499), erwartet);
            // The strip's last pixel column and bottom pixel row are left alone.
            QCOMPARE(schirm.pixel(320, 481), Feldfarbe);
            QCOMPARE(schirm.pixel(100, 500), Feldfarbe);
            QCOMPARE(s.feld->SpielBild(), vorher);
        }
        s->LoeschTimerTimer();
        QCOMPARE(s.feld->bildschirm().pixel(1, 481), invertiert);
        QCOMPARE(s.feld->copyMode(), CopyMode::Kopieren);
        // The old row 24 now lies in row 25.
        QCOMPARE(zellFarbe(s.feld->SpielBild(), 5, 25), bildFarbe(7));
        QCOMPARE(zellFarbe(s.feld->SpielBild(), 6, 25), Feldfarbe);
        QCOMPARE(zellFarbe(s.feld->SpielBild(), 5, 24), Feldfarbe);
        s->SpielfeldPaintBoxPaint();
        QCOMPARE(s.feld->bildschirm().pixel(90, 490), bildFarbe(7));
        QCOMPARE(s.feld->bildschirm().pixel(1, 481), Feldfarbe);
    }

    void zweiReihenMitLueckeDazwischen() {
        FeldSpiel s(1, zellBilder());
        bereit(*s);
        for (int r = 19; r <= 25; ++r)
            if (r != 23 && r != 25) {
                s->Spielfeld[std::size_t(r - 17)][r] = 1; // old row r marked in column r - 17
                s.feld->barriereSetzen(std::uint32_t(r - 10), r - 18, r - 1);
            }
        reiheFuellen(*s, 23, 1);
        reiheFuellen(*s, 25, 1);
        QVERIFY(reihenLoeschen(*s));
        // Old row r is now row r + 2 above row 23, row 25 for the old row 24.
        const std::map<int, int> neu = {{24, 25}, {22, 24}, {21, 23}, {20, 22}, {19, 21}};
        for (auto [alt, jetzt] : neu)
            QCOMPARE(zellFarbe(s.feld->SpielBild(), alt - 17, jetzt),
                     bildFarbe(std::uint32_t(alt - 10)));
        for (int c = 1; c <= 16; ++c)
            for (int r = 1; r <= 2; ++r)
                QCOMPARE(zellFarbe(s.feld->SpielBild(), c, r), Feldfarbe);
    }

    // Cells in rows 1 and 2, in the middle and just above a cleared row land in the picture
    // where they land in the grid, each in a colour of its own; row 1 is silver after.
    void reihenUeberDerGeloeschten_data() { reihenUeberDerGeloeschtenFaelle(); }
    void reihenUeberDerGeloeschten() {
        QFETCH(std::vector<int>, volle);
        QFETCH(Wege, wohin);
        FeldSpiel s(1, zellBilder());
        bereit(*s);
        for (int r : volle)
            reiheFuellen(*s, r, 2);
        // Types that cover their box's first cell, the one these pictures colour, so that the
        // record holds what the picture shows.
        constexpr std::array<std::uint32_t, 6> Typen{0, 4, 9, 10, 12, 13};
        for (std::size_t i = 0; i < wohin.size(); ++i) {
            const int spalte = int(i) + 1;
            s->Spielfeld[std::size_t(spalte)][std::size_t(wohin[i].first)] = 1;
            s.feld->barriereSetzen(Typen[i], spalte - 1, wohin[i].first - 1);
        }
        QVERIFY(reihenLoeschen(*s));
        for (std::size_t i = 0; i < wohin.size(); ++i) {
            const int spalte = int(i) + 1;
            const auto [alt, neu] = wohin[i];
            QCOMPARE(s->Spielfeld[std::size_t(spalte)][std::size_t(neu)], 1);
            for (int r = 1; r <= 25; ++r)
                QVERIFY2((zellFarbe(s.feld->SpielBild(), spalte, r) == bildFarbe(Typen[i])) ==
                             (r == neu),
                         qPrintable(QStringLiteral("column %1, row %2 (from row %3 to %4)")
                                        .arg(spalte)
                                        .arg(r)
                                        .arg(alt)
                                        .arg(neu)));
        }
        for (int c = 1; c <= 16; ++c)
            QCOMPARE(zellFarbe(s.feld->SpielBild(), c, 1), Feldfarbe);
        QCOMPARE(abweichung(s.feld->SpielBild(), s.feld->ausZellenGemalt()), QString());
    }

    void volleReihenHinterlassenSilber_data() {
        QTest::addColumn<std::vector<int>>("reihen");
        QTest::newRow("four at once") << std::vector<int>{22, 23, 24, 25};
        QTest::newRow("row 1") << std::vector<int>{1};
        QTest::newRow("eight, as barriers may leave")
            << std::vector<int>{3, 5, 7, 9, 11, 13, 15, 17};
    }
    void volleReihenHinterlassenSilber() {
        QFETCH(std::vector<int>, reihen);
        FeldSpiel s(1, zellBilder());
        bereit(*s);
        for (int r : reihen)
            reiheFuellen(*s, r, 2);
        QVERIFY(reihenLoeschen(*s));
        for (int c = 1; c <= 16; ++c)
            for (int r = 1; r <= 25; ++r)
                QCOMPARE(zellFarbe(s.feld->SpielBild(), c, r), Feldfarbe);
    }

    // Start during an animation left by Stopp: the copies copy again.
    void startWaehrendDerAnimation() {
        FeldSpiel s(1, zellBilder());
        bereit(*s);
        reiheFuellen(*s, 25, 2);
        QVERIFY(s->ReihenPruefen());
        s->LoeschTimerTimer();
        s->stoppen();
        s->starten();
        QCOMPARE(s.feld->copyMode(), CopyMode::Kopieren);
        s->SpielfeldPaintBoxPaint();
        QCOMPARE(s.feld->bildschirm().pixel(1, 481), Feldfarbe);
    }

    // A repaint during the animation inverts the panel's silver instead of copying.
    void neuZeichnenWaehrendDerAnimation() {
        FeldSpiel s(1, zellBilder());
        bereit(*s);
        reiheFuellen(*s, 25, 2);
        QVERIFY(s->ReihenPruefen());
        s->SpielfeldPaintBoxPaint();
        QCOMPARE(s.feld->bildschirm().pixel(100, 100), Feldfarbe ^ 0x00ffffffu);
    }
};

QTEST_GUILESS_MAIN(TestRegelbild)
#include "tst_regelbild.moc"
