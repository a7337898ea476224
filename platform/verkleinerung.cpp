#include "verkleinerung.h"

#include <QPainter>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace quaderfall {

namespace {

// Rounding errors of the ratio must not make a device pixel reach a picture pixel it only
// touches.
constexpr qreal Toleranz = 1e-9;

// The pixels painted at a time before they are compared: a quarter of a megabyte, which stays
// in the cache until it is read again.
constexpr std::size_t MalPixel = 64 * 1024;

// A changed row is narrowed down in steps of this many pixels: finer costs more comparing
// than it saves mixing.
constexpr int Schritt = 8;

// GCC's and Clang's vector types, which the compiler maps onto the target's vector
// instructions: the channels of four pixels at 8 and at 16 bits each, and four whole pixels. A
// channel times a weight of at most 256 fits 16 bits, and so does a sum of them, as the weights
// of a device pixel sum to 256.
using Vier8 = std::uint8_t __attribute__((vector_size(16)));
using Vier16 = std::uint16_t __attribute__((vector_size(32)));
using Vier32 = std::uint32_t __attribute__((vector_size(16)));

// Vectors of 32 bytes are neither passed nor returned: without AVX that would change the ABI.
template <typename Vektor> Vektor lesen(const void* pixel) {
    Vektor kanaele;
    std::memcpy(&kanaele, pixel, sizeof kanaele);
    return kanaele;
}

// Mixes down the picture's rows `zeilen` with their `gewicht`, four pixels at a time for
// `pixel` pixels rounded up to four: the rows have room for that.
template <int Zeilen>
void senkrechtMischen(const std::array<const QRgb*, 3>& zeilen,
                      const std::array<std::uint16_t, 4>& gewicht, QRgb* aus, int pixel) {
    const auto w = gewicht; // kept in registers: `aus` might alias a reference
    for (int i = 0; i < pixel; i += 4) {
        Vier16 summe = Vier16{} + 0x80;
        for (std::size_t z = 0; z < Zeilen; ++z)
            summe += __builtin_convertvector(lesen<Vier8>(zeilen[z] + i), Vier16) * w[z];
        const Vier8 ergebnis = __builtin_convertvector(summe >> 8, Vier8);
        std::memcpy(aus + i, &ergebnis, sizeof ergebnis);
    }
}

// Mixes across: the device pixels `von` to `bis` of a row from `senkrecht`, the row mixed
// down, counted from the box's edge; `Spalten` picture columns for each from `erster` on, with
// the weights' planes `ebene` apart. Four device pixels at a time, each plane's pixels gathered
// into one vector.
template <int Spalten>
void querMischen(const QRgb* senkrecht, const int* erster, const std::uint16_t* gewicht,
                 std::size_t ebene, int von, int bis, QRgb* aus) {
    for (int k = von; k < bis; k += 4) {
        const int* e = erster + k;
        std::array<Vier32, Spalten> ebenen;
        if constexpr (Spalten == 2) {
            // Both columns of a device pixel are neighbours: read at once, then sorted.
            using Paare = std::uint64_t __attribute__((vector_size(16)));
            const auto vorn = std::bit_cast<Vier32>(Paare{lesen<std::uint64_t>(senkrecht + e[0]),
                                                          lesen<std::uint64_t>(senkrecht + e[1])});
            const auto hinten = std::bit_cast<Vier32>(Paare{
                lesen<std::uint64_t>(senkrecht + e[2]), lesen<std::uint64_t>(senkrecht + e[3])});
            ebenen[0] = __builtin_shufflevector(vorn, hinten, 0, 2, 4, 6);
            ebenen[1] = __builtin_shufflevector(vorn, hinten, 1, 3, 5, 7);
        } else {
            for (std::size_t s = 0; s < Spalten; ++s)
                ebenen[s] = Vier32{senkrecht[e[0] + int(s)], senkrecht[e[1] + int(s)],
                                   senkrecht[e[2] + int(s)], senkrecht[e[3] + int(s)]};
        }
        Vier16 summe = Vier16{} + 0x80;
        for (std::size_t s = 0; s < Spalten; ++s) {
            Vier16 w;
            std::memcpy(&w, gewicht + s * ebene + std::size_t(k) * 4, sizeof w);
            summe += __builtin_convertvector(std::bit_cast<Vier8>(ebenen[s]), Vier16) * w;
        }
        const Vier8 ergebnis = __builtin_convertvector(summe >> 8, Vier8);
        if (bis - k >= 4)
            std::memcpy(aus + k, &ergebnis, sizeof ergebnis);
        else
            std::memcpy(aus + k, &ergebnis, std::size_t(bis - k) * sizeof(QRgb));
    }
}

// Whether the Schritt pixels at `neu` and `alt` are the same.
bool gleich(const QRgb* neu, const QRgb* alt) {
    return std::memcmp(neu, alt, Schritt * sizeof(QRgb)) == 0;
}

// Where the rows `neu` and `alt` of `laenge` pixels differ: from the first to past the last
// differing step of Schritt pixels (or the row's end), or nothing.
std::pair<int, int> unterschied(const QRgb* neu, const QRgb* alt, int laenge) {
    if (std::memcmp(neu, alt, std::size_t(laenge) * sizeof(QRgb)) == 0)
        return {0, 0};
    int links = 0;
    while (links + Schritt <= laenge && gleich(neu + links, alt + links))
        links += Schritt;
    int rechts = laenge;
    while (rechts - Schritt > links && gleich(neu + rechts - Schritt, alt + rechts - Schritt))
        rechts -= Schritt;
    return {links, rechts};
}

} // namespace

