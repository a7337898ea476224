#include "demo.h"

#include "game/spiel.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace quaderfall {

void DemoTimerTimer(Spiel& spiel) {
    spiel.NeuerStein();
    const auto hoehe = std::int32_t(Spiel::Hoehe);
    for (;;) {
        spiel.SteinY = std::int32_t(spiel.zufall(Spiel::Hoehe));
        if (spiel.SteinY <= hoehe - 4)
            break;
        bool abgelehnt = false;
        for (int c = 0; c <= 1; ++c)
            for (int r = 1; r <= 3; ++r)
                if (SteinMuster[spiel.SteinTyp][c][r] == 1 && spiel.SteinY + r + 1 > hoehe)
                    abgelehnt = true;
        if (!abgelehnt)
            break;
    }
    spiel.bildZeichnen(spiel.SteinTyp, spiel.SteinX * Zelle + 1, spiel.SteinY * Zelle + 1);
}

int abspannSchriftgroesse(std::uint32_t breite) {
    switch (breite) {
    case 4:
        return 8;
    case 5:
        return 9;
    case 6:
        return 10;
    case 7:
        return 11;
    case 8:
        return 12;
    default:
        return 14;
    }
}

QString abspannZeile1() {
    return QStringLiteral("Programmiert vom");
}
QString abspannZeile2() {
    return QStringLiteral("Quaderfall-Team");
}

namespace {
void zeile(QPainter& maler, int x, int y, const QString& text) {
    const QFontMetrics metrik(maler.font());
    // Text is written on an opaque background of the picture's silver brush.
    maler.fillRect(QRect(x, y, metrik.horizontalAdvance(text), metrik.height()), QColor(Feldfarbe));
    maler.drawText(x, y + metrik.ascent(), text);
}
} // namespace

void AbspannZeichnen(Spiel& spiel) {
    const int s = abspannSchriftgroesse(spiel.Breite);
    const int x = int(spiel.Breite) * 10 - 4 * s;
    const int hoehe10 = int(Spiel::Hoehe) * 10;
    {
        QPainter maler(&spiel.bildFuerNeuzeichnen());
        QFont schrift(QStringLiteral("Liberation Sans"));
        // Points at the 96 pixels per inch the window is laid out for, rounded to the nearest.
        schrift.setPixelSize((s * 96 + 36) / 72);
        maler.setFont(schrift);
        maler.setPen(Qt::black);
        zeile(maler, x, hoehe10 - 2 * s, abspannZeile1());
        zeile(maler, x, hoehe10, abspannZeile2());
    }
    spiel.Invalidate();
}

} // namespace quaderfall
