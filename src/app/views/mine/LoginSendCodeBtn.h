#pragma once
// The send-code button: its caption and the 60-second countdown lie on top of each other; while a
// sent code's wait runs only the countdown shows and the button takes no taps.

#include "LoginFrame.h"

#include <functional>

class BWCountdown;
class BWCountdownController;
class QLabel;

class LoginSendCodeBtn : public LoginFrameBox
{
    Q_OBJECT

public:
    static constexpr int waitSeconds = 60;

    LoginSendCodeBtn(BWCountdownController *countdown, std::function<void()> onSend, std::function<void()> onFinish,
                     QWidget *parent = nullptr);

    void setCounting(bool counting);
    bool counting() const { return _counting; }
    BWCountdown *countdown() const { return _countdown; }
    QLabel *caption() const { return _caption; }

    // "( 60s )" for 60 seconds left.
    static QString countdownText(int remaining);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _onSend;
    QLabel *_caption;
    BWCountdown *_countdown;
    bool _counting = false;
};
