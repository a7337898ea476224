#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace quaderfall {

// Names are kept as single bytes of Windows-1252, the code page of the window's texts.
// The table is our own so that the result does not hang on the ICU build and the
// replacement of a character without a byte is always exactly one "?".

// Every byte gives one character; the five unassigned bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D
// give the code point of the same value, so that every byte survives the way back.
QString Win1252Dekodieren(QByteArrayView bytes);

// One byte per code point: a surrogate pair is one character, and a character without a byte
// (also a lone surrogate half) becomes "?".
QByteArray Win1252Kodieren(QStringView text);

} // namespace quaderfall
