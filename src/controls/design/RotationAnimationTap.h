#pragma once
// A clickable picture that turns once around on every accepted tap: the refresh buttons. A tap
// while it turns is ignored.

#include "BWClick.h"

#include <QVariantAnimation>

class RotationAnimationTap : public BWClick
{
    Q_OBJECT

public:
    static constexpr int turnMs = 600;

    RotationAnimationTap(const QPixmap &picture, std::function<void()> onTap, QWidget *parent = nullptr,
                         BWMillisClock clock = {});

    bool turning() const { return _turn->state() == QAbstractAnimation::Running; }
    // 0 upright, 1 a full clockwise turn.
    double turnValue() const;

private:
    void onAcceptedTap();

    std::function<void()> _onTap;
    QVariantAnimation *_turn;
};
