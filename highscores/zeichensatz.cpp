/*
 * Converts names between Unicode text and single Windows-1252 bytes. Both directions share one
 * table for 0x80 to 0x9F, indexed when decoding and searched when encoding; the other bytes equal
 * their code points.
 */
#include "zeichensatz.h"

#include <array>

namespace quaderfall {

namespace {

// The characters of 0x80 to 0x9F; the unassigned bytes stand for themselves.
constexpr std::array<char16_t, 32> obereSteuerzeichen = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

constexpr char Ersatz = '?';

char zeichenByte(char32_t zeichen) {
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF))
        return static_cast<char>(zeichen);
    // The index gives the byte: the euro sign at index 0 becomes 0x80, U+0178 at index 31 becomes
    // 0x9F. U+0080 is not in the table and ends as "?".
    for (std::size_t i = 0; i < obereSteuerzeichen.size(); ++i) {
        if (obereSteuerzeichen[i] == zeichen)
            return static_cast<char>(0x80 + i);
    }
    return Ersatz;
}

} // namespace

QString Win1252Dekodieren(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // char may be signed; without the cast, bytes from 0x80 would be negative and miss the
        // table.
        const auto b = static_cast<unsigned char>(c);
        text.append(b >= 0x80 && b < 0xA0 ? QChar(obereSteuerzeichen[b - 0x80]) : QChar(b));
    }
    return text;
}

QByteArray Win1252Kodieren(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // Skips the low half, which would otherwise add a second "?". The letter a, an emoji
            // and b are four units and give three bytes, "a?b".
            ++i;
            bytes.append(Ersatz);
        } else if (c.isSurrogate()) {
            bytes.append(Ersatz);
        } else {
            bytes.append(zeichenByte(c.unicode()));
        }
    }
    return bytes;
}

} // namespace quaderfall