void Verkleinerung::Achse::berechnen(int laenge, qreal ursprung, qreal verhaeltnis, int dichte) {
    anfang = int(std::floor(ursprung + Toleranz));
    const int ende = int(std::ceil(ursprung + laenge * verhaeltnis - Toleranz));
    const qreal schritt = dichte / verhaeltnis; // picture pixels per device pixel
    abgriffe.assign(std::size_t(std::max(0, ende - anfang)), {});
    breitester = 0;
    for (std::size_t i = 0; i < abgriffe.size(); ++i) {
        const qreal von = (anfang + int(i) - ursprung) * schritt;
        const qreal bis = von + schritt;
        Abgriff& g = abgriffe[i];
        int erster = int(std::floor(von + Toleranz));
        const int letzter = int(std::ceil(bis - Toleranz)) - 1;
        std::array<int, 8> gewicht{};
        Q_ASSERT(letzter - erster < int(gewicht.size()));
        int anzahl = 0;
        for (int p = erster; p <= letzter; ++p) {
            const qreal anteil = std::min(bis, qreal(p + 1)) - std::max(von, qreal(p));
            gewicht[std::size_t(anzahl++)] = std::max(0, qRound(anteil / schritt * 256));
        }
        // Pixels with no weight at either end are not read.
        int vorn = 0;
        while (vorn < anzahl - 1 && gewicht[std::size_t(vorn)] == 0)
            ++vorn;
        while (anzahl - 1 > vorn && gewicht[std::size_t(anzahl - 1)] == 0)
            --anzahl;
        erster += vorn;
        anzahl -= vorn;
        // Across, three at most: a device pixel spans less than two of the picture's pixels
        // for any ratio from half the density up.
        Q_ASSERT(anzahl <= 3);
        int summe = 0;
        for (int k = 0; k < anzahl; ++k)
            summe += gewicht[std::size_t(vorn + k)];
        // The rounding's remainder goes to the heaviest pixel: the weights sum to 256 exactly.
        const auto schwerster =
            std::max_element(gewicht.begin() + vorn, gewicht.begin() + vorn + anzahl);
        *schwerster += 256 - summe;
        for (int k = 0; k < anzahl; ++k)
            g.gewicht[std::size_t(k)] = std::uint16_t(gewicht[std::size_t(vorn + k)]);
        g.erster = erster;
        g.anzahl = anzahl;
        breitester = std::max(breitester, anzahl);
    }
}

