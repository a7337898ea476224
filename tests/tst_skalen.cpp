// The window at the scale in QT_SCALE_FACTOR (offscreen; CTest runs this test once per scale,
// 1.25, 1.5, 2 and 3 among them): after every step of a game what the window's backing store
// holds, painted piece by piece from the rectangles the game reports, equals a full repaint of
// the same state, device pixel for device pixel; the frames are symmetric; the help glyph is
// drawn for the device pixels.

#include "assets/bilder.h"
#include "bildvergleich.h"
#include "fensterfixture.h"
#include "widgets/panel.h"
#include "widgets/updown.h"

#include <QBackingStore>
#include <QTest>
#include <QToolButton>

#include <cmath>

using namespace quaderfall;
using quaderfall::test::abweichung;
using quaderfall::test::TestFenster;

namespace {

qreal skalaVerlangt() {
    return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
}

// The ratio as Qt gives the window: 1.0416667 (100 dots per inch) comes as 1.0416565 (68266 /
// 65536).
qreal skala(TestFenster& f) {
    return f->devicePixelRatioF();
}

// The device pixels `bereich` of what the window's backing store holds: what the player sees
// once it is flushed. The offscreen platform keeps it as an image that lives from one paint to
// the next.
QImage gesehen(QWidget* fenster, const QRect& bereich) {
    QPaintDevice* geraet = fenster->backingStore()->paintDevice();
    if (geraet == nullptr || geraet->devType() != QInternal::Image)
        return {};
    // A copy of the pixels: the image shares them with the backing store, which paints on.
    return static_cast<const QImage*>(geraet)->copy(bereich).convertToFormat(QImage::Format_RGB32);
}

// The device pixels of `w` in its window, and one around them.
QRect geraeteFlaeche(QWidget* w) {
    const qreal r = w->devicePixelRatioF();
    const QRectF logisch(QPointF(w->mapTo(w->window(), QPoint(0, 0))), QSizeF(w->size()));
    const QRectF geraet(logisch.topLeft() * r, logisch.size() * r);
    return geraet.toAlignedRect().adjusted(-1, -1, 1, 1);
}

// The device pixels of one row (or column) of `bild` from `start` inward in direction `schritt`,
// as runs of colours: the frame's lines as they lie on that side.
QList<std::pair<QRgb, int>> laeufe(const QImage& bild, QPoint start, QPoint schritt, int laenge) {
    QList<std::pair<QRgb, int>> ergebnis;
    QPoint p = start;
    for (int i = 0; i < laenge; ++i, p += schritt) {
        const QRgb farbe = bild.pixel(p) & 0xffffffu;
        if (!ergebnis.isEmpty() && ergebnis.back().first == farbe)
            ++ergebnis.back().second;
        else
            ergebnis.append({farbe, 1});
    }
    return ergebnis;
}

} // namespace

