#include "spielfeldanzeige.h"

#include "game/feldbild.h"
#include "game/geometrie.h"

#include <QPaintEvent>
#include <QPainter>

namespace quaderfall {

namespace {
bool ganz(qreal verhaeltnis) {
    return verhaeltnis == ganzeDichte(verhaeltnis);
}
} // namespace

Spielfeldanzeige::Spielfeldanzeige(const Feldbild& feld, std::function<void(int)> dichteWechsel,
                                   QWidget* parent)
    : QWidget(parent), m_feld(feld), m_dichteWechsel(std::move(dichteWechsel)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_feld, &Feldbild::bildschirmGeaendert, this, &Spielfeldanzeige::bildschirmGeaendert);
}

void Spielfeldanzeige::bildschirmGeaendert(const QRect& bereich) {
    if (ganz(devicePixelRatioF())) {
        update(bereich);
        return;
    }
    m_offen += bereich;
    // A logical pixel's edges fall inside device pixels, and a device pixel shows the average
    // of everything under it: the device pixels around the rectangle change too. Two logical
    // pixels more on each side hold them however Qt rounds the rectangle to device pixels.
    update(bereich.adjusted(-2, -2, 2, 2));
}

void Spielfeldanzeige::paintEvent(QPaintEvent* event) {
    // A move to a screen of another density repaints the whole window, so this is the place
    // that sees every change of it.
    const qreal verhaeltnis = devicePixelRatioF();
    if (ganzeDichte(verhaeltnis) != m_feld.dichte())
        m_dichteWechsel(ganzeDichte(verhaeltnis));
    QPainter maler(this);
    if (ganz(verhaeltnis)) {
        m_offen = QRegion();
        m_feld.bildschirmMalen(maler, event->rect());
        return;
    }
    verkleinertMalen(maler, *event);
}

void Spielfeldanzeige::verkleinertMalen(QPainter& maler, const QPaintEvent& event) {
    const qreal verhaeltnis = devicePixelRatioF();
    const QTransform geraet = maler.deviceTransform();
    const QPointF ursprung = geraet.map(QPointF(0, 0));
    const auto malen = [this](QPainter& ziel, const QRect& bereich) {
        m_feld.bildschirmMalen(ziel, bereich);
    };
    bool alles = event.rect().contains(rect());
    if (!m_verkleinert.eingerichtetFuer(size(), ursprung, verhaeltnis, m_feld.dichte())) {
        m_verkleinert.einrichten(size(), ursprung, verhaeltnis, m_feld.dichte(), Feldfarbe);
        alles = true;
    }
    // A paint of the whole box takes the whole screen again, so nothing it missed stays.
    if (alles) {
        m_verkleinert.erneuern(rect(), malen);
    } else {
        for (const QRect& bereich : m_offen)
            m_verkleinert.erneuern(bereich, malen);
    }
    m_offen = QRegion();
    // The copy is in the window's device pixels: painted one to one.
    maler.setWorldTransform(geraet.inverted());
    maler.drawImage(m_verkleinert.geraeteUrsprung(), m_verkleinert.bild());
}

} // namespace quaderfall
