/*
 * Shows a number that falls by one on each timer tick. The restart and the tick both go through
 * showRemaining, so the stored count and the text agree. The timer stays idle until the controller
 * asks for a restart, and a pause stops it without touching the count.
 */
#include "BWCountdown.h"

BWCountdown::BWCountdown(BWCountdownController *controller, BWCountdownOptions options, QWidget *parent)
    : QLabel(parent)
    , _options(std::move(options))
    , _remaining(_options.seconds)
{
    setTextFormat(Qt::PlainText);
    _timer.setInterval(_options.interval);
    connect(&_timer, &QTimer::timeout, this, &BWCountdown::tick);
    if (controller) {
        connect(controller, &BWCountdownController::restartRequested, this, &BWCountdown::restart);
        connect(controller, &BWCountdownController::pauseRequested, &_timer, &QTimer::stop);
    }
    showRemaining(_remaining);
}

void BWCountdown::restart()
{
    showRemaining(_options.seconds);
    _timer.start();
}

void BWCountdown::tick()
{
    // From 60, the first tick shows 59 and the sixtieth shows 0.
    showRemaining(_remaining - 1);
    if (_remaining > 0)
        return;
    _timer.stop();
    // The handler may restart the count at once.
    if (_options.onFinished)
        _options.onFinished();
}

void BWCountdown::showRemaining(int remaining)
{
    _remaining = remaining;
    setText(_options.build ? _options.build(remaining) : QString::number(remaining));
}
