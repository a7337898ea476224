#pragma once

// Comparing what is shown with what should be, device pixel for device pixel.

#include <QImage>
#include <QString>

namespace quaderfall::test {

// The first device pixel where two images differ and how many differ, or an empty text.
// `versatz` is added to the coordinates it names, for images cut out of a larger one.
inline QString abweichung(const QImage& ist, const QImage& soll, QPoint versatz = {}) {
    if (ist.size() != soll.size() || ist.isNull())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(ist.width())
            .arg(ist.height())
            .arg(soll.width())
            .arg(soll.height());
    if (ist == soll)
        return {};
    QString erste;
    int anzahl = 0;
    for (int y = 0; y < soll.height(); ++y)
        for (int x = 0; x < soll.width(); ++x)
            if (ist.pixel(x, y) != soll.pixel(x, y) && anzahl++ == 0)
                erste = QStringLiteral("device pixel (%1, %2) is %3, expected %4")
                            .arg(versatz.x() + x)
                            .arg(versatz.y() + y)
                            .arg(ist.pixel(x, y), 8, 16)
                            .arg(soll.pixel(x, y), 8, 16);
    return anzahl == 0 ? QString() : QStringLiteral("%1 (%2 pixels differ)").arg(erste).arg(anzahl);
}

} // namespace quaderfall::test
