// The window on a screen with twice the pixels (QT_SCALE_FACTOR=2, offscreen): the field is
// drawn for the device pixels that show it, and every operation of the game acts on the
// device pixels under its logical coordinates.

#include "assets/bilder.h"
#include "bildvergleich.h"
#include "fensterfixture.h"
#include "widgets/updown.h"

#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <map>

using namespace quaderfall;
using quaderfall::test::abweichung;
using quaderfall::test::TestFenster;

namespace {

constexpr int Dichte = 2;

// Which picture shows in a field cell, and which cell of that picture's box.
struct Herkunft {
    std::uint32_t bild;
    int c;
    int r;
};
using Zellen = std::map<std::pair<int, int>, Herkunft>; // (column, row) -> origin

void ablegen(Zellen& zellen, std::uint32_t typ, int x, int y) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (SteinMuster[typ][c][r])
                zellen[{x + c + 1, y + r + 1}] = {typ, c, r};
}

// The field picture drawn from scratch: silver, and in each cell its part of the picture.
QImage feldMalen(const Zellen& zellen) {
    static const std::array<QImage, BildAnzahl> bilder = steinBilderRendern(Dichte);
    const int zelle = Zelle * Dichte;
    QImage bild(BildSeite * Dichte, BildSeite * Dichte, QImage::Format_RGB32);
    bild.fill(Feldfarbe);
    QPainter maler(&bild);
    for (const auto& [ort, herkunft] : zellen) {
        const QPoint ziel(((ort.first - 1) * Zelle + 1) * Dichte,
                          ((ort.second - 1) * Zelle + 1) * Dichte);
        maler.drawImage(ziel, bilder[herkunft.bild],
                        QRect(herkunft.c * zelle, herkunft.r * zelle, zelle, zelle));
    }
    return bild;
}

// The picture after row `reihe` is cleared, pixel by pixel as the game's rule says: in the
// pixel columns 1 to breite * 20 - 1 the row's pixels go and the pixels above it sink by one
// row of cells, the top row becomes silver, and the row's last pixel row stays silver
// because the copy ends before it.
QImage reiheGeloescht(const QImage& vorher, int reihe, int breite) {
    QImage bild = vorher;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const int lx = x / Dichte;
            const int ly = y / Dichte;
            if (lx < 1 || lx >= breite * Zelle || ly < 1 || ly > reihe * Zelle)
                continue;
            const bool gesunken = ly > Zelle && ly < reihe * Zelle;
            bild.setPixel(x, y, gesunken ? vorher.pixel(x, y - Zelle * Dichte) : Feldfarbe);
        }
    return bild;
}

// Device pixels of `bild` inside `rechteck` inverted.
QImage invertiert(QImage bild, const QRect& rechteck) {
    for (int y = rechteck.top(); y <= rechteck.bottom(); ++y)
        for (int x = rechteck.left(); x <= rechteck.right(); ++x)
            bild.setPixel(x, y, bild.pixel(x, y) ^ 0x00ffffffu);
    return bild;
}

// Share of the 2 x 2 blocks of device pixels over one logical pixel that hold two colours.
double gemischteBloecke(const QImage& bild, const QRect& logisch) {
    int gemischt = 0;
    int alle = 0;
    for (int y = logisch.top(); y <= logisch.bottom(); ++y)
        for (int x = logisch.left(); x <= logisch.right(); ++x) {
            const QRgb p = bild.pixel(2 * x, 2 * y);
            gemischt += p != bild.pixel(2 * x + 1, 2 * y) || p != bild.pixel(2 * x, 2 * y + 1) ||
                        p != bild.pixel(2 * x + 1, 2 * y + 1);
            ++alle;
        }
    return double(gemischt) / alle;
}

