// The density that the field is drawn for at a screen's pixel ratio, and the device pixels
// under a logical rectangle.

#include "field/canvas.h"

#include <QTest>

#include <cmath>

using namespace quaderfall;

class TestLeinwand : public QObject {
    Q_OBJECT

private slots:
    void feldDichte_data() {
        QTest::addColumn<qreal>("verhaeltnis");
        QTest::addColumn<qreal>("dichte");
        QTest::newRow("1") << 1.0 << 1.0;
        // Within rounding noise of a ratio whose cells are whole: that one.
        QTest::newRow("1.25 + 1e-9") << 1.25 + 1e-9 << 1.25;
        QTest::newRow("1.25") << 1.25 << 1.25;
        QTest::newRow("1.5") << 1.5 << 1.5;
        QTest::newRow("1.75") << 1.75 << 1.75;
        QTest::newRow("2") << 2.0 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.5;
        QTest::newRow("3") << 3.0 << 3.0;
        // Cells of 20.83, 22.5 and 26.6 device pixels: the ratio itself, cells of whole device
        // pixels next to each other.
        QTest::newRow("100 dpi") << 100 / 96.0 << 100 / 96.0;
        QTest::newRow("1.125") << 1.125 << 1.125;
        QTest::newRow("1.33") << 1.33 << 1.33;
        // Fewer pixels than points still get one device pixel per pixel.
        QTest::newRow("0.5") << 0.5 << 1.0;
    }

    void feldDichte() {
        QFETCH(qreal, verhaeltnis);
        QFETCH(qreal, dichte);
        QCOMPARE(quaderfall::feldDichte(verhaeltnis), dichte);
    }

    // Rectangles next to each other cover device pixels next to each other, without gaps or
    // overlaps, also where a logical pixel's edge falls inside a device pixel; a cell spans the
    // floor or the ceiling of 20 device pixels per unit of density.
    void geraetePixelLueckenlos_data() {
        QTest::addColumn<qreal>("dichte");
        for (const qreal d : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 100 / 96.0, 1.125, 1.33})
            QTest::addRow("%g", d) << d;
    }
    void geraetePixelLueckenlos() {
        QFETCH(qreal, dichte);
        int rechts = quaderfall::geraetePixel(QRect(0, 0, 1, 1), dichte).right();
        for (int x = 1; x < 502; x += 20) {
            const QRect zelle = quaderfall::geraetePixel(QRect(x, x, 20, 20), dichte);
            QCOMPARE(zelle.left(), rechts + 1);
            QVERIFY(zelle.width() == int(std::floor(20 * dichte)) ||
                    zelle.width() == int(std::ceil(20 * dichte)));
            QCOMPARE(zelle.height(), zelle.width());
            QCOMPARE(zelle.top(), zelle.left());
            rechts = zelle.right();
        }
        QCOMPARE(quaderfall::geraetePixel(QRect(0, 0, 3, 5), dichte).size(),
                 QSize(quaderfall::geraeteKante(3, dichte), quaderfall::geraeteKante(5, dichte)));
    }
};

QTEST_GUILESS_MAIN(TestLeinwand)
#include "tst_leinwand.moc"
