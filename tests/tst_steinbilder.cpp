/*
 * Checks the piece pictures against the cell table SteinMuster, and the prepared pictures against
 * fresh renderings. Most tests read one shared array in which index typ holds a piece's picture
 * and SteinTypen + typ its erasing picture. Functions ending in _data supply the rows, and the
 * test of the same name runs once per row. The helpers turn the table into sets of cells or answer
 * whether a pixel belongs to a cell, so shape, rotation and painting are all judged by the same
 * source.
 */
#include "assets/bilder.h"

#include <QPixmap>
#include <QTest>

#include <algorithm>
#include <set>
#include <utility>

using namespace quaderfall;

namespace {

constexpr int ZellenPixel = 20;
constexpr int Kante = 4 * ZellenPixel;
// qRgb sets alpha to 255, so comparing with this value also demands an opaque pixel.
constexpr QRgb Silber = qRgb(192, 192, 192);

using Muster = std::set<std::pair<int, int>>;

// Cells are (column, row) pairs in an ordered set, so two shapes compare equal whatever order
// their cells were inserted in.
Muster MusterVon(int typ) {
    Muster m;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (SteinMuster[typ][c][r])
                m.insert({c, r});
    return m;
}

// A quarter turn clockwise (screen rows run down), shifted back to box (0, 0).
Muster Gedreht(const Muster& m) {
    Muster d;
    for (const auto& [c, r] : m)
        d.insert({-r, c});
    // After the turn columns lie in -3 to 0 and rows in 0 to 3, so 4 is above any value. A
    // standing bar (0,0) to (0,3) becomes (0,0) to (-3,0); minC is -3, and the shift gives columns
    // 3 to 0 in row 0.
    int minC = 4;
    int minR = 4;
    for (const auto& [c, r] : d) {
        minC = std::min(minC, c);
        minR = std::min(minR, r);
    }
    Muster v;
    for (const auto& [c, r] : d)
        v.insert({c - minC, r - minR});
    return v;
}

// Takes pixels at density 1, so x and y must lie in 0 to 79 or the table is read out of bounds.
// Pixel (45, 19) falls in column 2, row 0.
bool Bedeckt(int typ, int x, int y) {
    return SteinMuster[typ][x / ZellenPixel][y / ZellenPixel] != 0;
}

void TypenTabelle() {
    QTest::addColumn<int>("typ");
    for (int typ = 0; typ < SteinTypen; ++typ)
        QTest::addRow("typ %d", typ) << typ;
}

} // namespace

class TestSteinbilder : public QObject {
    Q_OBJECT

    std::array<QImage, BildAnzahl> bilder;

private slots:
    // Qt Test runs this once before the first test.
    void initTestCase() { bilder = steinBilderRendern(); }

    void steinbild_data() { TypenTabelle(); }
    void steinbild() {
        QFETCH(int, typ);
        const QImage& bild = bilder[typ];
        QCOMPARE(bild.size(), QSize(Kante, Kante));
        QCOMPARE(bild.format(), QImage::Format_ARGB32_Premultiplied);
        int deckend[4][4] = {};
        for (int y = 0; y < Kante; ++y)
            for (int x = 0; x < Kante; ++x) {
                const int a = qAlpha(bild.pixel(x, y));
                // With only these two alpha values, edges have no half-transparent pixels.
                QVERIFY2(a == 0 || a == 255,
                         qPrintable(QString("alpha %1 at %2,%3").arg(a).arg(x).arg(y)));
                if (a == 0)
                    continue;
                QVERIFY2(Bedeckt(typ, x, y), qPrintable(QString("opaque at %1,%2").arg(x).arg(y)));
                ++deckend[x / ZellenPixel][y / ZellenPixel];
            }
        // Every covered cell is painted, at least a quarter of it.
        for (const auto& [c, r] : MusterVon(typ))
            QVERIFY2(deckend[c][r] >= ZellenPixel * ZellenPixel / 4,
                     qPrintable(QString("cell %1,%2: %3 opaque").arg(c).arg(r).arg(deckend[c][r])));
    }

    void loeschbild_data() { TypenTabelle(); }
    void loeschbild() {
        QFETCH(int, typ);
        const QImage& bild = bilder[SteinTypen + typ];
        QCOMPARE(bild.size(), QSize(Kante, Kante));
        for (int y = 0; y < Kante; ++y)
            for (int x = 0; x < Kante; ++x)
                QCOMPARE(bild.pixel(x, y), Bedeckt(typ, x, y) ? Silber : QRgb(0));
    }

    // One drawing serves the four types of a kind only if their cells are its quarter turns.
    void drehgesetz_data() {
        QTest::addColumn<int>("basis");
        for (int basis = 0; basis < SteinTypen; basis += 4)
            QTest::addRow("typen %d-%d", basis, basis + 3) << basis;
    }
    void drehgesetz() {
        QFETCH(int, basis);
        // m carries over from turn to turn: after the loop it holds the third, and the last check
        // makes the fourth, which must lead back to the start. Since Gedreht shifts to (0, 0), the
        // table's shapes must touch the left and top of their box too.
        Muster m = MusterVon(basis);
        QCOMPARE(m.size(), std::size_t(4));
        for (int k = 1; k < 4; ++k) {
            m = Gedreht(m);
            QCOMPARE(m, MusterVon(basis + k));
        }
        QCOMPARE(Gedreht(m), MusterVon(basis));
    }

