#include "assets/vorgerendert.h"
#include "assets/bilder.h"

#include <QPixmap>

namespace quaderfall {

namespace {

QImage quadrat(const QRgb* pixel, int kante) {
    // The data lives as long as the program; the image only reads it.
    return QImage(reinterpret_cast<const uchar*>(pixel), kante, kante, kante * int(sizeof(QRgb)),
                  QImage::Format_ARGB32_Premultiplied);
}

} // namespace

SteinBilder SteinBilderFuer(int dichte) {
    if (dichte != 1)
        return SteinBilderAusSvg(dichte);
    using namespace vorgerendert;
    SteinBilder bilder;
    for (int typ = 0; typ < SteinTypen; ++typ) {
        const QSize groesse(4 * Zelle, 4 * Zelle);
        // Drawn straight from the program's data: nothing is copied.
        bilder[typ] = MaskiertesBild(groesse,
                                     std::span(SteinSpannen + SteinSpannenAnfang[typ],
                                               SteinSpannen + SteinSpannenAnfang[typ + 1]),
                                     std::span(SteinFarben + SteinFarbenAnfang[typ],
                                               SteinFarben + SteinFarbenAnfang[typ + 1]));
        bilder[SteinTypen + typ] = LoeschBildGepackt(typ, 1);
    }
    return bilder;
}

QImage HilfeGlyph(bool aktiviert, int kante) {
    using namespace vorgerendert;
    if (kante == 16)
        return quadrat(aktiviert ? Hilfe16 : HilfeAus16, kante);
    if (kante == 32)
        return quadrat(aktiviert ? Hilfe32 : HilfeAus32, kante);
    return HilfeGlyphAusSvg(aktiviert, kante);
}

QIcon ProgrammIcon() {
    using namespace vorgerendert;
    QIcon icon;
    using Bild = std::pair<const QRgb*, int>;
    for (const auto& [pixel, kante] : {Bild{Icon16, 16}, Bild{Icon32, 32}, Bild{Icon48, 48}})
        icon.addPixmap(QPixmap::fromImage(quadrat(pixel, kante)));
    return icon;
}

} // namespace quaderfall