void Verkleinerung::einrichten(QSize groesse, QPointF ursprung, qreal verhaeltnis, int dichte,
                               QRgb umgebung) {
    m_groesse = groesse;
    m_ursprung = ursprung;
    m_verhaeltnis = verhaeltnis;
    m_dichte = dichte;
    m_x.berechnen(groesse.width(), ursprung.x(), verhaeltnis, dichte);
    m_y.berechnen(groesse.height(), ursprung.y(), verhaeltnis, dichte);
    m_geraeteUrsprung = QPoint(m_x.anfang, m_y.anfang);
    m_bild = QImage(int(m_x.abgriffe.size()), int(m_y.abgriffe.size()), QImage::Format_RGB32);
    m_bild.fill(umgebung);
    // All of the box is `umgebung` so far, which the copy shows exactly, as the weights sum to
    // one.
    querEinrichten();
    m_quelle.assign(
        std::size_t(quellBreite()) * std::size_t((groesse.height() + 2 * Rand) * dichte), umgebung);
    m_geaendert.assign(std::size_t(groesse.height() * dichte), {});
    m_malPuffer.assign(std::max(MalPixel, std::size_t(groesse.width() * dichte * dichte)), 0);
    // The mixed-down row, as wide as the picture with its margins and room beyond for the
    // pixels that the mixing reads four at a time.
    m_senkrecht.assign(std::size_t(quellBreite()) + 16, 0);
}

void Verkleinerung::querEinrichten() {
    const std::size_t spalten = m_x.abgriffe.size();
    const std::size_t ebene = (spalten + 3) * 4;
    m_querErster.assign(spalten + 3, 0);
    // Two planes, or three where a device column reads three picture columns.
    m_querGewichte.assign(ebene * (m_x.breitester <= 2 ? 2 : 3), 0);
    m_spaltenUeber.assign(std::size_t(quellBreite()), {int(spalten), 0});
    for (std::size_t k = 0; k < spalten; ++k) {
        const Achse::Abgriff& a = m_x.abgriffe[k];
        m_querErster[k] = a.erster;
        for (int s = 0; s < a.anzahl; ++s) {
            for (std::size_t kanal = 0; kanal < 4; ++kanal)
                m_querGewichte[std::size_t(s) * ebene + k * 4 + kanal] = a.gewicht[std::size_t(s)];
            auto& [von, bis] = m_spaltenUeber[std::size_t(a.erster + s + randPixel())];
            von = std::min(von, int(k));
            bis = std::max(bis, int(k) + 1);
        }
    }
    // The three columns beyond the copy weigh nothing and read where the last one does.
    for (std::size_t k = spalten; k < spalten + 3; ++k)
        m_querErster[k] = spalten > 0 ? m_querErster[spalten - 1] : 0;
}

bool Verkleinerung::eingerichtetFuer(QSize groesse, QPointF ursprung, qreal verhaeltnis,
                                     int dichte) const {
    return groesse == m_groesse && qFuzzyCompare(ursprung.x() + 1, m_ursprung.x() + 1) &&
           qFuzzyCompare(ursprung.y() + 1, m_ursprung.y() + 1) && verhaeltnis == m_verhaeltnis &&
           dichte == m_dichte;
}

QRect Verkleinerung::geraeteUeber(const QRect& bereich, qreal faktor) const {
    const auto von = [faktor](qreal ursprung, int einheit) {
        return int(std::floor(ursprung + einheit * faktor - Toleranz));
    };
    const auto bis = [faktor](qreal ursprung, int einheit) {
        return int(std::ceil(ursprung + einheit * faktor + Toleranz));
    };
    const QRect geraet(
        QPoint(von(m_ursprung.x(), bereich.left()), von(m_ursprung.y(), bereich.top())),
        QPoint(bis(m_ursprung.x(), bereich.right() + 1) - 1,
               bis(m_ursprung.y(), bereich.bottom() + 1) - 1));
    return geraet & QRect(m_geraeteUrsprung, m_bild.size());
}

QRect Verkleinerung::geraetePixel(const QRect& bereich) const {
    return geraeteUeber(bereich, m_verhaeltnis);
}

