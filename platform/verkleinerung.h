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
    // Paints the picture's logical rectangle at the same place onto a painter whose image has
    // the picture's density.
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
            std::array<std::uint32_t, 4> gewicht{};
        };
        int anfang = 0; // the first device pixel
        std::vector<Abgriff> abgriffe;

        void berechnen(int laenge, qreal ursprung, qreal verhaeltnis, int dichte);
    };

    // The window's device pixels that anything of `bereich` touches: `bereich` counted from the
    // box's edge in units of which one spans `faktor` device pixels. Clipped to the copy.
    QRect geraeteUeber(const QRect& bereich, qreal faktor) const;
    // Recomputes the device pixels `ziel` (relative to the copy's top-left) from m_quelle.
    void verkleinern(const QRect& ziel);

    // Logical pixels of `umgebung` kept around the box, for the device pixels at its edges.
    static constexpr int Rand = 4;

    QSize m_groesse;
    QPointF m_ursprung;
    qreal m_verhaeltnis = 0;
    int m_dichte = 0;
    QRgb m_umgebung = 0;
    Achse m_x;
    Achse m_y;
    QPoint m_geraeteUrsprung;
    QImage m_bild;
    // The picture as last taken, with Rand logical pixels of `umgebung` around it.
    QImage m_quelle;
};

} // namespace quaderfall
