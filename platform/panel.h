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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Rahmen m_rahmen;
};

} // namespace quaderfall
