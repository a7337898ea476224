#include "panel.h"

#include <QPainter>

#include <algorithm>

namespace quaderfall {

namespace {
constexpr QRgb Hell = qRgb(255, 255, 255);
constexpr QRgb Schatten = qRgb(128, 128, 128);

// The frame's lines, drawn in device pixels from the outside in. Line i of the frame (a logical
// pixel wide) covers the device pixels from round(i * v) to round((i + 1) * v) off each edge,
// the same on all four sides, so the frame stays symmetric at any ratio v and fills the
// pixels of a frame drawn at that density.
class Rahmenmaler {
public:
    Rahmenmaler(QPainter& maler, const QRect& flaeche) : m_maler(maler) {
        const QTransform geraet = maler.deviceTransform();
        m_verhaeltnis = geraet.m11();
        const QRectF aussen = geraet.mapRect(QRectF(flaeche));
        m_aussen = QRect(QPoint(qRound(aussen.left()), qRound(aussen.top())),
                         QPoint(qRound(aussen.right()) - 1, qRound(aussen.bottom()) - 1));
        maler.setWorldTransform(geraet.inverted());
    }

    // The next line: `obenLinks` along the top and left, `untenRechts` along the bottom and
    // right, which covers the corners it shares with the other.
    void linie(QRgb obenLinks, QRgb untenRechts) {
        const int innen = qRound(m_linie * m_verhaeltnis);
        const int breite = std::max(1, qRound((m_linie + 1) * m_verhaeltnis) - innen);
        const QRect r = m_aussen.adjusted(innen, innen, -innen, -innen);
        m_maler.fillRect(QRect(r.left(), r.top(), r.width(), breite), QColor(obenLinks));
        m_maler.fillRect(QRect(r.left(), r.top(), breite, r.height()), QColor(obenLinks));
        m_maler.fillRect(QRect(r.left(), r.bottom() - breite + 1, r.width(), breite),
                         QColor(untenRechts));
        m_maler.fillRect(QRect(r.right() - breite + 1, r.top(), breite, r.height()),
                         QColor(untenRechts));
        ++m_linie;
    }
    void luecke(int linien) { m_linie += linien; }
    // A raised bevel: light at the top and left, shadow at the bottom and right.
    void bevel(int breite) {
        for (int i = 0; i < breite; ++i)
            linie(Hell, Schatten);
    }

private:
    QPainter& m_maler;
    qreal m_verhaeltnis = 1;
    QRect m_aussen;
    int m_linie = 0;
};
} // namespace

Panel::Panel(Rahmen rahmen, QWidget* parent)
    : QWidget(parent), m_rahmen(rahmen), m_innen(rahmen.randLinie ? new QWidget(this) : this) {
    setAutoFillBackground(true);
}

void Panel::resizeEvent(QResizeEvent*) {
    if (m_innen != this)
        m_innen->setGeometry(rect().adjusted(1, 1, -1, -1));
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    Rahmenmaler rahmen(maler, rect());
    if (m_rahmen.randLinie)
        rahmen.linie(qRgb(0, 0, 0), qRgb(0, 0, 0));
    rahmen.bevel(m_rahmen.bevelBreite);
    rahmen.luecke(m_rahmen.randBreite);
    rahmen.bevel(m_rahmen.bevelBreite);
}

} // namespace quaderfall
