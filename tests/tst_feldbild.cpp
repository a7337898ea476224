// The field picture alone: SpielBild, the screen the paint box shows, the repaint, the copy
// modes and the change of density. The rules' tests see the picture as their visible output.

#include "bildvergleich.h"
#include "feldspiel.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace quaderfall;

namespace {

constexpr std::array<QRgb, 2> SchachFarben{0xff204080, 0xffe0a020};

// Pictures for cells of `zelle` device pixels whose covered cells alternate between two
// colours, checkerboard-wise within the box; the erasing ones silver.
SteinBilder schachBilder(QSize zelle) {
    SteinBilder bilder;
    for (int t = 0; t < BildAnzahl; ++t) {
        QImage bild(4 * zelle.width(), 4 * zelle.height(), QImage::Format_ARGB32);
        bild.fill(Qt::transparent);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if (SteinMuster[t % SteinTypen][c][r])
                    rechteckFuellen(bild, {QPoint(c * zelle.width(), r * zelle.height()), zelle},
                                    t < SteinTypen ? SchachFarben[(c + r) % 2] : Feldfarbe);
        bilder[t] = MaskiertesBild(bild);
    }
    return bilder;
}

} // namespace

class TestFeldbild : public QObject {
    Q_OBJECT

private slots:
    void bildLoeschenFuelltAlles() {
        Feldbild feld(test::einfacheBilder());
        test::feldFuellen(feld);
        feld.SpielfeldPaintBoxPaint(16);
        QSignalSpy anforderung(&feld, &Feldbild::neuZeichnenAngefordert);
        feld.BildLoeschen();
        QCOMPARE(anforderung.count(), 1);
        QImage silber(BildSeite, BildSeite, QImage::Format_RGB32);
        silber.fill(Feldfarbe);
        QCOMPARE(feld.SpielBild(), silber);
    }

    void invalidateFordertNurEinmalAn() {
        Feldbild feld(test::einfacheBilder());
        QSignalSpy anforderung(&feld, &Feldbild::neuZeichnenAngefordert);
        feld.Invalidate();
        feld.Invalidate();
        QCOMPARE(anforderung.count(), 1);
        feld.SpielfeldPaintBoxPaint(16);
        feld.Invalidate();
        QCOMPARE(anforderung.count(), 2);
    }

    void neuZeichnenKopiertDasRechteck_data() {
        QTest::addColumn<int>("breite");
        QTest::newRow("4") << 4;
        QTest::newRow("16") << 16;
        QTest::newRow("25") << 25;
    }

    // The copy spans (1, 1) to (breite * 20, 500), right and bottom exclusive.
    void neuZeichnenKopiertDasRechteck() {
        QFETCH(int, breite);
        Feldbild feld(test::einfacheBilder());
        test::feldFuellen(feld);
        feld.SpielfeldPaintBoxPaint(std::uint32_t(breite));
        const QImage& schirm = feld.bildschirm();
        const QRgb rot = test::bildFarbe(4);
        QCOMPARE(schirm.pixel(1, 1), rot);
        QCOMPARE(schirm.pixel(breite * 20 - 1, 499), rot);
        QCOMPARE(schirm.pixel(breite * 20, 250), Feldfarbe);
        QCOMPARE(schirm.pixel(100, 500), Feldfarbe);
        QCOMPARE(schirm.pixel(0, 0), Feldfarbe);
    }

    // A change of density draws the picture anew for the new one, every cell from the
    // pictures for it, and the drawing goes on at device pixels.
    void dichteWechselZeichnetNeu() {
        Feldbild feld(test::einfacheBilder());
        feld.BildLoeschen();
        feld.SpielfeldPaintBoxPaint(16);
        feld.steinZeigen(4, 5, 10); // square on columns 6-7, rows 11-12
        feld.dichteSetzen(2, test::einfacheBilderMalen(2));
        QCOMPARE(feld.dichte(), 2.0);
        for (const QImage* b :
             std::array<const QImage*, 2>{&feld.SpielBild(), &feld.bildschirm()}) {
            QCOMPARE(b->size(), QSize(1004, 1004));
            QCOMPARE(b->devicePixelRatio(), 2.0);
            // The square spans logical pixels 101 to 140, device pixels 202 to 281.
            QCOMPARE(b->pixel(202, 402), test::bildFarbe(4));
            QCOMPARE(b->pixel(281, 481), test::bildFarbe(4));
            QCOMPARE(b->pixel(201, 402), Feldfarbe);
            QCOMPARE(b->pixel(282, 481), Feldfarbe);
        }
        feld.steinLoeschen(4, 5, 10);
        feld.steinZeigen(4, 6, 10);
        for (const QImage* b :
             std::array<const QImage*, 2>{&feld.SpielBild(), &feld.bildschirm()}) {
            QCOMPARE(b->pixel(2 * 110, 2 * 210), Feldfarbe);
            QCOMPARE(b->pixel(2 * 150, 2 * 230), test::bildFarbe(4));
            // Column 8 ends at logical pixel 160, device pixel 321.
            QCOMPARE(b->pixel(321, 443), test::bildFarbe(4));
            QCOMPARE(b->pixel(322, 443), Feldfarbe);
        }
    }

