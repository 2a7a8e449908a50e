#pragma once
// The debounce of the kit's clickable areas: a tap runs only when at least a second has passed
// since the last tap that ran. The clock is monotonic and can be replaced in tests.

#include <QtGlobal>

#include <functional>
#include <optional>

// Milliseconds on a clock that never goes back.
using BWMillisClock = std::function<qint64()>;
BWMillisClock monotonicMillisClock();

class BWDebounceClickDelegate
{
public:
    static constexpr qint64 debounceMs = 1000;

    explicit BWDebounceClickDelegate(std::function<void()> onTap = {}, BWMillisClock clock = {});

    // Runs the tap callback when the debounce lets the tap through.
    void tap();
    // True, and remembers the time, when `debounceMs` have passed since the last accepted tap. A
    // refused tap does not move the window.
    bool allowExecute();
    // Time of the last accepted tap; none before the first one, which always passes.
    std::optional<qint64> lastTime() const { return _lastTime; }

private:
    std::function<void()> _onTap;
    BWMillisClock _clock;
    std::optional<qint64> _lastTime;
};
