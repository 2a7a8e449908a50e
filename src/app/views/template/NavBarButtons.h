#pragma once
// The two buttons at the end of the home tab pages' title bars: refresh, whose picture turns once
// per accepted click, and customer service, which opens the support contacts; each with its
// tooltip after the pointer rests.

#include <QWidget>

#include <functional>

class BWClick;
class RotationAnimationTap;

class NavBarButtons : public QWidget
{
    Q_OBJECT

public:
    static constexpr int tooltipWaitMs = 800;

    explicit NavBarButtons(std::function<void()> refresh, QWidget *parent = nullptr);

    RotationAnimationTap *refreshButton() const { return _refresh; }
    BWClick *serviceButton() const { return _service; }

private:
    RotationAnimationTap *_refresh;
    BWClick *_service;
};
