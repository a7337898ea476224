// The scaled-down copy of a box: brought up to date rectangle by rectangle it equals a copy
// made from scratch; each device pixel is the average of what lies under it.

#include "platform/verkleinerung.h"

#include <QPainter>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

using namespace quaderfall;

namespace {

constexpr QRgb Umgebung = 0xffc0c0c0;
constexpr QSize Kasten(60, 44);

// Paints the logical rectangle of `bild` (drawn at its device pixel ratio) at the same place.
Verkleinerung::Malen malerFuer(const QImage& bild) {
    return [&bild](QPainter& maler, const QRect& bereich) {
        const int d = int(bild.devicePixelRatio());
        maler.drawImage(bereich.topLeft(), bild, QRect(bereich.topLeft() * d, bereich.size() * d));
    };
}

QImage leeresBild(int dichte) {
    QImage bild(Kasten * dichte, QImage::Format_RGB32);
    bild.setDevicePixelRatio(dichte);
    bild.fill(Umgebung);
    return bild;
}

} // namespace

class TestVerkleinerung : public QObject {
    Q_OBJECT

private slots:
    void stueckweiseWieGanz_data() {
        QTest::addColumn<qreal>("verhaeltnis");
        QTest::addColumn<QPointF>("ursprung");
        QTest::newRow("1.25") << 1.25 << QPointF(150, 21.25);
        QTest::newRow("1.5") << 1.5 << QPointF(180, 25.5);
        QTest::newRow("1.75") << 1.75 << QPointF(3.5, 7.75);
        QTest::newRow("2.5") << 2.5 << QPointF(0, 12.5);
    }

    // Random rectangles of random colours, each reported as it is drawn.
    void stueckweiseWieGanz() {
        QFETCH(qreal, verhaeltnis);
        QFETCH(QPointF, ursprung);
        const int dichte = int(std::ceil(verhaeltnis));
        QImage bild = leeresBild(dichte);
        Verkleinerung stueckweise;
        stueckweise.einrichten(Kasten, ursprung, verhaeltnis, dichte, Umgebung);
        stueckweise.erneuern(QRect(QPoint(), Kasten), malerFuer(bild));
        std::mt19937 zufall(7);
        for (int i = 0; i < 200; ++i) {
            const QRect rechteck(int(zufall() % 70) - 5, int(zufall() % 54) - 5,
                                 int(zufall() % 20) + 1, int(zufall() % 20) + 1);
            {
                QPainter maler(&bild);
                maler.fillRect(rechteck, QColor::fromRgb(zufall() | 0xff000000u));
            }
            stueckweise.erneuern(rechteck, malerFuer(bild));
        }
        Verkleinerung ganz;
        ganz.einrichten(Kasten, ursprung, verhaeltnis, dichte, Umgebung);
        ganz.erneuern(QRect(QPoint(), Kasten), malerFuer(bild));
        QCOMPARE(stueckweise.geraeteUrsprung(), ganz.geraeteUrsprung());
        QCOMPARE(stueckweise.bild(), ganz.bild());
        QVERIFY(ganz.bild().pixel(ganz.bild().width() / 2, ganz.bild().height() / 2) != Umgebung);
    }

    // A picture of random pixels against the area-weighted means worked out in floating point:
    // the two roundings and the weights in 256ths keep every channel within 2 of them.
    void mittelwerteZufaellig_data() { stueckweiseWieGanz_data(); }
    void mittelwerteZufaellig() {
        QFETCH(qreal, verhaeltnis);
        QFETCH(QPointF, ursprung);
        const int dichte = int(std::ceil(verhaeltnis));
        QImage bild = leeresBild(dichte);
        std::mt19937 zufall(11);
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                bild.setPixel(x, y, zufall() | 0xff000000u);
        Verkleinerung v;
        v.einrichten(Kasten, ursprung, verhaeltnis, dichte, Umgebung);
        v.erneuern(QRect(QPoint(), Kasten), malerFuer(bild));

        // How much of the picture's pixel p lies in the device pixel that starts at `von`.
        const qreal schritt = dichte / verhaeltnis;
        const auto anteil = [schritt](qreal von, int p) {
            return std::max(0.0, std::min(von + schritt, qreal(p + 1)) - std::max(von, qreal(p)));
        };
        const auto kanal = [](QRgb farbe, int k) { return int((farbe >> (8 * k)) & 0xff); };
        int groessterFehler = 0;
        for (int gy = 0; gy < v.bild().height(); ++gy) {
            const qreal vonY = (v.geraeteUrsprung().y() + gy - ursprung.y()) * schritt;
            for (int gx = 0; gx < v.bild().width(); ++gx) {
                const qreal vonX = (v.geraeteUrsprung().x() + gx - ursprung.x()) * schritt;
                std::array<qreal, 3> summe{};
                for (int py = int(std::floor(vonY)) - 1; py <= int(vonY + schritt) + 1; ++py)
                    for (int px = int(std::floor(vonX)) - 1; px <= int(vonX + schritt) + 1; ++px) {
                        const qreal gewicht = anteil(vonY, py) * anteil(vonX, px);
                        if (gewicht == 0)
                            continue;
                        const bool innen = bild.rect().contains(px, py);
                        const QRgb farbe = innen ? bild.pixel(px, py) : Umgebung;
                        for (int k = 0; k < 3; ++k)
                            summe[std::size_t(k)] += gewicht * kanal(farbe, k);
                    }
                const QRgb ist = v.bild().pixel(gx, gy);
                for (int k = 0; k < 3; ++k) {
                    const qreal soll = summe[std::size_t(k)] / (schritt * schritt);
                    groessterFehler =
                        std::max(groessterFehler, int(std::ceil(std::abs(kanal(ist, k) - soll))));
                }
            }
        }
        QVERIFY2(groessterFehler <= 2, qPrintable(QString::number(groessterFehler)));
    }

    // Black left of logical column 10, white from it: at 1.5 with the box at device (0, 0) the
    // edge falls at device column 15 exactly, so no device pixel mixes; at 1.25 it falls in the
    // middle of column 12, which is the mean of the two.
    void mittelwert_data() {
        QTest::addColumn<qreal>("verhaeltnis");
        QTest::addColumn<int>("gemischt"); // the device column across the edge, or -1
        QTest::newRow("1.5") << 1.5 << -1;
        QTest::newRow("1.25") << 1.25 << 12;
    }
    void mittelwert() {
        QFETCH(qreal, verhaeltnis);
        QFETCH(int, gemischt);
        const int dichte = int(std::ceil(verhaeltnis));
        QImage bild = leeresBild(dichte);
        {
            QPainter maler(&bild);
            maler.fillRect(QRect(0, 0, 10, Kasten.height()), Qt::black);
            maler.fillRect(QRect(10, 0, Kasten.width() - 10, Kasten.height()), Qt::white);
        }
        Verkleinerung v;
        v.einrichten(Kasten, QPointF(0, 0), verhaeltnis, dichte, Umgebung);
        v.erneuern(QRect(QPoint(), Kasten), malerFuer(bild));
        const int kante = int(10 * verhaeltnis);
        for (int x = 0; x < kante + 3; ++x) {
            const QRgb soll = x == gemischt ? qRgb(128, 128, 128)
                              : x < kante   ? qRgb(0, 0, 0)
                                            : qRgb(255, 255, 255);
            QCOMPARE(v.bild().pixel(x, 5), soll);
        }
    }
};

QTEST_GUILESS_MAIN(TestVerkleinerung)
#include "tst_verkleinerung.moc"
