/*
 * Copies, fills and inverts pixels directly in the scan lines of 32-bit images, without QPainter.
 * A masked picture turns its alpha channel into opaque runs per row once, so that drawing is one
 * memcpy per visible run. The free functions clip first and then work row by row. Images passed in
 * as targets must hold one QRgb per pixel, as their rows are cast to that type.
 */
#include "canvas.h"

#include <algorithm>
#include <cstring>

namespace quaderfall {

MaskiertesBild::MaskiertesBild(const QImage& bild) {
    const QImage argb = bild.convertToFormat(QImage::Format_ARGB32);
    m_bild = QImage(argb.size(), QImage::Format_RGB32);
    m_bild.fill(Qt::black);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* quelle = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* ziel = reinterpret_cast<QRgb*>(m_bild.scanLine(y));
        int start = -1;
        // Runs one step past the row so that a run touching the right edge is closed too: with
        // width 4 and opaque pixels 2 and 3, x = 4 stores the run 2 to 4. The width test in `opak`
        // keeps that step from reading a pixel.
        for (int x = 0; x <= argb.width(); ++x) {
            const bool opak = x < argb.width() && qAlpha(quelle[x]) >= 128;
            if (opak) {
                ziel[x] = quelle[x] | 0xff000000u;
                if (start < 0)
                    start = x;
            } else if (start >= 0) {
                m_spannen.push_back({y, start, x});
                start = -1;
            }
        }
    }
}

bool MaskiertesBild::deckend(int x, int y) const {
    return std::any_of(m_spannen.begin(), m_spannen.end(),
                       [x, y](const Spanne& s) { return s.zeile == y && x >= s.von && x < s.bis; });
}

void MaskiertesBild::zeichnen(QImage& ziel, int x, int y) const {
    const int breite = ziel.width();
    const int hoehe = ziel.height();
    for (const Spanne& s : m_spannen) {
        const int zy = y + s.zeile;
        if (zy < 0 || zy >= hoehe)
            continue;
        // Clips the run in target columns; `von - x` leads back to the source. With x = -2 and a
        // run 1 to 5, columns 0 to 2 receive source pixels 2 to 4.
        const int von = std::max(x + s.von, 0);
        const int bis = std::min(x + s.bis, breite);
        if (von >= bis)
            continue;
        const auto* quelle = reinterpret_cast<const QRgb*>(m_bild.constScanLine(s.zeile));
        auto* zeile = reinterpret_cast<QRgb*>(ziel.scanLine(zy));
        std::memcpy(zeile + von, quelle + (von - x), sizeof(QRgb) * std::size_t(bis - von));
    }
}

void rechteckFuellen(QImage& bild, const QRect& rechteck, QRgb farbe) {
    const QRect r = rechteck.intersected(bild.rect());
    // QRect's bottom and right are inclusive; an empty intersection has bottom above top, so
    // nothing is written.
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        std::fill(zeile + r.left(), zeile + r.right() + 1, farbe);
    }
}

void rechteckKopieren(QImage& nach, const QRect& ziel, const QImage& von, const QRect& quelle,
                      CopyMode modus) {
    Q_ASSERT(ziel.size() == quelle.size());
    const QRect z = ziel.intersected(nach.rect());
    if (z.isEmpty())
        return;
    if (modus == CopyMode::Invertieren) {
        for (int y = z.top(); y <= z.bottom(); ++y) {
            auto* zeile = reinterpret_cast<QRgb*>(nach.scanLine(y));
            // Flips the three colour bytes and keeps the top one; a second inversion restores the
            // picture.
            for (int x = z.left(); x <= z.right(); ++x)
                zeile[x] ^= 0x00ffffffu;
        }
        return;
    }
    // Leads from target to source, so that clipping against either image trims both rectangles
    // alike. A target starting at column -3 with a source at 0 gives 3: copying starts at source
    // column 3.
    const QPoint versatz = quelle.topLeft() - ziel.topLeft();
    const QRect q = z.translated(versatz).intersected(von.rect());
    if (q.isEmpty())
        return;
    const QRect zz = q.translated(-versatz);
    const int laenge = q.width();
    // Rows are copied in the order that never reads an already written row; memmove covers
    // overlap within a row.
    const bool aufwaerts = &nach == &von && zz.top() > q.top();
    for (int i = 0; i < q.height(); ++i) {
        // Moving rows 0 to 2 down by one takes k = 2, 1, 0: row 2 is read before row 1 lands on
        // it.
        const int k = aufwaerts ? q.height() - 1 - i : i;
        const auto* quellZeile = reinterpret_cast<const QRgb*>(von.constScanLine(q.top() + k));
        auto* zielZeile = reinterpret_cast<QRgb*>(nach.scanLine(zz.top() + k));
        std::memmove(zielZeile + zz.left(), quellZeile + q.left(),
                     sizeof(QRgb) * std::size_t(laenge));
    }
}

} // namespace quaderfall
