/*
 * Steps a bounded number by arrow presses, cursor keys and named targets. These end in schritt()
 * or waehlen(), which settle the new value and store it through positionAendern(), as
 * setPosition() does after clamping. clicked() comes after storing, so its receivers already read
 * the new value from position().
 */
#include "updown.h"

#include "widgets/updownzugang.h"

#include <QAccessible>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

namespace quaderfall {

namespace {
QToolButton* pfeil(Qt::ArrowType richtung, const QString& name, QWidget* parent) {
    auto* knopf = new QToolButton(parent);
    knopf->setArrowType(richtung);
    knopf->setFocusPolicy(Qt::NoFocus);
    knopf->setAutoRepeat(true);
    // In milliseconds: held for 650, an arrow emits pressed() at about 0, 400, 500 and 600, so it
    // makes four steps.
    knopf->setAutoRepeatDelay(400);
    knopf->setAutoRepeatInterval(100);
    // An arrow has no text, so a screen reader would call it just "button".
    knopf->setAccessibleName(name);
    return knopf;
}
} // namespace

UpDown::UpDown(int min, int max, int position, bool wrap, QWidget* parent)
    : QWidget(parent), m_min(min), m_max(max), m_position(position), m_wrap(wrap),
      m_links(pfeil(Qt::LeftArrow, QStringLiteral("kleiner"), this)),
      m_rechts(pfeil(Qt::RightArrow, QStringLiteral("größer"), this)) {
    updownZugangAnmelden();
    setFocusPolicy(Qt::NoFocus);
    // An arrow steps when pressed, as the classic control does, and again on each repeat while
    // held; letting go adds no step.
    connect(m_links, &QToolButton::pressed, this, [this] { schritt(-1); });
    connect(m_rechts, &QToolButton::pressed, this, [this] { schritt(+1); });
}

UpDown::~UpDown() {
    // The pointer is null if no focus ever came or the parent has already deleted the frame;
    // deleting null does nothing.
    delete m_fokusrahmen;
}

void UpDown::setPosition(int position) {
    positionAendern(std::clamp(position, m_min, m_max));
}

void UpDown::schritt(int richtung) {
    int neu = m_position + richtung;
    if (neu > m_max || neu < m_min) {
        if (!m_wrap)
            return;
        neu = neu > m_max ? m_min : m_max;
    }
    positionAendern(neu);
    emit clicked();
}

void UpDown::waehlen(int ziel) {
    // Tested before clamping, or a step past a limit could not wrap. With limits 0 to 9, wrap and
    // position 9, a target of 10 steps to 0, while 12 is clamped to 9 and ends without a signal.
    if (std::abs(ziel - m_position) == 1)
        return schritt(ziel - m_position);
    ziel = std::clamp(ziel, m_min, m_max);
    if (ziel == m_position)
        return;
    positionAendern(ziel);
    emit clicked();
}

void UpDown::positionAendern(int position) {
    if (position == m_position)
        return;
    // Stored before the event goes out, so a screen reader that answers it by asking for the value
    // gets the new one.
    m_position = position;
    QAccessibleValueChangeEvent ereignis(this, m_position);
    QAccessible::updateAccessibility(&ereignis);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    // A key sent to a control that cannot hold the focus is no player's key.
    if (!hasFocus())
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        schritt(+1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        schritt(-1);
        break;
    case Qt::Key_Home:
        waehlen(m_min);
        break;
    case Qt::Key_End:
        waehlen(m_max);
        break;
    default:
        // The base class ignores the key, which lets it travel on to the parent; the keys handled
        // above stay accepted.
        return QWidget::keyPressEvent(event);
    }
}

void UpDown::focusInEvent(QFocusEvent* event) {
    if (!m_fokusrahmen)
        m_fokusrahmen = new QFocusFrame(this);
    m_fokusrahmen->setWidget(this);
    QWidget::focusInEvent(event);
}

void UpDown::focusOutEvent(QFocusEvent* event) {
    if (m_fokusrahmen)
        m_fokusrahmen->setWidget(nullptr);
    QWidget::focusOutEvent(event);
}

void UpDown::resizeEvent(QResizeEvent*) {
    // At an odd width the right arrow takes the spare pixel: 25 gives 12 and 13, with no gap.
    const int halb = width() / 2;
    m_links->setGeometry(0, 0, halb, height());
    m_rechts->setGeometry(halb, 0, width() - halb, height());
}

} // namespace quaderfall
