#include "spielfeldanzeige.h"

#include "field/feldbild.h"
#include "field/geometrie.h"
#include "widgets/zugang.h"

#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <cmath>

namespace quaderfall {

namespace {
// A canvas rather than a plain widget, which assistive technology takes for a filler.
QAccessibleInterface* feldZugang(Spielfeldanzeige* anzeige) {
    return new QAccessibleWidget(anzeige, QAccessible::Canvas);
}
} // namespace

Spielfeldanzeige::Spielfeldanzeige(const Feldbild& feld, std::function<void(qreal)> dichteWechsel,
                                   QWidget* parent)
    : QWidget(parent), m_feld(feld), m_dichteWechsel(std::move(dichteWechsel)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    zugangAnmelden<Spielfeldanzeige, feldZugang>();
    setAccessibleName(QStringLiteral("Spielfeld"));
    connect(&m_feld, &Feldbild::bildschirmGeaendert, this, &Spielfeldanzeige::bildschirmGeaendert);
}

void Spielfeldanzeige::bildschirmGeaendert(const QRect& bereich) {
    // At a fractional ratio the field's device pixels are rounded from the box's edge, which
    // itself may lie inside a device pixel: one logical pixel more on each side holds them.
    const qreal dichte = m_feld.dichte();
    update(dichte == std::floor(dichte) ? bereich : bereich.adjusted(-1, -1, 1, 1));
}

void Spielfeldanzeige::paintEvent(QPaintEvent* event) {
    // A move to a screen of another density repaints the whole window, so this is the place
    // that sees every change of it.
    const qreal dichte = feldDichte(devicePixelRatioF());
    if (dichte != m_feld.dichte())
        m_dichteWechsel(dichte);
    QPainter maler(this);
    // Painted in the window's device pixels, the screen's first one on the device pixel
    // nearest to the box's corner.
    const QTransform geraet = maler.deviceTransform();
    const QPointF ecke = geraet.map(QPointF(0, 0));
    const QPoint ursprung(int(std::floor(ecke.x() + 0.5)), int(std::floor(ecke.y() + 0.5)));
    const QRect bereich =
        geraet.mapRect(QRectF(event->rect())).toAlignedRect().translated(-ursprung);
    maler.setWorldTransform(geraet.inverted());
    maler.translate(ursprung);
    const QRect schirm(QPoint(0, 0), QSize(1, 1) * geraeteKante(BildSeite, m_feld.dichte()));
    for (const QRect& silber : QRegion(bereich).subtracted(schirm))
        maler.fillRect(silber, QColor::fromRgb(Feldfarbe));
    m_feld.bildschirmMalen(maler, bereich & schirm);
}

} // namespace quaderfall
