/*
 * Serves pictures from pixel data built into the program where a size matches, and turns to the
 * SVG drawings for other sizes. The piece pictures use that data at density 1, the help glyph at
 * 16 and 32 pixels. The help icon's engine fetches a glyph through hilfeGlyph() when a size is
 * first wanted and then keeps it.
 */
#include "assets/vorgerendert.h"
#include "assets/bilder.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <map>

namespace quaderfall {

namespace {

// The stride is given explicitly because the rows follow each other without padding.
QImage quadrat(const QRgb* pixel, int kante) {
    // The data lives as long as the program; the image only reads it.
    return QImage(reinterpret_cast<const uchar*>(pixel), kante, kante, kante * int(sizeof(QRgb)),
                  QImage::Format_ARGB32_Premultiplied);
}

// The help glyph drawn for the size it is shown at; each size is drawn once.
class HilfeGlyphEngine : public QIconEngine {
public:
    QIconEngine* clone() const override { return new HilfeGlyphEngine(*this); }
    QString key() const override { return QStringLiteral("quaderfall-hilfe"); }

    QPixmap pixmap(const QSize& groesse, QIcon::Mode modus, QIcon::State) override {
        // The glyph is square, so the shorter side decides: 20 x 16 gives 16. An empty size still
        // gives one pixel.
        const int kante = std::max(1, std::min(groesse.width(), groesse.height()));
        const bool aktiviert = modus != QIcon::Disabled;
        // A missing entry is inserted as a null pixmap, which marks it as not drawn yet. The
        // reference writes the result straight into the cache.
        QPixmap& bild = m_bilder[{kante, aktiviert}];
        if (bild.isNull())
            bild = QPixmap::fromImage(hilfeGlyph(aktiviert, kante));
        return bild;
    }
    // Asked for the pixels of a denser screen: `groesse` is already in device pixels.
    QPixmap scaledPixmap(const QSize& groesse, QIcon::Mode modus, QIcon::State zustand,
                         qreal) override {
        return pixmap(groesse, modus, zustand);
    }
    void paint(QPainter* maler, const QRect& rechteck, QIcon::Mode modus,
               QIcon::State zustand) override {
        const qreal dichte = maler->device()->devicePixelRatio();
        // Logical size to device pixels: 16 at density 1.25 asks for 20. The copy takes the
        // density, so the cached pixmap keeps its own ratio of 1.
        QPixmap bild = pixmap(rechteck.size() * dichte, modus, zustand);
        bild.setDevicePixelRatio(dichte);
        maler->drawPixmap(rechteck.topLeft(), bild);
    }
    QSize actualSize(const QSize& groesse, QIcon::Mode, QIcon::State) override {
        const int kante = std::min(groesse.width(), groesse.height());
        return {kante, kante};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> groessen;
        for (const int kante : GlyphKanten)
            groessen.append(QSize(kante, kante));
        return groessen;
    }

private:
    // Keyed by side in device pixels and whether enabled; every mode but Disabled shares one
    // entry.
    std::map<std::pair<int, bool>, QPixmap> m_bilder;
};

} // namespace

SteinBilder steinBilderFuer(qreal dichte) {
    if (dichte != 1)
        return steinBilderAusSvg(dichte);
    using namespace vorgerendert;
    SteinBilder bilder;
    // Each type's data ends where the next one's begins, so both offset tables need an entry more
    // than there are types: type 19 reads entry 20.
    for (int typ = 0; typ < SteinTypen; ++typ) {
        const QSize groesse(4 * Zelle, 4 * Zelle);
        // Drawn straight from the program's data: nothing is copied.
        bilder[typ] = MaskiertesBild(groesse,
                                     std::span(SteinSpannen + SteinSpannenAnfang[typ],
                                               SteinSpannen + SteinSpannenAnfang[typ + 1]),
                                     std::span(SteinFarben + SteinFarbenAnfang[typ],
                                               SteinFarben + SteinFarbenAnfang[typ + 1]));
        bilder[SteinTypen + typ] = loeschBildGepackt(typ, 1);
    }
    return bilder;
}

SteinBildSaetze steinBildSaetzeFuer(qreal dichte) {
    if (zellenGleich(dichte))
        return steinBilderFuer(dichte);
    // Cell sizes differ at this density, so the set gets the drawing function instead of one
    // finished set.
    return SteinBildSaetze(dichte, steinBilderFuerZelle);
}

QImage hilfeGlyph(bool aktiviert, int kante) {
    using namespace vorgerendert;
    if (kante == 16)
        return quadrat(aktiviert ? Hilfe16 : HilfeAus16, kante);
    if (kante == 32)
        return quadrat(aktiviert ? Hilfe32 : HilfeAus32, kante);
    return hilfeGlyphAusSvg(aktiviert, kante);
}

QIcon hilfeIcon() {
    // The icon takes ownership of the engine.
    return QIcon(new HilfeGlyphEngine);
}

QIcon programmIcon() {
    using namespace vorgerendert;
    QIcon icon;
    using Bild = std::pair<const QRgb*, int>;
    for (const auto& [pixel, kante] : {Bild{Icon16, 16}, Bild{Icon32, 32}, Bild{Icon48, 48}})
        icon.addPixmap(QPixmap::fromImage(quadrat(pixel, kante)));
    return icon;
}

} // namespace quaderfall
