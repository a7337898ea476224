/*
 * Paints a panel's frame from the outside in, each step handing a smaller rectangle to the next.
 * With a border line, a child widget inset by one pixel serves as the inner area; without one, the
 * panel itself does.
 */
#include "panel.h"

#include <QPainter>

namespace quaderfall {

namespace {
constexpr QRgb Hell = qRgb(255, 255, 255);
constexpr QRgb Schatten = qRgb(128, 128, 128);

// A raised bevel: light at the top and left, shadow at the bottom and right.
QRect bevel(QPainter& maler, QRect r, int breite) {
    for (int i = 0; i < breite; ++i) {
        maler.setPen(QColor(Hell));
        maler.drawLine(r.topLeft(), r.topRight());
        maler.drawLine(r.topLeft(), r.bottomLeft());
        // Drawn after the light lines, so the shadow takes the two corners they share.
        maler.setPen(QColor(Schatten));
        maler.drawLine(r.bottomLeft(), r.bottomRight());
        maler.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    }
    return r;
}
} // namespace

Panel::Panel(Rahmen rahmen, QWidget* parent)
    : QWidget(parent), m_rahmen(rahmen), m_innen(rahmen.randLinie ? new QWidget(this) : this) {
    setAutoFillBackground(true);
}

void Panel::resizeEvent(QResizeEvent*) {
    // Skipped when the inner area is the panel, which would otherwise resize itself here.
    if (m_innen != this)
        m_innen->setGeometry(rect().adjusted(1, 1, -1, -1));
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    QRect r = rect();
    if (m_rahmen.randLinie) {
        maler.setPen(Qt::black);
        // A one-pixel pen draws the right and bottom edges just outside the rectangle, hence one
        // less.
        maler.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    r = bevel(maler, r, m_rahmen.bevelBreite);
    r.adjust(m_rahmen.randBreite, m_rahmen.randBreite, -m_rahmen.randBreite, -m_rahmen.randBreite);
    bevel(maler, r, m_rahmen.bevelBreite);
}

} // namespace quaderfall
