#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

namespace quaderfall {

// A box whose picture is drawn at a whole number of device pixels per logical pixel, shown at a
// fractional ratio: the picture kept scaled down to the window's device pixels. Each device
// pixel is the average of the picture's pixels under it, each weighted by how much of the
// device pixel it covers. A device pixel therefore depends only on the picture under it:
// recomputing a part gives the same pixels as recomputing the whole, and a change of the
// picture reaches exactly the device pixels that overlap it.
class Verkleinerung {
public:
    // Paints every pixel of the picture's logical rectangle at the same place onto a painter
    // whose image has the picture's density.
    using Malen = std::function<void(QPainter&, const QRect&)>;

    // A box of `groesse` logical pixels with its top-left corner at `ursprung`, in device
    // pixels of the window, shown at `verhaeltnis` device pixels per logical pixel, its picture
    // drawn at `dichte`. What lies outside the box counts as `umgebung`.
    void einrichten(QSize groesse, QPointF ursprung, qreal verhaeltnis, int dichte, QRgb umgebung);
    bool eingerichtetFuer(QSize groesse, QPointF ursprung, qreal verhaeltnis, int dichte) const;

    // The window's device pixels that show anything of the box's logical rectangle `bereich`.
    QRect geraetePixel(const QRect& bereich) const;
    // Takes the box's logical rectangle `bereich` of the picture as `malen` paints it, and
    // recomputes the device pixels over whatever differs from before.
    void erneuern(const QRect& bereich, const Malen& malen);

    // The scaled-down box: its top-left pixel is the window's device pixel `geraeteUrsprung()`.
    const QImage& bild() const { return m_bild; }
    QPoint geraeteUrsprung() const { return m_geraeteUrsprung; }

private:
    // For each device column (or row) the picture's pixels under it and their weights,
    // summing to 256.
    struct Achse {
        struct Abgriff {
            int erster = 0; // picture pixel, relative to the box's edge
            int anzahl = 0;
            std::array<std::uint16_t, 4> gewicht{};
        };
        int anfang = 0; // the first device pixel
        std::vector<Abgriff> abgriffe;
        int breitester = 0; // the most picture pixels under one device pixel

        void berechnen(int laenge, qreal ursprung, qreal verhaeltnis, int dichte);
    };

    // The window's device pixels that anything of `bereich` touches: `bereich` counted from the
    // box's edge in units of which one spans `faktor` device pixels. Clipped to the copy.
    QRect geraeteUeber(const QRect& bereich, qreal faktor) const;
    // The pixels of `umgebung` on each side of the picture as last taken, and its rows' length.
    int randPixel() const { return Rand * m_dichte; }
    int quellBreite() const { return (m_groesse.width() + 2 * Rand) * m_dichte; }
    // Lays out m_x for the mixing across, and which device columns read each picture column.
    void querEinrichten();
    // The picture's pixel (x, y), counted from the box's edge, as last taken.
    QRgb* quellPixel(int x, int y) {
        return m_quelle.data() + std::size_t(y + randPixel()) * std::size_t(quellBreite()) +
               std::size_t(x + randPixel());
    }
    // Takes the painted pixels `bereich` of the picture (counted from the box's edge), whose
    // rows start at `neu`, and notes in m_geaendert which of them differ from before.
    void uebernehmen(const QRect& bereich, const QRgb* neu);
    // Recomputes the device pixels `von` to `bis` (exclusive) of the copy's row `y` into `aus`.
    void zeileVerkleinern(int y, int von, int bis, QRgb* aus);

    // Logical pixels of `umgebung` kept around the box, for the device pixels at its edges and
    // for the few pixels beyond a row that the mixing reads four at a time.
    static constexpr int Rand = 4;

    QSize m_groesse;
    QPointF m_ursprung;
    qreal m_verhaeltnis = 0;
    int m_dichte = 0;
    Achse m_x;
    Achse m_y;
    // m_x as the mixing across takes it, four device pixels at a time: each device column's
    // first picture column, and for each of its picture columns in turn (a plane each) the
    // weight in four 16-bit lanes, one per channel. Three columns more than the copy has, for
    // the last four.
    std::vector<int> m_querErster;
    std::vector<std::uint16_t> m_querGewichte;
    // For each picture column from -randPixel() on, the first and past-last device column that
    // reads it.
    std::vector<std::pair<int, int>> m_spaltenUeber;
    QPoint m_geraeteUrsprung;
    QImage m_bild;
    // The picture as last taken, with Rand logical pixels of `umgebung` around it.
    std::vector<QRgb> m_quelle;
    // For each of the picture's rows what changed in the last erneuern(): first and past-last
    // column, relative to the box's edge; equal when nothing did.
    std::vector<std::pair<int, int>> m_geaendert;
    // Room to paint into, and one row mixed down, reused from call to call.
    std::vector<QRgb> m_malPuffer;
    std::vector<QRgb> m_senkrecht;
};

} // namespace quaderfall
