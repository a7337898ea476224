#include "assets/bilder.h"

#include "game/geometrie.h"

#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QSvgRenderer>
#include <QTransform>

namespace quaderfall {

namespace {

constexpr int ZellenPixel = Zelle;
constexpr int BildPixel = 4 * ZellenPixel;
constexpr int TypenJeArt = 4;

// One drawing per kind, made for the kind's first type.
constexpr std::array<const char*, SteinTypen / TypenJeArt> ArtBilder{
    ":/stein_loeffel.svg", ":/stein_becher.svg", ":/stein_tasse.svg", ":/stein_kandis.svg",
    ":/stein_kanne.svg"};

QRegion BedeckteFlaeche(int typ) {
    QRegion flaeche;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (SteinMuster[typ][c][r])
                flaeche += QRect(c * ZellenPixel, r * ZellenPixel, ZellenPixel, ZellenPixel);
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

// The kind's drawing turned k quarter turns clockwise, its box's top-left corner at (0, 0).
QImage GedrehtesBild(QSvgRenderer& zeichnung, const QRectF& rahmen, int typ, int k) {
    QImage bild = LeeresBild(BildPixel, BildPixel);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setClipRegion(BedeckteFlaeche(typ));
    QTransform drehung;
    drehung.rotate(90.0 * k);
    const QRectF gedreht = drehung.mapRect(rahmen);
    maler.setTransform(drehung * QTransform::fromTranslate(-gedreht.left(), -gedreht.top()));
    zeichnung.render(&maler, rahmen);
    maler.end();
    AlphaSchwelle(bild);
    return bild;
}

// The extent of a type's covered cells in pixels.
QRectF Rahmen(int typ) {
    return QRectF(BedeckteFlaeche(typ).boundingRect());
}

QImage LoeschBild(int typ) {
    QImage bild = LeeresBild(BildPixel, BildPixel);
    QPainter maler(&bild);
    for (const QRect& zelle : BedeckteFlaeche(typ))
        maler.fillRect(zelle, QColor::fromRgba(Feldfarbe));
    return bild;
}

QImage SvgRendern(QSvgRenderer& zeichnung, int kante) {
    QImage bild = LeeresBild(kante, kante);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    zeichnung.render(&maler, QRectF(0, 0, kante, kante));
    return bild;
}

QImage SvgRendern(const QString& datei, int kante) {
    QSvgRenderer zeichnung(datei);
    return SvgRendern(zeichnung, kante);
}

} // namespace

std::array<QImage, BildAnzahl> SteinBilderRendern() {
    std::array<QImage, BildAnzahl> bilder;
    for (std::size_t art = 0; art < ArtBilder.size(); ++art) {
        QSvgRenderer zeichnung(QString::fromLatin1(ArtBilder[art]));
        const int basis = static_cast<int>(art) * TypenJeArt;
        const QRectF rahmen = Rahmen(basis);
        for (int k = 0; k < TypenJeArt; ++k)
            bilder[basis + k] = GedrehtesBild(zeichnung, rahmen, basis + k, k);
    }
    for (int typ = 0; typ < SteinTypen; ++typ)
        bilder[SteinTypen + typ] = LoeschBild(typ);
    return bilder;
}

QImage HilfeGlyph(bool aktiviert, int kante) {
    return SvgRendern(aktiviert ? QStringLiteral(":/hilfe.svg") : QStringLiteral(":/hilfe_aus.svg"),
                      kante);
}

QIcon ProgrammIcon() {
    // The sizes a window manager asks for; the drawing is parsed once.
    QSvgRenderer zeichnung(QStringLiteral(":/quaderfall.svg"));
    QIcon icon;
    for (const int kante : {16, 32, 48})
        icon.addPixmap(QPixmap::fromImage(SvgRendern(zeichnung, kante)));
    return icon;
}

} // namespace quaderfall
