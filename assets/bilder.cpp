#include "assets/bilder.h"

#include "game/geometrie.h"

#include <QImageReader>
#include <QPainter>
#include <QRegion>
#include <QTransform>

namespace quaderfall {

namespace {

constexpr int ZellenPixel = Zelle;
constexpr int TypenJeArt = 4;

// One drawing per kind, made for the kind's first type.
constexpr std::array<const char*, SteinTypen / TypenJeArt> ArtBilder{
    ":/stein_loeffel.svg", ":/stein_becher.svg", ":/stein_tasse.svg", ":/stein_kandis.svg",
    ":/stein_kanne.svg"};

// Device pixels per cell at a density; the field's densities make it whole.
int zellPixel(qreal dichte) {
    return geraeteKante(ZellenPixel, dichte);
}

// The covered cells of a type, in pixels at a density.
QRegion BedeckteFlaeche(int typ, qreal dichte = 1) {
    const int zelle = zellPixel(dichte);
    QRegion flaeche;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (SteinMuster[typ][c][r])
                flaeche += QRect(c * zelle, r * zelle, zelle, zelle);
    return flaeche;
}

QImage LeeresBild(int breite, int hoehe) {
    QImage bild(breite, hoehe, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    return bild;
}

// Antialiased edges become either transparent or opaque in their own colour.
void AlphaSchwelle(QImage& bild) {
    for (int y = 0; y < bild.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = zeile[x];
            zeile[x] = qAlpha(p) < 128 ? 0u : (qUnpremultiply(p) | 0xff000000u);
        }
    }
}

// A drawing (SVG) rendered at `groesse` pixels by Qt's image format for SVG: a plugin that is
// loaded when a drawing is first read, so a start-up that reads none loads no SVG library.
QImage svgRendern(const QString& datei, QSize groesse) {
    QImageReader leser(datei, "svg");
    leser.setScaledSize(groesse);
    QImage bild = leser.read();
    if (bild.isNull())
        qFatal("cannot render %s: %s", qPrintable(datei), qPrintable(leser.errorString()));
    return bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The kind's drawing, rendered for its first type's cells, turned k quarter turns clockwise
// (pixel for pixel, nothing is resampled) with its box's top-left corner at (0, 0), and kept
// to the type's cells.
QImage gedrehtesBild(const QImage& zeichnung, int typ, int k, qreal dichte) {
    const QImage gedreht = zeichnung.transformed(QTransform().rotate(90.0 * k));
    QImage bild = LeeresBild(4 * zellPixel(dichte), 4 * zellPixel(dichte));
    QPainter maler(&bild);
    maler.setClipRegion(BedeckteFlaeche(typ, dichte));
    maler.drawImage(0, 0, gedreht);
    maler.end();
    AlphaSchwelle(bild);
    return bild;
}

// The extent of a type's covered cells in pixels at a density.
QSize Rahmen(int typ, qreal dichte) {
    return BedeckteFlaeche(typ, dichte).boundingRect().size();
}

QImage loeschBild(int typ, qreal dichte) {
    QImage bild = LeeresBild(4 * zellPixel(dichte), 4 * zellPixel(dichte));
    QPainter maler(&bild);
    for (const QRect& zelle : BedeckteFlaeche(typ, dichte))
        maler.fillRect(zelle, QColor::fromRgba(Feldfarbe));
    return bild;
}

} // namespace

// The erasing picture needs no drawing: the covered cells in the field colour, row by row.
MaskiertesBild loeschBildGepackt(int typ, qreal dichte) {
    const int zelle = zellPixel(dichte);
    std::vector<MaskiertesBild::Spanne> spannen;
    for (int y = 0; y < 4 * zelle; ++y) {
        const int r = y / zelle;
        for (int c = 0; c < 4; ++c) {
            if (!SteinMuster[typ][c][r])
                continue;
            // Neighbouring cells of a row make one run.
            if (!spannen.empty() && spannen.back().zeile == y && spannen.back().bis == c * zelle)
                spannen.back().bis = std::int16_t((c + 1) * zelle);
            else
                spannen.push_back(
                    {std::int16_t(y), std::int16_t(c * zelle), std::int16_t((c + 1) * zelle), 0});
        }
    }
    return MaskiertesBild(QSize(4 * zelle, 4 * zelle), std::move(spannen), Feldfarbe);
}

namespace {

// Draws the pictures of the 20 types at a density and hands each to `nimm` as it is made.
template <typename Nimm> void zeichnungenRendern(qreal dichte, Nimm nimm) {
    for (std::size_t art = 0; art < ArtBilder.size(); ++art) {
        const int basis = static_cast<int>(art) * TypenJeArt;
        const QImage zeichnung =
            svgRendern(QString::fromLatin1(ArtBilder[art]), Rahmen(basis, dichte));
        for (int k = 0; k < TypenJeArt; ++k)
            nimm(basis + k, gedrehtesBild(zeichnung, basis + k, k, dichte));
    }
}

} // namespace

std::array<QImage, BildAnzahl> steinBilderRendern(qreal dichte) {
    std::array<QImage, BildAnzahl> bilder;
    zeichnungenRendern(dichte, [&bilder](int typ, QImage bild) { bilder[typ] = std::move(bild); });
    for (int typ = 0; typ < SteinTypen; ++typ)
        bilder[SteinTypen + typ] = loeschBild(typ, dichte);
    return bilder;
}

SteinBilder steinBilderAusSvg(qreal dichte) {
    SteinBilder bilder;
    // Each drawing is packed as soon as it is made, so no more than one is held as an image.
    zeichnungenRendern(
        dichte, [&bilder](int typ, const QImage& bild) { bilder[typ] = MaskiertesBild(bild); });
    for (int typ = 0; typ < SteinTypen; ++typ)
        bilder[SteinTypen + typ] = loeschBildGepackt(typ, dichte);
    return bilder;
}

QImage hilfeGlyphAusSvg(bool aktiviert, int kante) {
    return svgRendern(aktiviert ? QStringLiteral(":/hilfe.svg") : QStringLiteral(":/hilfe_aus.svg"),
                      QSize(kante, kante));
}

QImage programmIconAusSvg(int kante) {
    return svgRendern(QStringLiteral(":/quaderfall.svg"), QSize(kante, kante));
}

} // namespace quaderfall
