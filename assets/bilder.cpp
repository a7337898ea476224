#include "assets/bilder.h"

#include "field/geometrie.h"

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

// Device pixels of a cell at a density where that is whole.
QSize zellPixel(qreal dichte) {
    const int kante = geraeteKante(ZellenPixel, dichte);
    return {kante, kante};
}

// The covered cells of a type, in pixels for cells of `zelle`.
QRegion BedeckteFlaeche(int typ, QSize zelle) {
    QRegion flaeche;
    for (const BoxZelle z : bedeckteZellen(std::uint32_t(typ)))
        flaeche += QRect(QPoint(z.c * zelle.width(), z.r * zelle.height()), zelle);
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
// to the type's cells of `zelle`.
QImage gedrehtesBild(const QImage& zeichnung, int typ, int k, QSize zelle) {
    const QImage gedreht = zeichnung.transformed(QTransform().rotate(90.0 * k));
    QImage bild = LeeresBild(4 * zelle.width(), 4 * zelle.height());
    QPainter maler(&bild);
    maler.setClipRegion(BedeckteFlaeche(typ, zelle));
    maler.drawImage(0, 0, gedreht);
    maler.end();
    AlphaSchwelle(bild);
    return bild;
}

// The extent of a type's covered cells in pixels for cells of `zelle`.
QSize Rahmen(int typ, QSize zelle) {
    return BedeckteFlaeche(typ, zelle).boundingRect().size();
}

QImage loeschBild(int typ, QSize zelle) {
    QImage bild = LeeresBild(4 * zelle.width(), 4 * zelle.height());
    QPainter maler(&bild);
    for (const QRect& flaeche : BedeckteFlaeche(typ, zelle))
        maler.fillRect(flaeche, QColor::fromRgba(Feldfarbe));
    return bild;
}

} // namespace

// The erasing picture needs no drawing: the covered cells in the field colour, row by row.
MaskiertesBild loeschBildGepackt(int typ, QSize zelle) {
    const int breite = zelle.width();
    std::vector<MaskiertesBild::Spanne> spannen;
    for (int y = 0; y < 4 * zelle.height(); ++y) {
        const int r = y / zelle.height();
        for (int c = 0; c < 4; ++c) {
            if (!SteinMuster[typ][c][r])
                continue;
            // Neighbouring cells of a row make one run.
            if (!spannen.empty() && spannen.back().zeile == y && spannen.back().bis == c * breite)
                spannen.back().bis = std::int16_t((c + 1) * breite);
            else
                spannen.push_back(
                    {std::int16_t(y), std::int16_t(c * breite), std::int16_t((c + 1) * breite), 0});
        }
    }
    return MaskiertesBild(QSize(4 * breite, 4 * zelle.height()), std::move(spannen), Feldfarbe);
}

MaskiertesBild loeschBildGepackt(int typ, qreal dichte) {
    return loeschBildGepackt(typ, zellPixel(dichte));
}

namespace {

// Draws the pictures of the 20 types for cells of `zelle` and hands each to `nimm` as it is
// made. A quarter turn swaps width and height: the types turned by one or three take the
// drawing rendered for cells of the swapped size.
template <typename Nimm> void zeichnungenRendern(QSize zelle, Nimm nimm) {
    for (std::size_t art = 0; art < ArtBilder.size(); ++art) {
        const int basis = static_cast<int>(art) * TypenJeArt;
        const QString datei = QString::fromLatin1(ArtBilder[art]);
        const QImage zeichnung = svgRendern(datei, Rahmen(basis, zelle));
        const QImage quer = zelle.width() == zelle.height()
                                ? zeichnung
                                : svgRendern(datei, Rahmen(basis, zelle.transposed()));
        for (int k = 0; k < TypenJeArt; ++k)
            nimm(basis + k, gedrehtesBild(k % 2 == 0 ? zeichnung : quer, basis + k, k, zelle));
    }
}

} // namespace

std::array<QImage, BildAnzahl> steinBilderRendern(qreal dichte) {
    std::array<QImage, BildAnzahl> bilder;
    zeichnungenRendern(zellPixel(dichte),
                       [&bilder](int typ, QImage bild) { bilder[typ] = std::move(bild); });
    for (int typ = 0; typ < SteinTypen; ++typ)
        bilder[SteinTypen + typ] = loeschBild(typ, zellPixel(dichte));
    return bilder;
}

SteinBilder steinBilderAusSvg(qreal dichte) {
    return steinBilderFuerZelle(zellPixel(dichte));
}

SteinBilder steinBilderFuerZelle(QSize zelle) {
    SteinBilder bilder;
    // Each drawing is packed as soon as it is made, so no more than one is held as an image.
    zeichnungenRendern(
        zelle, [&bilder](int typ, const QImage& bild) { bilder[typ] = MaskiertesBild(bild); });
    for (int typ = 0; typ < SteinTypen; ++typ)
        bilder[SteinTypen + typ] = loeschBildGepackt(typ, zelle);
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
