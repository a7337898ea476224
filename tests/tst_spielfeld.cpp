// The field, the shapes, the fit test and the drawing of the piece in play.

#include "testspiel.h"

#include <QSignalSpy>
#include <QTest>

using namespace quaderfall;
using quaderfall::test::TestSpiel;

class TestSpielfeld : public QObject {
    Q_OBJECT

private slots:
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
        QTest::newRow("L over the wall in row 0") << 16 << 13 << -1 << -1 << true;
        QTest::newRow("L against the wall in row 1") << 16 << 13 << -1 << 0 << false;
        QTest::newRow("far left") << 16 << 8 << -2 << 3 << false;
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
        for (int c = breite + 1; c <= 28; ++c)
            for (int r = 0; r <= 28; ++r)
                s->Spielfeld[c][r] = 1;
        s->Spielfeld[7][21] = 1;
        QCOMPARE(s->SteinPasst(std::uint32_t(typ), x, y), passt);
    }

    void versetzenOhneSteinAendertNichts() {
        TestSpiel s;
        s->SpielStarten();
        s->SpielfeldPaintBoxPaint();
        s->SteinTyp = 8;
        s->SteinX = 3;
        s->SteinY = 4;
        const QImage bild = s->bild().SpielBild();
        const QImage schirm = s->bild().bildschirm();
        s->SteinVersetzen(9, 4, 5);
        QCOMPARE(s->SteinTyp, 8u);
        QCOMPARE(s->SteinX, 3);
        QCOMPARE(s->SteinY, 4);
        QCOMPARE(s->bild().SpielBild(), bild);
        QCOMPARE(s->bild().bildschirm(), schirm);
    }

    // The erasing picture restores the field colour, on the screen and in the picture.
    void versetzenZeichnetAufBeiden() {
        TestSpiel s;
        s->SpielStarten();
        s->SpielfeldPaintBoxPaint();
        test::steinSetzen(*s, 4, 5, 10); // square on columns 6-7, rows 11-12
        s->SteinVersetzen(4, 6, 10);
        for (const QImage* bild :
             std::array<const QImage*, 2>{&s->bild().SpielBild(), &s->bild().bildschirm()}) {
            QCOMPARE(test::zellFarbe(*bild, 6, 11), Feldfarbe);
            QCOMPARE(test::zellFarbe(*bild, 6, 12), Feldfarbe);
            QCOMPARE(test::zellFarbe(*bild, 7, 11), test::bildFarbe(4));
            QCOMPARE(test::zellFarbe(*bild, 8, 12), test::bildFarbe(4));
            // The exact pixel bounds of the box: column 8 ends at pixel 160.
            QCOMPARE(bild->pixel(160, 221), test::bildFarbe(4));
            QCOMPARE(bild->pixel(161, 221), Feldfarbe);
        }
    }

    void bildLoeschenFuelltAlles() {
        TestSpiel s;
        s->Breite = 4;
        s->bild().bildFuerNeuzeichnen().fill(Qt::red);
        QSignalSpy anforderung(s.feld.get(), &Feldbild::neuZeichnenAngefordert);
        s->bild().BildLoeschen();
        QCOMPARE(anforderung.count(), 1);
        QImage silber(BildSeite, BildSeite, QImage::Format_RGB32);
        silber.fill(Feldfarbe);
        QCOMPARE(s->bild().SpielBild(), silber);
    }

    void invalidateFordertNurEinmalAn() {
        TestSpiel s;
        QSignalSpy anforderung(s.feld.get(), &Feldbild::neuZeichnenAngefordert);
        s.feld->Invalidate();
        s.feld->Invalidate();
        QCOMPARE(anforderung.count(), 1);
        s->SpielfeldPaintBoxPaint();
        s.feld->Invalidate();
        QCOMPARE(anforderung.count(), 2);
    }

    void neuZeichnenKopiertDasRechteck_data() {
        QTest::addColumn<int>("breite");
        QTest::newRow("4") << 4;
        QTest::newRow("16") << 16;
        QTest::newRow("25") << 25;
    }

    // The copy spans (1, 1) to (Breite * 20, 500), right and bottom exclusive.
    void neuZeichnenKopiertDasRechteck() {
        QFETCH(int, breite);
        TestSpiel s;
        s->Breite = std::uint32_t(breite);
        s->bild().bildFuerNeuzeichnen().fill(Qt::red);
        s->SpielfeldPaintBoxPaint();
        const QImage& schirm = s->bild().bildschirm();
        const QRgb rot = qRgb(255, 0, 0);
        QCOMPARE(schirm.pixel(1, 1), rot);
        QCOMPARE(schirm.pixel(breite * 20 - 1, 499), rot);
        QCOMPARE(schirm.pixel(breite * 20, 250), Feldfarbe);
        QCOMPARE(schirm.pixel(100, 500), Feldfarbe);
        QCOMPARE(schirm.pixel(0, 0), Feldfarbe);
    }

    // A change of density carries both images over, each pixel as a block of device pixels,
    // and the drawing goes on at device pixels.
    void dichteWechselTraegtBilderHinueber() {
        TestSpiel s;
        s->SpielStarten();
        s->SpielfeldPaintBoxPaint();
        test::steinSetzen(*s, 4, 5, 10); // square on columns 6-7, rows 11-12
        const QImage bild = s->bild().SpielBild();
        const QImage schirm = s->bild().bildschirm();
        s->bild().dichteSetzen(2, test::einfacheBilderMalen(2));
        QCOMPARE(s->bild().dichte(), 2);
        using Paar = std::pair<const QImage*, const QImage*>;
        for (const auto& [vorher, nachher] :
             {Paar{&bild, &s->bild().SpielBild()}, Paar{&schirm, &s->bild().bildschirm()}}) {
            QCOMPARE(nachher->size(), QSize(1004, 1004));
            QCOMPARE(nachher->devicePixelRatio(), 2.0);
            for (int y = 0; y < nachher->height(); y += 7)
                for (int x = 0; x < nachher->width(); x += 3)
                    QCOMPARE(nachher->pixel(x, y), vorher->pixel(x / 2, y / 2));
        }
        s->SteinVersetzen(4, 6, 10);
        for (const QImage* b :
             std::array<const QImage*, 2>{&s->bild().SpielBild(), &s->bild().bildschirm()}) {
            QCOMPARE(b->pixel(2 * 110, 2 * 210), Feldfarbe);
            QCOMPARE(b->pixel(2 * 150, 2 * 230), test::bildFarbe(4));
            // Column 8 ends at logical pixel 160, device pixel 321.
            QCOMPARE(b->pixel(321, 443), test::bildFarbe(4));
            QCOMPARE(b->pixel(322, 443), Feldfarbe);
        }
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
        TestSpiel s;
        s->SpielStarten();
        s->SpielfeldPaintBoxPaint();
        QVERIFY(!s->bild().bildschirmAlsBild());
        test::steinSetzen(*s, std::uint32_t(typ), x, y);
        QVERIFY(!s->bild().bildschirmAlsBild());
        const QRgb farbe = test::bildFarbe(std::uint32_t(typ));
        QCOMPARE(s->bild().bildschirm().pixel(rand), farbe);
        QCOMPARE(s->bild().bildschirm().pixel(innen), farbe);
        s->SpielfeldPaintBoxPaint();
        QCOMPARE(s->bild().bildschirm().pixel(rand), Feldfarbe);
        QCOMPARE(s->bild().bildschirm().pixel(innen), farbe);
    }

    // The screen is an image of its own only from a change that waits for the repaint (or a
    // drawing outside the field) until the next repaint that copies. Before its first repaint
    // it is silver and needs none.
    void bildschirmNurAlsBildWennNoetig() {
        TestSpiel s;
        s->bild().bildFuerNeuzeichnen().fill(Qt::red);
        s->bild().BildLoeschen();
        s->bild().bildFuerNeuzeichnen().fill(Qt::red);
        QVERIFY(!s->bild().bildschirmAlsBild());
        QCOMPARE(s->bild().bildschirm().pixel(100, 100), Feldfarbe);
        s->SpielfeldPaintBoxPaint();
        QCOMPARE(s->bild().bildschirm().pixel(100, 100), qRgb(255, 0, 0));
        QVERIFY(!s->bild().bildschirmAlsBild());
        s->bild().BildLoeschen();
        QVERIFY(s->bild().bildschirmAlsBild());
        s->SpielfeldPaintBoxPaint();
        QVERIFY(!s->bild().bildschirmAlsBild());
        // Drawn beyond a narrower field's rectangle, a picture needs the image.
        s->Breite = 4;
        s->SpielfeldPaintBoxPaint();
        s->Breite = 16;
        s->bild().bildZeichnen(4, 10 * Zelle + 1, Zelle + 1);
        QVERIFY(s->bild().bildschirmAlsBild());
        QCOMPARE(test::zellFarbe(s->bild().bildschirm(), 11, 2), test::bildFarbe(4));
    }
};

QTEST_GUILESS_MAIN(TestSpielfeld)
#include "tst_spielfeld.moc"
