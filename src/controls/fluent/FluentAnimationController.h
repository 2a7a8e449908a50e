#pragma once
// A value that runs from 0 to 1 and back over set durations, reporting each step and when it has
// come to rest at either end: the fades and slides of flyouts, sub-menus and tooltips.

#include <QObject>

class QVariantAnimation;

class FluentAnimationController : public QObject
{
    Q_OBJECT

public:
    enum class Status { dismissed, forward, reverse, completed };

    FluentAnimationController(int forwardMs, int reverseMs, QObject *parent = nullptr);

    double value() const { return _value; }
    Status status() const { return _status; }

    // Runs towards 1 from `from`, or from where the value is now; the time left is the full
    // duration scaled by the distance still to go.
    void forward(double from = -1);
    void reverse();

signals:
    void valueChanged(double value);
    void statusChanged(FluentAnimationController::Status status);

private:
    void runTo(double target, int fullMs);
    void setStatus(Status status);

    QVariantAnimation *_animation;
    int _forwardMs;
    int _reverseMs;
    double _value = 0;
    Status _status = Status::dismissed;
};
