#pragma once

#include <QWidget>

class QToolButton;

namespace quaderfall {

// A horizontal up-down control: the left arrow steps down, the right arrow up, by exactly 1,
// also while an arrow is held. Each step that changes the position emits clicked() after the
// change; a step at a limit without wrap changes nothing and emits nothing; setPosition()
// emits nothing. Neither arrow takes the focus, so arrow keys never move it.
class UpDown : public QWidget {
    Q_OBJECT

public:
    UpDown(int min, int max, int position, bool wrap, QWidget* parent = nullptr);

    int position() const { return m_position; }
    void setPosition(int position);

    // The two arrows, for tests and for the window's layout.
    QToolButton* linkerPfeil() const { return m_links; }
    QToolButton* rechterPfeil() const { return m_rechts; }

    // One step as a click on an arrow does it.
    void schritt(int richtung);

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_min;
    int m_max;
    int m_position;
    bool m_wrap;
    QToolButton* m_links;
    QToolButton* m_rechts;
};

} // namespace quaderfall
