#pragma once

#include <QImage>
#include <QRect>
#include <vector>

namespace quaderfall {

// A picture with a one-bit mask, drawn by copying its opaque pixels only.
class MaskiertesBild {
public:
    MaskiertesBild() = default;
    // Pixels with alpha of at least half count as opaque; the rest is transparent.
    explicit MaskiertesBild(const QImage& bild);

    const QImage& bild() const { return m_bild; }
    bool deckend(int x, int y) const;

    // Copies the opaque pixels onto `ziel` with the picture's top-left pixel at (x, y), clipped.
    void zeichnen(QImage& ziel, int x, int y) const;

private:
    struct Spanne {
        int zeile;
        int von;
        int bis; // exclusive
    };
    QImage m_bild; // Format_RGB32, colours of the opaque pixels
    std::vector<Spanne> m_spannen;
};

enum class CopyMode { Kopieren, Invertieren };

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

} // namespace quaderfall
