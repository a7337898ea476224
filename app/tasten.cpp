#include "tasten.h"

namespace quaderfall {

std::optional<QChar> getipptesZeichen(const QString& text, Qt::KeyboardModifiers modifiers) {
    if (text.isEmpty())
        return std::nullopt;
    const QChar zeichen = text.front();
    if (zeichen == QChar(0x7f) ||
        (modifiers.testFlag(Qt::ControlModifier) && zeichen.unicode() >= 0x20))
        return std::nullopt;
    if (modifiers.testFlag(Qt::AltModifier))
        return QChar();
    return zeichen;
}

} // namespace quaderfall
