/*
 * Drives one value between 0 and 1 with a single QVariantAnimation. forward() and reverse() both
 * end in runTo(), which restarts the animation from the current value, so a run can be turned
 * round midway without a jump.
 */
#include "FluentAnimationController.h"

#include <QVariantAnimation>

#include <cmath>

FluentAnimationController::FluentAnimationController(int forwardMs, int reverseMs, QObject *parent)
    : QObject(parent)
    , _animation(new QVariantAnimation(this))
    , _forwardMs(forwardMs)
    , _reverseMs(reverseMs)
{
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _value = v.toDouble();
        emit valueChanged(_value);
    });
    connect(_animation, &QVariantAnimation::finished, this, [this] {
        // The last value arrives before finished(), so `_value` tells which end was reached.
        setStatus(_value >= 1 ? Status::completed : Status::dismissed);
    });
}

void FluentAnimationController::forward(double from)
{
    if (from >= 0) {
        _animation->stop();
        _value = from;
        emit valueChanged(_value);
    }
    runTo(1, _forwardMs);
}

void FluentAnimationController::reverse()
{
    runTo(0, _reverseMs);
}

void FluentAnimationController::runTo(double target, int fullMs)
{
    _animation->stop();
    // Reversing from 0.4 with a full 200 ms takes 80 ms.
    const int ms = int(std::lround(fullMs * std::abs(target - _value)));
    const Status moving = target > _value ? Status::forward : Status::reverse;
    // With no distance or no duration, the end value and status are reported at once, before the
    // caller gets control back.
    if (ms <= 0) {
        _value = target;
        emit valueChanged(_value);
        setStatus(target >= 1 ? Status::completed : Status::dismissed);
        return;
    }
    setStatus(moving);
    _animation->setStartValue(_value);
    _animation->setEndValue(target);
    _animation->setDuration(ms);
    _animation->start();
}

void FluentAnimationController::setStatus(Status status)
{
    _status = status;
    emit statusChanged(status);
}
