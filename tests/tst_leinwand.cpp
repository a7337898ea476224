// The whole density that pictures are drawn for at a screen's pixel ratio.

#include "platform/canvas.h"

#include <QTest>

using namespace quaderfall;

class TestLeinwand : public QObject {
    Q_OBJECT

private slots:
    void ganzeDichte_data() {
        QTest::addColumn<qreal>("verhaeltnis");
        QTest::addColumn<int>("dichte");
        QTest::newRow("1") << 1.0 << 1;
        // Within a hundredth of a whole ratio, as rounding leaves it: drawn for that one.
        QTest::newRow("1.005") << 1.005 << 1;
        QTest::newRow("1.25") << 1.25 << 2;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("2") << 2.0 << 2;
        QTest::newRow("2.5") << 2.5 << 3;
        // Fewer pixels than points still get one device pixel per pixel.
        QTest::newRow("0.5") << 0.5 << 1;
    }

    void ganzeDichte() {
        QFETCH(qreal, verhaeltnis);
        QFETCH(int, dichte);
        QCOMPARE(quaderfall::ganzeDichte(verhaeltnis), dichte);
    }
};

QTEST_GUILESS_MAIN(TestLeinwand)
#include "tst_leinwand.moc"
