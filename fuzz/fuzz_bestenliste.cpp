// Any bytes as a highscore block: read, shown, a score entered, written back.
//
// Input: byte 0 picks the width, bytes 1-4 the score (little-endian), byte 5 the length of
// the player's name in UTF-16 units, then the name, then whatever is left is the block.

#include "highscores/bestenliste.h"
#include "highscores/zeichensatz.h"
#include "platform/zahltext.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace quaderfall;

namespace {

#define PRUEFEN(bedingung)                                                                         \
    do {                                                                                           \
        if (!(bedingung)) {                                                                        \
            std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #bedingung);                   \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

class Leser {
public:
    Leser(const std::uint8_t* daten, std::size_t groesse) : m_daten(daten), m_rest(groesse) {}

    std::uint8_t byte() {
        if (m_rest == 0)
            return 0;
        --m_rest;
        return *m_daten++;
    }
    std::uint32_t zahl() {
        std::uint32_t wert = 0;
        for (int i = 0; i < 4; ++i)
            wert |= std::uint32_t{byte()} << (8 * i);
        return wert;
    }
    QString text(std::size_t einheiten) {
        std::u16string zeichen(std::min(einheiten, m_rest / 2), u'\0');
        std::memcpy(zeichen.data(), m_daten, zeichen.size() * 2);
        m_daten += zeichen.size() * 2;
        m_rest -= zeichen.size() * 2;
        return QString::fromUtf16(zeichen.data(), static_cast<qsizetype>(zeichen.size()));
    }
    // Nothing left is a null view, as an empty file reads.
    QByteArrayView rest() const {
        if (m_rest == 0)
            return {};
        return QByteArrayView(m_daten, static_cast<qsizetype>(m_rest));
    }

private:
    const std::uint8_t* m_daten;
    std::size_t m_rest;
};

int anfang(std::uint32_t breite, int platz) {
    return static_cast<int>(breite - 4) * 80 + platz * 16;
}

void zeilenPruefen(const Bestenliste& liste, const QByteArray& block, std::uint32_t breite) {
    const QStringList zeilen = liste.zeilen(breite);
    PRUEFEN(zeilen.size() == 5);
    for (int platz = 0; platz < 5; ++platz) {
        PRUEFEN(zeilen[platz].size() == 15);
        PRUEFEN(zeilen[platz].left(6) == ZahlText(liste.punktzahl(breite, platz), 6));
        // The name shown is the name's bytes, and they come back unchanged.
        const int a = anfang(breite, platz);
        const int laenge = std::min<int>(static_cast<std::uint8_t>(block[a + 4]), 8);
        const QString name = liste.name(breite, platz);
        PRUEFEN(name.size() == laenge);
        PRUEFEN(zeilen[platz].mid(7) == NameText(name));
        PRUEFEN(Win1252Kodieren(name) == block.mid(a + 5, laenge));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    Leser leser(daten, groesse);
    const std::uint32_t breite = 4 + leser.byte() % 22;
    const std::uint32_t punkte = leser.zahl();
    const QString name = leser.text(leser.byte());
    const QByteArrayView eingabe = leser.rest();

    const Bestenliste liste = Bestenliste::ausBytes(eingabe);
    const QByteArray block = liste.bytes();
    PRUEFEN(block.size() == Bestenliste::Groesse);
    const qsizetype gelesen = std::min<qsizetype>(eingabe.size(), Bestenliste::Groesse);
    PRUEFEN(block.left(gelesen) == eingabe.first(gelesen));
    PRUEFEN(block.mid(gelesen).count('\0') == Bestenliste::Groesse - gelesen);
    // Every table is shown; the one that takes the score is checked closely.
    for (std::uint32_t w = 4; w <= 25; ++w) {
        const QStringList zeilen = liste.zeilen(w);
        PRUEFEN(zeilen.size() == 5);
        for (const QString& zeile : zeilen)
            PRUEFEN(zeile.size() == 15);
    }
    zeilenPruefen(liste, block, breite);

    Bestenliste neu = liste;
    const int platz = neu.eintragen(breite, punkte, name);
    const QByteArray nachher = neu.bytes();
    PRUEFEN(nachher.size() == Bestenliste::Groesse);
    PRUEFEN(Bestenliste::ausBytes(nachher) == neu);
    // The other tables are compared byte for byte below.
    zeilenPruefen(neu, nachher, breite);

    if (platz < 0) {
        PRUEFEN(nachher == block);
        for (int i = 0; i < 5; ++i)
            PRUEFEN(liste.punktzahl(breite, i) >= punkte);
        return 0;
    }
    PRUEFEN(platz < 5);
    for (int i = 0; i < platz; ++i)
        PRUEFEN(liste.punktzahl(breite, i) >= punkte);
    PRUEFEN(liste.punktzahl(breite, platz) < punkte);
    PRUEFEN(neu.punktzahl(breite, platz) == punkte);

    // Only the table of this width changes: the new slot in its front bytes, the entries
    // below it one place down, whole.
    const int tabelle = anfang(breite, 0);
    const int a = anfang(breite, platz);
    PRUEFEN(nachher.left(a) == block.left(a));
    PRUEFEN(nachher.mid(tabelle + 80) == block.mid(tabelle + 80));
    PRUEFEN(nachher.mid(a + 16, tabelle + 80 - a - 16) == block.mid(a, tabelle + 80 - a - 16));
    const int laenge = static_cast<std::uint8_t>(nachher[a + 4]);
    PRUEFEN(laenge <= 8);
    PRUEFEN(nachher.mid(a + 5 + laenge, 11 - laenge) == block.mid(a + 5 + laenge, 11 - laenge));
    PRUEFEN(neu.name(breite, platz).size() == laenge);
    return 0;
}
