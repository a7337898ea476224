#include "verkleinerung.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quaderfall {

namespace {

// Rounding errors of the ratio must not make a device pixel reach a picture pixel it only
// touches.
constexpr qreal Toleranz = 1e-9;

// The weighted sum of three neighbouring pixels (unused ones weigh nothing), two channels at a
// time: the weights sum to 256, so each channel's sum fits its 16 bits.
template <typename Abgriff> QRgb mischen(const QRgb* pixel, const Abgriff& a) {
    std::uint32_t rb = 0x00800080u;
    std::uint32_t ag = 0x00800080u;
    for (std::size_t k = 0; k < 3; ++k) {
        rb += (pixel[k] & 0x00ff00ffu) * a.gewicht[k];
        ag += ((pixel[k] >> 8) & 0x00ff00ffu) * a.gewicht[k];
    }
    return ((rb >> 8) & 0x00ff00ffu) | (ag & 0xff00ff00u);
}

// Adds a row of pixels, channel by channel, with weight `gewicht` to the sums: a channel times a
// weight of at most 256 fits 16 bits, and so does the sum, as the weights sum to 256. The rows
// do not overlap, so the loop runs on many channels at a time.
void zeileDazu(const std::uint8_t* __restrict zeile, std::uint16_t gewicht,
               std::uint16_t* __restrict summe, int kanaele) {
    for (int i = 0; i < kanaele; ++i)
        summe[i] = std::uint16_t(summe[i] + zeile[i] * gewicht);
}

} // namespace

