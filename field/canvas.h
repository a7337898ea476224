#pragma once

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace quaderfall {

// A picture with a one-bit mask, kept packed: for each run of opaque pixels in a row its place
// and, unless the picture has one colour only, its colours. Drawing copies the opaque pixels.
class MaskiertesBild {
public:
    // One run of opaque pixels of a row; its colours start at `farbe` in the colour table.
    struct Spanne {
        std::int16_t zeile;
        std::int16_t von;
        std::int16_t bis; // exclusive
        std::uint32_t farbe;
    };

    MaskiertesBild() = default;
    // Pixels with alpha of at least half count as opaque; the rest is transparent.
    explicit MaskiertesBild(const QImage& bild);
    // A picture that covers `spannen` in the one colour `farbe`.
    MaskiertesBild(QSize groesse, std::vector<Spanne> spannen, QRgb farbe);
    // A picture from its packed form in data that lives as long as the program and is only
    // read; `farben` holds the colours of all runs, in order.
    MaskiertesBild(QSize groesse, std::span<const Spanne> spannen, std::span<const QRgb> farben);

    QSize groesse() const { return m_groesse; }
    // The smallest rectangle that holds every opaque pixel.
    QRect deckendeFlaeche() const { return m_flaeche; }
    std::span<const Spanne> spannen() const { return m_spannen; }
    std::span<const QRgb> farben() const { return m_farben; }

    // Copies the opaque pixels onto `ziel` with the picture's top-left pixel at (x, y), clipped
    // to the image.
    void zeichnen(QImage& ziel, int x, int y) const { zeichnen(ziel, x, y, ziel.rect()); }
    // The same, clipped to `ausschnitt` of `ziel` as well.
    void zeichnen(QImage& ziel, int x, int y, const QRect& ausschnitt) const;

private:
    // The runs and colours of a picture made at run time, and where each row's runs begin.
    struct Speicher {
        std::vector<Spanne> spannen;
        std::vector<QRgb> farben;
        std::vector<std::uint32_t> zeilen;
    };

    // The covered rectangle and the rows' first runs, `speicher` holding the latter from now on.
    void vermessen(std::shared_ptr<Speicher> speicher);

    QSize m_groesse;
    QRect m_flaeche;
    std::shared_ptr<const Speicher> m_speicher;
    std::span<const Spanne> m_spannen;
    std::span<const QRgb> m_farben; // empty for a picture of one colour
    // The runs of row z are m_spannen[m_zeilen[z]] up to m_spannen[m_zeilen[z + 1]], left to
    // right: a drawing clipped to a cell starts at the cell's first row and first run.
    std::span<const std::uint32_t> m_zeilen;
    QRgb m_einfarbig = 0;
};

enum class CopyMode { Kopieren, Invertieren };

// An image whose pixels live in memory of their own, given back to the system as soon as the
// image goes, for a large image that is needed for a moment only. Measured with the field's
// screen: from the second time it was held, malloc kept its 1 MB in the heap for the rest of
// the run (PSS 1 MB higher after a few games); the mapping costs at most 0.4 ms per clearing.
QImage eigenesBild(QSize groesse, QImage::Format format);

// Fills [left, right) x [top, bottom) of `bild`, clipped to the image.
void rechteckFuellen(QImage& bild, const QRect& rechteck, QRgb farbe);

// Copies `quelle` of `von` onto `ziel` of `nach` (same size) under `modus`; Invertieren ignores
// the source and inverts the destination. Overlapping copies within one image read the whole
// source before writing.
void rechteckKopieren(QImage& nach, const QRect& ziel, const QImage& von, const QRect& quelle,
                      CopyMode modus);

// Rectangle from left, top, right, bottom with right and bottom exclusive.
inline QRect ltrb(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

// The device pixels per logical pixel that the field is drawn for at a screen's pixel ratio: the
// ratio itself, at least one device pixel per pixel. Where a cell of 20 pixels spans a whole
// number of device pixels (1.25, 1.5, 1.75, 2.5, 3 ...) every cell has that size; elsewhere
// (1.0417 from 100 dots per inch, 1.125, 1.33) a cell's edges lie on the device pixels nearest to
// its logical ones, so it spans the floor or the ceiling of 20 times the ratio. A ratio within
// rounding noise of a whole cell is taken as that one.
inline qreal feldDichte(qreal verhaeltnis) {
    constexpr int zelle = 20;
    const qreal pixel = std::max(1.0, verhaeltnis) * zelle;
    const qreal ganz = std::round(pixel);
    return (std::abs(pixel - ganz) < 1e-6 ? ganz : pixel) / zelle;
}

// Whether a cell of 20 logical pixels spans a whole number of device pixels at `dichte`, so
// every cell of the field has the same size.
inline bool zellenGleich(qreal dichte) {
    const qreal pixel = dichte * 20;
    return pixel == std::floor(pixel);
}

// The device pixel on which logical pixel `logisch` begins at `dichte`: edges round to the
// nearest device pixel, so rectangles next to each other stay next to each other.
inline int geraeteKante(int logisch, qreal dichte) {
    return int(std::floor(logisch * dichte + 0.5));
}

// A rectangle of logical pixels as the device pixels that show it.
inline QRect geraetePixel(const QRect& r, qreal dichte) {
    return QRect(
        QPoint(geraeteKante(r.left(), dichte), geraeteKante(r.top(), dichte)),
        QPoint(geraeteKante(r.right() + 1, dichte) - 1, geraeteKante(r.bottom() + 1, dichte) - 1));
}

} // namespace quaderfall
