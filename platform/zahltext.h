#pragma once

#include <QString>
#include <cstdint>

namespace quaderfall {

// A number as exactly `stellen` characters: leading zeros, or the leading digits cut off.
QString ZahlText(std::uint32_t wert, int stellen);

// The text of an error box: a full stop is added when the last character sorts after it.
QString mitPunkt(const QString& text);

} // namespace quaderfall
