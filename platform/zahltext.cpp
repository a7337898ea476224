/*
 * Builds fixed-width numbers and punctuated messages by plain string operations.
 */
#include "zahltext.h"

namespace quaderfall {

QString ZahlText(std::uint32_t wert, int stellen) {
    // Nine zeros cover up to ten places: 42 at 3 gives 042.
    const QString text = QStringLiteral("000000000") + QString::number(wert);
    return text.right(stellen);
}

QString mitPunkt(const QString& text) {
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        return text + QLatin1Char('.');
    return text;
}

} // namespace quaderfall
