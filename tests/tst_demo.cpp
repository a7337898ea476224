// The idle display: demo pieces and the credit caption.

#include "feldspiel.h"
#include "idle/abspann.h"
#include "idle/demo.h"
#include "platform/schrift.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QTest>

using namespace quaderfall;
using quaderfall::test::FeldSpiel;

class TestDemo : public QObject {
    Q_OBJECT

private slots:
    // Every demo piece lies inside the field; a standing straight piece never below offset 21,
    // a lying one down to 24; the grid is never touched.
    void demoSteineImFeld() {
        FeldSpiel s(11);
        for (std::uint32_t breite : {4u, 9u, 16u, 25u}) {
            s->Breite = breite;
            s->Spielfeld[3][7] = 1;
            const auto feld = s->Spielfeld;
            std::array<int, SteinTypen> tiefste{};
            for (int i = 0; i < 4000; ++i) {
                DemoTimerTimer(*s);
                tiefste[s->SteinTyp] = std::max(tiefste[s->SteinTyp], s->SteinY);
                for (int c = 0; c < 4; ++c)
                    for (int r = 0; r < 4; ++r)
                        if (SteinMuster[s->SteinTyp][c][r]) {
                            const int spalte = s->SteinX + c + 1;
                            const int reihe = s->SteinY + r + 1;
                            QVERIFY(spalte >= 1 && spalte <= int(breite));
                            QVERIFY(reihe >= 1 && reihe <= 25);
                        }
            }
            QVERIFY(s->Spielfeld == feld);
            QCOMPARE(tiefste[0], 21);
            QCOMPARE(tiefste[2], 21);
            QCOMPARE(tiefste[1], 24);
            QCOMPARE(tiefste[3], 24);
            QCOMPARE(tiefste[4], 23);
        }
    }

    // The piece is drawn at its place on the screen and in the picture, over what is there.
    void demoSteinZeichnet() {
        FeldSpiel s;
        s->SpielfeldPaintBoxPaint();
        s.folge = {8, 2, 5}; // a T with its box at column offset 2, row offset 5
        DemoTimerTimer(*s);
        for (const QImage* bild :
             std::array<const QImage*, 2>{&s.feld->SpielBild(), &s.feld->bildschirm()}) {
            QCOMPARE(test::zellFarbe(*bild, 4, 6), test::bildFarbe(8));
            QCOMPARE(test::zellFarbe(*bild, 3, 7), test::bildFarbe(8));
            QCOMPARE(test::zellFarbe(*bild, 3, 6), Feldfarbe);
        }
    }

    void schriftgroesse_data() {
        QTest::addColumn<quint32>("breite");
        QTest::addColumn<int>("groesse");
        QTest::newRow("4") << 4u << 8;
        QTest::newRow("5") << 5u << 9;
        QTest::newRow("6") << 6u << 10;
        QTest::newRow("7") << 7u << 11;
        QTest::newRow("8") << 8u << 12;
        QTest::newRow("9") << 9u << 14;
        QTest::newRow("25") << 25u << 14;
    }

    void schriftgroesse() {
        QFETCH(quint32, breite);
        QFETCH(int, groesse);
        QCOMPARE(abspannSchriftgroesse(breite), groesse);
    }

    // Each line starts at x = Breite * 10 - 4 * S, on its band from y; nothing is drawn left of
    // it, and the text is drawn into the picture also beyond the visible field.
    void abspannPosition_data() {
        QTest::addColumn<quint32>("breite");
        QTest::addColumn<int>("pixel"); // the font's points at 96 dpi, rounded
        QTest::newRow("4") << 4u << 11;
        QTest::newRow("6") << 6u << 13;
        QTest::newRow("7") << 7u << 15;
        QTest::newRow("8") << 8u << 16;
        QTest::newRow("16") << 16u << 19;
    }

    void abspannPosition() {
        QFETCH(quint32, breite);
        QFETCH(int, pixel);
        FeldSpiel s;
        s->Breite = breite;
        test::feldFuellen(*s.feld);
        AbspannZeichnen(*s, *s.feld);
        const int groesse = abspannSchriftgroesse(breite);
        const int x = int(breite) * 10 - 4 * groesse;
        for (int y : {250 - 2 * groesse, 250}) {
            // The opaque silver background starts exactly at (x, y).
            QCOMPARE(s.feld->SpielBild().pixel(x, y), Feldfarbe);
            QCOMPARE(s.feld->SpielBild().pixel(x - 1, y), test::bildFarbe(4));
            QCOMPARE(s.feld->SpielBild().pixel(x, y - 1), test::bildFarbe(4));
            // The band is one line of the font high.
            QFont schrift(schriftfamilie());
            schrift.setPixelSize(pixel);
            int band = 0;
            while (s.feld->SpielBild().pixel(x, y + band) != test::bildFarbe(4))
                ++band;
            QCOMPARE(band, QFontMetrics(schrift).height());
            int dunkel = 0;
            for (int yy = y; yy < y + groesse; ++yy)
                for (int xx = x; xx < BildSeite; ++xx)
                    dunkel += qGray(s.feld->SpielBild().pixel(xx, yy)) < 100;
            QVERIFY(dunkel > 20);
        }
        if (breite == 4) {
            // The lines run past the visible field (80 pixels) and stay in the picture there.
            int rechts = 0;
            for (int yy = 250 - 2 * groesse; yy < 250 + groesse; ++yy)
                for (int xx = 82; xx < BildSeite; ++xx)
                    rechts += qGray(s.feld->SpielBild().pixel(xx, yy)) < 100;
            QVERIFY(rechts > 0);
        }
    }

    // At one device pixel per pixel the lines come as drawn at build time: the same as the
    // caption's own code writes them now, with the fonts of this machine.
    void abspannWieGezeichnet_data() {
        QTest::addColumn<quint32>("breite");
        for (const quint32 breite : {4u, 5u, 6u, 7u, 8u, 16u})
            QTest::addRow("%u", breite) << breite;
    }
    void abspannWieGezeichnet() {
        QFETCH(quint32, breite);
        FeldSpiel s;
        s->Breite = breite;
        AbspannZeichnen(*s, *s.feld);
        QImage soll(BildSeite, BildSeite, QImage::Format_RGB32);
        soll.fill(Feldfarbe);
        {
            const int groesse = abspannSchriftgroesse(breite);
            const int x = int(breite) * 10 - 4 * groesse;
            QPainter maler(&soll);
            maler.setFont(abspannSchrift(groesse));
            maler.setPen(Qt::black);
            abspannZeileMalen(maler, x, 250 - 2 * groesse, abspannZeile1());
            abspannZeileMalen(maler, x, 250, abspannZeile2());
        }
        QCOMPARE(s.feld->SpielBild(), soll);
    }
};

QTEST_MAIN(TestDemo)
#include "tst_demo.moc"
