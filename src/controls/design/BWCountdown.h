#pragma once
// A countdown of whole seconds shown as text: the send-code buttons' wait. The owner keeps a
// controller, made stopped, through which it restarts the count from the full number of seconds or
// pauses it; the control ticks on the toolkit's timer and tells its end handler when it reaches 0.

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>

class BWCountdownController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void restart() { emit restartRequested(); }
    void pause() { emit pauseRequested(); }

signals:
    void restartRequested();
    void pauseRequested();
};

struct BWCountdownOptions
{
    int seconds = 60;
    std::chrono::milliseconds interval{1000};
    // The shown text for the seconds left.
    std::function<QString(int remaining)> build;
    std::function<void()> onFinished;
};

class BWCountdown : public QLabel
{
    Q_OBJECT

public:
    BWCountdown(BWCountdownController *controller, BWCountdownOptions options, QWidget *parent = nullptr);

    int remaining() const { return _remaining; }
    bool running() const { return _timer.isActive(); }

private:
    void restart();
    void tick();
    void showRemaining(int remaining);

    BWCountdownOptions _options;
    QTimer _timer;
    int _remaining;
};
