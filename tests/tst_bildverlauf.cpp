// The field picture and the screen through a long seeded run at one and two device pixels per
// pixel: moves, turns, drops, cleared rows with their blinking, barriers, width changes and
// repaints, each step folded into one hash. The hashes were taken from the code as it stood
// before the picture got a class of its own; any change to what the player sees changes them.

#include "feldspiel.h"

#include <QPainter>
#include <QTest>

using namespace quaderfall;

namespace {

// FNV-1a over 64-bit words: fast, and the same on every machine.
class Pruefsumme {
public:
    void hinzu(const QImage& bild) {
        for (int y = 0; y < bild.height(); ++y) {
            const auto* zeile = reinterpret_cast<const quint64*>(bild.constScanLine(y));
            for (int i = 0; i < bild.width() / 2; ++i)
                wort(zeile[i]);
            if (bild.width() % 2)
                wort(reinterpret_cast<const QRgb*>(zeile)[bild.width() - 1]);
        }
    }
    void wort(quint64 w) {
        m_wert ^= w;
        m_wert *= 0x100000001b3ull;
    }
    quint64 wert() const { return m_wert; }

private:
    quint64 m_wert = 0xcbf29ce484222325ull;
};

struct Ergebnis {
    quint64 bild;
    quint64 schirm;
};

Ergebnis verlauf(int dichte) {
    std::mt19937 strom(20261216);
    std::int64_t uhr = 0;
    const auto zufall = [&strom](std::uint32_t n) {
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(strom);
    };
    Feldbild feld(test::einfacheBilderMalen(dichte), dichte);
    Spiel s(feld, zufall, [&uhr] { return uhr; });
    bool neuZeichnen = false;
    QObject::connect(&feld, &Feldbild::neuZeichnenAngefordert, [&] { neuZeichnen = true; });

    // Painted as the paint box paints it, in device pixels.
    QImage schirm(BildSeite * dichte, BildSeite * dichte, QImage::Format_RGB32);
    Pruefsumme bild;
    Pruefsumme gezeigt;
    std::uniform_int_distribution<int> wurf(0, 99);
    int spiele = 0;
    const auto neuesSpiel = [&] {
        s.stoppen();
        s.Breite = MinBreite + std::uint32_t((spiele * 5) % 7);
        s.Barrieren = std::uint32_t((spiele * 3) % 8);
        s.starten();
        ++spiele;
    };
    neuesSpiel();
    for (int schritt = 0; schritt < 1500; ++schritt) {
        const int w = wurf(strom);
        if (w < 45) {
            test::zufallsTaste(s, w);
        } else if (s.LoeschTimer.laeuft()) {
            s.LoeschTimerTimer();
        } else if (s.FallTimer.laeuft()) {
            uhr += s.FallTimer.interval();
            s.FallTimerTimer();
        }
        if (!s.FallTimer.laeuft() && !s.LoeschTimer.laeuft())
            neuesSpiel();
        // The repaint the field asked for comes after the event, as in the window.
        if (std::exchange(neuZeichnen, false))
            s.SpielfeldPaintBoxPaint();
        bild.hinzu(feld.SpielBild());
        QPainter maler(&schirm);
        feld.bildschirmMalen(maler, schirm.rect());
        maler.end();
        gezeigt.hinzu(schirm);
    }
    return {bild.wert(), gezeigt.wert()};
}

} // namespace

class TestBildverlauf : public QObject {
    Q_OBJECT

private slots:
    void verlauf_data() {
        QTest::addColumn<int>("dichte");
        QTest::addColumn<quint64>("bild");
        QTest::addColumn<quint64>("schirm");
        QTest::newRow("1") << 1 << quint64(0xf547e3814325f695) << quint64(0x8852fed63991a2db);
        QTest::newRow("2") << 2 << quint64(0xadbb087f3aaa1725) << quint64(0xa04cf15e224c4595);
    }

    void verlauf() {
        QFETCH(int, dichte);
        QFETCH(quint64, bild);
        QFETCH(quint64, schirm);
        const Ergebnis e = ::verlauf(dichte);
        qInfo("SpielBild %#llx, screen %#llx", static_cast<unsigned long long>(e.bild),
              static_cast<unsigned long long>(e.schirm));
        QCOMPARE(e.bild, bild);
        QCOMPARE(e.schirm, schirm);
    }
};

QTEST_GUILESS_MAIN(TestBildverlauf)
#include "tst_bildverlauf.moc"