void Verkleinerung::Achse::berechnen(int laenge, qreal ursprung, qreal verhaeltnis, int dichte) {
    anfang = int(std::floor(ursprung + Toleranz));
    const int ende = int(std::ceil(ursprung + laenge * verhaeltnis - Toleranz));
    const qreal schritt = dichte / verhaeltnis; // picture pixels per device pixel
    abgriffe.assign(std::size_t(std::max(0, ende - anfang)), {});
    for (std::size_t i = 0; i < abgriffe.size(); ++i) {
        const qreal von = (anfang + int(i) - ursprung) * schritt;
        const qreal bis = von + schritt;
        Abgriff& g = abgriffe[i];
        int erster = int(std::floor(von + Toleranz));
        const int letzter = int(std::ceil(bis - Toleranz)) - 1;
        std::array<std::uint32_t, 8> gewicht{};
        Q_ASSERT(letzter - erster < int(gewicht.size()));
        int anzahl = 0;
        for (int p = erster; p <= letzter; ++p) {
            const qreal anteil = std::min(bis, qreal(p + 1)) - std::max(von, qreal(p));
            gewicht[std::size_t(anzahl++)] =
                std::uint32_t(std::max(0, qRound(anteil / schritt * 256)));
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
        std::uint32_t summe = 0;
        for (int k = 0; k < anzahl; ++k) {
            g.gewicht[std::size_t(k)] = gewicht[std::size_t(vorn + k)];
            summe += g.gewicht[std::size_t(k)];
        }
        // The rounding's remainder goes to the heaviest pixel: the weights sum to 256 exactly.
        auto* schwerster = std::max_element(g.gewicht.begin(), g.gewicht.begin() + anzahl);
        *schwerster = *schwerster + 256u - summe;
        g.erster = erster;
        g.anzahl = anzahl;
    }
}

void Verkleinerung::einrichten(QSize groesse, QPointF ursprung, qreal verhaeltnis, int dichte,
                               QRgb umgebung) {
    m_groesse = groesse;
    m_ursprung = ursprung;
    m_verhaeltnis = verhaeltnis;
    m_dichte = dichte;
    m_umgebung = umgebung;
    m_x.berechnen(groesse.width(), ursprung.x(), verhaeltnis, dichte);
    m_y.berechnen(groesse.height(), ursprung.y(), verhaeltnis, dichte);
    m_geraeteUrsprung = QPoint(m_x.anfang, m_y.anfang);
    m_bild = QImage(int(m_x.abgriffe.size()), int(m_y.abgriffe.size()), QImage::Format_RGB32);
    m_bild.fill(umgebung);
    // All of the box is `umgebung` so far, which the copy shows exactly, as the weights sum to
    // one.
    m_quelle = QImage((groesse + QSize(2 * Rand, 2 * Rand)) * dichte, QImage::Format_RGB32);
    m_quelle.fill(umgebung);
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
    QImage neu(innen.size() * m_dichte, QImage::Format_RGB32);
    neu.fill(m_umgebung);
    neu.setDevicePixelRatio(m_dichte);
    {
        QPainter maler(&neu);
        maler.translate(-innen.topLeft());
        malen(maler, innen);
    }
    // Only what differs from the picture as it was is scaled down again.
    const QPoint ort = (innen.topLeft() + QPoint(Rand, Rand)) * m_dichte;
    const auto zeilenLaenge = std::size_t(neu.width()) * sizeof(QRgb);
    QRect geaendert;
    for (int y = 0; y < neu.height(); ++y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(neu.constScanLine(y));
        auto* alt = reinterpret_cast<QRgb*>(m_quelle.scanLine(ort.y() + y)) + ort.x();
        if (std::memcmp(zeile, alt, zeilenLaenge) == 0)
            continue;
        int links = 0;
        while (zeile[links] == alt[links])
            ++links;
        int rechts = neu.width() - 1;
        while (zeile[rechts] == alt[rechts])
            --rechts;
        geaendert |= QRect(links, y, rechts - links + 1, 1);
        std::memcpy(alt, zeile, zeilenLaenge);
    }
    if (geaendert.isEmpty())
        return;
    // The device pixels over the changed pixels of the picture (relative to the box's edge).
    geaendert.translate(innen.topLeft() * m_dichte);
    const QRect ziel =
        geraeteUeber(geaendert, m_verhaeltnis / m_dichte).translated(-m_geraeteUrsprung);
    if (!ziel.isEmpty())
        verkleinern(ziel);
}

void Verkleinerung::verkleinern(const QRect& ziel) {
    const Achse::Abgriff* spalten = m_x.abgriffe.data() + ziel.left();
    const Achse::Abgriff* zeilen = m_y.abgriffe.data() + ziel.top();
    const int x0 = spalten[0].erster;
    const int x1 = spalten[ziel.width() - 1].erster + spalten[ziel.width() - 1].anzahl;
    const int rand = Rand * m_dichte;

    // First down: the picture's rows under each device row, mixed column by column (the same
    // weights along the row, so the loops run over whole rows); then across.
    const int breite = x1 - x0;
    const int kanaele = 4 * breite;
    std::vector<std::uint16_t> summe(std::size_t(kanaele), 0);
    // Room for the unused pixels that the three-pixel mix across reads at the row's end.
    std::vector<QRgb> senkrecht(std::size_t(breite) + 3);
    auto* senkrechtKanaele = reinterpret_cast<std::uint8_t*>(senkrecht.data());
    for (int y = 0; y < ziel.height(); ++y) {
        const Achse::Abgriff& zeile = zeilen[y];
        std::fill(summe.begin(), summe.end(), std::uint16_t(0x80));
        for (int k = 0; k < zeile.anzahl; ++k) {
            const auto* quellZeile =
                reinterpret_cast<const QRgb*>(m_quelle.constScanLine(zeile.erster + rand + k)) +
                x0 + rand;
            zeileDazu(reinterpret_cast<const std::uint8_t*>(quellZeile),
                      std::uint16_t(zeile.gewicht[std::size_t(k)]), summe.data(), kanaele);
        }
        for (int i = 0; i < kanaele; ++i)
            senkrechtKanaele[i] = std::uint8_t(summe[std::size_t(i)] >> 8);
        auto* aus = reinterpret_cast<QRgb*>(m_bild.scanLine(ziel.top() + y)) + ziel.left();
        for (int x = 0; x < ziel.width(); ++x)
            aus[x] = mischen(senkrecht.data() + (spalten[x].erster - x0), spalten[x]);
    }
}

} // namespace quaderfall
