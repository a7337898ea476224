#pragma once

#include <QString>

namespace quaderfall {

// The one face of the window's text and of the caption on the field; Debian's Liberation Sans
// has the metrics of the face the window was laid out for.
inline QString schriftfamilie() {
    return QStringLiteral("Liberation Sans");
}

} // namespace quaderfall
