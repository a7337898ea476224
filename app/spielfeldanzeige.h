#pragma once

#include "platform/verkleinerung.h"

#include <QRegion>
#include <QWidget>

#include <functional>

namespace quaderfall {

class Feldbild;

// The field's paint box: presents the screen that the field picture keeps, device pixel for
// device pixel. When the window's pixel density changes it asks for pictures for the new one.
// At a fractional ratio the screen, drawn at the next whole density, is shown scaled down: each
// device pixel the average of what lies under it.
class Spielfeldanzeige : public QWidget {
public:
    Spielfeldanzeige(const Feldbild& feld, std::function<void(int dichte)> dichteWechsel,
                     QWidget* parent);

    // The screen's logical rectangle `bereich` has changed.
    void bildschirmGeaendert(const QRect& bereich);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void verkleinertMalen(QPainter& maler, const QPaintEvent& event);

    const Feldbild& m_feld;
    std::function<void(int)> m_dichteWechsel;
    Verkleinerung m_verkleinert;
    // What changed on the screen since the scaled-down copy was last brought up to date.
    QRegion m_offen;
};

} // namespace quaderfall
