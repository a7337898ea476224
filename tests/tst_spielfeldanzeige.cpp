// The field's paint box shows the field picture's screen as it is, and asks for pictures of
// another density when the widget's ratio differs from the picture's.

#include "feldspiel.h"
#include "field/feldbild.h"
#include "widgets/spielfeldanzeige.h"

#include <QTest>

using namespace quaderfall;

class TestSpielfeldanzeige : public QObject {
    Q_OBJECT

private slots:
    void zeigtDenSchirm() {
        Feldbild feld(test::einfacheBilder());
        test::feldFuellen(feld);
        feld.SpielfeldPaintBoxPaint(8);
        feld.steinZeigen(1, 5, 2); // lying straight piece, reaches over the right margin
        QList<qreal> dichten;
        Spielfeldanzeige anzeige(
            feld, [&](qreal d) { dichten << d; }, nullptr);
        anzeige.resize(BildSeite, BildSeite);
        const QImage gezeigt = anzeige.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(gezeigt, feld.bildschirm());
        QVERIFY(dichten.isEmpty());
    }

    void fragtNachNeuerDichte() {
        Feldbild feld(test::einfacheBilderMalen(2), 2);
        QList<qreal> dichten;
        Spielfeldanzeige anzeige(
            feld, [&](qreal d) { dichten << d; }, nullptr);
        anzeige.resize(BildSeite, BildSeite);
        anzeige.grab();
        QCOMPARE(dichten, QList<qreal>{1});
    }
};

QTEST_MAIN(TestSpielfeldanzeige)
#include "tst_spielfeldanzeige.moc"
