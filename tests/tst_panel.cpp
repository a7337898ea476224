// The classic panel's frame on a screen with twice the pixels (QT_SCALE_FACTOR=2, offscreen):
// each of its lines, a logical pixel wide, covers two device pixels on every side, from the
// panel's outermost device pixel inward.

#include "widgets/panel.h"

#include <QApplication>
#include <QTest>

using namespace quaderfall;

namespace {

constexpr int Dichte = 2;
constexpr QRgb Schwarz = 0x000000;
constexpr QRgb Hell = 0xffffff;
constexpr QRgb Schatten = 0x808080;
constexpr QRgb Flaeche = 0xc0c0c0;

// The colours of `anzahl` device pixels of `bild` from `start` in direction `schritt`.
QList<QRgb> farben(const QImage& bild, QPoint start, QPoint schritt, int anzahl) {
    QList<QRgb> ergebnis;
    for (int i = 0; i < anzahl; ++i, start += schritt)
        ergebnis.append(bild.pixel(start) & 0xffffffu);
    return ergebnis;
}

// Each logical line of `linien` as `Dichte` device pixels, then the panel's colour.
QList<QRgb> geraeteLinien(const QList<QRgb>& linien) {
    QList<QRgb> ergebnis;
    for (const QRgb farbe : linien)
        for (int i = 0; i < Dichte; ++i)
            ergebnis.append(farbe);
    ergebnis.append(Flaeche);
    return ergebnis;
}

} // namespace

class TestPanel : public QObject {
    Q_OBJECT

private slots:
    void rahmen_data() {
        QTest::addColumn<bool>("randLinie");
        QTest::addColumn<int>("randBreite");
        QTest::addColumn<QList<QRgb>>("obenLinks"); // the lines from the outside in
        QTest::addColumn<QList<QRgb>>("untenRechts");
        // The field's panel: a black line, a bevel, a gap of two, a bevel.
        QTest::newRow("field") << true << 2
                               << QList<QRgb>{Schwarz, Hell, Hell, Flaeche, Flaeche, Hell, Hell}
                               << QList<QRgb>{Schwarz, Schatten, Schatten, Flaeche,
                                              Flaeche, Schatten, Schatten};
        // The score's panel: two bevels with nothing between.
        QTest::newRow("score") << false << 0 << QList<QRgb>{Hell, Hell, Hell, Hell}
                               << QList<QRgb>{Schatten, Schatten, Schatten, Schatten};
    }

    void rahmen() {
        QFETCH(bool, randLinie);
        QFETCH(int, randBreite);
        QFETCH(QList<QRgb>, obenLinks);
        QFETCH(QList<QRgb>, untenRechts);
        QWidget fenster;
        fenster.resize(120, 100);
        Panel panel({.randLinie = randLinie, .bevelBreite = 2, .randBreite = randBreite}, &fenster);
        QPalette palette = panel.palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(Flaeche));
        panel.setPalette(palette);
        panel.setGeometry(10, 10, 61, 47);
        QCOMPARE(panel.devicePixelRatioF(), qreal(Dichte));

        // The window's device pixels around the panel as well: nothing of the panel's colour
        // lies outside its frame.
        const QImage bild = fenster.grab().toImage();
        const QRect geraet(panel.pos() * Dichte, panel.size() * Dichte);
        const int tiefe = int(obenLinks.size()) * Dichte + 1;
        const QList<QRgb> soll = geraeteLinien(obenLinks);
        const QList<QRgb> sollUnten = geraeteLinien(untenRechts);
        for (const int anteil : {1, 2, 3}) { // a quarter, the middle, three quarters along
            const int x = geraet.left() + geraet.width() * anteil / 4;
            const int y = geraet.top() + geraet.height() * anteil / 4;
            QCOMPARE(farben(bild, {x, geraet.top()}, {0, 1}, tiefe), soll);
            QCOMPARE(farben(bild, {geraet.left(), y}, {1, 0}, tiefe), soll);
            QCOMPARE(farben(bild, {x, geraet.bottom()}, {0, -1}, tiefe), sollUnten);
            QCOMPARE(farben(bild, {geraet.right(), y}, {-1, 0}, tiefe), sollUnten);
            // Just outside: the window's colour on every side.
            const QRgb aussen = bild.pixel(0, 0) & 0xffffffu;
            QCOMPARE(bild.pixel(x, geraet.top() - 1) & 0xffffffu, aussen);
            QCOMPARE(bild.pixel(geraet.left() - 1, y) & 0xffffffu, aussen);
            QCOMPARE(bild.pixel(x, geraet.bottom() + 1) & 0xffffffu, aussen);
            QCOMPARE(bild.pixel(geraet.right() + 1, y) & 0xffffffu, aussen);
        }
        QVERIFY((bild.pixel(0, 0) & 0xffffffu) != Flaeche);
    }
};

int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Dichte));
    QApplication anwendung(argc, argv);
    TestPanel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_panel.moc"
