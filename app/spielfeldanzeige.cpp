#include "spielfeldanzeige.h"

#include "game/feldbild.h"

#include <QPaintEvent>
#include <QPainter>

namespace quaderfall {

Spielfeldanzeige::Spielfeldanzeige(const Feldbild& feld, std::function<void(int)> dichteWechsel,
                                   QWidget* parent)
    : QWidget(parent), m_feld(feld), m_dichteWechsel(std::move(dichteWechsel)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Spielfeldanzeige::paintEvent(QPaintEvent* event) {
    // A move to a screen of another density repaints the whole window, so this is the place
    // that sees every change of it.
    const qreal verhaeltnis = devicePixelRatioF();
    if (ganzeDichte(verhaeltnis) != m_feld.dichte())
        m_dichteWechsel(ganzeDichte(verhaeltnis));
    QPainter maler(this);
    if (verhaeltnis != m_feld.dichte())
        maler.setRenderHint(QPainter::SmoothPixmapTransform);
    m_feld.bildschirmMalen(maler, event->rect());
}

} // namespace quaderfall
