#pragma once

// For the programs that render pictures at build time: pixel data written as C++ source.

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QTextStream>

#include <cstddef>
#include <cstdio>
#include <functional>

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

// The frame of every such program: its one argument names the C++ file to write, which starts
// with a line that says where it comes from; `schreiben` writes the rest. Gives the exit
// status: 2 for a wrong call, 1 when the file cannot be written or `schreiben` fails.
inline int quelltextSchreiben(int argc, char* argv[],
                              const std::function<bool(QTextStream&)>& schreiben) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.cpp\n", argv[0]);
        return 2;
    }
    QFile datei(QString::fromLocal8Bit(argv[1]));
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream aus(&datei);
    aus << "// Written by " << QFileInfo(QString::fromLocal8Bit(argv[0])).fileName()
        << " at build time; not to be edited.\n";
    if (!schreiben(aus))
        return 1;
    aus.flush();
    return datei.error() == QFile::NoError ? 0 : 1;
}

} // namespace quaderfall
