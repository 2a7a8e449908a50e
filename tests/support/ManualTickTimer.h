#pragma once
// A tick timer for the label controller that the test fires by hand (the label and editor tests).

#include "state/TickTimer.h"

#include <functional>
#include <memory>

// Shared between a ManualTickTimer and the test, so the test can still look after the controller
// has dropped its timer.
struct TickSource
{
    std::function<void()> callback;
    bool running = false;

    void fire() const
    {
        if (callback)
            callback();
    }
};

class ManualTickTimer : public TickTimer
{
public:
    explicit ManualTickTimer(std::shared_ptr<TickSource> source) : _source(std::move(source)) {}
    ~ManualTickTimer() override { stop(); }
    void start(std::chrono::milliseconds, std::function<void()> onTimeout) override
    {
        _source->callback = std::move(onTimeout);
        _source->running = true;
    }
    void stop() override
    {
        _source->callback = nullptr;
        _source->running = false;
    }

private:
    std::shared_ptr<TickSource> _source;
};
