#pragma once

// For the programs that render pictures at build time: pixel data written as C++ source.

#include <QImage>
#include <QString>
#include <QTextStream>

#include <cstddef>

namespace quaderfall {

// `anzahl` colours as the items of an array, eight to a line.
inline void farbenSchreiben(QTextStream& aus, const QRgb* farben, std::size_t anzahl) {
    for (std::size_t i = 0; i < anzahl; ++i)
        aus << (i % 8 == 0 ? "\n    " : " ") << "0x" << QString::number(farben[i], 16) << "u,";
}

// The pixels of an image of 32 bits per pixel, row after row, as the array `name`.
inline void bildSchreiben(QTextStream& aus, const QString& name, const QImage& bild) {
    Q_ASSERT(bild.depth() == 32);
    aus << "const QRgb " << name << "[] = {";
    for (int y = 0; y < bild.height(); ++y)
        farbenSchreiben(aus, reinterpret_cast<const QRgb*>(bild.constScanLine(y)),
                        std::size_t(bild.width()));
    aus << "\n};\n";
}

} // namespace quaderfall
