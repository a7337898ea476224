#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <span>

namespace quaderfall {

// One table entry, 16 bytes in the block and in the file: Punktzahl (unsigned, little-endian),
// the length byte, 8 name bytes of which only the first NameLaenge count, 3 filler bytes.
struct TBestenEintrag {
    static constexpr int Groesse = 16;
    static constexpr int NamenPlatz = 8;

    std::uint32_t Punktzahl = 0;
    std::uint8_t NameLaenge = 0;
    std::array<std::uint8_t, NamenPlatz> NameZeichen{};
    std::array<std::uint8_t, 3> Fueller{};

    static TBestenEintrag lesen(std::span<const std::uint8_t, Groesse> bytes);
    void schreiben(std::span<std::uint8_t, Groesse> bytes) const;

    // The characters up to the length byte; a length above 8 counts as 8.
    QString name() const;
};

// The 22 tables of the five best scores, one per field width 4 to 25, as the 1760-byte block
// that the file holds. The block is kept byte for byte: bytes behind a name and the filler
// stay as they were loaded or left.
class Bestenliste {
public:
    static constexpr int Groesse = 1760;
    static constexpr std::uint32_t KleinsteBreite = 4;
    static constexpr std::uint32_t GroessteBreite = 25;
    static constexpr int Plaetze = 5;
    static constexpr int TabellenGroesse = Plaetze * TBestenEintrag::Groesse;

    // Every byte zero: what a short file leaves behind its end.
    Bestenliste();

    // Every entry 0 points and the name "Kaffee".
    static Bestenliste standard();

    // The first bytes of the block from `bytes` (at most 1760), the rest zero; nothing is checked.
    static Bestenliste ausBytes(QByteArrayView bytes);

    // Exactly 1760 bytes.
    QByteArray bytes() const;

    // `breite` 4 to 25, `platz` 0 (the best) to 4. Other values are a caller's fault: they
    // assert, and otherwise give an empty entry.
    TBestenEintrag eintrag(std::uint32_t breite, int platz) const;
    std::uint32_t punktzahl(std::uint32_t breite, int platz) const;
    QString name(std::uint32_t breite, int platz) const;

    // The five rows of the list: the score as six digits, a blank and NameText of the name.
    QStringList zeilen(std::uint32_t breite) const;

    // Enters `punkte` directly above the first entry that it strictly beats, so below equal
    // scores; the entries from there move down one place with all their bytes and the last
    // is dropped. The slot keeps its bytes behind the new name and its filler. The name is
    // cut to its first 8 characters. Gives the position taken, or -1 when the score did not
    // enter.
    int eintragen(std::uint32_t breite, std::uint32_t punkte, const QString& spielerName);

    friend bool operator==(const Bestenliste&, const Bestenliste&) = default;

private:
    static int anfang(std::uint32_t breite, int platz);

    std::array<std::uint8_t, Groesse> m_block{};
};

// The name as exactly 8 characters: padded with blanks or cut.
QString NameText(const QString& name);

// The caption above the list: "Top 5 Breite 16".
QString bestenTitel(std::uint32_t breite);

} // namespace quaderfall
