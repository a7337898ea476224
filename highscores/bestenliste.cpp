/*
 * Keeps the best scores as one block of bytes and reads or changes single entries inside it.
 * anfang turns a width and a place into a byte offset, and lesen and schreiben convert between the
 * 16 bytes there and a TBestenEintrag. eintragen relies on each table being sorted from best to
 * worst and keeps it so.
 */
#include "bestenliste.h"

#include "highscores/zeichensatz.h"
#include "platform/zahltext.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace quaderfall {

namespace {

// The score fills bytes 0 to 3, the length byte 4, the name bytes 5 to 12 and the filler bytes 13
// to 15.
constexpr int NamenOffset = 4;
constexpr int ZeichenOffset = 5;
constexpr int FuellerOffset = 13;

// The player's name as it goes into an entry: at most 8 characters, one byte each.
// Composed first, so that a letter typed as letter plus accent counts as one character
// and finds its byte.
QByteArray eintragsName(const QString& spielerName) {
    const QString text = spielerName.normalized(QString::NormalizationForm_C);
    qsizetype ende = 0;
    for (int zeichen = 0; zeichen < TBestenEintrag::NamenPlatz && ende < text.size(); ++zeichen) {
        // A surrogate pair counts as one character, so the cut never falls inside it; eight such
        // characters take 16 units of the string.
        const bool paar = text[ende].isHighSurrogate() && ende + 1 < text.size() &&
                          text[ende + 1].isLowSurrogate();
        ende += paar ? 2 : 1;
    }
    return Win1252Kodieren(QStringView(text).first(ende));
}

} // namespace

TBestenEintrag TBestenEintrag::lesen(std::span<const std::uint8_t, Groesse> bytes) {
    TBestenEintrag e;
    e.Punktzahl = qFromLittleEndian<std::uint32_t>(bytes.data());
    // The length is taken over unchecked so that writing the entry back reproduces its bytes;
    // name() limits it on use.
    e.NameLaenge = bytes[NamenOffset];
    std::copy_n(bytes.begin() + ZeichenOffset, e.NameZeichen.size(), e.NameZeichen.begin());
    std::copy_n(bytes.begin() + FuellerOffset, e.Fueller.size(), e.Fueller.begin());
    return e;
}

void TBestenEintrag::schreiben(std::span<std::uint8_t, Groesse> bytes) const {
    qToLittleEndian(Punktzahl, bytes.data());
    bytes[NamenOffset] = NameLaenge;
    std::copy(NameZeichen.begin(), NameZeichen.end(), bytes.begin() + ZeichenOffset);
    std::copy(Fueller.begin(), Fueller.end(), bytes.begin() + FuellerOffset);
}

QString TBestenEintrag::name() const {
    // A loaded length byte can be as high as 255, and without the limit the view would run past
    // NameZeichen.
    const int laenge = std::min<int>(NameLaenge, NamenPlatz);
    return Win1252Dekodieren(
        QByteArrayView(reinterpret_cast<const char*>(NameZeichen.data()), laenge));
}

Bestenliste::Bestenliste() = default;

Bestenliste Bestenliste::standard() {
    TBestenEintrag kaffee;
    kaffee.NameLaenge = 6;
    std::memcpy(kaffee.NameZeichen.data(), "Kaffee", 6);
    Bestenliste liste;
    // 1760 / 16 gives 110 passes, one for each of the 5 places in the 22 tables.
    for (int anfang = 0; anfang < Groesse; anfang += TBestenEintrag::Groesse)
        kaffee.schreiben(std::span(liste.m_block).subspan(anfang).first<TBestenEintrag::Groesse>());
    return liste;
}

Bestenliste Bestenliste::ausBytes(QByteArrayView bytes) {
    Bestenliste liste;
    // Longer input is cut to the block size; after shorter input the rest keeps the zeros of the
    // new list.
    const auto anzahl = std::min<qsizetype>(bytes.size(), Groesse);
    // copy_n, not memcpy: an empty view may carry a null pointer.
    std::copy_n(reinterpret_cast<const std::uint8_t*>(bytes.data()), anzahl, liste.m_block.begin());
    return liste;
}