void Verkleinerung::erneuern(const QRect& bereich, const Malen& malen) {
    const QRect innen = bereich & QRect(QPoint(), m_groesse);
    if (innen.isEmpty())
        return;
    const int d = m_dichte;
    const QRect quelle(innen.topLeft() * d, innen.size() * d);
    for (int y = quelle.top(); y <= quelle.bottom(); ++y)
        m_geaendert[std::size_t(y)] = {};

    // Painted in strips of whole logical rows, each compared while it is still in the cache.
    const int streifenHoehe =
        std::max(1, int(m_malPuffer.size() / std::size_t(quelle.width() * d)));
    QImage puffer(reinterpret_cast<uchar*>(m_malPuffer.data()), quelle.width(),
                  std::min(streifenHoehe, innen.height()) * d, quelle.width() * qsizetype(4),
                  QImage::Format_RGB32);
    puffer.setDevicePixelRatio(d);
    QPainter maler(&puffer);
    for (int oben = innen.top(); oben <= innen.bottom(); oben += streifenHoehe) {
        const QRect streifen = QRect(innen.left(), oben, innen.width(), streifenHoehe) & innen;
        maler.setTransform(QTransform::fromTranslate(-streifen.left(), -streifen.top()));
        malen(maler, streifen);
        uebernehmen(QRect(streifen.topLeft() * d, streifen.size() * d), m_malPuffer.data());
    }
    maler.end();

    // Each device row over the changed rows, across the device pixels over their changes.
    const qreal faktor = m_verhaeltnis / d;
    const QRect zeilen = geraeteUeber(quelle, faktor).translated(-m_geraeteUrsprung);
    auto* bild = reinterpret_cast<QRgb*>(m_bild.bits());
    const auto bildBreite = std::size_t(m_bild.bytesPerLine()) / sizeof(QRgb);
    for (int y = zeilen.top(); y <= zeilen.bottom(); ++y) {
        const Achse::Abgriff& zeile = m_y.abgriffe[std::size_t(y)];
        int links = quelle.right() + 1;
        int rechts = quelle.left();
        for (int z = zeile.erster; z < zeile.erster + zeile.anzahl; ++z) {
            if (z < quelle.top() || z > quelle.bottom())
                continue;
            const auto [von, bis] = m_geaendert[std::size_t(z)];
            if (von < bis) {
                links = std::min(links, von);
                rechts = std::max(rechts, bis);
            }
        }
        if (links >= rechts)
            continue;
        const int von = m_spaltenUeber[std::size_t(links + randPixel())].first;
        const int bis = m_spaltenUeber[std::size_t(rechts - 1 + randPixel())].second;
        if (von < bis)
            zeileVerkleinern(y, von, bis, bild + std::size_t(y) * bildBreite);
    }
}

void Verkleinerung::uebernehmen(const QRect& bereich, const QRgb* neu) {
    for (int y = 0; y < bereich.height(); ++y) {
        const QRgb* zeile = neu + std::size_t(y) * std::size_t(bereich.width());
        QRgb* alt = quellPixel(bereich.left(), bereich.top() + y);
        const auto [von, bis] = unterschied(zeile, alt, bereich.width());
        if (von == bis)
            continue;
        std::memcpy(alt + von, zeile + von, std::size_t(bis - von) * sizeof(QRgb));
        m_geaendert[std::size_t(bereich.top() + y)] = {bereich.left() + von, bereich.left() + bis};
    }
}

void Verkleinerung::zeileVerkleinern(int y, int von, int bis, QRgb* aus) {
    const Achse::Abgriff* spalten = m_x.abgriffe.data();
    const int x0 = spalten[von].erster;
    const int x1 = spalten[bis - 1].erster + spalten[bis - 1].anzahl;
    const Achse::Abgriff& zeile = m_y.abgriffe[std::size_t(y)];

    // First down: the picture's rows under the device row, mixed pixel by pixel (the same
    // weights all along, so the loop runs over whole rows); then across.
    std::array<const QRgb*, 3> zeilen{};
    for (int z = 0; z < zeile.anzahl; ++z)
        zeilen[std::size_t(z)] = quellPixel(x0, zeile.erster + z);
    // The mixed-down row counts from the box's edge, as the columns do.
    QRgb* senkrecht = m_senkrecht.data() + randPixel();
    switch (zeile.anzahl) {
    case 1:
        senkrechtMischen<1>(zeilen, zeile.gewicht, senkrecht + x0, x1 - x0);
        break;
    case 2:
        senkrechtMischen<2>(zeilen, zeile.gewicht, senkrecht + x0, x1 - x0);
        break;
    default:
        senkrechtMischen<3>(zeilen, zeile.gewicht, senkrecht + x0, x1 - x0);
        break;
    }
    const std::size_t ebene = (m_x.abgriffe.size() + 3) * 4;
    if (m_x.breitester <= 2)
        querMischen<2>(senkrecht, m_querErster.data(), m_querGewichte.data(), ebene, von, bis, aus);
    else
        querMischen<3>(senkrecht, m_querErster.data(), m_querGewichte.data(), ebene, von, bis, aus);
}

} // namespace quaderfall
