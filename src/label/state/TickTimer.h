#pragma once
// The periodic timer behind the label controller's tick. Production uses QtTickTimer; tests hand the
// controller a timer they fire themselves.

#include <QTimer>

#include <chrono>
#include <functional>

class TickTimer
{
public:
    virtual ~TickTimer() = default;
    virtual void start(std::chrono::milliseconds period, std::function<void()> onTimeout) = 0;
    virtual void stop() = 0;
};

class QtTickTimer : public TickTimer
{
public:
    void start(std::chrono::milliseconds period, std::function<void()> onTimeout) override;
    void stop() override { _timer.stop(); }

private:
    QTimer _timer;
};
