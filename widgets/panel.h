#pragma once

#include <QWidget>

namespace quaderfall {

// A panel in the classic look: an optional single black border line, a raised outer bevel, a
// gap of the panel's colour, and a raised inner bevel.
class Panel : public QWidget {
public:
    struct Rahmen {
        bool randLinie = false;
        int bevelBreite = 1;
        int randBreite = 0;
    };

    Panel(Rahmen rahmen, QWidget* parent = nullptr);

    // The parent for the panel's controls. A border line is the frame of a bordered window, so
    // the controls are placed from the inside of that line, as in a window's client area.
    QWidget* innen() const { return m_innen; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Rahmen m_rahmen;
    QWidget* m_innen;
};

} // namespace quaderfall
