/*
 * Packs pictures into runs of opaque pixels and draws those runs, and fills, inverts and copies
 * rectangles of 32-bit images. The three picture constructors differ in where runs and colours
 * come from, but all end in vermessen, which indexes the runs by row and finds the covered
 * rectangle. zeichnen relies on that index to start at the clip's first row. The drawing, filling
 * and copying functions clip first and then write whole pixels, so nothing is blended.
 */
#include "canvas.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace quaderfall {

MaskiertesBild::MaskiertesBild(const QImage& bild) : m_groesse(bild.size()) {
    auto speicher = std::make_shared<Speicher>();
    std::vector<Spanne>& spannen = speicher->spannen;
    std::vector<QRgb>& farben = speicher->farben;
    const QImage argb = bild.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* quelle = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        int start = -1;
        // One step past the last column, where opak is false without reading a pixel, closes a run
        // that touches the right edge.
        for (int x = 0; x <= argb.width(); ++x) {
            const bool opak = x < argb.width() && qAlpha(quelle[x]) >= 128;
            if (opak) {
                farben.push_back(quelle[x] | 0xff000000u);
                if (start < 0)
                    start = x;
            } else if (start >= 0) {
                // The run's colours are already in the table, so its first index is the table's
                // size less the run's length: with 10 colours stored and a run from 3 to 7, it is
                // 10 - 4 = 6.
                const auto farbe = std::uint32_t(farben.size()) - std::uint32_t(x - start);
                spannen.push_back({std::int16_t(y), std::int16_t(start), std::int16_t(x), farbe});
                start = -1;
            }
        }
    }
    // A picture of one colour keeps that colour alone.
    if (!farben.empty() &&
        std::all_of(farben.begin(), farben.end(), [&](QRgb f) { return f == farben.front(); })) {
        // The emptied table is what tells zeichnen to fill with m_einfarbig instead of copying
        // colours.
        m_einfarbig = farben.front();
        farben = {};
        for (Spanne& s : spannen)
            s.farbe = 0;
    }
    // Shrinking may move the elements, so it has to come before the spans below are taken.
    farben.shrink_to_fit();
    spannen.shrink_to_fit();
    m_spannen = spannen;
    m_farben = farben;
    vermessen(std::move(speicher));
}

MaskiertesBild::MaskiertesBild(QSize groesse, std::vector<Spanne> spannen, QRgb farbe)
    : m_groesse(groesse), m_einfarbig(farbe | 0xff000000u) {
    auto speicher = std::make_shared<Speicher>();
    speicher->spannen = std::move(spannen);
    m_spannen = speicher->spannen;
    vermessen(std::move(speicher));
}

MaskiertesBild::MaskiertesBild(QSize groesse, std::span<const Spanne> spannen,
                               std::span<const QRgb> farben)
    : m_groesse(groesse), m_spannen(spannen), m_farben(farben) {
    // The runs and colours stay in the caller's data; this storage holds only the row index.
    vermessen(std::make_shared<Speicher>());
}

void MaskiertesBild::vermessen(std::shared_ptr<Speicher> speicher) {
    std::vector<std::uint32_t>& zeilen = speicher->zeilen;
    // One entry more than there are rows, so that every row has an end. Three rows with runs in
    // rows 0, 0 and 2 give 0, 2, 2, 3: row 1 begins and ends at 2 and is empty.
    zeilen.assign(std::size_t(std::max(m_groesse.height(), 0)) + 1, 0);
    std::uint32_t i = 0;
    for (int z = 0; z < m_groesse.height(); ++z) {
        zeilen[std::size_t(z)] = i;
        for (; i < m_spannen.size() && m_spannen[i].zeile == z; ++i)
            m_flaeche |= QRect(m_spannen[i].von, z, m_spannen[i].bis - m_spannen[i].von, 1);
    }
    zeilen.back() = i;
    Q_ASSERT(i == m_spannen.size()); // runs row by row, within the picture
    m_zeilen = zeilen;
    m_speicher = std::move(speicher);
}

