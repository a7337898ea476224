#pragma once

#include <QWidget>

#include <functional>

namespace quaderfall {

class Feldbild;

// The field's paint box: presents the screen that the field picture keeps, device pixel for
// device pixel, at whatever ratio the window's screen has. When that ratio changes it asks for
// the field to be drawn for the new one. To assistive technology it is one picture, the field.
class Spielfeldanzeige : public QWidget {
    Q_OBJECT

public:
    Spielfeldanzeige(const Feldbild& feld, std::function<void(qreal dichte)> dichteWechsel,
                     QWidget* parent);

    // The screen's logical rectangle `bereich` has changed.
    void bildschirmGeaendert(const QRect& bereich);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Feldbild& m_feld;
    std::function<void(qreal)> m_dichteWechsel;
};

} // namespace quaderfall
