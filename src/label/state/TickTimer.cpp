/*
 * Calls back periodically through a QTimer; starting again replaces the earlier callback.
 */
#include "TickTimer.h"

void QtTickTimer::start(std::chrono::milliseconds period, std::function<void()> onTimeout)
{
    _timer.disconnect();
    QObject::connect(&_timer, &QTimer::timeout, &_timer, std::move(onTimeout));
    _timer.start(period);
}