// Stops the test at the first step whose picture differs.
#define VERGLEICHEN(f, schritt)                                                                    \
    do {                                                                                           \
        vergleichen(f, schritt);                                                                   \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

class TestSkalen : public QObject {
    Q_OBJECT

    // Lets the window paint what the last step asked for, then checks it against a full repaint.
    void vergleichen(TestFenster& f, const char* schritt) {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QRect bereich = geraeteFlaeche(f->SpielPanel) & QRect(QPoint(), f->size() * skala(f));
        const QImage stueckweise = gesehen(f.form.get(), bereich);
        // Qt repaints a window's opaque children only where they themselves are dirty: each
        // widget is repainted whole, as whatever lies over the field may belong to the window.
        f->repaint();
        for (QWidget* w : f->findChildren<QWidget*>())
            if (w->isVisible())
                w->repaint();
        const QImage ganz = gesehen(f.form.get(), bereich);
        const QString fehler = abweichung(stueckweise, ganz, bereich.topLeft());
        QVERIFY2(fehler.isEmpty(),
                 qPrintable(QStringLiteral("after %1: %2").arg(QLatin1String(schritt), fehler)));
        ++m_vergleiche;
    }

    int m_vergleiche = 0;

private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    void initTestCase() {
        TestFenster f;
        QVERIFY(std::abs(skala(f) - skalaVerlangt()) < 1e-4);
        QCOMPARE(f.feld().dichte(), feldDichte(skala(f)));
    }

    // Width 4: a T moved, turned and dropped, a straight piece beside it, the full row blinks
    // and goes; then a seeded game at width 16 with moves, turns, drops and ticks.
    void geseheneGleichNeuzeichnen() {
        TestFenster f;
        Spiel& s = f.spiel();
        // The steps come from the test alone: a timer of the window that fired while the test
        // lets it paint would change the field after the paint the test looks at.
        for (QTimer* timer : {&f->FallTimer, &f->DemoTimer, &f->LoeschTimer})
            timer->blockSignals(true);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        QVERIFY(!gesehen(f.form.get(), QRect(0, 0, 1, 1)).isNull());
        m_vergleiche = 0;
        for (int i = 0; i < 12; ++i)
            f->BreiteUpDown->schritt(-1);
        QCOMPARE(s.Breite, 4u);
        VERGLEICHEN(f, "width 4");
        f->StartButtonClick();
        VERGLEICHEN(f, "Start");

        f.folge = {8, 1}; // a T at column offset 1
        f->FallTimerTimer();
        VERGLEICHEN(f, "a new piece");
        f->FallTimerTimer();
        VERGLEICHEN(f, "a tick");
        for (const char taste : {'1', '6', '4', '2'}) {
            QVERIFY(f->FormKeyPress(QLatin1Char(taste)));
            VERGLEICHEN(f, "a key");
        }
        f->FallTimerTimer(); // comes to rest
        f.folge = {0, 3};    // an upright straight piece in column 4
        f->FallTimerTimer();
        VERGLEICHEN(f, "the straight piece");
        QVERIFY(f->FormKeyPress(QLatin1Char('2')));
        VERGLEICHEN(f, "its drop");
        f->FallTimerTimer(); // comes to rest
        f->FallTimerTimer(); // finds row 25
        QVERIFY(s.LoeschTimer.enabled());
        for (int i = 0; i < 9; ++i) {
            f->LoeschTimerTimer();
            VERGLEICHEN(f, "a blink");
        }
        QVERIFY(!s.LoeschTimer.enabled());
        VERGLEICHEN(f, "the cleared row");

        f->StopButtonClick();
        for (int i = 0; i < 12; ++i)
            f->BreiteUpDown->schritt(1);
        s.Barrieren = 6; // barrier pieces laid at the start
        f->StartButtonClick();
        VERGLEICHEN(f, "width 16 with barriers");
        std::mt19937 wurf(1216);
        for (int schritt = 0; schritt < 200 && s.FallTimer.enabled(); ++schritt) {
            const std::uint32_t w = wurf() % 10;
            if (s.LoeschTimer.enabled())
                f->LoeschTimerTimer();
            else if (w < 6)
                f->FormKeyPress(QLatin1Char("14632"[w % 5]));
            else
                f->FallTimerTimer();
            VERGLEICHEN(f, "a step of the seeded game");
        }
        QVERIFY(m_vergleiche > 100);
    }

    // The field's frame and the score panel's bevel: as many device pixels of each colour on
    // every side, from the outermost device pixel of the panel inward.
    void rahmenSymmetrisch_data() {
        QTest::addColumn<QString>("panel");
        QTest::newRow("field") << QStringLiteral("SpielPanel");
        QTest::newRow("score") << QStringLiteral("Panel1");
    }
    void rahmenSymmetrisch() {
        QFETCH(QString, panel);
        TestFenster f;
        Panel* ziel = panel == QLatin1String("SpielPanel") ? f->SpielPanel : f->Panel1;
        const QImage bild = ziel->grab().toImage();
        const int tiefe = int(std::ceil(8 * skala(f)));
        const QPoint mitte(bild.width() / 2, bild.height() / 2);
        const auto oben = laeufe(bild, {mitte.x(), 0}, {0, 1}, tiefe);
        const auto links = laeufe(bild, {0, mitte.y()}, {1, 0}, tiefe);
        const auto unten = laeufe(bild, {mitte.x(), bild.height() - 1}, {0, -1}, tiefe);
        const auto rechts = laeufe(bild, {bild.width() - 1, mitte.y()}, {-1, 0}, tiefe);
        const auto breiten = [](const QList<std::pair<QRgb, int>>& l) {
            QList<int> b;
            for (const auto& [farbe, anzahl] : l)
                b.append(anzahl);
            b.removeLast(); // the panel's inside, cut off by `tiefe`
            return b;
        };
        QCOMPARE(breiten(links), breiten(oben));
        QCOMPARE(breiten(unten), breiten(oben));
        QCOMPARE(breiten(rechts), breiten(oben));
        // The outermost device pixels belong to the frame, not to the panel's colour.
        const QRgb innen = oben.back().first;
        for (const auto* seite : {&oben, &links, &unten, &rechts})
            QVERIFY(seite->front().first != innen);
    }

    // The field drawn at the window's own ratio lies within the paint box: its last device
    // pixel row and the last column a field 16 cells wide shows (the right and bottom margins),
    // drawn from the device pixel nearest to the box's corner, lie inside the device pixels
    // that the box paints.
    void feldImKasten() {
        TestFenster f;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        QWidget* box = f->SpielfeldPaintBox;
        const qreal r = box->devicePixelRatioF();
        const QPointF oben(box->mapTo(box->window(), QPoint(0, 0)));
        const QRect kasten = QRectF(oben * r, QSizeF(box->size()) * r).toAlignedRect();
        const QPoint ursprung(int(std::floor(oben.x() * r + 0.5)),
                              int(std::floor(oben.y() * r + 0.5)));
        const QRect letzte =
            geraetePixel(QRect(box->width() - 1, BildSeite - 1, 1, 1), f.feld().dichte())
                .translated(ursprung);
        QVERIFY2(kasten.contains(letzte),
                 qPrintable(QStringLiteral("(%1, %2) outside (%3, %4) to (%5, %6)")
                                .arg(letzte.x())
                                .arg(letzte.y())
                                .arg(kasten.left())
                                .arg(kasten.top())
                                .arg(kasten.right())
                                .arg(kasten.bottom())));
    }

    // The help glyph at 16 logical pixels comes drawn for the device pixels (20 at 1.25, 48 at
    // 3), not scaled from 16 or 32.
    void glyphDerHilfe() {
        TestFenster f;
        const int kante = qRound(16 * skala(f));
        for (const bool aktiviert : {true, false}) {
            const QPixmap bild = f->HelpSpeedButton->icon().pixmap(
                QSize(16, 16), skala(f), aktiviert ? QIcon::Normal : QIcon::Disabled);
            QCOMPARE(bild.size(), QSize(kante, kante));
            QCOMPARE(bild.devicePixelRatio(), skala(f));
            QImage soll = hilfeGlyphAusSvg(aktiviert, kante).convertToFormat(QImage::Format_ARGB32);
            soll.setDevicePixelRatio(skala(f));
            QCOMPARE(bild.toImage().convertToFormat(QImage::Format_ARGB32), soll);
        }
    }
};

QTEST_MAIN(TestSkalen)
#include "tst_skalen.moc"
