/*
 * Supplies two fixed text lines and a font sized by field width, and paints one line at a time in
 * the font the painter already carries.
 */
#include "idle/abspann.h"

#include "field/geometrie.h"
#include "platform/schrift.h"

#include <QFontMetrics>
#include <QPainter>

namespace quaderfall {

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

// Takes points at 96 pixels per inch: 8 gives 804 / 72 = 11 pixels, 14 gives 1380 / 72 = 19.
QFont abspannSchrift(int punkte) {
    QFont schrift(schriftfamilie());
    // Rounded to the nearest pixel.
    schrift.setPixelSize((punkte * 96 + 36) / 72);
    return schrift;
}

QString abspannZeile1() {
    return QStringLiteral("Programmiert vom");
}
QString abspannZeile2() {
    return QStringLiteral("Quaderfall-Team");
}

// `y` is the line's top, but drawText wants the baseline, hence the added ascent; filling after
// drawing would cover the text.
void abspannZeileMalen(QPainter& maler, int x, int y, const QString& text) {
    const QFontMetrics metrik(maler.font());
    maler.fillRect(QRect(x, y, metrik.horizontalAdvance(text), metrik.height()), QColor(Feldfarbe));
    maler.drawText(x, y + metrik.ascent(), text);
}

} // namespace quaderfall
