#include "timer.h"

#include <QTimer>

namespace quaderfall {

void timerBinden(TimerEinstellung& einstellung, QTimer& timer) {
    timer.setTimerType(Qt::PreciseTimer);
    auto folgen = [&einstellung, &timer] {
        // An interval of 0 would fire on every pass of the event loop: stop instead.
        if (einstellung.laeuft())
            timer.start(int(einstellung.interval()));
        else
            timer.stop();
    };
    QObject::connect(&einstellung, &TimerEinstellung::geaendert, &timer, folgen);
    folgen();
}

} // namespace quaderfall
