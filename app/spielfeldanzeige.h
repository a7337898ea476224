#pragma once

#include <QWidget>

#include <functional>

namespace quaderfall {

class Feldbild;

// The field's paint box: presents the screen that the field picture keeps, device pixel for
// device pixel. When the window's pixel density changes it asks for pictures for the new one.
class Spielfeldanzeige : public QWidget {
public:
    Spielfeldanzeige(const Feldbild& feld, std::function<void(int dichte)> dichteWechsel,
                     QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Feldbild& m_feld;
    std::function<void(int)> m_dichteWechsel;
};

} // namespace quaderfall
