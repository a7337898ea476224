#include "updown.h"

#include <QToolButton>
#include <algorithm>

namespace quaderfall {

namespace {
QToolButton* pfeil(Qt::ArrowType richtung, QWidget* parent) {
    auto* knopf = new QToolButton(parent);
    knopf->setArrowType(richtung);
    knopf->setFocusPolicy(Qt::NoFocus);
    knopf->setAutoRepeat(true);
    knopf->setAutoRepeatDelay(400);
    knopf->setAutoRepeatInterval(100);
    return knopf;
}
} // namespace

UpDown::UpDown(int min, int max, int position, bool wrap, QWidget* parent)
    : QWidget(parent), m_min(min), m_max(max), m_position(position), m_wrap(wrap),
      m_links(pfeil(Qt::LeftArrow, this)), m_rechts(pfeil(Qt::RightArrow, this)) {
    setFocusPolicy(Qt::NoFocus);
    // An arrow steps when pressed, as the classic control does, and again on each repeat while
    // held; letting go adds no step.
    connect(m_links, &QToolButton::pressed, this, [this] { schritt(-1); });
    connect(m_rechts, &QToolButton::pressed, this, [this] { schritt(+1); });
}

void UpDown::setPosition(int position) {
    m_position = std::clamp(position, m_min, m_max);
}

void UpDown::schritt(int richtung) {
    int neu = m_position + richtung;
    if (neu > m_max || neu < m_min) {
        if (!m_wrap)
            return;
        neu = neu > m_max ? m_min : m_max;
    }
    m_position = neu;
    emit clicked();
}

void UpDown::resizeEvent(QResizeEvent*) {
    const int halb = width() / 2;
    m_links->setGeometry(0, 0, halb, height());
    m_rechts->setGeometry(halb, 0, width() - halb, height());
}

} // namespace quaderfall