// What the paint box shows, in device pixels.
QImage gezeigt(TestFenster& f) {
    return f->SpielfeldPaintBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestDichte : public QObject {
    Q_OBJECT

private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // Width 4; a T moved, turned and dropped, a straight piece dropped beside it, and the
    // bottom row they fill blinks and goes.
    void feldNachZuegenUndReihe() {
        TestFenster f;
        Spiel& s = f.spiel();
        QCOMPARE(f->devicePixelRatioF(), qreal(Dichte));
        QCOMPARE(f.feld().dichte(), qreal(Dichte));
        for (int i = 0; i < 12; ++i)
            QTest::mouseClick(f->BreiteUpDown->linkerPfeil(), Qt::LeftButton);
        QCOMPARE(s.Breite, 4u);
        f->StartButtonClick();
        QCoreApplication::processEvents();

        f.folge = {8, 1}; // a T at column offset 1
        f->FallTimerTimer();
        f->FallTimerTimer();
        QVERIFY(f->FormKeyPress(QLatin1Char('1')));
        QVERIFY(f->FormKeyPress(QLatin1Char('6')));
        QCOMPARE(s.SteinTyp, 9u);
        QVERIFY(f->FormKeyPress(QLatin1Char('4')));
        QVERIFY(f->FormKeyPress(QLatin1Char('2')));
        QCOMPARE(s.SteinTyp, 8u);
        QCOMPARE(s.SteinX, 0);
        QCOMPARE(s.SteinY, 23);
        f->FallTimerTimer(); // comes to rest
        f.folge = {0, 3};    // an upright straight piece in column 4
        f->FallTimerTimer();
        QVERIFY(f->FormKeyPress(QLatin1Char('2')));
        // The piece is drawn for the device pixels: finer than its picture at one pixel.
        QVERIFY2(gemischteBloecke(f.feld().bildschirm(), QRect(61, 421, 20, 80)) > 0.2,
                 qPrintable(QString::number(
                     gemischteBloecke(f.feld().bildschirm(), QRect(61, 421, 20, 80)))));
        f->FallTimerTimer(); // comes to rest
        f->FallTimerTimer(); // finds row 25
        QVERIFY(s.LoeschTimer.enabled());

        Zellen zellen;
        ablegen(zellen, 8, 0, 23);
        ablegen(zellen, 0, 3, 21);
        const QImage vorher = feldMalen(zellen);
        QString fehler = abweichung(f.feld().SpielBild(), vorher);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        QVERIFY2((fehler = abweichung(f.feld().bildschirm(), vorher)).isEmpty(),
                 qPrintable(fehler));
        // The paint box shows the screen device pixel for device pixel, also the pieces on the
        // margins of the copied rectangle.
        QVERIFY(!f.feld().bildschirmAlsBild());
        QVERIFY2((fehler = abweichung(gezeigt(f), vorher.copy(QRect(QPoint(), gezeigt(f).size()))))
                     .isEmpty(),
                 qPrintable(fehler));

        // The blink inverts the row's strip on the screen, right and bottom edge exclusive.
        f->LoeschTimerTimer();
        const QRect streifen = geraetePixel(ltrb(1, 481, 80, 500), Dichte);
        QVERIFY2(
            (fehler = abweichung(f.feld().bildschirm(), invertiert(vorher, streifen))).isEmpty(),
            qPrintable(fehler));
        for (int i = 1; i < 9; ++i)
            f->LoeschTimerTimer();
        QCoreApplication::processEvents();

        // Everything above row 25 has moved down one row; the copy overlaps itself.
        const QImage feld = reiheGeloescht(vorher, 25, 4);
        QVERIFY2((fehler = abweichung(f.feld().SpielBild(), feld)).isEmpty(), qPrintable(fehler));
        // The repaint copies the picture inside (1, 1) to (80, 500); silver shows elsewhere.
        QImage schirm(feld.size(), QImage::Format_RGB32);
        schirm.fill(Feldfarbe);
        const QRect kopiert = geraetePixel(ltrb(1, 1, 80, 500), Dichte);
        QPainter(&schirm).drawImage(kopiert.topLeft(), feld, kopiert);
        QVERIFY2((fehler = abweichung(f.feld().bildschirm(), schirm)).isEmpty(),
                 qPrintable(fehler));

        const QImage bild = gezeigt(f);
        QCOMPARE(bild.size(), f->SpielfeldPaintBox->size() * Dichte);
        QVERIFY2((fehler = abweichung(bild, schirm.copy(QRect(QPoint(), bild.size())))).isEmpty(),
                 qPrintable(fehler));
    }

    // A repaint during the blinking inverts the whole copied rectangle, at device pixels.
    void neuzeichnenWaehrendDesBlinkens() {
        TestFenster f;
        Spiel& s = f.spiel();
        for (std::uint32_t c = 1; c <= s.Breite; ++c)
            s.Spielfeld[c][25] = 1;
        s.FallTimer.setInterval(500);
        QVERIFY(s.ReihenPruefen());
        s.SpielfeldPaintBoxPaint();
        const QRect kopiert = geraetePixel(ltrb(1, 1, 320, 500), Dichte);
        QImage soll(BildSeite * Dichte, BildSeite * Dichte, QImage::Format_RGB32);
        soll.fill(Feldfarbe);
        const QString fehler = abweichung(f.feld().bildschirm(), invertiert(soll, kopiert));
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
    }

    // Moved to a screen of another density, the window draws for that one again: the paint
    // box notices the difference at its next repaint.
    void dichteWechsel() {
        TestFenster f;
        f.feld().dichteSetzen(1, steinBilderFuer(1));
        QCOMPARE(f.feld().SpielBild().size(), QSize(BildSeite, BildSeite));
        f->SpielfeldPaintBox->grab();
        QCOMPARE(f.feld().dichte(), qreal(Dichte));
        QCOMPARE(f.feld().SpielBild().size(), QSize(BildSeite, BildSeite) * Dichte);
        QCOMPARE(f.feld().bildschirm().devicePixelRatio(), qreal(Dichte));
        QCOMPARE(f.feld().bilder()[0].groesse(), QSize(80, 80) * Dichte);
    }

    // At the change every piece is drawn for the new density: the one in play and the one
    // that came to rest before it alike, as a game played at the new density shows them.
    void dichteWechselZeichnetAlleSteineNeu() {
        TestFenster f;
        Feldbild& feld = f.feld();
        feld.dichteSetzen(1, steinBilderFuer(1));
        feld.BildLoeschen(); // the caption goes
        f.spiel().SpielfeldPaintBoxPaint();
        feld.steinZeigen(1, 0, 19);  // type 1 at rest in column 1, row 21
        feld.steinLoeschen(8, 3, 4); // a T in play, one row down, at column 4, row 6
        feld.steinZeigen(8, 3, 5);

        f->SpielfeldPaintBox->grab();
        QCOMPARE(feld.dichte(), qreal(Dichte));
        Zellen zellen;
        ablegen(zellen, 1, 0, 19);
        ablegen(zellen, 8, 3, 5);
        const QImage neu = feldMalen(zellen);
        QString fehler = abweichung(feld.SpielBild(), neu);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        QVERIFY2((fehler = abweichung(feld.bildschirm(), neu)).isEmpty(), qPrintable(fehler));
    }
};

int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Dichte));
    QApplication anwendung(argc, argv);
    TestDichte test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dichte.moc"
