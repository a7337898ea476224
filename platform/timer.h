#pragma once

#include <QObject>
#include <QTimer>

namespace quaderfall {

// The settings of one of the game's timers. The rules change them; the window lets a QTimer
// follow them. The timer fires only while interval() is not 0 and enabled() is true.
class TimerEinstellung : public QObject {
    Q_OBJECT

public:
    TimerEinstellung(unsigned interval, bool enabled) : m_interval(interval), m_enabled(enabled) {}

    unsigned interval() const { return m_interval; }
    bool enabled() const { return m_enabled; }
    bool laeuft() const { return m_interval != 0 && m_enabled; }

    // Assigning the value already held changes nothing; any other change restarts the period.
    void setInterval(unsigned interval) {
        if (interval == m_interval)
            return;
        m_interval = interval;
        emit geaendert();
    }
    void setEnabled(bool enabled) {
        if (enabled == m_enabled)
            return;
        m_enabled = enabled;
        emit geaendert();
    }

signals:
    void geaendert();

private:
    unsigned m_interval;
    bool m_enabled;
};

// Lets `timer` follow `einstellung` from now on: it runs at the interval while the settings
// let it fire, and a change restarts its period.
void timerBinden(TimerEinstellung& einstellung, QTimer& timer);

// The same, and each tick of `timer` calls `handler` of `empfaenger`.
template <typename Empfaenger>
void timerBinden(TimerEinstellung& einstellung, QTimer& timer, Empfaenger* empfaenger,
                 void (Empfaenger::*handler)()) {
    timerBinden(einstellung, timer);
    QObject::connect(&timer, &QTimer::timeout, empfaenger, handler);
}

} // namespace quaderfall
