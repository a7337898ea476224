#pragma once

#include <QPointer>
#include <QWidget>

class QFocusFrame;
class QToolButton;

namespace quaderfall {

// A horizontal up-down control: the left arrow steps down, the right arrow up, by exactly 1,
// also while an arrow is held. Each step that changes the position emits clicked() after the
// change; a step at a limit without wrap changes nothing and emits nothing; setPosition()
// emits nothing. Neither arrow takes the focus, so arrow keys never move it.
// By default the control takes no focus either. Given Qt::TabFocus, Tab reaches it while a
// click still does not focus it; while it has the focus the cursor keys step (Up and Right up,
// Down and Left down) and Home and End go to the limits, as a spin button's do. To assistive
// technology it is a spin button (widgets/updownzugang.h).
class UpDown : public QWidget {
    Q_OBJECT

public:
    UpDown(int min, int max, int position, bool wrap, QWidget* parent = nullptr);
    ~UpDown() override;

    int position() const { return m_position; }
    void setPosition(int position);

    // The two arrows, for tests and for the window's layout.
    QToolButton* linkerPfeil() const { return m_links; }
    QToolButton* rechterPfeil() const { return m_rechts; }

    int minimum() const { return m_min; }
    int maximum() const { return m_max; }

    // One step as a click on an arrow does it.
    void schritt(int richtung);
    // Goes to `ziel` the way the arrows go, for a screen reader or a key that names a value: a
    // value next to the position is a step (with wrap, one past a limit is the other limit);
    // any other is clamped to the limits. A change emits clicked() once, no change nothing.
    void waehlen(int ziel);

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Every change of the position goes through here, so that a screen reader hears it.
    void positionAendern(int position);

    int m_min;
    int m_max;
    int m_position;
    bool m_wrap;
    QToolButton* m_links;
    QToolButton* m_rechts;
    // Made at the first focus: a player who never presses Tab never has one.
    // It lives beside the control, in its parent.
    QPointer<QFocusFrame> m_fokusrahmen;
};

} // namespace quaderfall