void MaskiertesBild::zeichnen(QImage& ziel, int x, int y, const QRect& ausschnitt) const {
    const QRect frei = ausschnitt & ziel.rect() & QRect(QPoint(x, y), m_groesse);
    if (frei.isEmpty())
        return;
    const int links = frei.left();
    const int rechts = frei.right() + 1;
    uchar* pixel = ziel.bits();
    const qsizetype zeilenLaenge = ziel.bytesPerLine();
    for (int zy = frei.top(); zy <= frei.bottom(); ++zy) {
        // The clip lies within the picture, so z is one of its rows and the entry z + 1 exists.
        const auto z = std::size_t(zy - y);
        const auto ende = m_spannen.begin() + m_zeilen[z + 1];
        // The row's first run that reaches into the clip; a row has a few runs only.
        auto s = m_spannen.begin() + m_zeilen[z];
        while (s != ende && x + s->bis <= links)
            ++s;
        auto* zeile = reinterpret_cast<QRgb*>(pixel + zy * zeilenLaenge);
        for (; s != ende && x + s->von < rechts; ++s) {
            // Colours cut off at the left are skipped in the table too: with x = 5, a run from 2
            // whose colours start at 10, and links = 9, copying starts at colour 10 + (9 - 5 - 2)
            // = 12.
            const int von = std::max(x + s->von, links);
            const int bis = std::min(x + s->bis, rechts);
            if (m_farben.empty())
                std::fill(zeile + von, zeile + bis, m_einfarbig);
            else
                std::memcpy(zeile + von, m_farben.data() + s->farbe + (von - x - s->von),
                            sizeof(QRgb) * std::size_t(bis - von));
        }
    }
}

namespace {
// Pixels of an image from eigenesBild: the mapping begins with its length.
constexpr std::size_t Kopf = 64;
// The length is read from the mapping before munmap takes it away.
void freigeben(void* anfang) {
    munmap(anfang, *static_cast<std::size_t*>(anfang));
}
} // namespace

QImage eigenesBild(QSize groesse, QImage::Format format) {
    const int zeile = groesse.width() * QImage::toPixelFormat(format).bitsPerPixel() / 8;
    const std::size_t laenge = Kopf + std::size_t(zeile) * std::size_t(groesse.height());
    // An anonymous mapping starts zeroed, so the image does as well.
    void* anfang =
        mmap(nullptr, laenge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (anfang == MAP_FAILED)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(anfang) = laenge;
    // QImage calls freigeben with anfang once the last copy sharing these pixels is gone.
    return QImage(static_cast<uchar*>(anfang) + Kopf, groesse.width(), groesse.height(), zeile,
                  format, freigeben, anfang);
}

void rechteckFuellen(QImage& bild, const QRect& rechteck, QRgb farbe) {
    // Without overlap the result is an empty rectangle whose bottom lies above its top, so the
    // loop does not run.
    const QRect r = rechteck.intersected(bild.rect());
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
    // Only the three colour bytes flip and the top byte stays, so inverting twice restores the
    // pixels: 0xffc0c0c0 becomes 0xff3f3f3f and back.
    if (modus == CopyMode::Invertieren) {
        for (int y = z.top(); y <= z.bottom(); ++y) {
            auto* zeile = reinterpret_cast<QRgb*>(nach.scanLine(y));
            for (int x = z.left(); x <= z.right(); ++x)
                zeile[x] ^= 0x00ffffffu;
        }
        return;
    }
    // Clipping at either image must shrink both rectangles alike. A target starting at -5 with a
    // source at 10 gives an offset of 15: the target is cut to 0, and the source then starts at
    // 15.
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
        // Moving rows 0 to 2 down by one within an image takes k = 2, 1, 0, so row 2 is read
        // before row 1 overwrites it.
        const int k = aufwaerts ? q.height() - 1 - i : i;
        const auto* quellZeile = reinterpret_cast<const QRgb*>(von.constScanLine(q.top() + k));
        auto* zielZeile = reinterpret_cast<QRgb*>(nach.scanLine(zz.top() + k));
        std::memmove(zielZeile + zz.left(), quellZeile + q.left(),
                     sizeof(QRgb) * std::size_t(laenge));
    }
}

} // namespace quaderfall