QByteArray Bestenliste::bytes() const {
    return QByteArray(reinterpret_cast<const char*>(m_block.data()), Groesse);
}

int Bestenliste::anfang(std::uint32_t breite, int platz) {
    const bool gueltig =
        breite >= KleinsteBreite && breite <= GroessteBreite && platz >= 0 && platz < Plaetze;
    Q_ASSERT(gueltig);
    // Q_ASSERT vanishes in release builds, so callers still have to handle -1.
    if (!gueltig)
        return -1;
    // Width 16, place 2 gives 12 * 80 + 2 * 16 = 992. The largest offset, width 25 and place 4, is
    // 1744, so its entry ends exactly at 1760.
    return static_cast<int>(breite - KleinsteBreite) * TabellenGroesse +
           platz * TBestenEintrag::Groesse;
}

TBestenEintrag Bestenliste::eintrag(std::uint32_t breite, int platz) const {
    const int a = anfang(breite, platz);
    if (a < 0)
        return {};
    return TBestenEintrag::lesen(std::span(m_block).subspan(a).first<TBestenEintrag::Groesse>());
}

std::uint32_t Bestenliste::punktzahl(std::uint32_t breite, int platz) const {
    return eintrag(breite, platz).Punktzahl;
}

QString Bestenliste::name(std::uint32_t breite, int platz) const {
    return eintrag(breite, platz).name();
}

QStringList Bestenliste::zeilen(std::uint32_t breite) const {
    QStringList zeilen;
    // A width outside the range gives an empty list instead of five empty rows.
    if (anfang(breite, 0) < 0)
        return zeilen;
    for (int platz = 0; platz < Plaetze; ++platz) {
        const TBestenEintrag e = eintrag(breite, platz);
        zeilen.append(ZahlText(e.Punktzahl, 6) + QLatin1Char(' ') + NameText(e.name()));
    }
    return zeilen;
}

int Bestenliste::eintragen(std::uint32_t breite, std::uint32_t punkte, const QString& spielerName) {
    const int tabelle = anfang(breite, 0);
    if (tabelle < 0)
        return -1;
    for (int platz = 0; platz < Plaetze; ++platz) {
        // The first strictly lower score marks the place: 300 entered into 500, 300, 300, 100, 0
        // takes place 3. A score of 0 beats nothing and never enters.
        if (!(punktzahl(breite, platz) < punkte))
            continue;
        // The move stays inside this width's table: place 1 shifts 3 entries, 48 bytes, and place
        // 4 shifts none, so the old last entry is simply overwritten. The ranges can overlap,
        // which memmove allows and memcpy does not.
        const int a = tabelle + platz * TBestenEintrag::Groesse;
        // Whole entries move, so the receiving slot still holds its own old bytes.
        std::memmove(m_block.data() + a + TBestenEintrag::Groesse, m_block.data() + a,
                     static_cast<std::size_t>((Plaetze - 1 - platz) * TBestenEintrag::Groesse));
        const QByteArray name = eintragsName(spielerName);
        Q_ASSERT(name.size() <= TBestenEintrag::NamenPlatz);
        // Starting from the old entry keeps what the new name does not cover: "Al" over "Kaffee"
        // leaves the bytes "Alffee" with length 2.
        TBestenEintrag e = eintrag(breite, platz);
        e.Punktzahl = punkte;
        e.NameLaenge = static_cast<std::uint8_t>(name.size());
        std::copy(name.begin(), name.end(), e.NameZeichen.begin());
        e.schreiben(std::span(m_block).subspan(a).first<TBestenEintrag::Groesse>());
        return platz;
    }
    return -1;
}

QString NameText(const QString& name) {
    // Eight blanks are enough even for an empty name, and the cut then brings every result to the
    // same length.
    return (name + QString(TBestenEintrag::NamenPlatz, QLatin1Char(' ')))
        .left(TBestenEintrag::NamenPlatz);
}

QString bestenTitel(std::uint32_t breite) {
    return QStringLiteral("Top 5 Breite ") + QString::number(breite);
}

} // namespace quaderfall