    // Where a cell of 20 pixels spans no whole number of device pixels, each cell covers the
    // device pixels from its logical edges rounded, the floor or the ceiling of 20 * dichte
    // wide and high, cut from the pictures for its size: squares of two-coloured cells tile
    // the field as a checkerboard without gaps or overlaps, drawn as the rules draw, from the
    // record, and after a change of density alike; erasing them leaves silver.
    void zellenLueckenlos_data() {
        QTest::addColumn<qreal>("dichte");
        for (const qreal d : {100 / 96.0, 1.125, 1.33, 1.5})
            QTest::addRow("%g", d) << d;
    }
    void zellenLueckenlos() {
        QFETCH(qreal, dichte);
        const SteinBildSaetze saetze(dichte, schachBilder);
        Feldbild feld(saetze, dichte);
        Feldbild gewechselt(schachBilder(QSize(Zelle, Zelle)));
        for (Feldbild* f : {&feld, &gewechselt}) {
            f->BildLoeschen();
            f->SpielfeldPaintBoxPaint(25);
            for (int x = 0; x < 24; x += 2)
                for (int y = 0; y < 24; y += 2)
                    f->steinZeigen(4, x, y);
        }
        gewechselt.dichteSetzen(dichte, saetze);

        QImage soll(QSize(1, 1) * geraeteKante(BildSeite, dichte), QImage::Format_RGB32);
        soll.fill(Feldfarbe);
        for (int spalte = 0; spalte < 24; ++spalte)
            for (int reihe = 0; reihe < 24; ++reihe)
                rechteckFuellen(
                    soll,
                    geraetePixel({spalte * Zelle + 1, reihe * Zelle + 1, Zelle, Zelle}, dichte),
                    SchachFarben[(spalte + reihe) % 2]);
        for (const QImage& bild :
             {feld.SpielBild(), feld.ausZellenGemalt(), gewechselt.SpielBild()})
            QCOMPARE(test::abweichung(bild, soll), QString());

        // Along the first row of cells: 24 runs of alternating colours, each of whole cells'
        // width, from the first device pixel of column 1 on.
        const int zeile = geraeteKante(10, dichte);
        int links = geraeteKante(1, dichte);
        for (int spalte = 0; spalte < 24; ++spalte) {
            int breite = 0;
            while (feld.SpielBild().pixel(links + breite, zeile) == SchachFarben[spalte % 2])
                ++breite;
            QVERIFY2(breite == int(std::floor(20 * dichte)) ||
                         breite == int(std::ceil(20 * dichte)),
                     qPrintable(QString::number(breite)));
            links += breite;
        }
        QCOMPARE(links, geraeteKante(24 * Zelle + 1, dichte));

        for (int x = 0; x < 24; x += 2)
            for (int y = 0; y < 24; y += 2)
                feld.steinLoeschen(4, x, y);
        QImage silber = soll;
        silber.fill(Feldfarbe);
        QCOMPARE(test::abweichung(feld.SpielBild(), silber), QString());
    }

    // After a repaint that copies, the screen is the picture with its margins kept apart: what
    // a piece draws onto the margins shows until the next repaint, which leaves them silver.
    void randPixel_data() {
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QPoint>("rand");
        QTest::addColumn<QPoint>("innen");
        // A square on columns 15-16, rows 24-25: the last pixel column and row of the field.
        QTest::newRow("rechts") << 4 << 14 << 23 << QPoint(320, 490) << QPoint(310, 490);
        QTest::newRow("unten") << 4 << 14 << 23 << QPoint(300, 500) << QPoint(300, 490);
        // An upright straight piece lifted into row 0: the top margin row.
        QTest::newRow("oben") << 0 << 3 << -1 << QPoint(70, 0) << QPoint(70, 1);
        // The L with its one cell in column 0, row 0: the left margin column.
        QTest::newRow("links") << 13 << -1 << -1 << QPoint(0, 0) << QPoint(10, 1);
    }
    void randPixel() {
        QFETCH(int, typ);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QPoint, rand);
        QFETCH(QPoint, innen);
        Feldbild feld(test::einfacheBilder());
        feld.BildLoeschen();
        feld.SpielfeldPaintBoxPaint(16);
        QVERIFY(!feld.bildschirmAlsBild());
        feld.steinZeigen(std::uint32_t(typ), x, y);
        QVERIFY(!feld.bildschirmAlsBild());
        const QRgb farbe = test::bildFarbe(std::uint32_t(typ));
        QCOMPARE(feld.bildschirm().pixel(rand), farbe);
        QCOMPARE(feld.bildschirm().pixel(innen), farbe);
        feld.SpielfeldPaintBoxPaint(16);
        QCOMPARE(feld.bildschirm().pixel(rand), Feldfarbe);
        QCOMPARE(feld.bildschirm().pixel(innen), farbe);
    }

    // The screen is an image of its own only from a change that waits for the repaint (or a
    // drawing outside the field) until the next repaint that copies. Before its first repaint
    // it is silver and needs none.
    void bildschirmNurAlsBildWennNoetig() {
        Feldbild feld(test::einfacheBilder());
        test::feldFuellen(feld);
        feld.BildLoeschen();
        test::feldFuellen(feld);
        QVERIFY(!feld.bildschirmAlsBild());
        QCOMPARE(feld.bildschirm().pixel(100, 100), Feldfarbe);
        feld.SpielfeldPaintBoxPaint(16);
        QCOMPARE(feld.bildschirm().pixel(100, 100), test::bildFarbe(4));
        QVERIFY(!feld.bildschirmAlsBild());
        feld.BildLoeschen();
        QVERIFY(feld.bildschirmAlsBild());
        feld.SpielfeldPaintBoxPaint(16);
        QVERIFY(!feld.bildschirmAlsBild());
        // Drawn beyond a narrower field's rectangle, a picture needs the image.
        feld.SpielfeldPaintBoxPaint(4);
        feld.steinZeigen(4, 10, 1);
        QVERIFY(feld.bildschirmAlsBild());
        QCOMPARE(test::zellFarbe(feld.bildschirm(), 11, 2), test::bildFarbe(4));
    }
};

QTEST_GUILESS_MAIN(TestFeldbild)
#include "tst_feldbild.moc"