    // The picture of a type is the picture of the previous type turned clockwise.
    void gedrehteBilder_data() {
        QTest::addColumn<int>("typ");
        for (int typ = 0; typ < SteinTypen; ++typ)
            if (typ % 4 != 0)
                QTest::addRow("typ %d", typ) << typ;
    }
    void gedrehteBilder() {
        QFETCH(int, typ);
        const QImage& vorher = bilder[typ - 1];
        const QImage& bild = bilder[typ];
        // Height in pixels of the previous shape, not of the whole picture: two rows give 40, so
        // pixel (0, 0) moves to (39, 0).
        int hoehe = 0;
        for (const auto& [c, r] : MusterVon(typ - 1))
            hoehe = std::max(hoehe, (r + 1) * ZellenPixel);
        // A quarter turn clockwise takes pixel (x, y) of the previous picture to (hoehe-1-y, x).
        int verschieden = 0;
        int deckend = 0;
        for (int y = 0; y < Kante; ++y)
            for (int x = 0; x < Kante; ++x) {
                // Negative below the previous shape, where the turned picture has no counterpart;
                // an opaque pixel there counts as a difference.
                const int gx = hoehe - 1 - y;
                const bool a = qAlpha(vorher.pixel(x, y)) != 0;
                const bool b = gx >= 0 && qAlpha(bild.pixel(gx, x)) != 0;
                // Only coverage is compared, not colour. Both counts grow by 0 or 1, and with 1600
                // pixels covered by either picture up to 16 may differ.
                verschieden += a != b;
                deckend += a || b;
            }
        // Rasterising may differ along edges, by a few pixels only.
        QVERIFY2(verschieden * 100 <= deckend,
                 qPrintable(QString("%1 of %2 differ").arg(verschieden).arg(deckend)));
    }

    // The packed pictures the game draws, whether rendered at build time (density 1) or at
    // run time, are the rendered drawings pixel for pixel.
    void gepackteBilder_data() {
        QTest::addColumn<int>("dichte");
        for (const int dichte : {1, 2, 3})
            QTest::addRow("%d", dichte) << dichte;
    }
    void gepackteBilder() {
        QFETCH(int, dichte);
        const auto gerendert = steinBilderRendern(dichte);
        const SteinBilder gepackt = steinBilderFuer(dichte);
        for (int i = 0; i < BildAnzahl; ++i) {
            QCOMPARE(gepackt[i].groesse(), QSize(Kante, Kante) * dichte);
            QImage gezeichnet(gepackt[i].groesse(), QImage::Format_ARGB32);
            // A new QImage has undefined contents, and the comparison includes the pixels the
            // picture leaves transparent.
            gezeichnet.fill(0);
            gepackt[i].zeichnen(gezeichnet, 0, 0);
            // Images of different formats never compare equal, hence the conversion.
            QVERIFY2(gezeichnet == gerendert[i].convertToFormat(QImage::Format_ARGB32),
                     qPrintable(QString("picture %1").arg(i)));
        }
    }

    // Drawn for twice the pixels, a picture stays inside its type's cells, and the erasing
    // picture fills exactly those.
    void doppelteDichte_data() { TypenTabelle(); }
    void doppelteDichte() {
        QFETCH(int, typ);
        // Static, so the pictures are rendered once and not again for each type.
        static const auto doppelt = steinBilderRendern(2);
        const QImage& bild = doppelt[typ];
        const QImage& loesch = doppelt[SteinTypen + typ];
        int deckend = 0;
        for (int y = 0; y < 2 * Kante; ++y)
            for (int x = 0; x < 2 * Kante; ++x) {
                // Halving leads back to density 1: x = 119 becomes 59, which is column 2.
                const bool bedeckt = Bedeckt(typ, x / 2, y / 2);
                deckend += qAlpha(bild.pixel(x, y)) != 0;
                QVERIFY(bedeckt || qAlpha(bild.pixel(x, y)) == 0);
                QCOMPARE(loesch.pixel(x, y), bedeckt ? Silber : QRgb(0));
            }
        // Four full cells at density 1 have 1600 pixels, so a drawing left at single size could
        // not pass; at density 2 they have 6400.
        QVERIFY(deckend > 4 * ZellenPixel * ZellenPixel);
    }

    // What was rendered at build time is what the drawings give now.
    void vorgerendert() {
        for (const bool aktiviert : {true, false})
            for (const int kante : GlyphKanten)
                QCOMPARE(hilfeGlyph(aktiviert, kante), hilfeGlyphAusSvg(aktiviert, kante));
        const QIcon icon = programmIcon();
        for (const int kante : IconKanten)
            QCOMPARE(icon.pixmap(kante, kante)
                         .toImage()
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     programmIconAusSvg(kante));
    }

    void glyphDerHilfe() {
        const QImage normal = hilfeGlyph(true);
        const QImage aus = hilfeGlyph(false);
        for (const QImage& bild : {normal, aus}) {
            QCOMPARE(bild.size(), QSize(16, 16));
            for (const QPoint ecke : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15)})
                QCOMPARE(qAlpha(bild.pixel(ecke)), 0);
            // One painted pixel of the two is enough to show that the glyph is not empty.
            QCOMPARE(qAlpha(bild.pixel(7, 7)) > 0 || qAlpha(bild.pixel(7, 12)) > 0, true);
        }
        QVERIFY(normal != aus);
    }

    void iconDesProgramms() {
        const QIcon icon = programmIcon();
        QVERIFY(!icon.isNull());
        const QImage bild = icon.pixmap(32, 32).toImage();
        QCOMPARE(bild.size(), QSize(32, 32));
        QCOMPARE(qAlpha(bild.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(bild.pixel(31, 0)), 0);
        QCOMPARE(qAlpha(bild.pixel(16, 18)), 255);
    }
};

// QPixmap needs a GUI application object, which this macro creates before the tests run.
QTEST_MAIN(TestSteinbilder)
#include "tst_steinbilder.moc"
