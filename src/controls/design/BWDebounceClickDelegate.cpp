/*
 * Passes a tap on only when enough time has gone by on the given clock.
 */
#include "BWDebounceClickDelegate.h"

#include <QElapsedTimer>

BWMillisClock monotonicMillisClock()
{
    return [] {
        // Static, so that all default clocks count from one start, the first reading.
        static const QElapsedTimer start = [] {
            QElapsedTimer timer;
            timer.start();
            return timer;
        }();
        return start.elapsed();
    };
}

BWDebounceClickDelegate::BWDebounceClickDelegate(std::function<void()> onTap, BWMillisClock clock)
    : _onTap(std::move(onTap))
    , _clock(clock ? std::move(clock) : monotonicMillisClock())
{
}

void BWDebounceClickDelegate::tap()
{
    if (allowExecute() && _onTap)
        _onTap();
}

bool BWDebounceClickDelegate::allowExecute()
{
    const qint64 now = _clock();
    // Taps at 0, 600 and 1000 ms: the second is refused and leaves _lastTime at 0, so the third
    // runs.
    if (_lastTime && now - *_lastTime < debounceMs)
        return false;
    _lastTime = now;
    return true;
}
